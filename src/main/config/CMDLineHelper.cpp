/*
 * Matches the program's arguments against a static option table indexed by the commands enum. Init
 * has to run before ProcessCommands, since an entry without a name is skipped and can match
 * nothing. ProcessCommands marks the options it finds, and isCMDSet and getCMDValue read those
 * marks afterwards. Values are pointers into argv, not copies, so argv must outlive their use.
 */
#include "main/config/CMDLineHelper.h"

#include <cstring>

CMDLineHelper::commandLine CMDLineHelper::m_commands[CMDLineHelper::kCMDCount] = {};

void CMDLineHelper::commandLine::Add(const char* name, bool takesNext)
{
    m_takesNext = takesNext;
    m_pCMDName = name;
    m_pCharValue = nullptr;
    m_beenSet = false;
}

void CMDLineHelper::Init()
{
    m_commands[kCMDMute].Add("-mute", false);
    m_commands[kCMDSkipSplash].Add("-skipSplash", false);
    m_commands[kCMDSongJump].Add("-songJump", true);
    m_commands[kCMDFullScreen].Add("-fullScreen", true);
    m_commands[kCMDScreenWith].Add("-width", true);
    m_commands[kCMDScreenHeight].Add("-height", true);
    m_commands[kCMDJumpToScreen].Add("-jumpToScreen", true);
    m_commands[kCMDFakeMicrophones].Add("-fakeMic", false);
    m_commands[kAutoPlay].Add("-autoPlay", true);
    m_commands[kAutoPlayOnce].Add("-autoPlayOnce", false);
    m_commands[kDoTesting].Add("-test", false);
    m_commands[kCreateLogFile].Add("-log", false);
    m_commands[kFastLoad].Add("-fastLoad", false);
}

void CMDLineHelper::ProcessCommands(char** argv, int argc)
{
    if (argv == nullptr)
    {
        return;
    }
    for (int i = 0; i < argc; ++i)
    {
        const char* argument = argv[i];
        if (argument == nullptr)
        {
            continue;
        }
        for (commandLine& option : m_commands)
        {
            // An option already set no longer matches: in "-width 640 -width 800" the value stays
            // "640", and "800" is then compared as an argument of its own.
            if (option.m_beenSet || option.m_pCMDName == nullptr || std::strcmp(argument, option.m_pCMDName) != 0)
            {
                continue;
            }
            option.m_beenSet = true;
            if (option.m_takesNext)
            {
                // Given last, the option has no value rather than one read past argv.
                option.m_pCharValue = i + 1 < argc ? argv[i + 1] : nullptr;
                // Steps over the value, so that a value spelled like an option is not taken for
                // one.
                ++i;
            }
            break;
        }
    }
}

bool CMDLineHelper::isCMDSet(commands command)
{
    // The range check comes first because kCMDCount is itself a value of the enum but lies one
    // past the table.
    return command >= 0 && command < kCMDCount && m_commands[command].m_beenSet;
}

// Null also answers for an option that takes no value or was given last; isCMDSet tells those from
// one not given.
const char* CMDLineHelper::getCMDValue(commands command)
{
    return (command >= 0 && command < kCMDCount) ? m_commands[command].m_pCharValue : nullptr;
}
