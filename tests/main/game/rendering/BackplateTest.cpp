/*
 * Opens a song plate over a hand-filled game store, steps it with Update, and checks what its
 * getters and the store then say. The store is the shared ground: a test writes video time, flair
 * target, pages and game mode there, and the plate answers with its state, fades, prompt and
 * singer indices. Each plate is opened first, updated next and cleared last. The early tests cover
 * settling, flair and beats; the later ones cover the next-singer prompt, whose timing and
 * starting singers are also checked under a chosen edition.
 */
#include "main/game/rendering/Backplate.h"

#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/game/data/SongData.h"
#include "main/game/rendering/ElementsFixture.h"
#include "support/host/TestEdition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using testcharts::MakePage;
using testcharts::MakeSong;

namespace
{

class BackplateTest : public ElementsFixture
{
protected:
    // Every plate gets the same textures and geometry, so the tests differ only in the store's
    // contents and the frames they run. ReInit takes the same seven numbers when a song starts
    // again.
    void Open(SongRenderer::Backplate& plate, int index)
    {
        plate.Init(index, "", "", "", "beat.tex", "pool.tex", "", 853.5f, 330.0f, 1100.0f, 220.0f, 8.0f, 40.0f, 220.0f);
    }
};

TEST_F(BackplateTest, SettlesAtOnceWithoutItsSceneAndClosesOnRequest)
{
    SongRenderer::Backplate plate;
    Open(plate, 0);
    EXPECT_EQ(plate.GetState(), SongRenderer::kOpen);
    EXPECT_FALSE(m_setUp.m_store.maingame.m_backplateSettled);
    plate.Update(1.0f / 60.0f);
    EXPECT_EQ(plate.GetState(), SongRenderer::kIdle);
    EXPECT_TRUE(m_setUp.m_store.maingame.m_backplateSettled);
    EXPECT_EQ(plate.GetAnimeshName(), "animesh/HUD/bp1_in.ams");
    EXPECT_FLOAT_EQ(plate.GetBarXpos(), 853.5f);
    EXPECT_FLOAT_EQ(plate.GetBarHeight(), 220.0f);
    plate.Close(false);
    EXPECT_EQ(plate.GetState(), SongRenderer::kClosed);
    // The state is closed as soon as Close returns; the settled flag is looked at only after one
    // more Update.
    plate.Update(1.0f / 60.0f);
    EXPECT_FALSE(m_setUp.m_store.maingame.m_backplateSettled);
    plate.Clear();
}

TEST_F(BackplateTest, EverySongPlaysThePlatesSceneAgain)
{
    std::unique_ptr<TrilFXManager> fx(new TrilFXManager());
    fx->Init();
    g_TrilFXManager = fx.get();
    const char* const name = "animesh/HUD/bp1_in.ams";
    // The scene is put into the catalogue by hand, under the very name the plate asks for, so that
    // the plate finds it there. A different name would leave the plate without a scene, and it
    // would settle on its first Update as in the test above.
    TrilFXAnimeshScene* scene = new TrilFXAnimeshScene();
    std::snprintf(scene->m_SceneName, sizeof scene->m_SceneName, "%s", name);
    scene->PrependLayer(new AnimeshPath());
    fx->m_Animesh.m_AnimeshCatalogue[fx->m_Animesh.m_AnimeshCatalogueCursor++] = scene;

    SongRenderer::Backplate plate;
    Open(plate, 0);
    // The second pass is the point of the test. It begins with the scene stopped and the plate set
    // up again, and must go through the same steps: the scene starts, the plate stays open while
    // it plays, and turns idle once it is held.
    for (int song = 1; song <= 2; ++song)
    {
        plate.Update(1.0f / 60.0f);
        EXPECT_TRUE(fx->IsAnimeshPlaying(scene)) << "song " << song;
        EXPECT_EQ(plate.GetState(), SongRenderer::kOpen) << "song " << song;
        scene->HoldScene(); // it reached its last frame
        plate.Update(1.0f / 60.0f);
        EXPECT_EQ(plate.GetState(), SongRenderer::kIdle) << "song " << song;
        fx->StopAnimesh(name); // the song ends
        plate.ReInit(853.5f, 330.0f, 1100.0f, 220.0f, 8.0f, 40.0f, 220.0f);
    }
    plate.Clear();
    // The manager dies with this test, so the global pointer must not outlive it into the next
    // one.
    g_TrilFXManager = nullptr;
}

TEST_F(BackplateTest, TheSparkPoolFillsTowardsTheNextFlairLevelAndLevelsUp)
{
    struct Case
    {
        float target;
        int level;
        float pool;
    } cases[] = {
        {2.5f, 2, 0.5f}, // two levels reached on the way, then half full
        {0.3f, 0, 0.3f},
        {14.0f, 10, 0.0f}, // never beyond ten
    };
    m_setUp.m_store.maingame.m_renderFlairMeter = true;
    for (const Case& c : cases)
    {
        SongRenderer::Backplate plate;
        Open(plate, 0);
        m_setUp.m_store.maingame.m_flairTarget[0] = c.target;
        // 600 frames are ten seconds, time enough for the largest target to pass through all ten
        // levels one after another.
        for (int frame = 0; frame < 600; ++frame)
            plate.Update(1.0f / 60.0f);
        EXPECT_EQ(plate.GetFlairLevel(), c.level) << c.target;
        if (c.level < SongRenderer::Backplate::kNumFlairLevels)
        {
            EXPECT_NEAR(plate.GetPoolLevel(), c.pool, 0.01f) << c.target;
        }
        plate.Clear();
    }
}

TEST_F(BackplateTest, BeatLightFlashesOnBeatsButNotOnTheFirstUpdate)
{
    SongData::Song* song = MakeSong({MakePage(0, {{60, 1.0f, 2.0f}}, 3.0f)});
    song->m_beats = {0.5f, 1.0f};
    m_setUp.AddPlayer(0, song);
    SongRenderer::Backplate plate;
    Open(plate, 0);
    m_setUp.m_store.video.m_videoTime = 0.6f;
    plate.Update(1.0f / 60.0f); // settles
    plate.Update(1.0f / 60.0f); // first idle update: no time before it
    EXPECT_FLOAT_EQ(plate.GetBeatFade(), 0.0f);
    // The beat at 1.0 lies between the previous video time, 0.6, and this one, so the light goes
    // to full.
    m_setUp.m_store.video.m_videoTime = 1.01f;
    plate.Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(plate.GetBeatFade(), 1.0f);
    m_setUp.m_store.video.m_videoTime = 1.2f;
    // The fade follows the time given to Update, not the video's: 0.1 s at 3 a second takes 1.0
    // down to 0.7, though the video moved 0.19 s.
    plate.Update(0.1f);
    EXPECT_NEAR(plate.GetBeatFade(), 0.7f, 1e-5f);
    plate.Clear();
}

TEST_F(BackplateTest, AOneMicrophoneDuetPlateFollowsThePagesSinger)
{
    m_setUp.m_store.maingame.m_duetMode = DuetMode_SingleMicrophone;
    Player* player =
        m_setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, 1.0f, 2.0f}}, 3.0f),
                                       MakePage(1, {{60, 4.0f, 5.0f}}, 6.0f, Player::PlayerMicHolder_Player2)}));
    SongRenderer::Backplate plate;
    Open(plate, 0);
    plate.Update(1.0f / 60.0f);
    EXPECT_EQ(plate.GetLastMicHolder(), 1);
    // The page is moved by hand and the video time left alone; one Update is enough for both the
    // holder and the scene's name to follow.
    player->SetCurrentPage(1);
    plate.Update(1.0f / 60.0f);
    EXPECT_EQ(plate.GetLastMicHolder(), 2);
    EXPECT_EQ(plate.GetAnimeshName(), "animesh/HUD/bp1_2.ams");
    plate.Clear();
}

} // namespace

