#pragma once

#include "main/awards/Award.h"

// The 48 awards as the game defines them: texts by string id, the values their descriptions
// carry, progress type and the match a single-song award asks for. Index = award number.
namespace AwardTable
{
const unsigned int kNumAwards = 48;
// A count that stands for the number of songs in the catalogue.
const int kCatalogueSongs = -1;
// The awards that keep one entry per catalogue song, in the order of a song roster's bits.
const unsigned int kSongListAwards[] = {7, 41};
const unsigned int kNumSongListAwards = 2;

struct Value
{
    enum Kind
    {
        kNone,
        kNumber,   // printed as it is
        kSong,     // the name of the catalogue song with this id
        kArtist,   // the name of the catalogue artist with this id
        kSeparated // digits with thousands separators, as text
    };
    Kind kind;
    int number;
};

enum Setup
{
    kNoSetup,
    kSolo,        // one player, medium
    kSoloOnOwn,   // as kSolo, on your own
    kDuetSetup,   // two players
    kVersusSetup, // two players against each other
};

struct Definition
{
    int category;
    unsigned int nameId;
    unsigned int descId;
    const char* expected; // format the description's values follow; null for none
    Value values[2];
    Award::AWARD_DATATYPE type;
    int count;
    Setup setup;
    int song;
};

extern const Definition kAwards[kNumAwards];

// Bytes the awards database takes in the save data with this many catalogue songs.
unsigned long SavedSize(unsigned int songs);
// The song count a saved award database of this many bytes was written for; false when no count fits.
bool SongsForSavedSize(unsigned long bytes, unsigned int& songs);
} // namespace AwardTable
