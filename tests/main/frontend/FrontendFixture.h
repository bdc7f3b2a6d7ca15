#pragma once

#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/World.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/Screen.h"
#include "main/game/data/DataStore.h"
#include "main/microphone/NewMic.h"
#include "support/libs/PushedPads.h"

#include <memory>
#include <string>
#include <vector>

// A screen that writes down every hook the lifecycle runs, in order.
class RecordingScreen : public Frontend::Screen
{
public:
    RecordingScreen(const std::string& name, std::vector<std::string>& log) : m_log(log) { SetScreenName(name); }

    void OnEnter() override
    {
        Add("OnEnter");
        Screen::OnEnter();
    }
    void OnExit() override
    {
        Add("OnExit");
        Screen::OnExit();
    }
    void OnActive() override { Add("OnActive"); }
    void OnDeactive() override { Add("OnDeactive"); }
    void AnimeshIn(bool left) override { Add(left ? "AnimeshIn(left)" : "AnimeshIn(right)"); }
    void EndAnimeshIn(bool left) override { Add(left ? "EndAnimeshIn(left)" : "EndAnimeshIn(right)"); }
    void AnimeshOut(bool left) override { Add(left ? "AnimeshOut(left)" : "AnimeshOut(right)"); }
    void SetAnimeshTransitionTimes() override { Add("SetAnimeshTransitionTimes"); }
    void UpdateInput() override { Add("UpdateInput"); }
    void OnLostDevice() override { Add("OnLostDevice"); }
    void OnRestoreDevice() override { Add("OnRestoreDevice"); }

private:
    void Add(const char* hook) { m_log.push_back(m_name + " " + hook); }
    std::vector<std::string>& m_log;
};

// A microphone that is only ever plugged in or not.
class PluggedMic : public Audio::NewMic
{
public:
    void Update(float) override {}
    unsigned long NumValues() const override { return 0; }
    const float* GetValues() const override { return nullptr; }
    void SetPlayback(bool) override {}
    bool GetPlayback() const override { return false; }
    unsigned int GetSampleRate() const override { return 44100; }
    bool IsConnected() const override { return m_connected; }
    void TryConnect() override {}
    void SetVolume(float) override {}
    float GetVolume() const override { return 1.0f; }
    bool m_connected = true;
};

class TwoMics : public Audio::NewMicFactory
{
public:
    void Update(float) override {}
    unsigned int GetNum() const override { return 2; }
    Audio::NewMic* GetMic(unsigned int id) const override { return const_cast<PluggedMic*>(&m_mics[id % 2]); }
    PluggedMic m_mics[2];
};

// A front end with pads, two microphones, the game state and no screens: tests register what they need. Scene scripts come from
// small worlds made here, the way the skins hold them: each script is user data under its name.
class FrontendFixture : public PushedPadsTest
{
protected:
    void SetUp() override
    {
        PushedPadsTest::SetUp();
        // Microphones are never deleted, so one pair serves every test, plugged in at the start of each.
        static TwoMics* s_mics = new TwoMics();
        m_mics = s_mics;
        for (PluggedMic& mic : m_mics->m_mics)
            mic.m_connected = true;
        m_previousMics = Audio::ReplaceNewMicFactoryForTests(m_mics);
        Push(0, Remote());
        Frame();
        g_pDataStore = &m_store;
        m_store.Clear();
        Frontend::g_FE = new Frontend::Frontend();
        m_fe = Frontend::g_FE;
        m_fe->PreInit();
        m_fe->m_padRemoved = &m_padRemoved;
        m_fe->m_initialised = true;
    }

    void TearDown() override
    {
        m_fe->m_padRemoved = nullptr;
        Frontend::Shutdown();
        g_pDataStore = nullptr;
        Audio::ReplaceNewMicFactoryForTests(m_previousMics);
        PushedPadsTest::TearDown();
    }

    template <class T>
    T* Add(T* screen)
    {
        m_fe->Register(screen);
        return screen;
    }

    // The shared world with the scripts every scene screen runs, plus `scripts` (name, text).
    static void InstallScripts(const std::vector<std::pair<std::string, std::string>>& scripts)
    {
        auto shared = std::make_unique<glScene::World>();
        std::vector<std::pair<std::string, std::string>> all = {
            {"scripts/shared.lua",
             "CreateNodeGroup{ name = 'frame' }\nConnectChild{ parent = 'root', child = 'frame' }\n"
             "StartScript{ name = 'background' }\nFadeIn{ node = 'frame', duration = 0.1 }\n"
             "EndScript{}\n"},
            {"scripts/wii.lua", ""}};
        all.insert(all.end(), scripts.begin(), scripts.end());
        for (const auto& script : all)
        {
            auto* data = new glScene::UserDataResource(script.first);
            data->m_size = script.second.size();
            data->m_data = new unsigned char[data->m_size + 1];
            std::copy(script.second.begin(), script.second.end(), data->m_data);
            data->m_data[data->m_size] = 0;
            shared->m_components.push_back(data);
        }
        delete SkinsOf().m_sharedWorld;
        SkinsOf().m_sharedWorld = shared.release();
    }

    static Frontend::FrontendSkins& SkinsOf() { return Frontend::g_FE->m_skins; }

    // One front-end frame on pads read for it.
    void FeFrame(uint32_t hold = 0)
    {
        Push(0, Remote(hold));
        Frame();
        m_fe->Update();
    }

    DataStore m_store;
    TwoMics* m_mics = nullptr;
    Audio::NewMicFactory* m_previousMics = nullptr;
    Frontend::Frontend* m_fe = nullptr;
    Frontend::PadRemovedScreen m_padRemoved{"PadRemoved"};
    std::vector<std::string> m_log;
};
