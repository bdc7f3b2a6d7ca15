#pragma once

namespace Frontend
{
class HighScoreTableScreen;

// The debug program's jump to the high-score table arrives as after a single song: a new best score for the first
// song of the table, queued the way the score summary queues it, with Continue leading to the title.
void PrepareHighScoresJump(HighScoreTableScreen& screen);
}
