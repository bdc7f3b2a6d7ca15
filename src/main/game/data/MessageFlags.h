#pragma once

// Requests from the game screen to the song logic, which clears each one as it acts on it.
struct MessageFlags
{
    bool m_requestFinishGame = false;
    bool m_requestPause = false;
};
