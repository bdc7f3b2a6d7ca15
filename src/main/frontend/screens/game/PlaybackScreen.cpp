/*
 * Runs the replay as three modes driven from UpdateActive: a timed lead-in, the playback, and a
 * timed fade that leads to the score summary. StartPlayback brings up voice and video together,
 * and each frame then checks the voice against the video's time, moving, pausing or ending it as
 * needed. Both a failed start and a normal end go through EndPlayback, which frees the video and
 * sets the last mode. Effects are switched from the menu at any time between OnEnter and OnExit,
 * and menu item, button, settings file and description all share the effect's number.
 */
#include "main/frontend/screens/game/PlaybackScreen.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/VantoSound/SoundTypes.h"
#include "libs/VantoSound/VantoSamplePlayer.h"
#include "libs/vantoPad/Pad.h"
#include "main/app/Trillo.h"
#include "main/audio/Recorder.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/frontend/screens/menus/SongSelect/SongScreenTexts.h"
#include "main/game/data/DataStore.h"
#include "main/utils/Language.h"
#include "main/video/VideoSystem.h"

namespace Frontend
{
namespace
{
// Indexed by effect number, like kDescriptions; both must keep the order of the first four entries
// of Item.
const char* const kEffectFiles[PlaybackScreen::kNumEffects] = {
    "game/settings/encoreDefault.lua", "game/settings/encoreEffect1.lua", "game/settings/encoreEffect2.lua",
    "game/settings/encoreEffect3.lua"};
const unsigned int kDescriptions[PlaybackScreen::kNumEffects] = {0xBD73351A, 0x01045087, 0x7EC7EFB2, 0x27702920};
const unsigned int kTitle = 0xDC8BC30B;
const unsigned int kLegendConfirm = 0x553FF494;
const char kDescriptionNode[] = "Encore_DescText";
// Streamed from the disc, its frames decoded on the video's own thread.
const int kVideoFlags = kVideoStream | kVideoDecodeInThread;
const float kVideoVolume = 0.65f;
// Keeps subtitles below the top of the picture.
const float kSubtitleInset = 60.0f;

// Linked as a row: right walks it and wraps from Cancel to the first effect; up and down stay put.
const songscreens::ButtonSetUp kItems[PlaybackScreen::kNumItems] = {
    {"Encore_NoEffect", "Effect1_Button", -1, -1, -1, -1}, {"Encore_Effect1", "Effect2_Button", -1, -1, -1, -1},
    {"Encore_Effect2", "Effect3_Button", -1, -1, -1, -1},  {"Encore_Effect3", "Effect4_Button", -1, -1, -1, -1},
    {"Cancel_Button", "Cancel_Button", -1, -1, -1, -1},
};

// The video's sound track of the language: only French, Spanish, German and Italian have their own.
unsigned int SoundTrackOf(E_Language language)
{
    // The enum's own value serves as the track number, so renumbering E_Language would pick other
    // tracks.
    switch (language)
    {
    case LANGUAGE_FRENCH:
    case LANGUAGE_SPANISH:
    case LANGUAGE_GERMAN:
    case LANGUAGE_ITALIAN:
        return static_cast<unsigned int>(language);
    default:
        return 0;
    }
}

// Needs g_FE to be set; the player itself may be null, which the callers test.
VantoSound::VantoSamplePlayer* SamplePlayer() { return g_FE->GetSamplePlayer(); }
}

PlaybackScreen::PlaybackScreen(const std::string& name) : TrilloGenericMenuScreen(name, "scripts/encore.lua")
{
    const int effects = m_menu.AddItemGroup({TrilloGenericSubMenu::kNoSelection, -1});
    songscreens::AddButtons(m_menu, kItems, kNumItems);
    m_menu.m_menuLinkType = TrilloGenericMenu::kHorizontalLinking;
    // The buttons must have been added by now, since the items are fetched by number. Cancel is
    // left out of the effects' group.
    for (int i = 0; i < kNumEffects; ++i)
        m_menu.GetMenuItem(i)->m_subButton = effects;
    linkTextNodeToAnimeshLayer(kDescriptionNode, "Desc_Text");
}

PlaybackScreen::~PlaybackScreen() = default;

void PlaybackScreen::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    g_FE->m_background.StopVideoBackground();
    g_pDataStore->m_showFEFrame = false;
    g_pDataStore->maingame.m_cheatModeOn = false;
    m_mode = Mode_LeadIn;
    // All four files are loaded before an effect is turned on, because loading requires a detached
    // chain.
    for (int i = 0; i < kNumEffects; ++i)
        m_effects[i].LoadEffect(kEffectFiles[i]);
    m_fadeinTimer = 0.0f;
    m_fadeoutTimer = 0.0f;
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    // The highlight starts on the effect in use, so a first A keeps the encore going.
    m_menu.SetSelectedItemNum(kNoEffectItem);
    FEData().m_tlm_title = Language::GetString(kTitle);
    FEData().m_tlm_button[0] = Language::GetString(kLegendConfirm);
    // Hangs the plain effect on the player before any voice plays; the lead-in has yet to run.
    ChangeEffect(0);
    ChangeEffectSting(0);
}

