/*
 * Runs one singer's on-screen plate: its opening scene, a light that flashes on the beat, a flair
 * meter that fills and counts levels, and the lines telling who sings now and next. Init or ReInit
 * puts the plate in the open state, and Update moves it to idle once the opening scene holds;
 * light and meter run in idle. Update works out levels, fades and alphas, and Render draws from
 * them, so Update comes first in a frame. The song pages of player 0 drive microphone changes and
 * prompts. Singer indices and the settled flag live in the shared data store, where several plates
 * can touch them.
 */
#include "main/game/rendering/Backplate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantogl/vantogl.h"
#include "main/frontend/Frontend.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/rendering/SongViewScenes.h"
#include "main/gfx/Font/Font.h"
#include "main/io/FileHelpers.h"
#include "main/savegame/SaveGameLists.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/StringList.h"
#include "main/utils/DampedSpring.h"
#include "main/utils/Language.h"

namespace SongRenderer
{
namespace
{
const float kSceneX = 0.0f;
const float kSceneY = 960.0f;
// At this rate a flash set to 1 is gone after a third of a second.
const float kBeatFadePerSecond = 3.0f;
const float kPoolStiffness = 20.0f;
const float kPoolStep = 1.0f / 60.0f;
// The meter's target is capped at 1 and a spring may close in on it without landing there, so a
// level counts as full slightly early.
const float kLevelUp = 0.999f;
const float pi = std::acos(-1.0f);
// The NTSC release's next-singer prompt: its fade-in, and its pulse's start, growth and top speed (radians a second).
const float kPromptFadeRate = 10.0f;
const float kFlasherStartSpeed = 10.0f;
const float kFlasherAcceleration = 1.5f;
const float kFlasherTopSpeed = 12.0f;

// Builds a scene or layer name. Each format may use up to three int conversions; arguments it does
// not use are ignored, and a result longer than 127 characters is cut.
std::string Format(const char* format, int a, int b = 0, int c = 0)
{
    char text[128];
    std::snprintf(text, sizeof(text), format, a, b, c);
    return text;
}

// Scenes that do not exist are neither played nor stopped.
void PlayIfExists(const std::string& name, songviewscenes::AnimeshMode mode)
{
    if (songviewscenes::GetAnimesh(name.c_str()))
        songviewscenes::PlayAnimesh(name.c_str(), kSceneX, kSceneY, 0.0f, mode);
}

// An empty name is accepted because the plate clears its remembered flair name and may ask to stop
// it again later.
void StopIfExists(const std::string& name)
{
    if (!name.empty() && songviewscenes::GetAnimesh(name.c_str()))
        songviewscenes::StopAnimesh(name.c_str());
}

// Null when there is no first player, no song, or the page counter has run past the last page, so
// callers must test the result. The pointer goes into the song's own page list.
const SongData::Page* CurrentPageOfFirstSinger()
{
    const Player* player = g_pDataStore->maingame.m_players[0];
    const SongData::Song* song = player ? player->GetSongData() : nullptr;
    if (!song || player->GetCurrentPage() >= song->m_pages.size())
        return nullptr;
    return &song->m_pages[player->GetCurrentPage()];
}

const int kNextSingerText = 0x167C0F7C;
const int kCurrentSingerText = 0x75FABC96;
const int kEveryoneText = 0x4D0F2E70;

// A saved list's entry; -1 when the save data or the entry is missing.
int SavedListEntry(SaveGameManager::PropertyId list, int index)
{
    SaveGameManager* saves = SaveGameManager::GetInstance();
    const IntList* values = saves ? static_cast<const IntList*>(saves->GetProperty(list)) : nullptr;
    // The data size is divided by 4 to get a count of entries, and a negative index is refused
    // before the cast to unsigned would turn it into a huge one.
    if (!values || index < 0 || static_cast<unsigned long>(index) >= values->GetDataSize() / 4)
        return -1;
    int value = -1;
    values->GetValue(static_cast<unsigned int>(index), value);
    return value;
}

// The name a profile slot sings under: the player's name of the slot's default-name entry.
std::string SingerName(int singer)
{
    SaveGameManager* saves = SaveGameManager::GetInstance();
    const StringList* names =
        saves ? static_cast<const StringList*>(saves->GetProperty(SaveGameManager::kPlayerNames)) : nullptr;
    // Two lookups: the slot gives a name id, and the id gives the name. A missing list or entry
    // yields -1, which the next test turns into an empty name.
    const int id = SavedListEntry(SaveGameManager::kDefaultNameIds, singer);
    if (!names || id < 0 || static_cast<unsigned int>(id) >= names->GetNumNames())
        return std::string();
    // One character more than the longest name, filled with zeros, so the text still ends when a
    // name takes up the full length.
    std::vector<char> name(names->GetNameMaxLength() + 1, '\0');
    names->GetName(static_cast<unsigned int>(id), name.data());
    return std::string(name.data());
}

// The avatar a profile slot sings under: the picture of the slot's default-name entry; the family picture when
// everyone sings. 0 without a front end (tools, tests).
uint32_t SingerAvatar(int singer, bool all)
{
    if (!Frontend::g_FE)
        return 0;
    const Frontend::FrontendData& fe = Frontend::g_FE->m_fedata;
    if (all)
        return fe.m_avatarFamilyNormalTexture;
    // The lookups are chained: a slot without a name id gives -1, which the outer call refuses as
    // an index and passes on as -1, so the range test below catches either failure.
    const int avatar =
        SavedListEntry(SaveGameManager::kAvatarIds, SavedListEntry(SaveGameManager::kDefaultNameIds, singer));
    if (avatar < 0 || avatar >= Frontend::FrontendData::kNumAvatars)
        return 0;
    return fe.m_avatarNormalTextures[avatar];
}

// Needs a current match, since the pointer is used without a test.
bool AcademyGame() { return g_pDataStore->matches.GetCurrentMatch()->m_gameMode == GameInitData::kAcademy; }
} // namespace

// The -1 start values are marks: no flair level equals the last rendered one, so the first render
// plays a pip scene, and no earlier video time exists, so the first beat test is skipped. The
// plate stays closed until ReInit opens it.
Backplate::Backplate()
    : m_lastRenderedFlairLevel(-1), m_oldFlareLevel(0), m_PBBPMTex(0), m_PBPoolTex(0), m_bpmFade(0.0f),
      m_lastTime(-1.0f), m_poolLevel(0.0f), m_poolLevelVel(0.0f), m_poolAnimeshLevel(0), m_lastMicHolder(1),
      m_familyModeNextPlayerAlpha(0.0f), m_familyModeNextPlayerAlphaTarget(0.0f), m_familyModeCurrentPlayerAlpha(0.0f),
      m_familyModeTextFadeSpeed(0.6f), m_nextPageIsPlayedByAll(false), m_currentPageIsPlayedByAll(false),
      m_familyModeIconSize(128.0f), m_nextPlayerPromptFadePhase(0.0f), m_nextPlayerPromptIntensity(0.0f),
      m_nextPlayerFlasherPhase(0.0f), m_nextPlayerFlasherSpeed(0.0f), m_playerIndex(0), m_xpos(0.0f), m_ypos(0.0f),
      m_gap(0.0f), m_barEndW(0.0f), m_barEndH(0.0f), m_fBarWidth(0.0f), m_fBarHeight(0.0f),
      m_eBarBackgroudState(kClosed)
{
}

bool Backplate::SingleMicDuet() const { return g_pDataStore->maingame.m_duetMode == DuetMode_SingleMicrophone; }

// Scene names count plates from 1: index 1 gives plate 2. With one shared microphone every index
// maps to plate 1.
int Backplate::ScenePlateNumber() const
{
    VANTO_ASSERT_MSG(m_playerIndex >= 0 && m_playerIndex <= 2, "false && \"erk\"");
    return SingleMicDuet() ? 1 : m_playerIndex + 1;
}

// Can be called again for another song: textures still held are deleted before the new ones are
// loaded. ReInit runs before the flair name is cleared, because it stops the scene that name
// refers to.
void Backplate::Init(int index, const std::string&, const std::string&, const std::string&, const std::string& bpm,
                     const std::string& sparkPool, const std::string&, float x, float y, float width, float height,
                     float gap, float endW, float endH)
{
    m_playerIndex = index;
    if (m_PBBPMTex != 0)
        DeleteTexture(m_PBBPMTex);
    if (m_PBPoolTex != 0)
        DeleteTexture(m_PBPoolTex);
    m_PBBPMTex = LoadTexture(bpm);
    m_PBPoolTex = LoadTexture(sparkPool);
    ReInit(x, y, width, height, gap, endW, endH);
    m_currentFlairName.clear();
    m_lastMicHolder = Player::PlayerMicHolder_Player1;
    MainGameData& game = g_pDataStore->maingame;
    game.m_familyModeCurrentSingerIndex = 0;
    // With a single player the next singer is also index 0; with two or more it is index 1.
    game.m_familyModeNextSingerIndex =
        1 < static_cast<int>(g_pDataStore->matches.GetCurrentMatch()->m_numPlayers) ? 1 : 0;
    m_familyModeIconSize = 128.0f;
    m_familyModeNextPlayerAlpha = m_familyModeNextPlayerAlphaTarget = m_familyModeCurrentPlayerAlpha = 0.0f;
    m_familyModeTextFadeSpeed = 0.6f;
    m_nextPlayerPromptFadePhase = m_nextPlayerPromptIntensity = 0.0f;
    m_nextPlayerFlasherPhase = m_nextPlayerFlasherSpeed = 0.0f;
    // Comes last because it replaces the singer indices 0 and 1 set above with the match's own
    // player numbers.
    if (CurrentEdition().laterCodeState &&
        g_pDataStore->matches.GetCurrentMatch()->m_gameMode == GameInitData::kSingleMicDuet)
        TakeDuetSingersFromMatch();
}

// Player numbers 0 and 1 of the match become the current and next singer. With numbers 3 and 5 and
// a second page held by Player2, the two are swapped, so 5 is current and 3 is next. A page sung
// together keeps the order and marks the current page as sung by all.
void Backplate::TakeDuetSingersFromMatch()
{
    MainGameData& game = g_pDataStore->maingame;
    const GameInitData& match = *g_pDataStore->matches.GetCurrentMatch();
    game.m_familyModeCurrentSingerIndex = static_cast<int>(match.m_playerNumber[0]);
    game.m_familyModeNextSingerIndex = static_cast<int>(match.m_playerNumber[1]);
    const Player* first = game.m_players[0];
    const SongData::Song* song = first ? first->GetSongData() : nullptr;
    if (!song || song->m_pages.size() < 2)
        return;
    // The first page holds no singing: the second one's holder starts the song.
    switch (song->m_pages[1].m_MicHolder)
    {
    case Player::PlayerMicHolder_Player2:
        std::swap(game.m_familyModeCurrentSingerIndex, game.m_familyModeNextSingerIndex);
        break;
    case Player::PlayerMicHolder_Together:
        m_currentPageIsPlayedByAll = true;
        break;
    default:
        break;
    }
}

// Puts the plate back to its opening state without touching the textures or the singer prompts.
// The flair scene has to be stopped before its name is cleared, or nothing would remember which
// one to stop.
void Backplate::ReInit(float x, float y, float width, float height, float gap, float endW, float endH)
{
    m_xpos = x;
    m_ypos = y;
    m_fBarWidth = width;
    m_fBarHeight = height;
    m_gap = gap;
    m_barEndW = endW;
    m_barEndH = endH;
    m_eBarBackgroudState = kOpen;
    m_bpmFade = 0.0f;
    m_lastTime = -1.0f;
    m_poolLevel = 0.0f;
    m_poolLevelVel = 0.0f;
    StopIfExists(m_currentFlairName);
    m_lastRenderedFlairLevel = -1;
    m_currentFlairName.clear();
    m_oldFlareLevel = 0;
}

// Advances the opening scene, then the light and the meter, then the prompts. The prompts wait
// until a video exists and its time has moved past zero.
void Backplate::Update(float dt)
{
    MainGameData& game = g_pDataStore->maingame;
    if (m_eBarBackgroudState == kOpen)
    {
        // The name is rebuilt on every update while opening, so a change of mode in that time is
        // followed. A scene that does not exist counts as finished, which keeps a plate without
        // art from waiting for ever.
        m_currentAnimeshName = AcademyGame() ? std::string("animesh/HUD/bp2_in2.ams")
                                             : Format("animesh/HUD/bp%d_in.ams", ScenePlateNumber());
        const char* scene = m_currentAnimeshName.c_str();
        // A scene stopped at the end of the last song still reads as held: it is played again first.
        if (!songviewscenes::GetAnimesh(scene))
            m_eBarBackgroudState = kIdle;
        else if (!songviewscenes::IsAnimeshPlaying(scene))
            songviewscenes::PlayAnimesh(scene, kSceneX, kSceneY, 0.0f, songviewscenes::kPlayAndStick);
        else if (songviewscenes::AnimeshHolds(scene))
            m_eBarBackgroudState = kIdle;
    }
    // Tested separately and not as an else, so the update in which the opening ends already runs
    // the light and the meter and reports the plate as settled.
    if (m_eBarBackgroudState == kIdle)
    {
        UpdateBeatLight(dt);
        UpdatePoolIndicator();
        game.m_backplateSettled = true;
    }
    else
    {
        game.m_backplateSettled = false;
        // An opening or closed plate keeps no flair levels; the meter counts from zero when it
        // becomes idle.
        m_oldFlareLevel = 0;
    }
    const GameInitData::GameMode mode = g_pDataStore->matches.GetCurrentMatch()->m_gameMode;
    if (!g_pDataStore->video.m_video || g_pDataStore->video.m_videoTime <= 0.0001f)
        return;
    if (mode == GameInitData::kFamily || mode == GameInitData::kSingleMicDuet)
        UpdateSingerPrompt(dt);
    // Must follow the singer prompt update, which sets the intensity that this call turns into the
    // alpha to be drawn.
    if (CurrentEdition().laterCodeState)
        UpdateNextPlayerPromptFade(dt);
}

// Fades the current singer's line in while notes are left and out afterwards, then looks ahead in
// the pages for a change of singer. At 0.6 a second a full fade takes about 1.7 seconds. The next
// singer's line is handled by one of two routines, picked by the edition.
void Backplate::UpdateSingerPrompt(float dt)
{
    MainGameData& game = g_pDataStore->maingame;
    const float step = m_familyModeTextFadeSpeed * dt;
    m_familyModeCurrentPlayerAlpha += game.m_stillNotesLeft ? step : -step;
    m_familyModeCurrentPlayerAlpha = std::min(std::max(m_familyModeCurrentPlayerAlpha, 0.0f), 1.0f);

    // How far ahead the singer changes: 1 the next page, 2 the page after, 0 not within two pages.
    int changeAhead = 0;
    const bool family = g_pDataStore->matches.GetCurrentMatch()->m_gameMode == GameInitData::kFamily;
    const Player* first = game.m_players[0];
    const SongData::Song* song = first ? first->GetSongData() : nullptr;
    if (game.m_stillNotesLeft && song)
    {
        const size_t p = first->GetCurrentPage();
        const size_t count = song->m_pages.size();
        if (family)
        {
            // A page past the end reads as 0, so looking two pages ahead is allowed on the last
            // page.
            auto value = [&](size_t page) {
                return page < count ? static_cast<int>(song->m_pages[page].m_familySinging) : 0;
            };
            m_currentPageIsPlayedByAll = value(p) == SongData::FamilySingAllSing;
            // Looks at both pages the prompt can announce, so everyone's name and picture are
            // already chosen when the change is two pages away.
            m_nextPageIsPlayedByAll =
                value(p + 1) == SongData::FamilySingAllSing || value(p + 2) == SongData::FamilySingAllSing;
            // The nearer page wins: with changes on both following pages the result is 1.
            changeAhead = FamilyChangeAhead(1) ? 1 : FamilyChangeAhead(2) ? 2 : 0;
        }
        else
        {
            auto holder = [&](size_t page) {
                return page < count ? static_cast<int>(song->m_pages[page].m_MicHolder) : 1;
            };
            m_currentPageIsPlayedByAll = holder(p) == Player::PlayerMicHolder_Together;
            int singer = game.m_familyModeCurrentSingerIndex;
            bool all = false;
            // Walks forward to the first page that begins singing together or hands over to
            // another singer, and keeps whether that page is sung together. If no page does so,
            // the value of the last page stands; with no page ahead it is false.
            for (size_t page = p + 1; page < count; ++page)
            {
                const int h = holder(page);
                all = h == Player::PlayerMicHolder_Together;
                if (h == Player::PlayerMicHolder_Player1 || h == Player::PlayerMicHolder_Player2)
                    singer = h - 1;
                if ((all && !m_currentPageIsPlayedByAll) || (!all && singer != game.m_familyModeCurrentSingerIndex))
                    break;
            }
            m_nextPageIsPlayedByAll = all;
            // Both pages are compared with the present one, not with each other: holders 1, 1, 2
            // give 2, while 1, 2, 2 give 1.
            changeAhead = holder(p + 1) != holder(p) ? 1 : holder(p + 2) != holder(p) ? 2 : 0;
        }
    }
    if (CurrentEdition().laterCodeState)
        ChooseNextPlayerPrompt(dt);
    else
        PulseNextSingerPrompt(changeAhead);
}

// Tells whether the page that many pages ahead brings a change worth announcing. Without a player
// or a song there is none, and a page past the end reads as 0.
bool Backplate::FamilyChangeAhead(int pagesAhead) const
{
    const Player* first = g_pDataStore->maingame.m_players[0];
    const SongData::Song* song = first ? first->GetSongData() : nullptr;
    if (!song)
        return false;
    auto value = [&](size_t page) {
        return page < song->m_pages.size() ? static_cast<int>(song->m_pages[page].m_familySinging) : 0;
    };
    const size_t p = first->GetCurrentPage();
    const int ahead = value(p + static_cast<size_t>(pagesAhead));
    // All singing on, after a page all sing, is no change.
    return ahead != SongData::FamilySingNoChange &&
           !(value(p) == SongData::FamilySingAllSing && ahead == SongData::FamilySingAllSing);
}

// Sets the alpha of the next singer's line by itself, without the intensity and fade phase the
// other prompt routine uses. Time moves by a fixed sixtieth of a second per call, whatever the
// frame time.
void Backplate::PulseNextSingerPrompt(int changeAhead)
{
    // One pulse for every plate: a phase and a speed per kind of game.
    static float s_phase[2] = {0.0f, 0.0f};
    static float s_speed[2] = {6.0f, 6.0f};
    const bool family = g_pDataStore->matches.GetCurrentMatch()->m_gameMode == GameInitData::kFamily;
    float& phase = s_phase[family ? 0 : 1];
    float& speed = s_speed[family ? 0 : 1];
    phase += 1.0f / 60.0f;
    // From 6 the speed takes 240 calls to reach its limit of 12. The pulse below swings between
    // 0.2 and 1, so the line never goes fully dark while it pulses.
    speed = std::min(speed + 0.025f, 12.0f);
    const float pulse = 0.6f + 0.4f * std::sin(phase * speed);

    m_familyModeNextPlayerAlphaTarget = 0.0f;
    if (changeAhead == 1)
        m_familyModeNextPlayerAlphaTarget = pulse;
    else if (changeAhead == 2)
    {
        // Two pages ahead the line is steady at full strength. Holding the speed at 10 here makes
        // the pulse start fast once the change is one page away.
        m_familyModeNextPlayerAlphaTarget = 1.0f;
        speed = 10.0f;
    }
    // Each call closes a quarter of the gap, which softens jumps of the target: from 0 towards a
    // steady 1 the alpha goes 0.25, 0.4375, and so on.
    m_familyModeNextPlayerAlpha += 0.25f * (m_familyModeNextPlayerAlphaTarget - m_familyModeNextPlayerAlpha);
}

// Turns the distance to the next change into one of three actions: flash when it is on the next
// page, fade in when it is two pages away, otherwise hide. With no notes left it returns early and
// the intensity keeps its last value.
void Backplate::ChooseNextPlayerPrompt(float dt)
{
    const MainGameData& game = g_pDataStore->maingame;
    const Player* first = game.m_players[0];
    const SongData::Song* song = first ? first->GetSongData() : nullptr;
    if (!game.m_stillNotesLeft || !song)
        return;
    const size_t p = first->GetCurrentPage();
    if (g_pDataStore->matches.GetCurrentMatch()->m_gameMode == GameInitData::kFamily)
    {
        if (FamilyChangeAhead(1))
            UpdateNextPlayerFlasher(dt);
        else if (FamilyChangeAhead(2))
            FadeInNextPlayerPrompt();
        else
            StopNextPlayerFlasher();
        return;
    }

    // One microphone: the last page's holder is never announced.
    const size_t last = song->m_pages.size() - 1;
    if (p >= last)
        return;
    const int cur = song->m_pages[p].m_MicHolder;
    // A page that may not be announced takes the holder of the one before it, so it reads as no
    // change. With five pages and p at 2, page 3 is read for next, but page 4 is the last, so
    // after copies next.
    const int next = p + 1 < last ? static_cast<int>(song->m_pages[p + 1].m_MicHolder) : cur;
    const int after = p + 2 < last ? static_cast<int>(song->m_pages[p + 2].m_MicHolder) : next;
    const GameInitData& match = *g_pDataStore->matches.GetCurrentMatch();
    // The holder is translated to the match's player number to be comparable with the next
    // singer's index. Singing together gives -1, which matches no singer, so that change is still
    // announced.
    const int afterSinger = after == Player::PlayerMicHolder_Player1   ? static_cast<int>(match.m_playerNumber[0])
                            : after == Player::PlayerMicHolder_Player2 ? static_cast<int>(match.m_playerNumber[1])
                                                                       : -1;
    if (next != cur)
        UpdateNextPlayerFlasher(dt);
    else if (after != cur && game.m_familyModeNextSingerIndex != afterSinger)
        FadeInNextPlayerPrompt();
    else
        StopNextPlayerFlasher();
}

void Backplate::UpdateNextPlayerPromptFade(float dt)
{
    // The phase may pass a quarter turn by one step; the next frame puts it back.
    if (m_nextPlayerPromptFadePhase < pi * 0.5f)
        m_nextPlayerPromptFadePhase += kPromptFadeRate * dt;
    else
        m_nextPlayerPromptFadePhase = pi * 0.5f;
    m_familyModeNextPlayerAlpha = m_nextPlayerPromptIntensity * (0.5f + 0.5f * std::sin(m_nextPlayerPromptFadePhase));
}

// Called on every update while the change is two pages away, so the fade restarts only when the
// intensity is below 1; otherwise the phase would be thrown back each time and the line would
// never appear. The flasher is reset as well, so that flashing later begins at cosine 1, the
// brightness already shown.
void Backplate::FadeInNextPlayerPrompt()
{
    m_nextPlayerFlasherPhase = 0.0f;
    m_nextPlayerFlasherSpeed = kFlasherStartSpeed;
    if (m_nextPlayerPromptIntensity < 1.0f)
    {
        m_nextPlayerPromptIntensity = 1.0f;
        m_nextPlayerPromptFadePhase = -pi * 0.5f;
    }
}

void Backplate::UpdateNextPlayerFlasher(float dt)
{
    m_nextPlayerFlasherPhase += m_nextPlayerFlasherSpeed * dt;
    m_nextPlayerFlasherSpeed = std::min(m_nextPlayerFlasherSpeed + kFlasherAcceleration * dt, kFlasherTopSpeed);
    m_nextPlayerPromptIntensity = 0.6f + 0.4f * std::cos(m_nextPlayerFlasherPhase);
}

// Zero hides the line at the next fade update, and being below 1 it also lets the next fade-in
// start from the beginning.
void Backplate::StopNextPlayerFlasher() { m_nextPlayerPromptIntensity = 0.0f; }

// Fades the light first and then sets it to full if a beat fell between the previous video time
// and this one, so a new beat shows undimmed. The time is stored even without a player, which
// keeps the interval to one update.
void Backplate::UpdateBeatLight(float dt)
{
    m_bpmFade -= kBeatFadePerSecond * dt;
    if (m_bpmFade < 0.0f)
        m_bpmFade = 0.0f;
    const float t = g_pDataStore->video.m_videoTime;
    const int singer = ScenePlateNumber() - 1;
    const Player* player =
        singer < static_cast<int>(MainGameData::kMaxPlayers) ? g_pDataStore->maingame.m_players[singer] : nullptr;
    if (m_lastTime >= 0.0f && player && player->GetSongData() && player->GetSongData()->BeatHasOccurred(m_lastTime, t))
        m_bpmFade = 1.0f;
    m_lastTime = t;
}

// Moves the meter towards the flair target, which counts in levels: the part above the levels
// already reached is the fill. A target of 2.4 at level 2 aims at 0.4; at level 1 it gives 1.4,
// capped to 1, so the meter fills up, counts a level and then heads for 0.4. Plates in
// shared-microphone or academy play read the first player's target.
void Backplate::UpdatePoolIndicator()
{
    MainGameData& game = g_pDataStore->maingame;
    const bool shared = SingleMicDuet() || game.m_academyMode != AcademyMode_Off;
    const int singer = m_playerIndex < static_cast<int>(MainGameData::kMaxPlayers) ? m_playerIndex : 0;
    float target = game.m_flairTarget[shared ? 0 : singer];
    if (shared)
    {
        const SongData::Page* page = CurrentPageOfFirstSinger();
        const int holder = page ? static_cast<int>(page->m_MicHolder) : 0;
        if (holder != 0 && holder != m_lastMicHolder)
        {
            // Has to run before the new holder is stored, because it reads the stored one to know
            // which scenes to stop.
            ChangeAnimeshesToFitSingleMicBackplate();
            m_lastMicHolder = holder;
            ChangeBackplateAnimesh(holder);
        }
    }
    if (target > static_cast<float>(kNumFlairLevels))
        target = static_cast<float>(kNumFlairLevels);
    if (target >= static_cast<float>(m_oldFlareLevel))
        target -= static_cast<float>(m_oldFlareLevel);
    if (target > 1.0f)
        target = 1.0f;

    // Stepped by a fixed sixtieth of a second whatever the frame time.
    DampedSpringStep(m_poolLevel, m_poolLevelVel, target, kPoolStiffness, kPoolStep);

    // The spring keeps moving while the meter is hidden, but scenes and levels wait until it is
    // shown.
    if (!game.m_renderFlairMeter)
        return;
    UpdateFillScenes();
    if (m_poolLevel >= kLevelUp)
    {
        if (m_oldFlareLevel < kNumFlairLevels)
            ++m_oldFlareLevel;
        m_poolLevel = 0.0f;
        // In a shared-microphone duet the flair target is common to the plates, so just the one
        // with index 1 announces the new level.
        if (!SingleMicDuet() || m_playerIndex == 1)
            songviewscenes::SetFlairUp(singer, m_oldFlareLevel);
    }
}

// The holder matters only in a shared-microphone duet, where holders 2 and 3 have their own
// folders: holder 2 with k 4 gives SMD_2p_Fills/2P_Fills_4. In other games the plate number is
// used, so index 1 gives 2P_Fills/2P_Fills_4.
std::string Backplate::FillName(int k, int holder) const
{
    if (SingleMicDuet() && holder != 1)
        return Format("animesh/FlairRing/SMD_%ip_Fills/%iP_Fills_%i.ams", holder, holder, k);
    const int number = SingleMicDuet() ? holder : ScenePlateNumber();
    return Format("animesh/FlairRing/%iP_Fills/%iP_Fills_%i.ams", number, number, k);
}

// Chooses folders by the same rule as FillName. Levels start at 0, which has a scene of its own
// for a meter without any level reached.
std::string Backplate::PipName(int level, int holder) const
{
    if (SingleMicDuet() && holder != 1)
        return Format("animesh/FlairRing/SMD_%ip_Pips/%iP_pips_%i.ams", holder, holder, level);
    const int number = SingleMicDuet() ? holder : ScenePlateNumber();
    return Format("animesh/FlairRing/%iP_Pips/%iP_pips_%i.ams", number, number, level);
}

// Shows the fill scene that fits the pool level and stops the others. Once the top flair level is
// reached the last fill loops for good, and the remembered scene level equal to kNumFlairLevels
// marks that this has been done.
void Backplate::UpdateFillScenes()
{
    if (m_oldFlareLevel >= kNumFlairLevels)
    {
        if (m_poolAnimeshLevel == kNumFlairLevels)
            return;
        for (int k = 0; k < kNumFlairLevels; ++k)
        {
            m_currentFlairName = FillName(k, m_lastMicHolder);
            if (k == kNumFlairLevels - 1)
                PlayIfExists(m_currentFlairName, songviewscenes::kLoop);
            else
                StopIfExists(m_currentFlairName);
        }
        m_poolAnimeshLevel = kNumFlairLevels;
        return;
    }
    // Tenths, rounded down: a pool level of 0.47 gives 4, which plays the scene with k 3. Below
    // 0.1 the result is 0 and no fill is shown.
    const int f = static_cast<int>(100.0f * m_poolLevel) / 10;
    if (f == m_poolAnimeshLevel)
        return;
    for (int k = 0; k < kNumFlairLevels; ++k)
    {
        m_currentFlairName = FillName(k, m_lastMicHolder);
        if (f == k + 1)
            PlayIfExists(m_currentFlairName, songviewscenes::kLoop);
        else
            StopIfExists(m_currentFlairName);
    }
    // A rise steps one scene an update; a drop starts again from the bottom.
    m_poolAnimeshLevel = f > m_poolAnimeshLevel ? m_poolAnimeshLevel + 1 : 0;
}

// Swaps the meter's art when the microphone changes hands, keeping the amounts shown.
// UpdateFillScenes would not do it by itself, since it returns early while the tenth stays the
// same. Nothing is swapped when the meter is hidden or there is no page.
void Backplate::ChangeAnimeshesToFitSingleMicBackplate()
{
    if (!CurrentPageOfFirstSinger() || !g_pDataStore->maingame.m_renderFlairMeter)
        return;
    const int oldHolder = m_lastMicHolder;
    const int newHolder = CurrentPageOfFirstSinger()->m_MicHolder;
    for (int k = 0; k < kNumFlairLevels; ++k)
        StopIfExists(FillName(k, oldHolder));
    for (int level = 0; level <= m_oldFlareLevel; ++level)
        if (songviewscenes::IsAnimeshPlaying(PipName(level, oldHolder).c_str()))
            StopIfExists(PipName(level, oldHolder));
    // Gives the same scene as UpdateFillScenes: 0.47 becomes 4, less 1 is 3. Under a tenth it is
    // -1 and no fill is started.
    const int fill = static_cast<int>(100.0f * m_poolLevel) / 10 - 1;
    if (fill >= 0)
        PlayIfExists(FillName(fill, newHolder), songviewscenes::kLoop);
    // Pips add up: the scenes from level 0 to the present level play together.
    for (int level = 0; level <= m_oldFlareLevel; ++level)
        PlayIfExists(PipName(level, newHolder), songviewscenes::kLoop);
}

// Replaces the plate's frame with the one for the new holder, after stopping the other holders'
// frames and the opening scene. A frame that is already playing is left alone so that it does not
// start over.
void Backplate::ChangeBackplateAnimesh(int holder)
{
    const int own = m_playerIndex + 1;
    for (int other = 1; other <= 3; ++other)
    {
        const std::string frame = Format("animesh/HUD/bp%d_%i.ams", own, other);
        if (other != holder && songviewscenes::IsAnimeshPlaying(frame.c_str()))
            StopIfExists(frame);
    }
    StopIfExists(Format("animesh/HUD/bp%d_in.ams", own));
    m_currentAnimeshName = Format("animesh/HUD/bp%d_%i.ams", own, holder);
    if (!songviewscenes::IsAnimeshPlaying(m_currentAnimeshName.c_str()))
        PlayIfExists(m_currentAnimeshName, songviewscenes::kPlayAndStick);
}

// Acts only when the level differs from the one last rendered, so the pip scene is not started
// anew every frame. ReInit and Clear set that level to -1 to force a new start.
void Backplate::RenderPoolIndicator()
{
    VANTO_ASSERT_MSG(m_oldFlareLevel <= kNumFlairLevels, "flairLevel <= kNumFlairLevels");
    if (m_oldFlareLevel == m_lastRenderedFlairLevel)
        return;
    StopIfExists(m_currentFlairName);
    int holder = m_lastMicHolder;
    if (SingleMicDuet())
        if (const SongData::Page* page = CurrentPageOfFirstSinger())
            holder = page->m_MicHolder;
    m_currentFlairName = PipName(m_oldFlareLevel, holder);
    PlayIfExists(m_currentFlairName, songviewscenes::kLoop);
    m_lastRenderedFlairLevel = m_oldFlareLevel;
}

// Draws the light left and right of the plate, at places read from named layers of the opening
// scene, so it waits until that scene exists and holds. A missing layer skips its side.
void Backplate::RenderBeatLight()
{
    const std::string scene = Format("animesh/HUD/bp%d_in.ams", ScenePlateNumber());
    if (!songviewscenes::GetAnimesh(scene.c_str()) || !songviewscenes::AnimeshHolds(scene.c_str()))
        return;
    const int savedBlend = vantoGetBlendmode();
    vantoSetBlendmode(2);
    // Squaring makes the light drop quickly after the beat: a fade of 0.5 shows a quarter of the
    // brightness.
    const float b = m_bpmFade * m_bpmFade;
    vantoGlColor4f(b, b, b, 1.0f);
    vantoGlSetTexture(m_PBBPMTex);
    const int plate = ScenePlateNumber();
    for (int side = 0; side < 2; ++side)
    {
        float c[8];
        const std::string layer = Format(side == 0 ? "P%i_BPM_Left" : "P%i_BPM_Right", plate);
        if (!songviewscenes::FindSceneLayer(scene.c_str(), layer.c_str(), c))
            continue;
        // The right sprite starts at the layer's c[2] edge plus half a bar end. With c[4] 200,
        // c[2] 300 and a bar end 20 wide, the left one is drawn at 200 and the right one at 310,
        // both 100 wide.
        const float x = side == 0 ? c[4] : c[2] + 0.5f * m_barEndW;
        vantoGlDrawNonRotatableSpriteTL(x, c[5], 0.0f, c[2] - c[4], c[3] - c[5]);
    }
    vantoSetBlendmode(savedBlend);
}

// The prompt is left out on the first page, and academy play with a hidden meter shows neither
// light nor pips. The colour is set back to white at the end, or later drawing would keep the tint
// and alpha set here.
void Backplate::Render()
{
    const MainGameData& game = g_pDataStore->maingame;
    if (m_eBarBackgroudState == kIdle && !(game.m_academyMode != AcademyMode_Off && !game.m_renderFlairMeter))
    {
        RenderBeatLight();
        RenderPoolIndicator();
    }
    const GameInitData::GameMode mode = g_pDataStore->matches.GetCurrentMatch()->m_gameMode;
    const Player* first = game.m_players[0];
    if ((mode == GameInitData::kFamily || mode == GameInitData::kSingleMicDuet) && g_pDataStore->m_gameIsActive &&
        first && first->GetCurrentPage() > 0)
        RenderSingerPrompt();
    vantoGlColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// Lays out label, picture and name from left to right, starting at 300. iconRise is the share of
// the picture's height that lies above y: 0.6 of 128 lifts it by 76.8.
void Backplate::PrintSingerLine(float y, int size, float alpha, int label, int singer, bool all, float iconRise)
{
    static const unsigned int kDefaultFace = Crc32StringA("default");
    CFont font(kDefaultFace, size);
    // The alpha goes into the lowest byte of the colour and is clamped first, so it cannot spill
    // into the colour bytes. 0.5 becomes 127.
    const unsigned int a = static_cast<unsigned int>(255.0f * std::min(std::max(alpha, 0.0f), 1.0f));
    font.m_colour = 0xFFFFFF00u | a;
    const char* text = Language::GetString(label);
    float x = 300.0f;
    Print(font, 0, static_cast<int>(x), static_cast<int>(y), 1000, 200, text);
    x += static_cast<float>(font.StringWidth(text));

    // The singer's avatar, then the name: everyone's picture and the everyone text when all sing.
    const uint32_t icon = SingerAvatar(singer, all);
    if (icon != 0)
    {
        vantoGlColor4f(1.0f, 1.0f, 1.0f, alpha);
        vantoGlSetTexture(icon);
        vantoGlDrawNonRotatableSpriteTL(x, y - iconRise * m_familyModeIconSize, 0.0f, m_familyModeIconSize,
                                        m_familyModeIconSize);
    }
    // The picture's width is added even when there is no picture, so the name keeps its place.
    x += m_familyModeIconSize;
    std::string name = Language::GetString(kEveryoneText);
    if (!all)
        name = SingerName(singer);
    Print(font, 0, static_cast<int>(x), static_cast<int>(y), 1000, 200, name.c_str());
}

void Backplate::RenderSingerPrompt()
{
    const MainGameData& game = g_pDataStore->maingame;
    PrintSingerLine(100.0f, 36, m_familyModeNextPlayerAlpha, kNextSingerText, game.m_familyModeNextSingerIndex,
                    m_nextPageIsPlayedByAll, 0.6f);
    PrintSingerLine(200.0f, 46, m_familyModeCurrentPlayerAlpha, kCurrentSingerText, game.m_familyModeCurrentSingerIndex,
                    m_currentPageIsPlayedByAll, 0.5f);
}

// An immediate close stops the scenes by going through the possible names, since the members
// remember just the latest ones and several pips can play together. Otherwise the state alone
// changes and scenes already playing are left as they are.
void Backplate::Close(bool immediately)
{
    if (immediately)
    {
        const int own = m_playerIndex + 1;
        StopIfExists(Format("animesh/HUD/bp%d_in.ams", own));
        StopIfExists(Format("animesh/HUD/bp%d_out.ams", own));
        StopIfExists("animesh/HUD/bp2_in2.ams");
        // Runs up to and including kNumFlairLevels because pips exist for level 0 as well as the
        // top level; the fills below stop one short of it.
        for (int level = 0; level <= kNumFlairLevels; ++level)
        {
            StopIfExists(PipName(level, 1));
            StopIfExists(Format("animesh/FlairRing/%iP_Pips/%iP_pips_%i.ams", own, own, level));
            if (SingleMicDuet())
                for (int holder = 1; holder <= 3; ++holder)
                    StopIfExists(PipName(level, holder));
        }
        for (int number = 1; number <= 3; ++number)
            for (int k = 0; k < kNumFlairLevels; ++k)
            {
                StopIfExists(Format("animesh/FlairRing/%iP_Fills/%iP_Fills_%i.ams", number, number, k));
                if (SingleMicDuet() && number >= 2)
                    StopIfExists(Format("animesh/FlairRing/SMD_%ip_Fills/%iP_Fills_%i.ams", number, number, k));
            }
        for (int holder = 1; holder <= 3; ++holder)
            StopIfExists(Format("animesh/HUD/bp%d_%i.ams", own, holder));
    }
    m_eBarBackgroudState = kClosed;
}

// Releases the textures and sets their ids to 0, so a later Init or a second Clear does not delete
// them again. The open, idle or closed state is left for Close to change.
void Backplate::Clear()
{
    if (m_PBBPMTex != 0)
        DeleteTexture(m_PBBPMTex);
    if (m_PBPoolTex != 0)
        DeleteTexture(m_PBPoolTex);
    m_PBBPMTex = 0;
    m_PBPoolTex = 0;
    StopIfExists(m_currentFlairName);
    m_oldFlareLevel = 0;
    m_lastRenderedFlairLevel = -1;
    m_currentFlairName.clear();
}

} // namespace SongRenderer
