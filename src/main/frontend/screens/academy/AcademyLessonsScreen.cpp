/*
 * Lets the player pick one of five lessons and prepares the game screen to play it. Entering reads
 * the saved progress, which decides the enabled buttons, the grade icons and the selected item;
 * active updates then refresh the description and act on the microphone state. Choosing an open
 * lesson stores its index in the progress, and LaunchExercise reads it back to set up the match,
 * the game logic and the renderer before changing screen. Item and lesson indices count from 0,
 * while node names and string lookups count from 1.
 */
#include "main/frontend/screens/academy/AcademyLessonsScreen.h"

#include "base/vantoPrintf.h"
#include "libs/vantoPad/Pad.h"
#include "main/awards/AcademyInfo.h"
#include "main/awards/AcademyMusic.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/academy/AcademyProgress.h"
#include "main/frontend/screens/game/GameScreen.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/AcademyLesson.h"
#include "main/game/logic/LogicManager.h"
#include "main/game/logic/MainGameLogic.h"
#include "main/game/rendering/TrilloTwoRendererNew.h"
#include "main/utils/Language.h"

#include <cstdio>
#include <string>

namespace Frontend
{
namespace
{
// Rows are topics and columns lessons, reached through Row and Column, so both string tables must
// keep the same order.
const unsigned int kButtonLabels[3][AcademyLessonsScreen::kNumLessons] = {
    {0x92539B30, 0x14C7E99E, 0xDF9B3A3B, 0xC29E0A83, 0x09C2D926},
    {0xC1C9C0B4, 0x475DB21A, 0x8C0161BF, 0x91045107, 0x5A5882A2},
    {0x466F0BF7, 0xC0FB7959, 0x0BA7AAFC, 0x16A29A44, 0xDDFE49E1},
};
const unsigned int kDescriptions[3][AcademyLessonsScreen::kNumLessons] = {
    {0x2597EB0E, 0x985D87C0, 0x45CB5E45, 0x38B8581D, 0xE52E8198},
    {0x7D894226, 0xC0432EE8, 0x1DD5F76D, 0x60A6F135, 0xBD3028B0},
    {0xFCAC2701, 0x41664BCF, 0x9CF0924A, 0xE1839412, 0x3C154D97},
};
// The grade icons' scripts, by grade; a lesson not played yet shows none.
const char* const kGradeScripts[] = {nullptr, "Lesson%iFadeInBronze", "Lesson%iFadeInSilver", "Lesson%iFadeInGold",
                                     "Lesson%iFadeInGoldStar"};
// Indexed by the same grade value as kGradeScripts, so the two lists must stay in step.
const char* const kGradeNames[] = {"not played", "bronze", "silver", "gold", "gold star"};
const char* const kIconKinds[] = {"Bronze", "Silver", "Gold", "Gold_Star"};

const unsigned int kTitle = 0xB08A499A;
const unsigned int kSelectPrompt = 0xC71DEAAB;
const unsigned int kBackPrompt = 0x12B24E13;
const unsigned int kOkButton = 0x6AA1BDF0;
const char* const kLessonRefused = "ACADEMY_Lesson_Missing";

// Topics other than 2 and 3 read as the first, lessons outside 2 to 5 as the first.
int Row(int topic) { return topic == 2 || topic == 3 ? topic - 1 : 0; }
// Lesson 3 gives column 2; 0 or 9 gives column 0, so the lookup stays inside the table.
int Column(int lesson) { return lesson >= 2 && lesson <= 5 ? lesson - 1 : 0; }

// The pattern must hold exactly one int conversion; a result longer than 63 characters is cut.
std::string Numbered(const char* pattern, int n)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

std::string Text(unsigned int id) { return Language::GetString(static_cast<int>(id)); }
}

AcademyLessonsScreen::AcademyLessonsScreen()
    : TrilloGenericMenuScreen("AcademyLessonsMenu", "scripts/academyLessons.lua")
{
    m_stopBGMusic = false;
    for (int i = 0; i < kNumItems; ++i)
    {
        // Item 0 becomes Lesson_Button_1 and item 5 is Back; the items must be added in the order
        // of the Item enum, since they are addressed by index.
        const std::string name = i == kBackItem ? std::string("Back_Button") : Numbered("Lesson_Button_%i", i + 1);
        m_menu.AddItem(new glSceneButtonMenuItem());
        m_menu.SetButtonName(i, name.c_str());
        m_menu.SetInfoLayerName(i, name.c_str());
    }
    for (int lesson = 1; lesson <= kNumLessons; ++lesson)
    {
        linkTextNodeToAnimeshLayer(Numbered("Text_Lesson_%i", lesson), Numbered("Lesson_BText_%i", lesson));
        // The four grade icons of a lesson share its layer: Lesson_Icon_2_Gold, for example, is
        // placed on Lesson_Icon_2.
        const std::string layer = Numbered("Lesson_Icon_%i", lesson);
        for (const char* kind : kIconKinds)
            linkImageNodeToAnimeshLayer(layer + "_" + kind, layer);
    }
    linkTextNodeToAnimeshLayer("Text_Description_Box", "Description_Text");
}

unsigned int AcademyLessonsScreen::GetExerciseButtonString(int topic, int lesson)
{
    return kButtonLabels[Row(topic)][Column(lesson)];
}

unsigned int AcademyLessonsScreen::GetExerciseDescriptionString(int topic, int lesson)
{
    return kDescriptions[Row(topic)][Column(lesson)];
}

// Takes a lesson index from 0. Without saved progress the answer is false, so a true result also
// tells callers that pAcademyInfo is set.
bool AcademyLessonsScreen::IsLessonOpen(int lesson) const
{
    return pAcademyInfo != nullptr && !pAcademyInfo->IsExerciseLocked(pAcademyInfo->GetCurrentTopicIndex(), lesson);
}

void AcademyLessonsScreen::OnEnter()
{
    // Read first, because IsLessonOpen, the labels and the icons below depend on it.
    pAcademyInfo = SavedAcademyInfo();
    g_pDataStore->m_activeFrame = 0;
    g_pDataStore->m_showFEFrame = true;
    g_FE->EnablePadRemovedScreen(true);
    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(false);
    // The last open lesson is offered; without the academy's progress every lesson stays shut and Back is.
    int offered = kBackItem;
    for (int lesson = 0; lesson < kNumLessons; ++lesson)
    {
        // Enabled first, then shut again if locked, so a button left disabled on an earlier visit
        // opens once its lesson is unlocked. With just the first three lessons open, offered ends
        // at 2.
        EnableItem(lesson);
        if (IsLessonOpen(lesson))
            offered = lesson;
        else
            DisableItem(lesson);
    }
    m_menu.SetSelectedItemNum(offered);
    g_FE->SetBackgroundVideo("TrilloPro");
    g_FE->SetDrawBackground(true);
    g_FE->PlaySound(kSoundTrilloProAppear);
    m_micState = kMicInactive;
    m_launched = false;
    FrontendData& fe = FEData();
    fe.m_tlm_title = Text(kTitle);
    fe.m_tlm_button[0] = Text(kSelectPrompt);
    fe.m_tlm_button[1] = Text(kBackPrompt);
    const int topic = pAcademyInfo ? pAcademyInfo->GetCurrentTopicNumber() : 1;
    for (int lesson = 1; lesson <= kNumLessons; ++lesson)
        SetSceneText(FindSceneText(m_worldHelper.m_world, Numbered("Text_Lesson_%i", lesson)),
                     Text(GetExerciseButtonString(topic, lesson)));
    // A starting text; ShowDescription replaces it according to the selected item on the next
    // active update.
    SetSceneText(FindSceneText(m_worldHelper.m_world, "Text_Description_Box"),
                 Text(GetExerciseDescriptionString(topic, 1)));
    SetupLessonScoreIcons();
    LogLessons();
}

void AcademyLessonsScreen::SetupLessonScoreIcons()
{
    if (pAcademyInfo == nullptr)
        return;
    const int topic = pAcademyInfo->GetCurrentTopicIndex();
    for (int lesson = 0; lesson < kNumLessons; ++lesson)
    {
        // The grade is used directly as an index, so it must lie between 0 and 4.
        const char* script = kGradeScripts[pAcademyInfo->GetExerciseGrade(topic, lesson)];
        if (IsLessonOpen(lesson) && script != nullptr)
            m_worldHelper.RunGlSceneScript(Numbered(script, lesson + 1));
    }
}

void AcademyLessonsScreen::LogLessons() const
{
    if (pAcademyInfo == nullptr)
        return;
    std::string lessons;
    for (int lesson = 0; lesson < kNumLessons; ++lesson)
    {
        const char* state =
            IsLessonOpen(lesson)
                ? kGradeNames[pAcademyInfo->GetExerciseGrade(pAcademyInfo->GetCurrentTopicIndex(), lesson)]
                : "locked";
        // Builds a list such as " 1 gold, 2 bronze, 3 locked".
        lessons += Numbered(lesson == 0 ? " %i " : ", %i ", lesson + 1) + state;
    }
    vantoPrintf("Academy topic %d lessons:%s\n", pAcademyInfo->GetCurrentTopicNumber(), lessons.c_str());
}

void AcademyLessonsScreen::UpdateActive(float elapsed)
{
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    ShowDescription();
    // LaunchExercise itself sets the state to kMicOk, so without m_launched the next update would
    // launch the lesson again.
    if (m_micState == kMicOk && !m_launched)
        LaunchExercise();
    else if (m_micState == kMicRemoved)
        ExitToMainMenuScreen();
}

void AcademyLessonsScreen::ShowDescription()
{
    glScene::Text* description = FindSceneText(m_worldHelper.m_world, "Text_Description_Box");
    const int selected = m_menu.GetSelectedItemNum();
    const int topic = pAcademyInfo ? pAcademyInfo->GetCurrentTopicNumber() : 1;
    // Back has no description, so the box is emptied while it is selected.
    if (selected >= kLesson1Item && selected < kNumLessons)
        SetSceneText(description, Text(GetExerciseDescriptionString(topic, selected + 1)));
    else
        SetSceneText(description, std::string());
}

void AcademyLessonsScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    if (pad->IsReleased(vantoPad::Pad::kGo))
    {
        const int selected = m_menu.GetSelectedItemNum();
        // The pointer may rest on a shut lesson: it is refused like a press on a disabled button.
        if (selected >= kLesson1Item && selected < kNumLessons && IsLessonOpen(selected))
        {
            // The index must be stored before the launch, which reads the current exercise number
            // from the progress. IsLessonOpen has already ruled out a null pAcademyInfo.
            pAcademyInfo->SetExerciseIndex(selected);
            LaunchExercise();
        }
        else if (selected == kBackItem)
        {
            TransitionTo("AcademyMenu", true);
        }
    }
    else if (pad->IsReleased(vantoPad::Pad::kBack))
    {
        TransitionTo("AcademyMenu", true);
    }
}

