#pragma once

#include <string>
#include <vector>

#include "main/game/logic/Player.h"
#include "main/game/rendering/BezierMath.h"

// The chart of one singing part: pages of notes with their lyrics, the
// harmony line, the beats and the curve shapes. Times are seconds of the
// song's video clock, pitches MIDI note numbers.
namespace SongData
{

// A chart pitch of 36 ends a page; it is never sung, scored or drawn.
const int kPageEndMarker = 36;

enum FamilySingingPart
{
    FamilySingNoChange = 0,
    FamilySingChangeSinger = 1,
    FamilySingAllSing = 2,
    FamilySingMax = 3
};

struct Note
{
    Note();

    signed char m_note;
    float m_startTime;
    float m_endTime;
    bool m_spoken;
    bool m_rap;
    bool m_curve;
    bool m_feedback;
    bool m_closeToTargetStart;
    bool m_closeToTargetEnd;
};

struct Syllable
{
    Syllable() {}
    explicit Syllable(const std::string& text) : m_text(text) {}

    std::string GetText() const { return m_text; }

    std::string m_text;
};

class Page
{
public:
    Page(unsigned int id, Player::PlayerMicHolder holder);

    float GetStartTime() const;
    float GetEndTime() const;
    float GetPageTime() const;

    void CalculateNoteRange();

    std::string GetLyricsToIndex(unsigned int idx) const;
    std::string GetPageLyrics() const;

    unsigned int m_id;
    Player::PlayerMicHolder m_MicHolder;
    unsigned int m_LowestNote;
    unsigned int m_HighestNote;
    std::vector<Note> m_notes;
    std::vector<Note> m_harmonies;
    std::vector<Syllable> m_syllables;
    bool m_bonusPage;
    FamilySingingPart m_familySinging;
};

class Song
{
public:
    struct CurveDef
    {
        CurveDef() : curveId(0), pageId(0) {}

        BezierMath curveShape;
        int curveId;
        int pageId; // index into m_pages
    };

    Song();

    void UpdateRanges();
    unsigned int GetLowestNote() const { return m_LowestNote; }
    unsigned int GetHighestNote() const { return m_HighestNote; }

    bool BeatHasOccurred(float timeLastFrame, float timeThisFrame) const;

    std::vector<Page> m_pages;
    std::vector<float> m_beats;
    std::vector<CurveDef> m_CurveDefinitions;
    unsigned int m_LowestNote;
    unsigned int m_HighestNote;
    unsigned int m_lastBeatIdx;
    float m_lastBeatTime;
};

} // namespace SongData