namespace
{

TEST_F(BackplateTest, TheNextSingerPromptComesUpAheadOfAChangeOfSinger)
{
    struct Case
    {
        const char* what;
        GameInitData::GameMode mode;
        Player::PlayerMicHolder holders[3];
        SongData::FamilySingingPart family[3];
        // A pulsing prompt may be anywhere in its swing after a second, hence the wide range from
        // 0.15 to 1. A steady one must have reached 0.99, and a hidden one must be exactly 0.
        float least, most; // the prompt's alpha after a second
        bool nextAll;
    } cases[] = {
        {"one microphone, the next page changes: pulsing",
         GameInitData::kSingleMicDuet,
         {Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player2, Player::PlayerMicHolder_Player2},
         {},
         0.15f,
         1.0f,
         false},
        {"one microphone, the page after changes: steady",
         GameInitData::kSingleMicDuet,
         {Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Together},
         {},
         0.99f,
         1.0f,
         true},
        {"one microphone, no change ahead",
         GameInitData::kSingleMicDuet,
         {Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player1},
         {},
         0.0f,
         0.0f,
         false},
        {"family, everyone next",
         GameInitData::kFamily,
         {Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player1},
         {SongData::FamilySingNoChange, SongData::FamilySingAllSing, SongData::FamilySingNoChange},
         0.15f,
         1.0f,
         true},
    };
    for (const Case& c : cases)
    {
        testcharts::SongSetUp setUp(c.mode);
        std::vector<SongData::Page> pages;
        SongData::Song* song = MakeSong({});
        for (int p = 0; p < 3; ++p)
        {
            // Pages follow each other every three seconds: page 1 has its note from 4 to 5 s and
            // ends at 6 s. The video stays at 1 s, so the first page is current throughout.
            song->m_pages.push_back(MakePage(p, {{60, 1.0f + 3 * p, 2.0f + 3 * p}}, 3.0f + 3 * p, c.holders[p]));
            song->m_pages.back().m_familySinging = c.family[p];
        }
        setUp.AddPlayer(0, song);
        setUp.m_store.maingame.m_stillNotesLeft = true;
        // Only the video's presence is read.
        setUp.m_store.video.m_video = reinterpret_cast<Video*>(&setUp);
        setUp.m_store.video.m_videoTime = 1.0f;
        SongRenderer::Backplate plate;
        Open(plate, 0);
        for (int frame = 0; frame < 60; ++frame)
            plate.Update(1.0f / 60.0f);
        EXPECT_GE(plate.GetNextSingerAlpha(), c.least) << c.what;
        EXPECT_LE(plate.GetNextSingerAlpha(), c.most) << c.what;
        EXPECT_EQ(plate.NextPageIsPlayedByAll(), c.nextAll) << c.what;
        EXPECT_NEAR(plate.GetCurrentSingerAlpha(), 0.6f, 0.02f) << c.what; // fading in at 0.6 a second
        // The pointer leads to the set-up and not to a real video, so it is taken out before the
        // set-up is destroyed at the end of the pass.
        setUp.m_store.video.m_video = nullptr;
        plate.Clear();
    }
}

} // namespace

