// The main menu's sounds as a player hears them: the front end with the sample disc's bank, driven by the cross pad
// and A, heard through the null output's tap (each bank event sounds at a pitch of its own).
#include "FrontendFixture.h"

#include "main/audio/SoundInterface.h"
#include "main/frontend/MainMenu.h"
#include "main/memory/AssetMemory.h"
#include "support/host/SoundOutput.h"

#include <gtest/gtest.h>

namespace
{
const double kRolloverHz = 300.0; // FE_Navigate
const double kSelectHz = 325.0;   // FE_Menu_Select

class MenuSoundsHeardTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        Audio::SoundInterface::Instance().InitSound();
        FrontendFixture::SetUp();
        for (const char* name : {"TitleScreen", "GameSelect", "SongSelect", "AchievementsMenu", "OptionsMenu",
                                 "AttractMode", "AcademyIntro"})
            Add(new RecordingScreen(name, m_log));
        m_fe->m_screens.GoToScreen("TitleScreen");
        m_fe->m_screens.Update(0.0f);
        m_fe->LoadSoundEvents();
        m_fe->CreateSoundEvents();
        m_store.m_mainMenuActive = true;
        m_fe->m_mainMenu->Init();
    }
    void TearDown() override
    {
        FrontendFixture::TearDown();
        Audio::SoundInterface::Instance().DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
    }
    // One menu frame with `hold` on the first remote; what it sounded like over the next 0.1 s.
    std::vector<float> MenuFrame(uint32_t hold)
    {
        Push(0, Remote(hold));
        Frame();
        m_fe->m_mainMenu->Update(1.0f / 60.0f);
        std::vector<float> heard = m_output.Listen(0.1);
        Audio::SoundInterface::Instance().UpdateSound();
        return heard;
    }
    // A press and release of `button`, a frame each: what the two sounded like.
    std::vector<float> Tap(uint32_t button)
    {
        std::vector<float> heard = MenuFrame(button);
        const std::vector<float> released = MenuFrame(0);
        heard.insert(heard.end(), released.begin(), released.end());
        return heard;
    }
    static double Tone(const std::vector<float>& heard, double hz) { return ToneBetween(heard, hz, 0.0, 0.2); }

    uint32_t m_mark = 0;
    SoundOutput m_output;
};

TEST_F(MenuSoundsHeardTest, FocusTicksAndAPressSelects)
{
    struct Step
    {
        uint32_t button;
        double heardHz, notHeardHz;
    } steps[] = {
        {host::kRemoteRight, kRolloverHz, kSelectHz},
        {host::kRemoteLeft, kRolloverHz, kSelectHz},
        {host::kRemoteA, kSelectHz, kRolloverHz},
    };
    MenuFrame(0); // the buttons fall in with a sound of their own
    m_fe->StopAllSoundEvents();
    MenuFrame(0);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.button);
        const std::vector<float> heard = Tap(step.button);
        EXPECT_GT(Tone(heard, step.heardHz), 0.05);
        // The other event lies 25 Hz away: it shows only as the played one's skirt.
        EXPECT_GT(Tone(heard, step.heardHz), 3.0 * Tone(heard, step.notHeardHz));
        m_fe->StopAllSoundEvents();
        MenuFrame(0);
    }
}
}
