#pragma once

#include "host/clock/Clock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host
{
class SettingReader;

// The television formats the console reports (values as the video interface numbers them).
enum TvFormat : int
{
    kTvNtsc = 0,
    kTvPal = 1,
    kTvMpal = 2,
    kTvEurgb60 = 5,
};

// The console's language setting codes.
enum ConsoleLanguage : unsigned char
{
    kLangJapanese = 0,
    kLangEnglish = 1,
    kLangGerman = 2,
    kLangFrench = 3,
    kLangSpanish = 4,
    kLangItalian = 5,
    kLangDutch = 6,
};

// The console's system settings and what a PC needs beside them. Plain data: the program reads the environment,
// tests fill it in code.
struct HostSettings
{
    std::string discRoot;
    std::string nandRoot;
    std::string hostDir = ".";
    std::string language = "English"; // as given, for languages the console has no code for
    unsigned char languageCode = kLangEnglish;
    bool wideScreen = true;
    TvFormat tvFormat = kTvNtsc;
    bool progressive = false;
    ClockMode clockMode = ClockMode::kReal;
    int frameCap = 0; // frames a second at most; 0 draws a frame every retrace
    std::string mic1; // empty: first capture device
    std::string mic2;
    bool cancelEcho = true;              // the program's own sound taken out of the microphones
    int exitAfterFrames = -1;            // press the power button after this many frames; -1 never
    std::vector<uint32_t> captureFrames; // frames written out as PNG
    bool drawHiddenFrames = false;       // a hidden (offscreen) window draws every frame, not only those captured
    std::string discFaults;              // faults the drive plays into reads (see ParseDiscFaults); empty for none
    std::vector<uint32_t> captureFaultsAfterMs; // a drive fault held each this long has the next picture saved
    std::string remote1Unplugged;               // clock spans with remote 1 unplugged (see ParseUnplugSchedule)
    std::string autoPlay;    // a disc script of scripted input, as -autoPlay takes it; empty for none
    std::string deskInput;   // keyboard and mouse events played into the window (see ParseDeskInput)
    std::string soundOut;    // a WAVE file that receives everything the output mixes; empty for none
    bool releaseLog = false; // a release program prints its log and checks its texts fit, as debug does

    // Retraces a second of the television format.
    int RetracesPerSecond() const { return tvFormat == kTvPal ? 50 : 60; }

    // Reads TRILLO_* variables; defaults serve a person at a desk. programDir locates the sample disc. A value that
    // cannot be used gets a line on standard error and the default stands. programLanguages are the languages the
    // program starts in (TRILLO_LANGUAGE names one), empty for every language a disc may carry.
    static HostSettings FromEnvironment(TvFormat tvDefault, const std::string& programDir,
                                        const std::vector<std::string>& programLanguages);
    static HostSettings FromEnvironment(TvFormat tvDefault, const std::string& programDir, const SettingReader& env,
                                        const std::vector<std::string>& programLanguages = {});
};

// The language code for a name such as "French"; English for names the console does not know.
unsigned char ConsoleLanguageCode(const std::string& name);

const HostSettings& Settings();
void StartSettings(std::unique_ptr<HostSettings> settings);
void StopSettings();
bool SettingsStarted();
}