namespace
{
using G = GameInitData;
using H = Player::PlayerMicHolder;
using F = SongData::FamilySingingPart;

// A chart of one-note pages with the given singers (one-microphone duets) or family parts, the song running and
// its video under way.
struct PromptSong
{
    PromptSong(G::GameMode mode, std::vector<H> holders, std::vector<F> family = {}) : setUp(mode, G::kMedium, 2)
    {
        SongData::Song* song = MakeSong({});
        // The longer list sets the number of pages, so either may be left empty. Pages beyond the
        // holders go to player 1, and pages beyond the family parts bring no change.
        const size_t pages = std::max(holders.size(), family.size());
        for (size_t p = 0; p < pages; ++p)
        {
            const float at = 1.0f + 3.0f * static_cast<float>(p);
            song->m_pages.push_back(MakePage(static_cast<unsigned int>(p), {{60, at, at + 1.0f}}, at + 2.0f,
                                             p < holders.size() ? holders[p] : Player::PlayerMicHolder_Player1));
            song->m_pages.back().m_familySinging = p < family.size() ? family[p] : SongData::FamilySingNoChange;
        }
        player = setUp.AddPlayer(0, song);
        setUp.m_store.maingame.m_stillNotesLeft = true;
        // Only the video's presence is read.
        setUp.m_store.video.m_video = reinterpret_cast<Video*>(&setUp);
        setUp.m_store.video.m_videoTime = 1.0f;
        GameInitData& match = *setUp.m_store.matches.GetCurrentMatch();
        // Numbers unlike the positions 0 and 1 let a test tell a singer's number in the match from
        // a mere place in the list.
        match.m_playerNumber[0] = 3;
        match.m_playerNumber[1] = 5;
    }
    // This body runs before the members are destroyed, so the set-up never goes down with the
    // false video pointer still in its store.
    ~PromptSong() { setUp.m_store.video.m_video = nullptr; }
    // The plate's prompt after `seconds` of frames at `fps`.
    float Run(SongRenderer::Backplate& plate, float seconds, int fps)
    {
        // Rounding matters: 0.1 s less one frame is five frames at 60 a second, but float error
        // could leave the product just under five, and truncating would lose a frame. Successive
        // runs on one plate add up.
        const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
        for (int frame = 0; frame < frames; ++frame)
            plate.Update(1.0f / static_cast<float>(fps));
        return plate.GetNextSingerAlpha();
    }

