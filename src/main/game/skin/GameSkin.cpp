/*
 * Fills a GameSkin from a Lua script and then loads the textures it names. LoadSkin opens the
 * script's Skin table, and each section loader pushes one nested table, copies its fields and pops
 * it, so the Lua stack is level again before the next loader runs. PreloadSkinTextures works from
 * the stored names, so it has to follow LoadSkin to pick up what the script set. The texture
 * handles go into a static table shared by all skins. InGameSkin decides which skin object the
 * game reads.
 */
#include "main/game/skin/GameSkin.h"

#include "main/frontend/Frontend.h"

#include <cstdio>

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "main/game/rendering/BonusDock.h"
#include "main/game/rendering/LozengeManager.h"
#include "main/io/FileHelpers.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "main/utils/Language.h"

namespace
{
// Indexed by plate. If kNumPlates grew without a new entry here, the code would still compile and
// the extra plate would get colour 0.
const unsigned int kPlateFillColours[GameSkin::kNumPlates] = {0xFFDE0000u, 0x00BAFF00u, 0x57FA4F00u};

// A present key must hold a table; a missing one leaves the fields it would set alone.
bool PushIfPresent(LuaWrapper& lua, const char* key) { return lua.FieldExists(key) && lua.PushTableField(key); }

// Texture names sit beside the script. A missing string keeps what the field held.
void ReadTexture(LuaWrapper& lua, const char* key, const std::string& folder, std::string& field)
{
    // Null means no string was found. An empty string is not null, so it would replace the field
    // with the folder alone.
    const char* value = lua.GetStringField(key);
    if (value)
        field = folder + value;
}

// Keeps the trailing slash so that ReadTexture can append a name directly: "skins/a/skin.lua"
// gives "skins/a/". A path with no slash is taken whole as the folder, so "Trillo" gives
// "Trillo/".
std::string FolderOf(const std::string& filename)
{
    const std::string::size_type slash = filename.rfind('/');
    return slash == std::string::npos ? filename + "/" : filename.substr(0, slash + 1);
}
} // namespace

// The lead-in starts with a bare texture name, without a folder, and keeps it when the script
// gives no LeadIn texture. The letterbox names in the GameSkin constructor work the same way.
GameSkin::PlayerComponents::PlayerComponents()
    : m_score(), m_feedback(), m_backplate(), m_bar(), m_caret(), m_lyrics_fill_color(0), m_leadin("LeadIn"),
      m_single_mic_duet()
{
}

GameSkin::GameSkin() : m_letterbox_top("LetterboxTop"), m_letterbox_bottom("LetterboxBottom") {}

// Nothing is reset beforehand, so loading a second skin into the same object lays it over the
// first: texture names the new script leaves out keep their earlier values. The Lua state is local
// and ends with this call, which is why everything needed later is copied into members.
void GameSkin::LoadSkin(const std::string& filename)
{
    LuaWrapper lua;
    LoadLua(&lua, filename.c_str());
    __LoadSkin(lua, FolderOf(filename));
}

void GameSkin::__LoadSkin(LuaWrapper& lua, const std::string& folder)
{
    if (!lua.GlobalExists("Skin"))
        return;
    // The result reads the opposite way from PushIfPresent: true is the failure case, and the
    // value that was pushed still has to be popped.
    if (lua.PushGlobalTable("Skin"))
    {
        lua.Pop(); // not a table
        return;
    }
    // These loaders look up their keys in the table on top of the stack, which is Skin at this
    // point. One that returned without its pop would make the next loader search the wrong table.
    LoadSkinBorders(lua, folder);
    LoadSkinProgressBar(lua, folder);
    LoadSkinHarmony(lua, folder);
    LoadSkinBonusPages(lua, folder);
    LoadSkinSingleMicDuetTextures(lua, folder);
    // The position in this list is the plate index, so "Player2" fills m_player[1]. The list must
    // grow with kNumPlates, or the extra entry would be a null key.
    static const char* const kPlateTables[kNumPlates] = {"Player1", "Player2", "Player3"};
    for (unsigned int plate = 0; plate < kNumPlates; ++plate)
    {
        // A skin may describe fewer plates than there are; a plate without a table keeps its
        // earlier values and the loop goes on to the next.
        if (!PushIfPresent(lua, kPlateTables[plate]))
            continue;
        // The plate's own table is now on top, so "Score", "Bars" and the rest are found inside it
        // and not directly in Skin.
        LoadSkinScore(lua, plate, folder);
        LoadSkinFeedback(lua, plate, folder);
        LoadSkinBackPlate(lua, plate, folder);
        LoadSkinBars(lua, plate, folder);
        LoadSkinLyrics(lua, plate, folder);
        LoadSkinMic(lua, plate, folder);
        lua.Pop();
    }
    lua.Pop();
}