void PlaybackScreen::OnExit()
{
    // Has to come before EndPlayback, which turns the current effect off and on again while it is
    // attached. With no current effect it leaves the player bare, so ReleaseDsp below deletes no
    // unit still in use.
    ChangeEffect(-1);
    if (m_video)
        m_video->Stop();
    g_pDataStore->m_showFEFrame = true;
    // Only chooses the log line. After a replay that has already ended neither case applies, its
    // reason having been logged then.
    if (m_mode == Mode_LeadIn)
        vantoPrintf("Encore left during its lead-in\n");
    else if (m_isPlayingBack)
        EndPlaybackBecause("left");
    // Runs even when the replay never started or is already over; the video part is skipped once
    // m_video is null.
    EndPlayback();
    g_FE->m_background.StartVideoBackground();
    m_menu.OnExit();
    TrilloGenericMenuScreen::OnExit();
    PlaybackEffect::ReleaseDsp();
    // The units are gone: no chain may point at them until the next visit loads its own.
    for (PlaybackEffect& effect : m_effects)
        effect.m_effectsList.clear();
}

void PlaybackScreen::ChangeEffect(int n)
{
    // The old effect goes first, as the new chain may contain the same shared units.
    if (m_currentEffect)
    {
        m_currentEffect->TurnOff();
        m_currentEffect = nullptr;
        m_currentEffectNum = 0;
    }
    if (n >= 0 && n < kNumEffects)
    {
        m_effects[n].TurnOn();
        m_currentEffect = &m_effects[n];
        m_currentEffectNum = n;
        if (m_video)
            vantoPrintf("Encore: effect %d on at %.3f s of the video\n", n, m_video->GetVideoTime());
    }
    // With n outside the range no button matches, so all four are shown as not chosen.
    for (int i = 0; i < kNumEffects; ++i)
    {
        if (i == n)
            ButtonActivate(i);
        else
            ButtonAction(kButtonDeactivate, i);
    }
}

void PlaybackScreen::ChangeEffectSting(int n)
{
    glScene::Text* text = FindSceneText(m_worldHelper.m_world, kDescriptionNode);
    if (text == nullptr)
        return;
    SetSceneText(text, n >= 0 && n < kNumEffects ? Language::GetString(kDescriptions[n]) : std::string());
}

void PlaybackScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    const int focus = m_menu.GetSelectedItemNum();
    // On Cancel, which has no description of its own, the text falls back to the effect in use.
    ChangeEffectSting(focus >= 0 && focus < kNumEffects ? focus : m_currentEffectNum);
    // Back is tested first and returns, so releasing both buttons in one frame leaves the screen
    // without switching the effect.
    if (pad->IsReleased(vantoPad::Pad::kBack))
    {
        TransitionTo("ScoreSummary", true);
        g_FE->PlaySound(kSoundSelect);
        return;
    }
    if (!pad->IsReleased(vantoPad::Pad::kGo))
        return;
    if (focus >= 0 && focus < kNumEffects)
    {
        ChangeEffect(focus);
    }
    else if (focus == kCancelItem)
    {
        TransitionTo("ScoreSummary", true);
        g_FE->PlaySound(kSoundSelect);
    }
}