void AcademyLessonsScreen::StartMicCheck()
{
    g_pDataStore->matches.GetCurrentMatch()->m_gameMode = GameInitData::kAcademy;
    g_FE->EnableMicRemovedScreen(true);
    m_micState = kMicOk;
}

void AcademyLessonsScreen::LaunchExercise()
{
    g_pDataStore->m_showFEFrame = false;
    StartMicCheck();
    m_launched = true;
    g_FE->SetDrawBackground(false);
    // Topic and lesson both fall back to 1 without saved progress.
    const int topic = pAcademyInfo ? pAcademyInfo->GetCurrentTopicNumber() : 1;
    const int lesson = pAcademyInfo ? pAcademyInfo->GetCurrentExerciseNumber() : 1;
    // Cleared before SetUpMatch, so that the lesson is set up on an emptied store and its settings
    // are not wiped.
    g_pDataStore->Clear();
    academylesson::SetUpMatch(topic, lesson);

    auto* game = dynamic_cast<GameScreen*>(g_FE->m_screens.FindScreen("Trillo2Game"));
    if (game == nullptr)
        return;
    // A finished lesson leads to the result screen, while quitting from the pause menu comes back
    // here.
    game->m_nextScreen = "AcademyScoreScreen";
    game->m_pauseQuitScreen = "AcademyLessonsMenu";
    game->m_logicManager->QueueLogic(new MainGameLogic());
    game->ClearRenderer();
    game->SetRenderer(new TrilloTwoRendererNew());
    TransitionTo("Trillo2Game", true);

    academylesson::ApplyRenderSwitches(topic, lesson);
    AcademyMusic::Stop();
}