void GameSkin::LoadSkinBorders(LuaWrapper& lua, const std::string& folder)
{
    if (!PushIfPresent(lua, "Borders"))
        return;
    ReadTexture(lua, "top", folder, m_letterbox_top);
    ReadTexture(lua, "bottom", folder, m_letterbox_bottom);
    lua.Pop();
}

void GameSkin::LoadSkinProgressBar(LuaWrapper& lua, const std::string& folder)
{
    if (!PushIfPresent(lua, "ProgressBar"))
        return;
    ReadTexture(lua, "P1texture", folder, m_progressbar.m_progressbarP1);
    ReadTexture(lua, "P2texture", folder, m_progressbar.m_progressbarP2);
    ReadTexture(lua, "P3texture", folder, m_progressbar.m_progressbarP3);
    lua.Pop();
}

void GameSkin::LoadSkinHarmony(LuaWrapper& lua, const std::string& folder)
{
    if (!PushIfPresent(lua, "HarmonyIndicator"))
        return;
    ReadTexture(lua, "texture", folder, m_harmony_indicator_filename);
    lua.Pop();
}

void GameSkin::LoadSkinBonusPages(LuaWrapper& lua, const std::string& folder)
{
    if (!PushIfPresent(lua, "BonusPages"))
        return;
    ReadTexture(lua, "collected", folder, m_bonusPageCollected);
    ReadTexture(lua, "notCollected", folder, m_bonusPageNotCollected);
    lua.Pop();
}

void GameSkin::LoadSkinSingleMicDuetTextures(LuaWrapper& lua, const std::string& folder)
{
    if (!PushIfPresent(lua, "SingleMicDuetTextures"))
        return;
    static const char* const kKeys[] = {"p1ToP2", "p2ToP1", "p1ToTogether", "p2ToTogether", "togetherToP1"};
    // A key's position decides its slot, so "p1ToTogether" fills m_singleMicIndicators[2].
    // Reordering the list would move textures to other slots.
    for (unsigned int slot = 0; slot < sizeof(kKeys) / sizeof(kKeys[0]); ++slot)
        ReadTexture(lua, kKeys[slot], folder, m_singleMicIndicators[slot]);
    lua.Pop();
}

void GameSkin::LoadSkinScore(LuaWrapper& lua, unsigned int plate, const std::string& folder)
{
    if (!PushIfPresent(lua, "Score"))
        return;
    ScoreComponents& score = m_player[plate].m_score;
    ReadTexture(lua, "texture", folder, score.m_backplateTex);
    // Numbers are assigned whatever the lookup returns. Unlike texture names, they do not keep
    // their previous value when the key is absent, so a script with a Score table should give all
    // eight.
    score.m_plateX = lua.GetNumberField("plate_x");
    score.m_plateY = lua.GetNumberField("plate_y");
    score.m_plateW = lua.GetNumberField("plate_w");
    score.m_plateH = lua.GetNumberField("plate_h");
    score.m_textX = lua.GetNumberField("text_x");
    score.m_textY = lua.GetNumberField("text_y");
    score.m_textW = lua.GetNumberField("text_w");
    score.m_textH = lua.GetNumberField("text_h");
    lua.Pop();
}

