#pragma once

#include <memory>

#include "main/game/rendering/LozengeManager.h"

class TrilFXManager;

namespace scorer
{

// The song view's share in the judging, played as the program plays it while nothing is drawn: each singer's note
// bars credit the time between a note's start or end and the frame sung nearest to it, and each note's spark
// raises the singer's flair when it lands on the flair meter, not when it was sent. The sparks start at the notes'
// places in the game skin's song view and fly on an effects manager of the run's own (unless the program has one).
class SongViewScoring
{
public:
    SongViewScoring();
    ~SongViewScoring();
    SongViewScoring(const SongViewScoring&) = delete;
    SongViewScoring& operator=(const SongViewScoring&) = delete;

    // One frame of the song view, after the active players were scored.
    void Update(float seconds);

private:
    std::unique_ptr<LozengeManager> m_noteBars[2];
    std::unique_ptr<TrilFXManager> m_ownEffects;
};

} // namespace scorer