void PlaybackScreen::UpdateActive(float dt)
{
    TrilloGenericMenuScreen::UpdateActive(dt);
    switch (m_mode)
    {
    case Mode_LeadIn:
        m_fadeinTimer += dt;
        if (m_fadeinTimer >= m_gameFadeIn)
        {
            // Set before StartPlayback, which on failure moves on to Mode_Complete through
            // EndPlayback; set afterwards, it would undo that.
            m_mode = Mode_Playback;
            ClearLagSamples();
            StartPlayback();
        }
        break;
    case Mode_Playback:
    {
        VantoSound::VantoSamplePlayer* player = SamplePlayer();
        if (!m_isPlayingBack || player == nullptr || m_video == nullptr)
            break;
        const short handle = player->GetHandle();
        if (!m_video->m_loaded)
        {
            // The video reloads after a disc read error: the voice waits for it.
            player->Pause(handle);
            m_audioPaused = true;
        }
        else if (m_audioPaused)
        {
            // A loaded video is not enough: the voice stays paused until the video reports that it
            // is in sync, then carries on, and lag is measured again from the next frame.
            if (m_video->IsInSync())
            {
                player->Restart(handle);
                m_audioPaused = false;
            }
        }
        else
        {
            // The voice is held ahead by what its effect holds back, so it is heard with the picture.
            const float latency = m_currentEffect ? m_currentEffect->GetLatency() : 0.0f;
            // With the video at 30 s and an effect that delays by 0.04 s, the player should be
            // reading at 30.04 s, so that what is heard at that moment belongs to 30 s.
            const float target = m_video->GetVideoTime() + kVoiceLead + latency;
            const float head = player->GetHeadPosition();
            if (player->GetState(handle) == VantoSound::SoundStateStopped)
            {
                // The reason is logged before EndPlayback, which drops the video whose time the
                // log line prints.
                EndPlaybackBecause("the voice ended");
                EndPlayback();
                break;
            }
            if (MeasureVoiceLag(target, head))
                player->SetHeadPosition(target);
            // The target includes the latency, so with a 200 s video and 0.04 s of delay the
            // replay ends just after 199.96 s. A length of -1 stands for unknown and leaves the
            // end to the voice.
            if (m_videoLength != -1.0f && target > m_videoLength)
            {
                EndPlaybackBecause("the video ended");
                EndPlayback();
            }
        }
        break;
    }
    case Mode_Complete:
        m_fadeoutTimer += dt;
        if (m_fadeoutTimer >= m_gameFadeOut)
            TransitionTo("ScoreSummary", true);
        break;
    }
}

bool PlaybackScreen::MeasureVoiceLag(float target, float head)
{
    // A ring of six: the newest lag overwrites the oldest.
    m_AudioOffsets[m_offsetindex] = target - head;
    m_offsetindex = (m_offsetindex + 1) % kNumLagSamples;
    float sum = 0.0f;
    for (float lag : m_AudioOffsets)
        sum += lag;
    // Always divided by six, so slots not yet filled count as no lag. After a clear, a steady lag
    // of 0.03 s gives a mean of 0.015 on the third frame and 0.025 on the fifth, which is when the
    // voice moves; a single lag of 0.15 s also gives 0.025 and moves it at once.
    const float mean = sum / kNumLagSamples;
    if (mean >= -kLagTolerance && mean <= kLagTolerance)
        return false;
    // The old lags describe the position before the move; kept, they would trigger another one on
    // the next frame.
    ClearLagSamples();
    // With an unknown length of -1 this is false for any target, so the voice is then never moved.
    return target > 0.0f && target < m_videoLength;
}

void PlaybackScreen::ClearLagSamples()
{
    for (float& lag : m_AudioOffsets)
        lag = 0.0f;
    m_offsetindex = 0;
}

