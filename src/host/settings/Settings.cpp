#include "host/settings/Settings.h"

#include "host/ServiceSlot.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace host
{
namespace
{
ServiceSlot<HostSettings> s_settings;

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string DefaultNandRoot()
{
    std::string data = Env("XDG_DATA_HOME");
    if (data.empty())
    {
        std::string home = Env("HOME");
        data = (home.empty() ? std::string(".") : home) + "/.local/share";
    }
    return data + "/trillo";
}

// "ntsc", "pal", "mpal", "eurgb60", optionally with ",progressive" (or ",p").
void ParseTv(const std::string& text, HostSettings& settings)
{
    std::stringstream parts(Lower(text));
    std::string part;
    while (std::getline(parts, part, ','))
    {
        if (part == "ntsc")
            settings.tvFormat = kTvNtsc;
        else if (part == "pal")
            settings.tvFormat = kTvPal;
        else if (part == "mpal")
            settings.tvFormat = kTvMpal;
        else if (part == "eurgb60")
            settings.tvFormat = kTvEurgb60;
        else if (part == "progressive" || part == "p")
            settings.progressive = true;
    }
}

std::vector<uint32_t> ParseFrameList(const std::string& text)
{
    std::vector<uint32_t> frames;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ','))
    {
        char* end = nullptr;
        unsigned long frame = std::strtoul(part.c_str(), &end, 10);
        if (end != part.c_str())
            frames.push_back(static_cast<uint32_t>(frame));
    }
    return frames;
}
}

unsigned char ConsoleLanguageCode(const std::string& name)
{
    static const struct
    {
        const char* name;
        ConsoleLanguage code;
    } kCodes[] = {{"japanese", kLangJapanese}, {"english", kLangEnglish}, {"german", kLangGerman},
                  {"french", kLangFrench},     {"spanish", kLangSpanish}, {"italian", kLangItalian},
                  {"dutch", kLangDutch}};
    std::string lower = Lower(name);
    for (const auto& entry : kCodes)
        if (lower == entry.name)
            return entry.code;
    return kLangEnglish;
}

HostSettings HostSettings::FromEnvironment(TvFormat tvDefault, const std::string& programDir)
{
    HostSettings settings;
    std::string disc = Env("TRILLO_DISC");
    settings.discRoot = disc.empty() ? programDir + "/disc" : disc;
    std::string nand = Env("TRILLO_NAND");
    settings.nandRoot = nand.empty() ? DefaultNandRoot() : nand;
    std::string hostDir = Env("TRILLO_HOST_DIR");
    settings.hostDir = hostDir.empty() ? "." : hostDir;
    std::string language = Env("TRILLO_LANGUAGE");
    if (!language.empty())
        settings.language = language;
    settings.languageCode = ConsoleLanguageCode(settings.language);
    settings.wideScreen = Env("TRILLO_ASPECT") != "4:3";
    settings.tvFormat = tvDefault;
    ParseTv(Env("TRILLO_TV"), settings);
    settings.clockMode = Lower(Env("TRILLO_CLOCK")) == "virtual" ? ClockMode::kVirtual : ClockMode::kReal;
    settings.frameCap = std::max(0, std::atoi(Env("TRILLO_MAX_FPS").c_str()));
    settings.mic1 = Env("TRILLO_MIC1");
    settings.mic2 = Env("TRILLO_MIC2");
    std::string exitAfter = Env("TRILLO_EXIT_AFTER");
    if (!exitAfter.empty())
        settings.exitAfterFrames = std::atoi(exitAfter.c_str());
    settings.captureFrames = ParseFrameList(Env("TRILLO_CAPTURE"));
    settings.discFaults = Env("TRILLO_DISC_FAULTS");
    settings.remote1Unplugged = Env("TRILLO_REMOTE1_UNPLUG");
    settings.autoPlay = Env("TRILLO_AUTOPLAY");
    settings.deskInput = Env("TRILLO_INPUT");
    settings.soundOut = Env("TRILLO_SOUND_OUT");
    settings.releaseLog = Env("TRILLO_LOG") == "1";
    return settings;
}

const HostSettings& Settings() { return s_settings.Get(); }
void StartSettings(std::unique_ptr<HostSettings> settings) { s_settings.Start(std::move(settings)); }
void StopSettings() { s_settings.Stop(); }
bool SettingsStarted() { return s_settings.Started(); }
}