void GameSkin::LoadSkinFeedback(LuaWrapper& lua, unsigned int plate, const std::string& folder)
{
    if (!PushIfPresent(lua, "Feedback"))
        return;
    FeedbackComponents& feedback = m_player[plate].m_feedback;
    ReadTexture(lua, "body_tex1", folder, feedback.m_body_tex1);
    ReadTexture(lua, "end_tex1", folder, feedback.m_end_tex1);
    ReadTexture(lua, "body_tex2", folder, feedback.m_body_tex2);
    ReadTexture(lua, "end_tex2", folder, feedback.m_end_tex2);
    ReadTexture(lua, "body_tex3", folder, feedback.m_body_tex3);
    ReadTexture(lua, "end_tex3", folder, feedback.m_end_tex3);
    ReadTexture(lua, "body_tex4", folder, feedback.m_body_tex4);
    ReadTexture(lua, "end_tex4", folder, feedback.m_end_tex4);
    ReadTexture(lua, "body_tex5", folder, feedback.m_body_tex5);
    ReadTexture(lua, "end_tex5", folder, feedback.m_end_tex5);
    // The script gives a height and an end width for this plate but no overall width, and likewise
    // no width for the text.
    feedback.m_plateX = lua.GetNumberField("plate_x");
    feedback.m_plateY = lua.GetNumberField("plate_y");
    feedback.m_plateH = lua.GetNumberField("plate_h");
    feedback.m_plate_endW = lua.GetNumberField("plate_end_width");
    feedback.m_textX = lua.GetNumberField("text_x");
    feedback.m_textY = lua.GetNumberField("text_y");
    feedback.m_textH = lua.GetNumberField("text_h");
    lua.Pop();
}

void GameSkin::LoadSkinBackPlate(LuaWrapper& lua, unsigned int plate, const std::string& folder)
{
    if (!PushIfPresent(lua, "BackPlate"))
        return;
    BackplateComponents& back = m_player[plate].m_backplate;
    ReadTexture(lua, "texture_body", folder, back.m_backplate);
    back.m_mainX = lua.GetNumberField("main_x");
    back.m_mainY = lua.GetNumberField("main_y");
    back.m_mainW = lua.GetNumberField("main_w");
    back.m_mainH = lua.GetNumberField("main_h");
    ReadTexture(lua, "texture_end", folder, back.m_backplateEnd);
    back.m_gap = lua.GetNumberField("gap_size");
    back.m_endW = lua.GetNumberField("end_w");
    back.m_endH = lua.GetNumberField("end_h");
    ReadTexture(lua, "texture_bpm", folder, back.m_backplateBPM);
    ReadTexture(lua, "texture_sparkpool", folder, back.m_backplateSparkPool);
    ReadTexture(lua, "texture_sparkglow", folder, back.m_backplateSparkGlow);
    lua.Pop();
}

void GameSkin::LoadSkinBars(LuaWrapper& lua, unsigned int plate, const std::string& folder)
{
    // Bars and Caret are separate tables read by one loader. The first has no early return, so a
    // plate without Bars still gets its caret settings.
    if (PushIfPresent(lua, "Bars"))
    {
        ReadTexture(lua, "texture_body", folder, m_player[plate].m_bar.m_body);
        ReadTexture(lua, "texture_ends", folder, m_player[plate].m_bar.m_ends);
        lua.Pop();
    }
    if (PushIfPresent(lua, "Caret"))
    {
        CaretComponents& caret = m_player[plate].m_caret;
        ReadTexture(lua, "caret", folder, caret.m_caret);
        caret.m_sweep_width = lua.GetNumberField("sweep_width");
        ReadTexture(lua, "ball", folder, caret.m_ball);
        caret.m_ball_texture_size = lua.GetNumberField("ball_texture_size");
        caret.m_caretWidth = lua.GetNumberField("caret_width");
        caret.m_caretHeight = lua.GetNumberField("caret_height");
        caret.m_caretOffsetY = lua.GetNumberField("caret_yPosOffset");
        lua.Pop();
    }
}

void GameSkin::LoadSkinLyrics(LuaWrapper& lua, unsigned int plate, const std::string& folder)
{
    // The fill colours come from the fixed table, not the script, and are set before the LeadIn
    // test so that a plate without one still gets them. Each call sets all plates, so a single
    // player table in the script is enough to colour all of them; with none, this loader is not
    // reached.
    for (unsigned int i = 0; i < kNumPlates; ++i)
        m_player[i].m_lyrics_fill_color = kPlateFillColours[i];
    if (!PushIfPresent(lua, "LeadIn"))
        return;
    ReadTexture(lua, "texture", folder, m_player[plate].m_leadin);
    lua.Pop();
}

void GameSkin::LoadSkinMic(LuaWrapper& lua, unsigned int plate, const std::string& folder)
{
    if (!PushIfPresent(lua, "SingleMicDuetIndicators"))
        return;
    ReadTexture(lua, "icon", folder, m_player[plate].m_single_mic_duet.m_icon);
    lua.Pop();
}

