#pragma once

// The debug program's command line. Release programs never fill the table, so
// every option reads as not given.
class CMDLineHelper
{
public:
    enum commands
    {
        kCMDMute = 0,
        kCMDSkipSplash,
        kCMDSongJump,
        kCMDFullScreen,
        kCMDScreenWith,
        kCMDScreenHeight,
        kCMDJumpToScreen,
        kCMDFakeMicrophones,
        kAutoPlay,
        kAutoPlayOnce,
        kDoTesting,
        kCreateLogFile,
        kFastLoad,
        kCMDCount
    };

    struct commandLine
    {
        bool m_takesNext;
        const char* m_pCMDName;
        const char* m_pCharValue;
        bool m_beenSet;

        void Add(const char* name, bool takesNext);
    };

    // Fills the option table (and forgets what a previous parse set).
    static void Init();
    // Each option counts once, at its first exact match; a value-taking option
    // swallows the next argument (none when it is the last one).
    static void ProcessCommands(char** argv, int argc);
    static bool isCMDSet(commands command);
    static const char* getCMDValue(commands command);

private:
    static commandLine m_commands[kCMDCount];
};
