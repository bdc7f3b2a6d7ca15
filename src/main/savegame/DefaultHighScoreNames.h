#pragma once

// Made-up singers that fill new high-score tables. All differ from each other (a duet slot draws
// two different ones) and each is short enough that two joined by a line feed fit a name slot.
extern const char* const kDefaultHighScoreNames[];
extern const unsigned int kNumDefaultHighScoreNames;