// Static, so one list serves the whole program whichever skin fills it. Only the first
// ms_nPreloadedTextures entries belong to the current preload.
uint32_t GameSkin::ms_preloadedTextures[GameSkin::MAX_PRELOADED_TEXTURES];
unsigned int GameSkin::ms_nPreloadedTextures = 0;

void GameSkin::Preload(const std::string& name)
{
    VANTO_ASSERT_MSG(ms_nPreloadedTextures < MAX_PRELOADED_TEXTURES, "ms_nPreloadedTextures <= MAX_PRELOADED_TEXTURES");
    const uint32_t handle = LoadTexture(name);
    // The bound is tested again so that the array is not overrun when the assertion does not stop
    // the program. A texture past the limit has been loaded by then, but its handle is not
    // recorded.
    if (ms_nPreloadedTextures < MAX_PRELOADED_TEXTURES)
        ms_preloadedTextures[ms_nPreloadedTextures++] = handle;
}

void GameSkin::PreloadSkinTextures()
{
    // Starts the list again from slot 0, so a second call overwrites the recorded handles instead
    // of adding to them.
    ms_nPreloadedTextures = 0;
    // Names are passed on without a check for empty ones. The backplate body and end, the note
    // bars and the feedback textures are not among those handed to Preload here.
    for (const PlayerComponents& plate : m_player)
    {
        Preload(plate.m_caret.m_caret);
        Preload(plate.m_caret.m_ball);
        Preload(plate.m_single_mic_duet.m_icon);
        Preload(plate.m_leadin);
        Preload(plate.m_score.m_backplateTex);
        Preload(plate.m_backplate.m_backplateSparkPool);
        Preload(plate.m_backplate.m_backplateBPM);
        Preload(plate.m_backplate.m_backplateSparkGlow);
    }
    for (const std::string& indicator : m_singleMicIndicators)
        Preload(indicator);
    // The list holds pointers because an initializer list of strings would copy each one.
    for (const std::string* name :
         {&m_progressbar.m_progressbarP1, &m_progressbar.m_progressbarP2, &m_progressbar.m_progressbarP3,
          &m_harmony_indicator_filename, &m_bonusPageCollected, &m_bonusPageNotCollected})
        Preload(*name);
    for (const char* name :
         {"game/skins/Trillo/textures/trails/Trail01.tex", "songs/RAN/random.tex",
          "game/skins/Trillo/textures/IndiBr_P1_P2.tex", "game/skins/Trillo/textures/IndiBr_P1_Duet.tex",
          "game/skins/Trillo/textures/IndiBr_P2_P1.tex", "game/skins/Trillo/textures/IndiBr_P2_Duet.tex",
          "game/skins/Trillo/textures/IndiBr_Duet_P1.tex", "game/skins/Trillo/textures/IndiBr_Duet_P2.tex"})
        Preload(name);
    LozengeManager::PreloadTextures();

    // Only the rest of Europe's program has logos by language.
    const char* suffix = "";
    // Compares addresses, so only the kEuropeEdition object itself matches, not another edition
    // with equal contents.
    if (&CurrentEdition() == &kEuropeEdition)
    {
        switch (Language::GetLanguage())
        {
        case LANGUAGE_FRENCH:
            suffix = "_FR";
            break;
        case LANGUAGE_GERMAN:
            suffix = "_GR";
            break;
        case LANGUAGE_SPANISH:
            suffix = "_SP";
            break;
        // Other languages keep the empty suffix and so use the plain logo files.
        default:
            break;
        }
    }
    for (int logo = 1; logo <= 3; ++logo)
    {
        char name[64];
        // The longest result, such as "frontend/common/textures/Logo/logo1_FR.tex", has 42
        // characters, which fits the 64-byte buffer with its terminator. A longer path or suffix
        // has to stay within 63 characters, or snprintf would cut the name short.
        std::snprintf(name, sizeof(name), "frontend/common/textures/Logo/logo%d%s.tex", logo, suffix);
        Preload(name);
    }
    BonusDock::Preload();
}

GameSkin& InGameSkin()
{
    // Tools that run the song view's judging without a front end keep a skin of their own.
    static GameSkin s_toolSkin;
    // The choice is made on every call. A reference taken before the front end exists refers to
    // the tool skin and stays with it, and values loaded into one skin do not appear in the other.
    return Frontend::g_FE ? Frontend::g_FE->m_gameSkin : s_toolSkin;
}
