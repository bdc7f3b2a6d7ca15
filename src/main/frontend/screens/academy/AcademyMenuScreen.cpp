/*
 * Offers three topics and keeps the academy's saved topic index in step with the highlighted one.
 * Active updates pass the selected item to ShowTopic, which stores the index and changes the
 * description; releasing Go on a topic opens its introduction video, told to continue to the
 * lessons. The item table drives the setup of buttons, layers and labels, and its row number
 * doubles as menu item and topic index. Music starts when the screen becomes active and stops when
 * it no longer is.
 */
#include "main/frontend/screens/academy/AcademyMenuScreen.h"

#include "base/Edition.h"
#include "libs/vantoPad/Pad.h"
#include "main/awards/AcademyInfo.h"
#include "main/awards/AcademyMusic.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/academy/AcademyProgress.h"
#include "main/frontend/screens/academy/AcademyVideos.h"
#include "main/frontend/screens/academy/VideoScreen.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/game/data/DataStore.h"
#include "main/utils/Language.h"

namespace Frontend
{
namespace
{
// One row per menu item; a null label marks a row without a topic, whose name and summary are not
// read.
struct TopicItem
{
    const char* button;
    const char* infoLayer;
    const char* label;    // the text node of the topic's name
    unsigned int name;    // the topic's name
    unsigned int summary; // the description while it is highlighted
};

// The order must match the Item enum, because the rows are reached by item number.
const TopicItem kItems[AcademyMenuScreen::kNumItems] = {
    {"Lesson_Button_1", "Topic_Button_1", "Text_Topic_1", 0xAA4451C6, 0xFFD28394},
    {"Lesson_Button_2", "Topic_Button_2", "Text_Topic_2", 0x2CD02368, 0x7946F13A},
    {"Lesson_Button_3", "Topic_Button_3", "Text_Topic_3", 0xE78CF0CD, 0xB21A229F},
    {"Back_Button", "Back_Button", nullptr, 0, 0},
};

const unsigned int kTitle = 0xB08A499A;
const unsigned int kSelectPrompt = 0xC71DEAAB;
const unsigned int kBackPrompt = 0x12B24E13;

std::string Text(unsigned int id) { return Language::GetString(static_cast<int>(id)); }
}

AcademyMenuScreen::AcademyMenuScreen() : TrilloGenericMenuScreen("AcademyMenu", "scripts/academy.lua")
{
    m_stopBGMusic = false;
    for (int i = 0; i < kNumItems; ++i)
    {
        m_menu.AddItem(new glSceneButtonMenuItem());
        m_menu.SetButtonName(i, kItems[i].button);
        m_menu.SetInfoLayerName(i, kItems[i].infoLayer);
        if (kItems[i].label)
            linkTextNodeToAnimeshLayer(kItems[i].label, kItems[i].infoLayer);
    }
    linkTextNodeToAnimeshLayer("Text_Description_Box", "Description_Text");
}

void AcademyMenuScreen::OnEnter()
{
    pAcademyInfo = SavedAcademyInfo();
    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(false);
    g_FE->SetBackgroundVideo("TrilloPro");
    g_FE->SetDrawBackground(true);
    g_FE->PlaySound(kSoundTrilloProAppear);
    FrontendData& fe = FEData();
    fe.m_tlm_title = Text(kTitle);
    fe.m_tlm_button[0] = Text(kSelectPrompt);
    fe.m_tlm_button[1] = Text(kBackPrompt);
    for (const TopicItem& item : kItems)
    {
        if (item.label)
            SetSceneText(FindSceneText(m_worldHelper.m_world, item.label), Text(item.name));
    }
    m_descriptionText = FindSceneText(m_worldHelper.m_world, "Text_Description_Box");
    // Starts with the first topic's text; ShowTopic replaces it as soon as an active update finds
    // a topic selected.
    SetSceneText(m_descriptionText, Text(kItems[kTopic1Item].summary));
}

void AcademyMenuScreen::UpdateActive(float elapsed)
{
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    ShowTopic(m_menu.GetSelectedItemNum());
}

void AcademyMenuScreen::ShowTopic(int item)
{
    // With Back highlighted, the last topic and its description stay as they were.
    if (item < kTopic1Item || item >= kNumTopics)
        return;
    // The topic follows the highlight even on a page without the description: the lessons read it.
    if (pAcademyInfo)
        pAcademyInfo->SetTopicIndex(item);
    SetSceneText(m_descriptionText, Text(kItems[item].summary));
}

void AcademyMenuScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    if (pad->IsReleased(vantoPad::Pad::kGo))
    {
        const int selected = m_menu.GetSelectedItemNum();
        if (selected == kBackItem)
            GoBack();
        else if (selected >= kTopic1Item && selected < kNumTopics)
            ChooseTopic(selected);
    }
    else if (pad->IsReleased(vantoPad::Pad::kBack))
    {
        GoBack();
    }
}

void AcademyMenuScreen::ChooseTopic(int item)
{
    // Repeated here so that the stored topic is the chosen one, even if the selection moved after
    // the last active update.
    ShowTopic(item);
    // Topic screen names count from 1, hence item + 1. If the cast yields null, the menu stays up.
    if (auto* video = dynamic_cast<VideoScreen*>(g_FE->m_screens.FindScreen(academyvideos::TopicScreenName(item + 1))))
    {
        video->SetNextScreen("AcademyLessonsMenu");
        TransitionTo(video->GetName(), false);
    }
}

void AcademyMenuScreen::GoBack()
{
    g_FE->StopAllSoundEvents();
    if (CurrentEdition().laterCodeState && g_pDataStore->maingame.m_academyMode != AcademyMode_Off)
        g_pDataStore->maingame.m_academyMode = AcademyMode_Off;
    TransitionTo("TitleScreen", true);
}

void AcademyMenuScreen::OnActive()
{
    AcademyMusic::Start();
    TrilloGenericMenuScreen::OnActive();
}

void AcademyMenuScreen::OnDeactive()
{
    AcademyMusic::Stop();
    TrilloGenericMenuScreen::OnDeactive();
}

void AcademyMenuScreen::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    // Back leaves the topic index alone, so this also runs when the player leaves by Back with
    // topic 1 last highlighted.
    if (CurrentEdition().laterCodeState && pAcademyInfo && pAcademyInfo->GetCurrentTopicNumber() == 1)
        academyvideos::ChooseFirstTopicIntro(g_FE->m_screens);
    g_FE->SetDrawBackground(true);
    // The pointer was looked up in this visit's world; OnEnter looks it up again, and no old one
    // is kept in between.
    m_descriptionText = nullptr;
}
}