    testcharts::SongSetUp setUp;
    Player* player = nullptr;
};

TEST_F(BackplateTest, TheNtscPromptFadesInAndPulsesTheSameAtFiftyAndSixtyFramesASecond)
{
    ScopedEdition ntsc(kNtscEdition);
    for (int fps : {50, 60})
    {
        SCOPED_TRACE(fps);
        PromptSong song(G::kFamily, {},
                        {F::FamilySingNoChange, F::FamilySingNoChange, F::FamilySingChangeSinger, F::FamilySingNoChange,
                         F::FamilySingNoChange, F::FamilySingNoChange});
        SongRenderer::Backplate plate;
        Open(plate, 0);
        // A change two pages ahead: a half sine from nothing to full over a tenth of pi seconds.
        const float first = song.Run(plate, 1.0f / static_cast<float>(fps), fps);
        // The fade is 0.5 - 0.5 cos(10 t): about 0.007 after one frame at 60 a second and 0.01 at
        // 50, both under the limit. At 0.1 s in all it is 0.23, and by 0.4 s it has passed its end
        // at 0.314 s.
        EXPECT_GT(first, 0.0f);
        EXPECT_LT(first, 0.02f);
        EXPECT_NEAR(song.Run(plate, 0.1f - 1.0f / static_cast<float>(fps), fps), 0.5f - 0.5f * std::cos(1.0f), 1e-4f);
        EXPECT_FLOAT_EQ(song.Run(plate, 0.3f, fps), 1.0f);

        // One page ahead: the pulse starts at full from 10 rad/s and speeds up by 1.5 a second to 12.
        song.player->SetCurrentPage(1);
        // The phase is the rate summed over time. While the rate climbs as 10 + 1.5 t, the phase
        // is 10 t + 0.75 t²; at 4/3 s the rate reaches 12 and the phase 40/3 + 4/3, from where it
        // grows evenly. Time counts from the change of page, so the three runs below end at 0.5, 2
        // and 3 s.
        auto pulse = [](float t) {
            const float phase =
                t < 4.0f / 3.0f ? 10.0f * t + 0.75f * t * t : 40.0f / 3.0f + 4.0f / 3.0f + 12.0f * (t - 4.0f / 3.0f);
            return 0.6f + 0.4f * std::cos(phase);
        };
        EXPECT_NEAR(song.Run(plate, 0.5f, fps), pulse(0.5f), 0.02f);
        EXPECT_NEAR(song.Run(plate, 1.5f, fps), pulse(2.0f), 0.02f);
        EXPECT_NEAR(song.Run(plate, 1.0f, fps), pulse(3.0f), 0.02f);

        // Before the video runs nothing moves; then, with no change within two pages, it is gone at once.
        song.player->SetCurrentPage(3);
        song.setUp.m_store.video.m_videoTime = 0.0f;
        // The pulse stands near 0.2 here, far from both 0 and 1, so a prompt that was hidden or
        // reset instead of held would show.
        const float held = plate.GetNextSingerAlpha();
        EXPECT_FLOAT_EQ(song.Run(plate, 0.5f, fps), held);
        song.setUp.m_store.video.m_videoTime = 1.0f;
        EXPECT_FLOAT_EQ(song.Run(plate, 1.0f / static_cast<float>(fps), fps), 0.0f);
        plate.Clear();
    }
}

TEST_F(BackplateTest, TheNtscPromptChoosesByThePagesAhead)
{
    ScopedEdition ntsc(kNtscEdition);
    enum Seen
    {
        kHidden,
        kShown,
        kPulsing
    };
    struct Case
    {
        const char* what;
        G::GameMode mode;
        std::vector<H> holders;
        std::vector<F> family;
        int nextSinger; // -2: as the plate sets it
        Seen seen;
    };
    const F kNo = F::FamilySingNoChange, kChange = F::FamilySingChangeSinger, kAll = F::FamilySingAllSing;
    const H k1 = Player::PlayerMicHolder_Player1, k2 = Player::PlayerMicHolder_Player2,
            kBoth = Player::PlayerMicHolder_Together;
    // Two pairs of duet rows differ in one thing each. With the same pages, a next singer of 3
    // shows the prompt and 5 hides it; with 3 kept, dropping the fourth page puts the change on
    // the last page, and the prompt stays hidden.
    const Case kCases[] = {
        {"family: the next page changes", G::kFamily, {}, {kNo, kChange, kNo}, -2, kPulsing},
        {"family: everyone next", G::kFamily, {}, {kNo, kAll, kNo}, -2, kPulsing},
        {"family: the page after changes", G::kFamily, {}, {kNo, kNo, kChange}, -2, kShown},
        {"family: no change", G::kFamily, {}, {kNo, kNo, kNo, kNo}, -2, kHidden},
        {"family: all sing on after all sing", G::kFamily, {}, {kAll, kAll, kAll}, -2, kHidden},
        {"family: past the chart's end", G::kFamily, {}, {kNo}, -2, kHidden},
        {"duet: the next page changes", G::kSingleMicDuet, {k1, k2, k2, k2}, {}, -2, kPulsing},
        {"duet: both next", G::kSingleMicDuet, {k1, kBoth, kBoth, k1}, {}, -2, kPulsing},
        {"duet: the page after changes", G::kSingleMicDuet, {k1, k1, k2, k2}, {}, 3, kShown},
        {"duet: the page after's singer already next", G::kSingleMicDuet, {k1, k1, k2, k2}, {}, 5, kHidden},
        {"duet: a change on the last page", G::kSingleMicDuet, {k1, k1, k2}, {}, 3, kHidden},
        {"duet: no change", G::kSingleMicDuet, {k1, k1, k1, k1}, {}, 3, kHidden},
    };
    for (const Case& c : kCases)
    {
        PromptSong song(c.mode, c.holders, c.family);
        SongRenderer::Backplate plate;
        Open(plate, 0);
        // This has to come after Open, which picks a next singer itself and would overwrite the
        // value.
        if (c.nextSinger != -2)
            song.setUp.m_store.maingame.m_familyModeNextSingerIndex = c.nextSinger;
        // Two seconds: a pulse from rest has then swung to 0.6 + 0.4 cos 3.
        const float alpha = song.Run(plate, 2.0f, 60);
        // From rest the rate starts at 0 and climbs by 1.5 a second, so after 2 s the phase is
        // 0.75 × 4 = 3 and the alpha about 0.2. The three outcomes 0, 1 and 0.2 lie well outside
        // each other's tolerance.
        const float expected = c.seen == kHidden ? 0.0f : c.seen == kShown ? 1.0f : 0.6f + 0.4f * std::cos(3.0f);
        EXPECT_NEAR(alpha, expected, 0.02f) << c.what;
        plate.Clear();
    }
}

TEST_F(BackplateTest, TheNtscOneMicrophoneDuetStartsOnTheMatchsSingersAndTheSecondPagesHolder)
{
    struct Case
    {
        const Edition* edition;
        H second;
        int current, next;
    };
    const Case kCases[] = {
        {&kNtscEdition, Player::PlayerMicHolder_Player1, 3, 5},
        {&kNtscEdition, Player::PlayerMicHolder_Player2, 5, 3},
        {&kDebugEdition, Player::PlayerMicHolder_Player2, 0, 1}, // the first two singers, whoever they are
    };
    for (const Case& c : kCases)
    {
        // The edition is switched before the song and plate exist and lasts for this pass only, so
        // each row opens its plate under its own edition.
        ScopedEdition edition(*c.edition);
        PromptSong song(G::kSingleMicDuet,
                        {Player::PlayerMicHolder_Player1, c.second, Player::PlayerMicHolder_Player1});
        SongRenderer::Backplate plate;
        Open(plate, 0);
        // No Update has run yet, so these indices come from opening the plate. Under the NTSC
        // edition they are the match's numbers 3 and 5, swapped when player 2 holds the second
        // page; the debug edition gives 0 and 1.
        EXPECT_EQ(song.setUp.m_store.maingame.m_familyModeCurrentSingerIndex, c.current) << c.edition->programName;
        EXPECT_EQ(song.setUp.m_store.maingame.m_familyModeNextSingerIndex, c.next) << c.edition->programName;
        plate.Clear();
    }
}

} // namespace
