#pragma once

#include <cstdint>

#include "libs/vantoMath/vantoMath.h"
#include "main/game/rendering/CurvedLozenge.h"
#include "main/game/rendering/Lozenge.h"

class ScoreKeeper;

namespace SongData
{
struct Note;
class Page;
} // namespace SongData

// The note bars of one singer: built from the singer's current page whenever it changes, filled frame by
// frame where the score keeper finds the note sung correctly, and drawn on the singer's plate. Runs of
// curved notes go to the curved bar instead.
class LozengeManager
{
public:
    static constexpr int kMaxLozenges = 32;
    static constexpr int kMaxSungLozenges = 128;
    static constexpr int kNumColours = 3;
    static constexpr float end_texture_half_width = 16.0f;
    static constexpr float end_texture_height = 32.0f;
    static constexpr unsigned int kNoPage = 0xFFFFFFFFu;

    // `playerIdx` is the slot whose score keeper receives the frame credits of note ends.
    explicit LozengeManager(int playerIdx = 0);
    ~LozengeManager();
    LozengeManager(const LozengeManager&) = delete;
    LozengeManager& operator=(const LozengeManager&) = delete;

    void Init(unsigned int playerIndex);
    void Destroy();
    void Clear();
    void Update();
    void Render();
    vantoMath::vector3 GetForcedCaretCurvePos() const;
    bool IsInitialised() const { return m_hasBeenInitalised; }

    static void PreloadTextures();
    // The plate colour (0 yellow, 1 blue, 2 green) a singer's bars are filled in.
    static int ColourIndex(unsigned int player);

    bool IsNewPage();
    void ProcessNewPage();
    void ProcessCorrectlySungNote();
    // Only the note shapes the bar; the rest is what callers have to hand and is not needed.
    Lozenge ToRenderableLozenge(const SongData::Note& note, float pageDuration, float pageStart, unsigned int lowest,
                                unsigned int highest, float lenience);
    bool IsNoteBeingSungCorrectly();
    bool FrameTimeMissedStart(const SongData::Note& note, bool alreadyHit);
    bool FrameTimeMissedEnd(const SongData::Note& note, bool alreadyHit);
    static bool SignificantChangeInDir(vantoMath::vector3& a, vantoMath::vector3& b);
    void CalculateInitalCurveSplines();

    int m_PlayerIdx;
    unsigned int m_playerId;
    bool m_hasBeenInitalised;
    unsigned int m_currentPage;
    bool m_newPage;
    Lozenge m_Lozenges[kMaxLozenges];
    Lozenge m_SungLozenges[kMaxSungLozenges];
    int m_currentSungQuad;
    CurvedLozenge m_CurvedLozenge[1];
    int m_currentCurveId;
    bool m_lastFrameSungCorrectly;
    unsigned int m_lastNoteSung;
    float m_lastFramesVideoTime;

    static uint32_t m_defaultTex;
    static uint32_t m_fillTex[kNumColours];
    static uint32_t m_endTex;
    static uint32_t m_endFillTex[kNumColours];
    static uint32_t m_rapTexBack;
    static uint32_t m_rapTexFill[kNumColours];

private:
    void BuildCurvedRun(const SongData::Page& page, unsigned int first, unsigned int last);
    void CreditFrameTime(float seconds);
    ScoreKeeper* SlotScoreKeeper() const;
};