void AcademyLessonsScreen::OnActive()
{
    TrilloGenericMenuScreen::OnActive();
    AcademyMusic::Start();
    auto* game = dynamic_cast<GameScreen*>(g_FE->m_screens.FindScreen("Trillo2Game"));
    if (game && game->m_songRefused && g_FE->m_pMessageBox)
    {
        // Cleared as it is shown, so a refusal is reported once; without a message box the flag
        // stays set for a later activation.
        game->m_songRefused = false;
        g_FE->m_pMessageBox->Activate(Language::GetString(Language::GetStringId(kLessonRefused)),
                                      static_cast<int>(kOkButton), nullptr, nullptr, false);
    }
}

void AcademyLessonsScreen::OnDeactive()
{
    TrilloGenericMenuScreen::OnDeactive();
    g_FE->PlaySound(kSoundBoxExitToTrilloPro);
    // Left running on the way back to the topic menu, which starts the same music, and stopped for
    // other destinations.
    if (FEData().m_NextScreen != "AcademyMenu")
        AcademyMusic::Stop();
}

void AcademyLessonsScreen::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    // Reverses LaunchExercise's background switch and, below, StartMicCheck's microphone settings.
    g_FE->SetDrawBackground(true);
    g_FE->EnableMicRemovedScreen(false);
    m_micState = kMicInactive;
}
}
