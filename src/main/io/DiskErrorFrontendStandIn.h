#pragma once

// Stand-in for the front end's background-loop mute until its sound events land: the disc-error screens silence the
// menu's background loop and bring it back. Each call is counted so tests can follow an error episode.
namespace diskerrorstandin
{
struct BGSoundLoopCalls
{
    int mutes = 0;
    int unmutes = 0;
};

// Tests clear it when they are done.
BGSoundLoopCalls& Calls();

void MuteBGSoundLoop();
void UnMuteBGSoundLoop();
}
