/*
 * Grades the lesson just sung, stores what it earned and plays the result out over time. OnEnter
 * does the lasting work at once: FillPlayerScoreText sets m_grade, CheckUnlocks writes grades and
 * unlocks into the saved progress, and the pacing values are derived from score and grade.
 * UpdateActive then animates, counting the score up and showing one icon per grade step before the
 * closing texts. Go skips the count-up and leaves through Continue, and OnExit triggers the save.
 */
#include "main/frontend/screens/academy/AcademyScoreScreen.h"

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoPad/Pad.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/awards/AcademyInfo.h"
#include "main/awards/AcademyMusic.h"
#include "main/awards/AwardMessageSystem.h"
#include "main/awards/AwardsDb.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/academy/AcademyProgress.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/DigitSeparator.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace Frontend
{
namespace
{
using namespace academygrades;

struct GradeLook
{
    unsigned int title;
    const char* video;      // the result video behind the screen
    const char* icon;       // the icon's script and layer, none without a grade
    const char* iconLayer;  // where its sparkle goes off
    const char* nextScript; // the next grade's icon, none for gold star
    const char* name;       // for the log
};

// By grade, from none to gold star.
const GradeLook kLooks[kNumGrades + 1] = {
    {0, "songs/Fireworks/Draw.vid", nullptr, nullptr, "FadeInBronzeNextIcon", "no grade"},
    {0xE15C122F, "songs/Fireworks/Draw.vid", "FadeInBronzeIcon", "Bronze_Icon", "FadeInSilverNextIcon", "bronze"},
    {0x78554395, "songs/Fireworks/P1_mild_full.vid", "FadeInSilverIcon", "Silver_Icon", "FadeInGoldNextIcon", "silver"},
    {0x0F527303, "songs/Fireworks/P1_extreme_full.vid", "FadeInGoldIcon", "Gold_Icon", "FadeInGoldStarNextIcon",
     "gold"},
    {0x9136E6A0, "songs/Fireworks/P1_extreme_full.vid", "FadeInGoldStarIcon", "Gold_Star_Icon", nullptr, "gold star"},
};

const unsigned int kTitle = 0x995EEAEC;
const unsigned int kSelectPrompt = 0xC71DEAAB;
const unsigned int kRetryLabel = 0xA5B8DF43;
const unsigned int kNextAwardLabel = 0x786A7460;
const unsigned int kGreatLabel = 0x091D80C2;
const char* const kStarEffect = "fx/scoreSummary/starBonus.vfx";
const float kFrameSeconds = 1.0f / 60.0f;

const GradeLook& LookOf(Grade grade) { return kLooks[grade]; }

std::string Text(unsigned int id) { return Language::GetString(static_cast<int>(id)); }

// The title of a result without a grade says what earns the first.
std::string TitleOf(const GradeLook& look)
{
    return look.title != 0 ? Text(look.title) : Language::GetString(Language::GetStringId("ACADEMY_NoGrade"));
}

std::string Digits(int value) { return AddDigitalSeperator(std::to_string(value)); }

// The first player's score as an int, used for the count-up; the grade is taken from the float
// total instead.
int FinalScore() { return g_pDataStore->out.GetPlayerScore(0); }
}

AcademyScoreScreen::AcademyScoreScreen()
    : TrilloGenericMenuScreen("AcademyScoreScreen", "scripts/AcademyScoreScreen.lua")
{
    m_stopBGMusic = false;
    m_transitionOnTime = 0.5f;
    m_transitionOffTime = 0.5f;
    m_menu.AddItem(new glSceneButtonMenuItem());
    m_menu.SetButtonName(0, "Continue_Button");
    m_menu.SetInfoLayerName(0, "Continue_Button");
    m_menu.m_menuLinkType = TrilloGenericMenu::kHorizontalLinking;
    linkTextNodeToAnimeshLayer("Lesson_Name_Text", "Lesson_Name_Text");
    linkTextNodeToAnimeshLayer("Player_Title", "Player_Title");
    linkTextNodeToAnimeshLayer("PlayerScore", "Player_Score");
    for (const char* text : {"Next_Award_Text", "Score_Target", "Great_Text"})
        linkTextNodeToAnimeshLayer(text, text);
    for (const GradeLook& look : kLooks)
    {
        if (look.iconLayer != nullptr)
            linkImageNodeToAnimeshLayer(look.iconLayer, look.iconLayer);
    }
    // The four next-grade icons share one layer, since ShowCompleteTexts fades in at most one of
    // them.
    for (const char* icon : {"Next_Icon_Bronze", "Next_Icon_Silver", "Next_Icon_Gold", "Next_Icon_GoldStar"})
        linkImageNodeToAnimeshLayer(icon, "Next_Icon");
}

void AcademyScoreScreen::OnEnter()
{
    pAcademyInfo = SavedAcademyInfo();
    m_currentScore = 0;
    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    g_pDataStore->m_activeFrame = 1;
    g_pDataStore->m_showFEFrame = true;
    FEData().m_tlm_title = Text(kTitle);
    FEData().m_tlm_button[0] = Text(kSelectPrompt);
    g_FE->SetBackgroundVideo("TrilloPro");
    g_FE->SetDrawBackground(true);
    // Must be reset before CheckUnlocks, which sets it when the lesson opens the next.
    g_pDataStore->songStats.m_lessonPassed = false;
    g_FE->EnablePadRemovedScreen(true);
    // Sets m_grade, which CheckUnlocks and the icon frames below rely on, so it has to run first.
    FillPlayerScoreText();
    CheckUnlocks();
    m_timer = 0.0f;
    m_currentScoreRating = 0;
    m_skipScoreTickUp = false;
    m_completeTextsShown = false;
    // Gold fills three entries, 120 / 3 * (icon + 1): frames 40, 80 and 120. Entries beyond the
    // grade are not read.
    for (int icon = 0; icon < m_grade; ++icon)
        m_framesToIncreaseRating[icon] = IconFrame(m_grade, icon);
    // The song view's switches back to normal for the next song.
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->renderFlair = true;
    MainGameData& game = g_pDataStore->maingame;
    game.m_renderCaret = game.m_renderBackplates = game.m_renderFlairMeter = game.m_renderBonusDock = true;
    game.m_academyMode = AcademyMode_Off;
    const int score = FinalScore();
    // A score of 0 has nothing to count. Otherwise 9000 points, for example, give 75 per step and
    // reach the total after 120 steps.
    m_skipScoreTickUp = score <= 0;
    m_tickUpSpeed = CountUpSpeed(score);
    m_timeScoreBeingCalculated = kTickSoundInterval;
}

void AcademyScoreScreen::FillPlayerScoreText()
{
    const int topic = pAcademyInfo ? pAcademyInfo->GetCurrentTopicNumber() : 1;
    const int lesson = pAcademyInfo ? pAcademyInfo->GetCurrentExerciseNumber() : 1;
    glScene::World* world = m_worldHelper.m_world;
    if (glScene::Text* name = FindSceneText(world, "Lesson_Name_Text"))
    {
        char label[64];
        // Topic 2, lesson 3 gives ACADEMY_Topic2_Exercise_3_Name, a key rather than display text,
        // which is why the node then goes through ConvertText.
        std::snprintf(label, sizeof label, "ACADEMY_Topic%d_Exercise_%d_Name", topic, lesson);
        name->m_text.clear();
        name->m_textvect.assign(1, label);
        Language::ConvertText(name);
    }
    ShowScore(0);
    SetSceneText(FindSceneText(world, "Retry_Button_Text"), Text(kRetryLabel));
    SetSceneText(FindSceneText(world, "Next_Award_Text"), Text(kNextAwardLabel));
    SetSceneText(FindSceneText(world, "Great_Text"), Text(kGreatLabel));

    // Graded whatever the page shows: the icons and the stored grade depend on it.
    const float score = g_pDataStore->out.m_score[0].GetTotal();
    const Bands bands = BandsFor(topic, lesson, CurrentEdition().laterCodeState);
    m_grade = GradeOf(score, bands);
    const GradeLook& look = LookOf(m_grade);
    vantoPrintf("Academy lesson %d.%d scored %.0f: %s\n", topic, lesson, score, look.name);
    SetSceneText(FindSceneText(world, "Player_Title"), TitleOf(look));
    g_FE->SetBackgroundVideo(look.video);
    // Bronze asks only for a score above 0: its badge shows without a number.
    if (m_grade != kNoGrade && m_grade < kGoldStar)
        SetSceneText(FindSceneText(world, "Score_Target"), Digits(NextTarget(m_grade, bands)));
}

// Writes the result into the saved progress. The grade kept is the best so far, and the burst
// index names the lesson just improved, or is -1 when none was.
void AcademyScoreScreen::CheckUnlocks()
{
    if (pAcademyInfo == nullptr)
        return;
    AcademyInfo& academy = *pAcademyInfo;
    const int topic = academy.GetCurrentTopicIndex();
    const int lesson = academy.GetCurrentExerciseIndex();
    if (m_grade == kNoGrade)
    {
        // Nothing sung: nothing opens, nothing is kept and the topic stays as it was.
        academy.SetExerciseBurst(-1);
        CheckAwards();
        return;
    }
    if (lesson < static_cast<int>(AcademyInfo::kNumLessons) - 1)
    {
        // The next lesson opens only if the one just sung is open itself; any grade from bronze up
        // is enough.
        if (!academy.IsExerciseLocked(topic, lesson))
        {
            academy.UnlockExercise(topic, lesson + 1);
            g_pDataStore->songStats.m_lessonPassed = true;
        }
    }
    else
    {
        academy.TopicFinished(topic);
    }
    // The cast relies on both enums numbering their grades alike.
    const AcademyInfo::Grade grade = static_cast<AcademyInfo::Grade>(m_grade);
    if (grade > academy.GetExerciseGrade(topic, lesson))
    {
        academy.SetExerciseGrade(topic, lesson, grade);
        academy.SetExerciseBurst(lesson);
    }
    else
    {
        academy.SetExerciseBurst(-1);
    }
    // Runs after the lesson grade is stored but before RateTopic, so the check comes ahead of any
    // new topic rating.
    CheckAwards();
    RateTopic(topic);
}

void AcademyScoreScreen::CheckAwards()
{
    SaveGameManager* saves = SaveGameManager::m_pInstance;
    SaveGameProperty* awards = saves ? saves->GetProperty(SaveGameManager::kAwardsDb) : nullptr;
    // The type is checked first because static_cast would accept the wrong property.
    if (awards && awards->GetType() == kAwardsDb)
        static_cast<AwardsDb*>(awards)->CheckAwards(4);
}

// Needs a non-null pAcademyInfo, which CheckUnlocks has made sure of. The minimum decides: lesson
// grades 3, 4, 2, 3, 3 rate the topic 2, and the stored rating can only rise here.
void AcademyScoreScreen::RateTopic(int topic)
{
    AcademyInfo& academy = *pAcademyInfo;
    AcademyInfo::Grade worst = AcademyInfo::kPerfect;
    for (int lesson = 0; lesson < static_cast<int>(AcademyInfo::kNumLessons); ++lesson)
        worst = std::min(worst, academy.GetExerciseGrade(topic, lesson));
    // A topic is rated by its weakest lesson; one never played still counts as the lowest rating.
    const AcademyInfo::Grade rating = std::max(worst, AcademyInfo::kFail);
    if (rating <= academy.GetTopicGrade(topic))
        return;
    academy.SetTopicGrade(topic, rating);
    // A topic burst that is already set is kept; -1 means none is.
    if (academy.GetTopicBurst() == -1)
        academy.SetTopicBurst(topic);
}

void AcademyScoreScreen::UpdateActive(float dt)
{
    TrilloGenericMenuScreen::UpdateActive(dt);
    m_timer += dt;
    // Elapsed time in sixtieths of a second, so 0.51 s gives 30; the start delay and the icon
    // frames thus follow time, not the update rate.
    const int frames = m_timer > 0.000001f ? static_cast<int>(m_timer / kFrameSeconds) : 0;
    if (m_skipScoreTickUp)
    {
        // Runs the rest of the count-up within one update. It ends because the step is at least 1
        // and the tally returns true once the score is reached.
        while (!UpdateScoreTallyUp(dt))
        {
        }
    }
    else if (frames >= kCountUpAfterFrames)
    {
        UpdateScoreTallyUp(dt);
    }
    // At most one icon appears per update, so even a skipped count-up brings them on successive
    // updates. The first test also keeps the index within the entries filled in OnEnter.
    if (m_currentScoreRating < m_grade &&
        (m_skipScoreTickUp || frames - kCountUpAfterFrames >= m_framesToIncreaseRating[m_currentScoreRating]))
        ShowNextIcon();
    // Without a grade this holds from the first active update, so the texts come at once.
    if (m_currentScoreRating >= m_grade)
        ShowCompleteTexts();
}

// Adds one step and returns true once nothing is left to add. With 950 points the step is 7: 135
// steps reach 945, and the next, 952, is cut to 950.
bool AcademyScoreScreen::UpdateScoreTallyUp(float dt)
{
    const int score = FinalScore();
    if (score <= 0 || m_currentScore == score)
        return true;
    m_currentScore += m_tickUpSpeed;
    const bool clamped = m_currentScore > score;
    if (clamped)
        m_currentScore = score;
    ShowScore(m_currentScore);
    if (clamped)
        return true;
    // The countdown spaces the tick sounds by kTickSoundInterval instead of playing one on each
    // step.
    if (m_timeScoreBeingCalculated <= 0.0f)
    {
        g_FE->PlaySound(kSoundScoreBeingCalculated);
        m_timeScoreBeingCalculated = kTickSoundInterval;
    }
    else
    {
        m_timeScoreBeingCalculated -= dt;
    }
    return false;
}

void AcademyScoreScreen::ShowScore(int score)
{
    SetSceneText(FindSceneText(m_worldHelper.m_world, "PlayerScore"), Digits(score));
}

void AcademyScoreScreen::ShowNextIcon()
{
    const int icon = m_currentScoreRating;
    // Icon 0 is bronze, so the first row of kLooks, whose icon names are null, is not reached.
    const GradeLook& look = kLooks[kBronze + icon];
    if (!m_worldHelper.IsRunningScript(look.icon))
        m_worldHelper.RunGlSceneScript(look.icon);
    // Needs the star sounds to be numbered in sequence, from the first to the fourth.
    g_FE->PlaySound(static_cast<FrontEndSounds>(kSoundScoreSummaryStar1 + icon));
    PlayEffectAtCenterOfAnimeshLayer(look.iconLayer, kStarEffect);
    ++m_currentScoreRating;
}

void AcademyScoreScreen::ShowCompleteTexts()
{
    // UpdateActive calls this on each update once the last icon is out, so the flag keeps the
    // scripts from being run again.
    if (m_completeTextsShown)
        return;
    m_completeTextsShown = true;
    const GradeLook& look = LookOf(m_grade);
    // Gold star alone has no next script and gets the closing praise instead of a next award.
    if (look.nextScript)
    {
        m_worldHelper.RunGlSceneScript(look.nextScript);
        m_worldHelper.RunGlSceneScript("FadeInNextAwardText");
    }
    else
    {
        m_worldHelper.RunGlSceneScript("FadeInGreatText");
    }
    m_worldHelper.RunGlSceneScript("FadeInPlayerTitle");
}

void AcademyScoreScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr || !pad->IsReleased(vantoPad::Pad::kGo))
        return;
    // Takes effect in the next UpdateActive; the same release also leaves when Continue, item 0,
    // is selected.
    m_skipScoreTickUp = true;
    if (m_menu.GetSelectedItemNum() == 0)
        Leave();
}

void AcademyScoreScreen::Leave()
{
    if (pAcademyInfo && pAcademyInfo->GetJustFinishedLastLesson())
    {
        TransitionTo("AcademyEnd", false);
        AcademyMusic::Stop();
        // Cleared here, so the ending is shown once and later results lead back to the lessons.
        pAcademyInfo->SetJustFinishedLastLesson(false);
        return;
    }
    TransitionTo("AcademyLessonsMenu", false);
}

void AcademyScoreScreen::OnActive()
{
    TrilloGenericMenuScreen::OnActive();
    AcademyMusic::Stop();
}

void AcademyScoreScreen::OnDeactive()
{
    TrilloGenericMenuScreen::OnDeactive();
    if (FEData().m_NextScreen == "TitleScreen")
        AcademyMusic::Stop();
}

void AcademyScoreScreen::OnExit()
{
    if (AwardMessageSystem::ms_Awardstance)
        AwardMessageSystem::ms_Awardstance->Dismiss();
    TrilloGenericMenuScreen::OnExit();
    AutoSave::Save();
}
}
