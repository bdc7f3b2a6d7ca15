#pragma once

#include <cstdint>
#include <string>

class LuaWrapper;

// The look of the song view as data, read from a Lua script that leaves a global table `Skin`:
// for each of the three plates where its note area, score box, caret and lead-in sit and which
// textures draw them, plus the shared textures.
class GameSkin
{
public:
    static constexpr unsigned int kNumPlates = 3;
    static constexpr unsigned int kNumSingleMicIndicators = 6;
    static constexpr unsigned int MAX_PRELOADED_TEXTURES = 60;

    struct ScoreComponents
    {
        std::string m_backplateTex;
        float m_plateX, m_plateY, m_plateW, m_plateH;
        float m_textX, m_textY, m_textW, m_textH;
    };

    struct FeedbackComponents
    {
        std::string m_end_tex1, m_body_tex1, m_end_tex2, m_body_tex2, m_end_tex3, m_body_tex3;
        std::string m_end_tex4, m_body_tex4, m_end_tex5, m_body_tex5;
        float m_plateX, m_plateY, m_plateH, m_plate_endW, m_textX, m_textY, m_textH;
    };

    struct BackplateComponents
    {
        std::string m_backplate;
        float m_mainX, m_mainY, m_mainW, m_mainH; // the note area: centre, width and height
        std::string m_backplateEnd;
        float m_gap, m_endW, m_endH;
        float m_fade;
        std::string m_backplateBPM, m_backplateSparkPool, m_backplateSparkGlow;
    };

    struct BarComponents
    {
        std::string m_body, m_ends;
    };

    struct CaretComponents
    {
        std::string m_caret;
        float m_sweep_width;
        std::string m_ball;
        float m_ball_texture_size, m_caretWidth, m_caretHeight, m_caretOffsetY;
    };

    struct SingleMicDuetComponents
    {
        std::string m_icon;
    };

    struct PlayerComponents
    {
        PlayerComponents();

        ScoreComponents m_score;
        FeedbackComponents m_feedback;
        BackplateComponents m_backplate;
        BarComponents m_bar;
        CaretComponents m_caret;
        unsigned int m_lyrics_fill_color; // 0xRRGGBB00; the drawing code supplies the alpha
        std::string m_leadin;
        SingleMicDuetComponents m_single_mic_duet;
    };

    struct ProgressBarComponents
    {
        std::string m_progressbarP1, m_progressbarP2, m_progressbarP3;
    };

    GameSkin();

    // Reads the script; what it does not give keeps its current value.
    void LoadSkin(const std::string& filename);
    void __LoadSkin(LuaWrapper& lua, const std::string& folder);

    // Loads every texture the skin names, and a few fixed ones, and keeps them for the whole run.
    // The note bars and the bonus dock keep lists of their own.
    void PreloadSkinTextures();
    static bool HasPreloadedTextures() { return ms_nPreloadedTextures != 0; }
    static unsigned int PreloadedTextureCount() { return ms_nPreloadedTextures; }

    const ScoreComponents& GetScore(unsigned int plate) const { return m_player[plate].m_score; }
    const BackplateComponents& GetBackPlate(unsigned int plate) const { return m_player[plate].m_backplate; }
    const CaretComponents& GetCaret(unsigned int plate) const { return m_player[plate].m_caret; }
    const FeedbackComponents& GetFeedback(unsigned int plate) const { return m_player[plate].m_feedback; }
    const BarComponents& GetBars(unsigned int plate) const { return m_player[plate].m_bar; }
    unsigned int GetLyricFillColor(unsigned int plate) const { return m_player[plate].m_lyrics_fill_color; }
    const std::string& GetLeadIn(unsigned int plate) const { return m_player[plate].m_leadin; }
    const SingleMicDuetComponents& GetSingleMicDuet(unsigned int plate) const
    {
        return m_player[plate].m_single_mic_duet;
    }

    std::string m_singleMicIndicators[kNumSingleMicIndicators];
    std::string m_letterbox_top;
    std::string m_letterbox_bottom;
    ProgressBarComponents m_progressbar;
    std::string m_harmony_indicator_filename;
    std::string m_bonusPageCollected;
    std::string m_bonusPageNotCollected;
    PlayerComponents m_player[kNumPlates];

private:
    void Preload(const std::string& name);

    static uint32_t ms_preloadedTextures[MAX_PRELOADED_TEXTURES];
    static unsigned int ms_nPreloadedTextures;

    void LoadSkinBorders(LuaWrapper& lua, const std::string& folder);
    void LoadSkinProgressBar(LuaWrapper& lua, const std::string& folder);
    void LoadSkinHarmony(LuaWrapper& lua, const std::string& folder);
    void LoadSkinBonusPages(LuaWrapper& lua, const std::string& folder);
    void LoadSkinSingleMicDuetTextures(LuaWrapper& lua, const std::string& folder);
    void LoadSkinScore(LuaWrapper& lua, unsigned int plate, const std::string& folder);
    void LoadSkinFeedback(LuaWrapper& lua, unsigned int plate, const std::string& folder);
    void LoadSkinBackPlate(LuaWrapper& lua, unsigned int plate, const std::string& folder);
    void LoadSkinBars(LuaWrapper& lua, unsigned int plate, const std::string& folder);
    void LoadSkinLyrics(LuaWrapper& lua, unsigned int plate, const std::string& folder);
    void LoadSkinMic(LuaWrapper& lua, unsigned int plate, const std::string& folder);
};

// The front end's in-game skin, until the front end lands: loaded from the catalogue's skin
// script by whoever starts a song view (the song logic, tools and tests).
GameSkin& InGameSkin();
