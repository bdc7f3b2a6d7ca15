#pragma once

#include <string>
#include <vector>

// Scripted presses for unattended runs: a Lua script names a button sequence
// per screen, and one button a second goes into the first connected remote.
class AutoPad
{
public:
    // One (screen, node) pair whose list of next nodes is being walked.
    struct NestedNode
    {
        std::string m_PageName;
        std::string m_NodeName;
        int m_currentIndex;
    };

    // Turns scripted input on when the command line asks for it.
    static void Init();
    // Runs a script file from the disc and turns scripted input on. A script
    // that is missing or does not run is logged and leaves it off.
    static bool Start(const char* path);
    // Back to the state before Init (for a clean start between test runs).
    static void Shutdown();

    static void SetActive(bool on);
    static bool IsActive();
    // A script that sets the global `ControllerCheck` to true leaves the front end's controller-lost check working as
    // in a normal run, for runs that take the controller away on purpose. Others keep it as it was when they began.
    static bool KeepsControllerCheck();
    static void InformOfEnterScreen(std::string screenName);
    static void Update(float dt);

    static void PressNextButton();
    static void CheckForNextNode();
    static bool CheckForNestedNodeHit();

    static const char* const kDefaultScript;
};
