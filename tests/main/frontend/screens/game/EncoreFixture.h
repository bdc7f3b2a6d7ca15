#pragma once

#include "SongScreensFixture.h"

#include "host/audio/Audio.h"
#include "host/audio/EngineDsp.h"
#include "host/audio/EngineSystem.h"
#include "host/clock/Clock.h"
#include "libs/VantoSound/VantoSamplePlayer.h"
#include "libs/VantoSound/VantoSoundSystem.h"
#include "main/audio/Recorder.h"
#include "main/audio/SoundInterface.h"
#include "main/data/ContentPack.h"
#include "main/frontend/screens/game/PlaybackEffect.h"
#include "main/memory/AssetMemory.h"
#include "support/host/TestHost.h"
#include "support/main/ClockVideo.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A video system whose videos are clocks the tests move, remembering what it was asked to open.
class ClockVideoSystem : public VideoSystem
{
public:
    struct Opened
    {
        std::string name;
        int flags;
        unsigned int track;
    };

    void Init() override {}
    Video* CreateVideo(const std::string& name, int flags, unsigned int soundTrack) override
    {
        m_opened.push_back({name, flags, soundTrack});
        auto* video = new ClockVideo();
        video->m_currentFilename = name;
        video->m_loaded = true;
        video->m_soundTrackIDs[0] = soundTrack;
        AddVideo(video);
        return video;
    }
    Video* CreateVideo(const std::string& name, int flags, unsigned int count, const unsigned int* ids) override
    {
        return CreateVideo(name, flags, count > 0 ? ids[0] : 0);
    }
    // The video of that file in the slot, if any.
    ClockVideo* Holding(const std::string& name) const
    {
        auto* video = dynamic_cast<ClockVideo*>(m_videos[0]);
        return video && video->m_currentFilename == name ? video : nullptr;
    }
    int TimesOpened(const std::string& name) const
    {
        int times = 0;
        for (const Opened& opened : m_opened)
            times += opened.name == name;
        return times;
    }

    std::vector<Opened> m_opened;
};

// The front end with its sounds from the sample disc's bank over the null output, under the virtual clock; a recorder
// standing in for the program's, a catalogue of the one song just sung and a video system of clock videos. The
// disc's encore settings files give the effects.
class EncoreFixture : public ScreenRunFixture
{
protected:
    static constexpr const char* kSongVideo = "songs/Encore/video.vid";

    void SetUp() override
    {
        ScreenRunFixture::SetUp();
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        testhost::RestartClock();
        host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
        Audio::SoundInterface::Instance().InitSound();
        m_fe->LoadSoundEvents();
        m_fe->CreateSoundEvents();
        m_recorder = std::make_unique<Audio::Recorder>();
        Audio::Recorder::StandInForTests(m_recorder.get());
        m_av.m_video_filename = kSongVideo;
        m_song.m_id = "7";
        m_song.m_av = &m_av;
        m_pack.m_songs.push_back(&m_song);
        Frontend::g_contentPack = &m_pack;
        g_pDataStore->matches.GetCurrentMatch()->m_songId = "7";
        m_savedVideos = g_videoSystem;
        g_videoSystem = &m_videos;
        FMOD::ChannelGroup* master = nullptr;
        VantoSound::VantoSoundSystem::Instance().GetSystem()->getMasterChannelGroup(&master);
        master->getDSPHead(&m_master);
        m_master->getNumInputs(&m_masterInputs);
    }
    void TearDown() override
    {
        Frontend::PlaybackEffect::ReleaseDsp();
        // The front end's shutdown would delete the catalogue: it is this fixture's.
        m_pack.m_songs.clear();
        Frontend::g_contentPack = nullptr;
        ScreenRunFixture::TearDown();
        m_videos.RemoveAllVideos();
        g_videoSystem = m_savedVideos;
        Audio::Recorder::StandInForTests(nullptr);
        m_recorder.reset();
        Audio::SoundInterface::Instance().DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
    }

    // The recording of the song just sung: a tone of that many seconds, as the microphones deliver it.
    void Record(double seconds, double hz = 440.0)
    {
        std::vector<float> tone(static_cast<size_t>(seconds * 48000.0));
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * hz * i / 48000.0));
        m_recorder->StartRecord(48000);
        m_recorder->UpdateBuffer(tone.data(), tone.size());
        m_recorder->EndRecord();
    }

    // One field: the pads read, the clock, the playing clock videos and the mix moved on, then the screens.
    void Field(uint32_t hold = 0)
    {
        Push(0, Remote(hold));
        Frame();
        host::Clock().WaitForRetrace();
        for (Video* video : m_videos.m_videos)
            if (auto* clock = dynamic_cast<ClockVideo*>(video); clock && clock->m_playing)
                clock->m_time += 1.0f / 60.0f;
        Audio::SoundInterface::Instance().UpdateSound();
        m_fe->m_screens.Update(1.0f / 60.0f);
    }
    template <class Done>
    int FieldsUntil(Done done, int limit = 600)
    {
        for (int field = 1; field <= limit; ++field)
        {
            Field();
            if (done())
                return field;
        }
        return -1;
    }

    VantoSound::VantoSamplePlayer* Player() const { return m_fe->GetSamplePlayer(); }
    // True when no encore unit exists and none is wired into the mix.
    bool NoUnitsLeft() const
    {
        using P = Frontend::PlaybackEffect;
        const void* units[] = {P::m_pHighpass, P::m_pLowpass,        P::m_pPitchShift, P::m_pFlange,
                               P::m_pEqualise, P::m_pNormalCompress, P::m_pCompress,   P::m_pSFXReverb,
                               P::m_pChorus,   P::m_pEcho,           P::m_pNorm,       P::m_pMultiply};
        for (const void* unit : units)
            if (unit != nullptr)
                return false;
        int inputs = 0;
        m_master->getNumInputs(&inputs);
        return inputs == m_masterInputs && Player()->GetFirstEffect() == nullptr;
    }

    uint32_t m_mark = 0;
    std::unique_ptr<Audio::Recorder> m_recorder;
    Data::AudioVisual m_av;
    Data::Song m_song;
    Data::ContentPack m_pack;
    ClockVideoSystem m_videos;
    VideoSystem* m_savedVideos = nullptr;
    FMOD::DSP* m_master = nullptr;
    int m_masterInputs = 0;
};
