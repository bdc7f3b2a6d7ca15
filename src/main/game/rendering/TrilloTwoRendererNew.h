/*
 * Declares a renderer that its owner drives through the GameRenderer overrides: set-up and
 * clearing, start, finish and restart, a timed update and a draw. Its state comes in two widths,
 * three entries for each plate and two for each singer, so an index that fits one set of arrays
 * may not fit the other. Carets, docks, widgets and the song are held by raw pointer, while
 * lozenge managers and trails are held by value. The bar backplates are static and therefore
 * shared by every instance.
 */
#pragma once

#include <cstdint>
#include <string>

#include "main/game/rendering/Backplate.h"
#include "main/game/rendering/BonusDock.h"
#include "main/game/rendering/GameRenderer.h"
#include "main/game/rendering/LozengeManager.h"
#include "main/game/rendering/Trail.h"
#include "main/ui/ProgressBarWidget.h"

// Forward declarations are enough here because these types appear only as pointers; code that uses
// their members needs the full headers.
class Caret;
class TrilFXAnimeshScene;
namespace SongRenderer
{
class Song;
}

// The song view: the video underneath, the plates, note bars, trails, carets, bonus docks, lead-ins, progress
// bars, lyrics, harmony hints, scores and the song title, drawn from the shared game state every frame.
class TrilloTwoRendererNew : public GameRenderer
{
public:
    // Sizes the plate arrays, such as m_leadIns and m_scorePlate. Plate 2 is a valid index there
    // but lies past the end of m_currentPage and m_activeTrail, which have kNumSingers entries.
    static constexpr unsigned int kNumPlates = 3;
    static constexpr unsigned int kNumSingers = 2;
    static constexpr unsigned int kNumSingleMicIndicators = 6;

    TrilloTwoRendererNew();
    ~TrilloTwoRendererNew() override;
    // A copy would hold the same raw widget, caret and dock pointers as its source, so copying is
    // ruled out at compile time.
    TrilloTwoRendererNew(const TrilloTwoRendererNew&) = delete;
    TrilloTwoRendererNew& operator=(const TrilloTwoRendererNew&) = delete;

    void RenderGame() override;
    void UpdateRenderer(float dt) override;
    void Init() override;
    void Clear() override;
    void StartGame() override;
    void FinishGame(bool immediately) override;
    void RestartGame() override;
    void PrepareToRestart() override;
    bool IsPreparedToRestart() override;

    unsigned int GetFade() const { return m_fade; }
    bool ShouldRenderSongComponents(unsigned int player) const;
    static unsigned int GetTrueIndex(unsigned int player, bool singleMicDuet);
    // The index is not checked and must be 0 to 2. The result is a writable reference into static
    // storage, so a change made through it is seen by every renderer.
    static SongRenderer::Backplate& GetBarBackplate(int i) { return m_barBackplate[i]; }

    // Lyrics.
    bool ShouldRenderSecondLine(unsigned int player, unsigned int page) const;
    void SetLyricScissorRegion(unsigned int player, bool filled) const;
    float CalculatePositionThroughText(unsigned int player) const;
    float GetPlayerNotePosition(unsigned int player) const;
    void DrawLyrics(bool filled);

    // Lead-ins, progress bars, bonus-page markers, scores, the academy prompt and the song title.
    void RenderLeadIn();
    void RenderLeadIn(unsigned int plate, unsigned int fade, bool secondLine) const;
    void RenderProgressBar(unsigned int fade) const;
    void RenderSpecialBonusPages(unsigned int fade) const;
    void RenderScore(unsigned int plate, unsigned int fade) const;
    void RenderTRP();
    void RenderSongBugText();
    void StartSongBug();

    // Harmony hints and note dust.
    void UpdateHarmonyIndicators();
    void UpdateHiddenHarmonyParticles();

    void RenderSingleMicIndicators();
    void UpdateCaretData();
    void RenderCaret();

    // How many carets and bonus docks the running song has (0 outside a song).
    unsigned int CaretCount() const { return m_caretCount; }
    Caret* GetCaret(unsigned int i) const;
    const SongRenderer::Song* GetRenderSong() const { return m_song; }

private:
    // Sets the full value outright and takes no time step, so there is no gradual fade in this
    // call.
    void UpdateFade() { m_fade = 255; }
    void ReleaseScreenWidgets();
    void InitTrails();
    void UpdateTrails();
    void RenderTrails();
    bool IsNewPage(unsigned int player);
    void UpdateBackPlates(float dt);
    void UpdateBonusDocks();
    void RenderVideo();
    void RenderBackPlates();
    void RenderBonusDocks();
    void RenderSongBars();
    void RenderNoteArea();
    void RenderPitchBalls();
    void RenderScores();
    unsigned int UsedPlates() const;
    bool IsHiddenGameMode() const;

    unsigned int m_fade;
    ProgressBarWidget* m_progressBar[kNumPlates];
    ProgressBarWidget* m_leadIns[kNumPlates];
    ProgressBarWidget* m_singleMicBarIndicators[kNumSingleMicIndicators];
    uint32_t m_singleMicIconIndicators[kNumPlates];
    uint32_t m_harmonyIcon;
    uint32_t m_specialBonusLocked;
    uint32_t m_specialBonusUnlocked;
    unsigned int m_harmonyPage[kNumSingers];
    Caret* m_carets;
    BonusDock* m_BonusDocks;
    // One count covers both m_carets and m_BonusDocks. Raw pointers carry no length, so this is
    // the bound for indexing either array, and at 0 no index is valid.
    unsigned int m_caretCount;
    uint32_t m_scorePlate[kNumPlates];
    LozengeManager m_lozengerMan[kNumSingers];
    TrilFXAnimeshScene* m_songBugAnimesh;
    float m_songBugTextOpacity;
    float m_songBugTextOpacityTarget;
    float m_songBugSongNameTextX, m_songBugSongNameTextY, m_songBugSongNameTextW, m_songBugSongNameTextH;
    float m_songBugMovieNameTextX, m_songBugMovieNameTextY, m_songBugMovieNameTextW, m_songBugMovieNameTextH;
    bool m_songBugPlaySoundTitleDisappear;
    float m_songBugTimer;
    bool m_startSongBugTimer;
    bool m_restarting;
    SongRenderer::Song* m_song;
    Trail m_basicTrail[kNumSingers][2];
    int m_activeTrail[kNumSingers];
    int m_currentPage[kNumSingers];

    static SongRenderer::Backplate m_barBackplate[kNumPlates];
};