// Each failed check logs its cause and goes through EndPlayback, so the screen still fades out to
// the score summary. The last check also covers a missing player, in which case the video just
// made is removed again.
void PlaybackScreen::StartPlayback()
{
    const Data::Song* song = songscreens::CurrentSong();
    VANTO_ASSERT_MSG(song && song->m_av, "the song just sung is in the catalogue");
    if (song == nullptr || song->m_av == nullptr)
    {
        vantoPrintf("Encore: the song just sung is not in the catalogue; nothing to replay\n");
        EndPlayback();
        return;
    }
    if (Audio::Recorder::Get()->GetRecordedSeconds() <= 0.0f)
    {
        vantoPrintf("Encore: nothing was recorded; nothing to replay\n");
        EndPlayback();
        return;
    }
    LoadVideo(song->m_av->m_video_filename);
    VantoSound::VantoSamplePlayer* player = SamplePlayer();
    if (m_video == nullptr || player == nullptr)
    {
        vantoPrintf("Encore: '%s' cannot be replayed\n", song->m_av->m_video_filename.c_str());
        EndPlayback();
        return;
    }
    g_FE->StartSamplePlayback();
    // The voice is held as soon as it has started, so it does not run ahead while the video gets
    // going; Resume then releases both.
    player->Pause(player->GetHandle());
    m_video->Play();
    m_video->SetTracksVolume(kVideoVolume);
    m_isPlayingBack = true;
    Resume();
}

void PlaybackScreen::Resume()
{
    m_mode = Mode_Playback;
    if (VantoSound::VantoSamplePlayer* player = SamplePlayer())
        player->Restart(player->GetHandle());
    if (m_video)
        m_video->Resume();
}

void PlaybackScreen::LoadVideo(const std::string& name)
{
    if (g_videoSystem == nullptr)
        return;
    // A video still held here would be lost when the pointer is overwritten, as RemoveVideo needs
    // it.
    VANTO_ASSERT_MSG(!m_video, "!m_video");
    m_video = g_videoSystem->CreateVideo(name, kVideoFlags, SoundTrackOf(Language::GetLanguage()));
    VANTO_ASSERT_MSG(m_video, "m_video");
    m_videoLength = m_video ? m_video->GetVideoLength() : -1.0f;
}

void PlaybackScreen::EndPlaybackBecause(const char* reason)
{
    vantoPrintf("Encore over at %.3f s of the video: %s\n", m_video ? m_video->GetVideoTime() : 0.0f, reason);
}

void PlaybackScreen::EndPlayback()
{
    // Order matters here: the player lets go of the chain and the voice stops before the effect is
    // attached afresh.
    if (VantoSound::VantoSamplePlayer* player = SamplePlayer())
        player->DetachEffect();
    g_FE->StopSamplePlayback();
    // A voice that ran out leaves its chain after a channel the player has let go of, where the next sound on that
    // channel would pass through it: the effect goes back to waiting on the player.
    if (m_currentEffect && m_currentEffect->m_attached)
    {
        m_currentEffect->TurnOff();
        m_currentEffect->TurnOn();
    }
    m_isPlayingBack = false;
    m_audioPaused = false;
    if (g_videoSystem && m_video)
    {
        // The video system made the video and takes it back, so the screen does not delete it. The
        // null pointer then stops drawing and lets EndPlayback run again from OnExit.
        g_videoSystem->ForceFinishVideoLoading();
        g_videoSystem->RemoveVideo(m_video);
        m_video = nullptr;
    }
    m_mode = Mode_Complete;
}

void PlaybackScreen::PreDraw()
{
    if (m_mode == Mode_Playback)
        DrawVid();
}

void PlaybackScreen::DrawVid()
{
    // Nothing is drawn until the video plays or has moved past its start; a paused one keeps its
    // picture.
    if (m_video == nullptr || (m_video->GetVideoTime() <= 0.0f && !m_video->m_playing))
        return;
    // The sizes assume a screen 960 high. 960 * 16 / 9 is about 1707 for the full width; otherwise
    // 1280 x 720 is centred, with (1707 - 1280) / 2 = 213.5 on the left and (960 - 720) / 2 = 120
    // above.
    if (IsWidescreenDisplay())
        m_video->Render(0.0f, 0.0f, 0.0f, 1707.0f, 960.0f, kSubtitleInset);
    else
        // A 16:9 picture in the middle of the 4:3 screen.
        m_video->Render(213.5f, 120.0f, 0.0f, 1280.0f, 720.0f, kSubtitleInset);
}

void PlaybackScreen::Draw()
{
    glScene_Screen::Draw();
    // Drawn after the scene so that the fade covers it, and only while the screen is neither fully
    // active nor hidden.
    if (m_screenState != Screen_Active && m_screenState != Screen_Hidden)
        g_FE->m_screens.FadeBackBufferToColour(GetTransitionAlpha(), 255);
}
}
