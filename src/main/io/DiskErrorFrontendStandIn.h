#pragma once

// Stand-in for what the disc-error screens ask of the front end until it lands: pausing the active screen, pausing
// and resuming the front end, its background loop's mute, whether a song is being sung, and the HOME menu's update.
// Only reached while g_FE exists (tests create one); every call is counted so tests can follow an error episode.
namespace diskerrorstandin
{
struct FrontendCalls
{
    int activatePauses = 0;
    int pauses = 0;
    int resumes = 0;
    int bgLoopMutes = 0;
    int bgLoopUnmutes = 0;
    int homeMenuUpdates = 0;
    bool inGame = false; // the front end's m_inGame
};

// Tests clear it when they are done.
FrontendCalls& Calls();

// The active screen's pause: the game screen brings up its pause menu, other screens pause their videos.
void ActivatePause();
void Pause();
void Resume();
void MuteBGSoundLoop();
void UnMuteBGSoundLoop();
bool InGame();
void UpdateHomeMenu(bool force);
}
