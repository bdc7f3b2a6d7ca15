// Runs the debug program headless with and without microphones.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
std::string RunDebugProgram(const std::string& environment, int& status)
{
    RunResult run = RunProgram("trillo_debug -skipSplash", environment);
    status = run.status;
    return run.output;
}

// One second of a quiet 48 kHz mono tone.
std::string WriteVoiceWav()
{
    const std::string path = std::string(TRILLO_BINARY_DIR) + "/e2e-voice-" + std::to_string(getpid()) + ".wav";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return path;
    auto put = [f](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
    };
    const uint32_t samples = 48000;
    fwrite("RIFF", 1, 4, f);
    put(36 + samples * 2, 4);
    fwrite("WAVEfmt ", 1, 8, f);
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(48000, 4);
    put(96000, 4);
    put(2, 2);
    put(16, 2);
    fwrite("data", 1, 4, f);
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        put(static_cast<uint16_t>(i % 100 < 50 ? 1000 : -1000), 2);
    fclose(f);
    return path;
}
}

TEST(MicrophonesTest, WithoutCaptureDevicesBothAreMissing)
{
    int status = 0;
    const std::string output = RunDebugProgram("TRILLO_EXIT_AFTER=30", status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(Occurrences(output, "missing until a capture device appears\n"), 2u) << output;
    EXPECT_EQ(Occurrences(output, "has handle"), 0u) << output;
}

TEST(MicrophonesTest, WavMicrophoneIsLostAndFoundOnSchedule)
{
    const std::string wav = WriteVoiceWav();
    int status = 0;
    // The boot takes a few fields; the unplugged time lies well after it, and the exit well after the return.
    const std::string output =
        RunDebugProgram("TRILLO_EXIT_AFTER=240 TRILLO_MIC1=" + wav + "@unplug=1.0-1.5 TRILLO_MIC2=none", status);
    std::remove(wav.c_str());
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(Occurrences(output, "Microphone 2: off\n"), 1u) << output;
    EXPECT_EQ(Occurrences(output, "Mic 0 device 0 has been lost\n"), 1u) << output;
    EXPECT_EQ(Occurrences(output, "Mic 0 has handle 0\n"), 2u) << output;
}

TEST(MicrophonesTest, TheSummaryAsksForAMissingMicrophoneBeforeTheSongAndLetsItGoOnceItAnswers)
{
    // The microphone is plugged in 20 s on the clock; the mouse rests in the window.
    const std::string dir = ScratchFolder("summarymic");
    const RunResult run = RunProgram(
        "trillo_debug -skipSplash -jumpToScreen ModeIdentScreen -autoPlay autotest/summarymic.lua",
        "SDL_VIDEODRIVER=dummy TRILLO_EXIT_AFTER=3600 TRILLO_MIC2=none TRILLO_INPUT=0.5:mouse=640x360 TRILLO_MIC1=" +
            std::string(TRILLO_BINARY_DIR) + "/voices/MorningScale/solo.wav@loop@unplug=0-20 TRILLO_NAND=" + dir +
            "/nand TRILLO_HOST_DIR=" + dir);
    EXPECT_EQ(run.status, 0) << run.output;
    // Start brings the prompt; A takes retry, highlighted at the top, and the prompt comes again; the microphone
    // answers and the prompt goes by itself; Start then starts the song.
    const std::string prompt = "Pad-removed screen shows FRONTEND_InsertMic1 with retry";
    EXPECT_TRUE(
        InOrder(run.output, {"entered screen 'SongSummary'", prompt, prompt, "Mic 0 has handle 0",
                             "Pad-removed screen closes: the microphones are back", "entered screen 'Trillo2Game'"}))
        << run.output;
    std::system(("rm -rf " + dir).c_str());
}
