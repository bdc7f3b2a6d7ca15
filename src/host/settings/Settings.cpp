/*
 * Builds the HostSettings from the TRILLO_* variables and keeps the one instance the program
 * shares. The first FromEnvironment overload wires a SettingReader to the process environment and
 * standard error; the second does the work with whatever reader it is given. Simple values come
 * through the reader's typed methods, while structured ones (television format, disc faults,
 * unplug spans, desk input) are tried with their own parser and reported through Reject when that
 * fails. The functions at the end pass the finished object into the slot and read it from there.
 */
#include "host/settings/Settings.h"

#include "host/ServiceSlot.h"
#include "host/disc/Disc.h"
#include "host/os/DeskInput.h"
#include "host/pad/UnplugSchedule.h"
#include "host/settings/SettingReader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace host
{
namespace
{
ServiceSlot<HostSettings> s_settings;

// Turns an unset variable into an empty string, as a std::string must not be built from null. It
// asks the process directly, so a SettingReader with a lookup of its own has no influence on
// DefaultNandRoot.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Lower(std::string text)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// XDG_DATA_HOME comes first, then HOME, then the working directory: with HOME=/home/u alone the
// result is /home/u/.local/share/trillo, with neither set it is ./.local/share/trillo.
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

// Runs parallel to kTvFormatCodes: the position of a name picks its code, since the codes
// themselves are not consecutive ("eurgb60" is at index 3 but has code 5). A new format must go
// into both at the same place.
const std::vector<std::string> kTvFormats = {"ntsc", "pal", "mpal", "eurgb60"};
const TvFormat kTvFormatCodes[] = {kTvNtsc, kTvPal, kTvMpal, kTvEurgb60};

// "ntsc", "pal", "mpal", "eurgb60", optionally with ",progressive" (or ",p"); false for anything else, two formats
// among it too.
bool ParseTv(const std::string& text, HostSettings& settings)
{
    if (text.empty())
        return false;
    // Works on a copy, so a text that fails in a later part changes nothing: "pal,foo" does not
    // leave PAL behind.
    HostSettings parsed = settings;
    bool formatGiven = false;
    std::stringstream parts(Lower(text));
    std::string part;
    while (std::getline(parts, part, ','))
    {
        const auto format = std::find(kTvFormats.begin(), kTvFormats.end(), part);
        // Once a format has been taken, a second one falls through to the failing branch, so
        // "ntsc,pal" is refused at "pal".
        if (format != kTvFormats.end() && !formatGiven)
            parsed.tvFormat = kTvFormatCodes[format - kTvFormats.begin()];
        else if (part == "progressive" || part == "p")
            parsed.progressive = true;
        else
            return false;
        formatGiven = formatGiven || format != kTvFormats.end();
    }
    settings = parsed;
    return true;
}

// The languages a disc may carry: the console's settings and the ones it has no code for.
const std::vector<std::string> kLanguages = {"English", "German",   "French",   "Spanish",   "Italian",
                                             "Dutch",   "Japanese", "Danish",   "Norwegian", "Swedish",
                                             "Russian", "Polish",   "Brazilian"};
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
    // The table's names are in lower case, so the argument is lowered to match. "Danish" is in
    // kLanguages but not in this table and ends at the English code.
    std::string lower = Lower(name);
    for (const auto& entry : kCodes)
        if (lower == entry.name)
            return entry.code;
    return kLangEnglish;
}

HostSettings HostSettings::FromEnvironment(TvFormat tvDefault, const std::string& programDir,
                                           const std::vector<std::string>& programLanguages)
{
    return FromEnvironment(tvDefault, programDir,
                           SettingReader([](const char* name) { return std::getenv(name); },
                                         [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }),
                           programLanguages);
}

HostSettings HostSettings::FromEnvironment(TvFormat tvDefault, const std::string& programDir, const SettingReader& env,
                                           const std::vector<std::string>& programLanguages)
{
    // Starts from the member defaults in the struct.
    HostSettings settings;
    std::string disc = env.Text("TRILLO_DISC");
    settings.discRoot = disc.empty() ? programDir + "/disc" : disc;
    std::string nand = env.Text("TRILLO_NAND");
    settings.nandRoot = nand.empty() ? DefaultNandRoot() : nand;
    std::string hostDir = env.Text("TRILLO_HOST_DIR");
    settings.hostDir = hostDir.empty() ? "." : hostDir;
    // English is at index 0 of kLanguages, so the fallback 0 means English, and the checks below
    // can use 0 for "nothing more to verify".
    int language = env.Choice("TRILLO_LANGUAGE", kLanguages, 0, "using English");
    // A language no table of the program's is in would start it in English all the same.
    if (language != 0 && !programLanguages.empty() &&
        std::none_of(programLanguages.begin(), programLanguages.end(),
                     [&](const std::string& own) { return Lower(own) == Lower(kLanguages[language]); }))
    {
        // Choice has already reported names outside kLanguages and returned 0 for them, so this
        // complaint is reached only by a known language that the program lacks, and no value is
        // reported twice.
        env.Reject("TRILLO_LANGUAGE", env.Text("TRILLO_LANGUAGE"),
                   "a language of this program (" + OneOf(programLanguages) + ")", "using English");
        language = 0;
    }
    // Any language but English keeps the spelling it was given in, so "french" stays "french" and
    // comparisons with it have to ignore case, as ConsoleLanguageCode does.
    settings.language = language == 0 ? "English" : env.Text("TRILLO_LANGUAGE");
    settings.languageCode = ConsoleLanguageCode(settings.language);
    // Wide screen is index 0 and also the fallback, so nothing but a valid "4:3" turns it off.
    settings.wideScreen = env.Choice("TRILLO_ASPECT", {"16:9", "4:3"}, 0, "using 16:9") == 0;
    // Has to come before ParseTv, which starts from a copy of settings; when that fails, this
    // format stands.
    settings.tvFormat = tvDefault;
    const std::string tv = env.Text("TRILLO_TV");
    // Text is empty both for an unset variable and for one set to nothing. IsSet separates them:
    // the first passes silently, the second is reported.
    if (env.IsSet("TRILLO_TV") && !ParseTv(tv, settings))
    {
        // Finds the name of the program's format by its position among the codes. tvDefault has to
        // be one of those codes, or the index would run past kTvFormats.
        const auto ownFormat = std::find(std::begin(kTvFormatCodes), std::end(kTvFormatCodes), tvDefault);
        env.Reject("TRILLO_TV", tv, OneOf(kTvFormats) + ", with \",progressive\" if wanted",
                   "using the program's own, " + kTvFormats[ownFormat - std::begin(kTvFormatCodes)]);
    }
    settings.clockMode = env.Choice("TRILLO_CLOCK", {"real", "virtual"}, 0, "using the real clock") == 1
                             ? ClockMode::kVirtual
                             : ClockMode::kReal;
    settings.frameCap = env.Count("TRILLO_MAX_FPS", 0, 0, "drawing a frame every retrace");
    settings.mic1 = env.Text("TRILLO_MIC1");
    settings.mic2 = env.Text("TRILLO_MIC2");
    settings.cancelEcho = env.Choice("TRILLO_ECHO_CANCEL", {"off", "on"}, 1,
                                     "the program's own sound is taken out of the microphones") == 1;
    // Zero is a valid count here, so the default has to lie outside the accepted range; a typed -1
    // is rejected and then gives the same result.
    settings.exitAfterFrames = env.Count("TRILLO_EXIT_AFTER", 0, -1, "the program runs until it is ended");
    // Not asked to be rising, so the frame numbers keep their given order and any repeats.
    settings.captureFrames =
        env.Numbers("TRILLO_CAPTURE", "frame numbers", "capturing frames", "no frames are captured");
    settings.drawHiddenFrames =
        env.Choice("TRILLO_DRAW_HIDDEN", {"0", "1"}, 0, "a hidden window draws only the frames captured") == 1;
    settings.discFaults = env.Text("TRILLO_DISC_FAULTS");
    std::vector<DiscFault> faults;
    // Parsed only to check the text: the list in faults is dropped, and settings carries the text
    // itself.
    if (!ParseDiscFaults(settings.discFaults, &faults))
    {
        env.Reject(
            "TRILLO_DISC_FAULTS", settings.discFaults,
            "faults kind[@path][:n] separated by commas, each kind tray, nodisc, wrongdisc, retry, fatal or slow",
            "no faults are played");
        // Emptied so that whoever parses the text later finds no faults instead of a value that
        // has already failed.
        settings.discFaults.clear();
    }
    // The last argument asks for a rising list: 500,200 is reported and used as 200,500.
    settings.captureFaultsAfterMs =
        env.Numbers("TRILLO_CAPTURE_FAULTS", "milliseconds", "capturing faults after",
                    "no picture is saved for the drive's faults", true); // each picture after the one before
    settings.remote1Unplugged = env.Text("TRILLO_REMOTE1_UNPLUG");
    UnplugSchedule unplugged;
    std::string error;
    // An empty text is a valid empty schedule, so an unset variable passes here without a
    // complaint.
    if (!ParseUnplugSchedule(settings.remote1Unplugged, unplugged, error))
    {
        env.Reject("TRILLO_REMOTE1_UNPLUG", settings.remote1Unplugged,
                   "spans A-B of clock seconds, each A before its B, separated by commas", "remote 1 stays connected");
        settings.remote1Unplugged.clear();
    }
    settings.autoPlay = env.Text("TRILLO_AUTOPLAY");
    settings.deskInput = env.Text("TRILLO_INPUT");
    std::vector<DeskEvent> events;
    if (!ParseDeskInput(settings.deskInput, events, error))
    {
        env.Reject("TRILLO_INPUT", settings.deskInput,
                   "events T:key=NAME, T:click, T:rclick, T:wheel=N or T:mouse=XxY separated by commas",
                   "no keys or mouse are played");
        settings.deskInput.clear();
    }
    settings.soundOut = env.Text("TRILLO_SOUND_OUT");
    settings.releaseLog = env.Choice("TRILLO_LOG", {"0", "1"}, 0, "the release programs print no log") == 1;
    return settings;
}

const HostSettings& Settings() { return s_settings.Get(); }
// Takes ownership: the caller's pointer is given up and the object moves into the slot.
void StartSettings(std::unique_ptr<HostSettings> settings) { s_settings.Start(std::move(settings)); }
void StopSettings() { s_settings.Stop(); }
bool SettingsStarted() { return s_settings.Started(); }
}
