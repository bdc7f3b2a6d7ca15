#include "host/codec/Bink.h"

#include "host/clock/Clock.h"
#include "host/codec/ByteSource.h"
#include "main/video/VideoTestHost.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace
{
// Plain planes for one 640 x 480 picture, registered the way the console video does.
class RegisteredPlanes
{
public:
    explicit RegisteredPlanes(HBINK bink)
    {
        BinkGetFrameBuffersInfo(bink, &m_buffers);
        m_y.resize(m_buffers.YABufferWidth * m_buffers.YABufferHeight);
        m_cr.resize(m_buffers.cRcBBufferWidth * m_buffers.cRcBBufferHeight);
        m_cb.resize(m_cr.size());
        size_t lumaSize = m_buffers.YABufferWidth * m_buffers.YABufferHeight;
        m_y.resize(2 * lumaSize);
        for (int i = 0; i < 2; ++i)
        {
            BINKFRAMEPLANESET& set = m_buffers.Frames[i];
            set.YPlane = {1, m_y.data() + i * lumaSize, m_buffers.YABufferWidth};
            set.cRPlane = {1, m_cr.data(), m_buffers.cRcBBufferWidth};
            set.cBPlane = {1, m_cb.data(), m_buffers.cRcBBufferWidth};
        }
        BinkRegisterFrameBuffers(bink, &m_buffers);
    }
    int FrameNumber() const
    {
        const BINKPLANE& luma = m_buffers.Frames[m_buffers.FrameNum].YPlane;
        return ReadFrameNumberFromLuma(static_cast<const uint8_t*>(luma.Buffer), m_buffers.YABufferWidth);
    }

private:
    BINKFRAMEBUFFERS m_buffers;
    std::vector<uint8_t> m_y, m_cr, m_cb;
};

class BinkTest : public VideoTestHost
{
protected:
    HBINK Open(const char* name, std::vector<unsigned int> tracks = {0})
    {
        BinkSetSoundTrack(static_cast<unsigned int>(tracks.size()), tracks.empty() ? nullptr : tracks.data());
        return BinkOpen(host::codec::OpenDiscFileSource(name), BINKSNDTRACK | BINKFRAMEBUFFERS_FLAG);
    }
    // Fields of play with the song's clock read every field, as the frame loop reads it: the sound is read on as it
    // plays (unread, it stands at the end of what was read).
    static void PlayFields(HBINK bink, int fields)
    {
        for (int field = 0; field < fields; ++field)
        {
            AdvanceFields(1);
            BinkClockSeconds(bink);
        }
    }
};

TEST_F(BinkTest, OpensTheTestVideoWithItsSizeTimingAndChosenTracks)
{
    HBINK bink = Open("videos/test.vid", {12, 0, 7});
    ASSERT_NE(nullptr, bink);
    EXPECT_EQ(640u, bink->Width);
    EXPECT_EQ(480u, bink->Height);
    EXPECT_EQ(90u, bink->Frames);
    EXPECT_EQ(1u, bink->FrameNum.load());
    EXPECT_EQ(30u, bink->FrameRate / bink->FrameRateDiv);
    ASSERT_EQ(2u, bink->NumTracks); // 7 is not in the file
    EXPECT_EQ(12u, BinkGetTrackID(bink, 0));
    EXPECT_EQ(0u, BinkGetTrackID(bink, 1));
    BINKSUMMARY summary;
    BinkGetSummary(bink, &summary);
    EXPECT_EQ(3000u, summary.TotalTime);
    BinkClose(bink);
}

TEST_F(BinkTest, WithoutAnyTrackAskedForPresentTheFirstPlays)
{
    HBINK bink = Open("videos/test.vid", {5});
    ASSERT_NE(nullptr, bink);
    ASSERT_EQ(1u, bink->NumTracks);
    EXPECT_EQ(0u, BinkGetTrackID(bink, 0));
    BinkClose(bink);
}

TEST_F(BinkTest, FilesThatAreNotVideosDoNotOpen)
{
    for (const char* name : {"videos/missing.vid", "videos/garbage.vid", "videos/test.vid.en_0.srt", "../disc"})
        EXPECT_EQ(nullptr, Open(name)) << name;
}

TEST_F(BinkTest, DecodesEachFrameAndSeeksToKeyFrames)
{
    HBINK bink = Open("videos/test.vid");
    ASSERT_NE(nullptr, bink);
    RegisteredPlanes planes(bink);
    for (int expected = 0; expected < 3; ++expected)
    {
        ASSERT_EQ(1, BinkDoFrame(bink));
        EXPECT_EQ(expected, planes.FrameNumber());
        BinkNextFrame(bink);
    }
    // Key frames every 15 frames: 1, 16, 31, 46, 61, 76.
    EXPECT_EQ(46u, BinkGetKeyFrame(bink, 50, BINKGETKEYPREVIOUS));
    EXPECT_EQ(61u, BinkGetKeyFrame(bink, 50, BINKGETKEYNEXT));
    EXPECT_EQ(90u, BinkGetKeyFrame(bink, 90, BINKGETKEYNEXT));
    for (unsigned int target : {50u, 20u, 76u, 1u})
    {
        BinkGoto(bink, target, 0);
        ASSERT_EQ(1, BinkDoFrame(bink));
        EXPECT_EQ(static_cast<int>(target) - 1, planes.FrameNumber()) << target;
    }
    BinkClose(bink);
}

TEST_F(BinkTest, TheLastFrameStaysCurrent)
{
    HBINK bink = Open("videos/test.vid");
    ASSERT_NE(nullptr, bink);
    BinkGoto(bink, 90, 0);
    BinkNextFrame(bink);
    EXPECT_EQ(90u, bink->FrameNum.load());
    BinkClose(bink);
}

TEST_F(BinkTest, ACutOffFileEndsWhereItsPicturesEnd)
{
    HBINK bink = Open("videos/truncated.vid");
    ASSERT_NE(nullptr, bink);
    ASSERT_LT(bink->Frames, 90u);
    ASSERT_GT(bink->Frames, 1u);
    unsigned int decoded = 0;
    while (bink->FrameNum < bink->Frames && decoded < 200)
    {
        if (BinkDoFrame(bink))
            ++decoded;
        BinkNextFrame(bink);
    }
    EXPECT_GE(bink->FrameNum.load(), bink->Frames);
    EXPECT_EQ(0, bink->ReadError.load());
    BinkClose(bink);
}

TEST_F(BinkTest, PicturesWaitForTheSoundClock)
{
    HBINK bink = Open("videos/test.vid");
    ASSERT_NE(nullptr, bink);
    EXPECT_EQ(0, BinkWait(bink)); // frame 1 is due at once
    BinkNextFrame(bink);          // frame 2 is due at 1/30 s
    BinkPause(bink, 0);
    EXPECT_NE(0, BinkWait(bink));
    AdvanceFields(1);
    EXPECT_NE(0, BinkWait(bink));
    AdvanceFields(1);
    EXPECT_EQ(0, BinkWait(bink));
    // While paused the clock stands still.
    BinkNextFrame(bink);
    BinkPause(bink, 1);
    AdvanceFields(10);
    EXPECT_NE(0, BinkWait(bink));
    BinkClose(bink);
}

TEST_F(BinkTest, EachOpenedTrackPlaysAtItsVolume)
{
    struct Case
    {
        unsigned int track;
        int volume;
        double frequency;
    };
    for (const Case& c : {Case{0, 32768, 440.0}, Case{1, 16384, 660.0}, Case{12, 0, 0.0}})
    {
        HBINK bink = Open("videos/test.vid", {c.track});
        ASSERT_NE(nullptr, bink);
        BinkSetVolume(bink, c.track, c.volume);
        BinkPause(bink, 0);
        host::Audio().TakeTap();
        AdvanceFields(30);
        BinkWait(bink); // reading the clock mixes up to the present
        std::vector<float> tap = host::Audio().TakeTap();
        ASSERT_GE(tap.size(), 2u * 23000);
        EXPECT_NEAR(c.frequency, DominantFrequency(tap), 5.0) << c.track;
        float peak = 0.0f;
        for (float sample : tap)
            peak = std::max(peak, std::abs(sample));
        EXPECT_NEAR(0.5f * c.volume / 32768.0f, peak, 0.05f) << c.track;
        BinkClose(bink);
    }
}

// The longest run of the tap's left channel that stays silent, in seconds.
double LongestSilence(const std::vector<float>& tap)
{
    size_t longest = 0;
    size_t run = 0;
    for (size_t i = 0; i < tap.size(); i += 2)
    {
        run = std::abs(tap[i]) < 1e-4f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest) / host::kAudioSampleRate;
}

// The game reads the clock every field; the pictures decode on a worker that may fall far behind or stop.
TEST_F(BinkTest, TheSoundPlaysOnWhateverThePicturesDo)
{
    struct Case
    {
        const char* pictures;
        int fieldsPerPicture; // 0: no picture is decoded at all
    };
    for (const Case& c : {Case{"stalled", 0}, Case{"one a second", 60}, Case{"in step", 2}})
    {
        HBINK bink = Open("videos/test.vid");
        ASSERT_NE(nullptr, bink);
        BinkSetVolume(bink, 0, 32768);
        BinkPause(bink, 0);
        host::Audio().TakeTap();
        for (int field = 1; field <= 150; ++field)
        {
            AdvanceFields(1);
            BinkWait(bink);
            if (c.fieldsPerPicture && field % c.fieldsPerPicture == 0)
                BinkDoFrame(bink);
        }
        std::vector<float> tap = host::Audio().TakeTap();
        ASSERT_GE(tap.size(), 2u * 115000) << c.pictures;
        EXPECT_LT(LongestSilence(tap), 0.01) << c.pictures;
        EXPECT_NEAR(440.0, DominantFrequency(tap), 5.0) << c.pictures;
        BinkClose(bink);
    }
}
}

namespace
{
// A file's bytes, read from memory once whatever comes before each read (WaitBeforeRead) has passed.
class FileBytesSource : public host::codec::ByteSource
{
public:
    explicit FileBytesSource(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        m_bytes = bytes.str();
    }
    uint64_t Size() const override { return m_bytes.size(); }

protected:
    virtual void WaitBeforeRead() = 0;

    int64_t Read(uint64_t offset, void* buffer, size_t size) override
    {
        WaitBeforeRead();
        if (offset >= m_bytes.size())
            return 0;
        size = std::min<size_t>(size, m_bytes.size() - static_cast<size_t>(offset));
        std::copy_n(m_bytes.data() + offset, size, static_cast<char*>(buffer));
        return static_cast<int64_t>(size);
    }

private:
    std::string m_bytes;
};

// A file's bytes whose reads can be held up, as a busy drive holds them, until they are let go.
class HeldUpSource : public FileBytesSource
{
public:
    using FileBytesSource::FileBytesSource;

    void HoldReads()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holding = true;
    }
    void LetGo()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holding = false;
        m_changed.notify_all();
    }
    bool Held()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_held;
    }
    // Whether a read was held up within the time.
    bool WaitUntilHeld(std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, limit, [&] { return m_held; });
    }

protected:
    void WaitBeforeRead() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_held = m_held || m_holding;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return !m_holding; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_holding = false;
    bool m_held = false;
};

// Lets the source's reads go should the test's calls not be done within the time, so that a test whose calls wait
// for a held-up read fails instead of hanging.
class LetGoUnlessDone
{
public:
    LetGoUnlessDone(HeldUpSource& source, std::chrono::seconds limit)
        : m_watchdog([this, &source, limit] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_changed.wait_for(lock, limit, [&] { return m_done; }))
              {
                  m_waited = true;
                  source.LetGo();
              }
          })
    {
    }
    ~LetGoUnlessDone() { Done(); }
    // Whether the calls waited so long that the reads had to be let go.
    bool Done()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        if (m_watchdog.joinable())
            m_watchdog.join();
        return m_waited;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    bool m_waited = false;
    std::thread m_watchdog;
};

// The sound reads the file on whichever thread reads the clock or decodes a picture, and such a read may wait for the
// frame loop. Meanwhile another thread reads the clock and puts the sound back at the picture's time: neither waits
// for the held-up read, and the thread that made it takes up the resync before it lets the sound go.
TEST_F(BinkTest, NoThreadWaitsForAnotherThreadsSoundRead)
{
    // A song's video: long enough that its sound is read as it plays, not all while the file opens.
    auto source = std::make_shared<HeldUpSource>(std::string(TRILLO_BINARY_DIR) + "/disc/songs/MorningScale/video.vid");
    const unsigned int track = 0;
    BinkSetSoundTrack(1, &track);
    HBINK bink = BinkOpen(source, BINKSNDTRACK | BINKFRAMEBUFFERS_FLAG);
    ASSERT_NE(nullptr, bink);
    BinkSetVolume(bink, track, 32768);
    BinkPause(bink, 0);
    PlayFields(bink, 600);

    source->HoldReads();
    // The sound is read a buffer at a time: the reader plays on until it needs the next.
    std::thread reader([&] {
        for (int field = 0; field < 600 && !source->Held(); ++field)
        {
            host::Clock().AdvanceMicroseconds(host::Clock().FieldMicroseconds());
            BinkClockSeconds(bink);
        }
    });
    ASSERT_TRUE(source->WaitUntilHeld(std::chrono::seconds(10))) << "ten seconds of sound on needed no read";
    // Should the calls below wait for the held-up read after all, the read is let go so that the test ends.
    LetGoUnlessDone watchdog(*source, std::chrono::seconds(10));
    const double seconds = BinkClockSeconds(bink);
    bink->FrameNum = 451; // the pictures are at 15 s
    bink->doresync = 1;
    BinkService(bink);
    EXPECT_FALSE(watchdog.Done()) << "the clock or the resync waited for another thread's read";
    EXPECT_LE(10.0, seconds);

    source->LetGo();
    reader.join();
    EXPECT_NEAR(15.0, BinkClockSeconds(bink), 0.01) << "the resync was taken up";
    host::Audio().TakeTap();
    PlayFields(bink, 30);
    float peak = 0.0f;
    for (float sample : host::Audio().TakeTap())
        peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.05f) << "the song's music was read on from the resync";
    BinkClose(bink);
}
}

// Under the real clock the sound device plays on through any wait: no thread that reads the song's clock reads the
// drive for the sound, and while the drive holds the file's sound reader the song stands at the end of what was
// read, the picture, the microphones and the judgement with it; then it plays on from there.
TEST_F(BinkTest, UnderTheRealClockTheSongWaitsForItsSoundAndNobodyWaitsForTheDrive)
{
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kReal, 60));
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
    auto source = std::make_shared<HeldUpSource>(std::string(TRILLO_BINARY_DIR) + "/disc/songs/MorningScale/video.vid");
    const unsigned int track = 0;
    BinkSetSoundTrack(1, &track);
    HBINK bink = BinkOpen(source, BINKSNDTRACK | BINKFRAMEBUFFERS_FLAG);
    ASSERT_NE(nullptr, bink);
    BinkPause(bink, 0);
    // The frame loop reads the clock every few milliseconds.
    auto playFor = [&](std::chrono::milliseconds span) {
        double seconds = 0.0;
        for (auto end = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < end;)
        {
            seconds = BinkClockSeconds(bink);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return seconds;
    };
    // Should a clock read wait for the drive after all, the drive is let go so that the test ends.
    LetGoUnlessDone watchdog(*source, std::chrono::seconds(30));
    playFor(std::chrono::milliseconds(200));
    source->HoldReads();
    // The sound is read a buffer at a time: it plays on until it needs the next, and then for what was read.
    for (int tries = 0; tries < 100 && !source->Held(); ++tries)
        playFor(std::chrono::milliseconds(50));
    ASSERT_TRUE(source->Held()) << "five seconds of sound needed no read";
    const double standing = playFor(std::chrono::milliseconds(1000));
    EXPECT_EQ(standing, playFor(std::chrono::milliseconds(300))) << "the song ran on without its sound";
    source->LetGo();
    EXPECT_LT(standing + 0.2, playFor(std::chrono::milliseconds(500))) << "the song stood on once its sound was read";
    EXPECT_FALSE(watchdog.Done()) << "a clock read waited for the drive";
    BinkClose(bink);
}

namespace
{
// A file's bytes behind a drive that, once made slow, keeps the next read waiting a number of fields, polled as the
// host drive polls a busy read.
class SlowDriveSource : public FileBytesSource
{
public:
    using FileBytesSource::FileBytesSource;

    void SlowNextRead(int fields) { m_slowFields = fields; }
    bool WaitedOut() const { return m_waitedOut; }

protected:
    void WaitBeforeRead() override
    {
        for (; m_slowFields > 0; --m_slowFields)
            host::Clock().AwaitRetrace();
        m_waitedOut = m_waitedOut || m_slowFields == 0;
    }

private:
    int m_slowFields = -1;
    bool m_waitedOut = false;
};

// The frame loop reading the song's clock serves the sound's read itself, and a slow drive keeps it waiting there
// while the virtual clock moves on by its own retraces: the song stands through that wait, as it stands for a picture
// a slow drive holds back, so none of it passes unheard and unjudged; then it plays on.
TEST_F(BinkTest, TheSongStandsWhileTheFrameLoopWaitsOutItsOwnSoundRead)
{
    auto source =
        std::make_shared<SlowDriveSource>(std::string(TRILLO_BINARY_DIR) + "/disc/songs/MorningScale/video.vid");
    const unsigned int track = 0;
    BinkSetSoundTrack(1, &track);
    HBINK bink = BinkOpen(source, BINKSNDTRACK | BINKFRAMEBUFFERS_FLAG);
    ASSERT_NE(nullptr, bink);
    BinkPause(bink, 0);
    PlayFields(bink, 600);
    const double field = static_cast<double>(host::Clock().FieldMicroseconds()) / 1e6;

    // The sound is read a buffer at a time: the song plays on until it needs the next.
    source->SlowNextRead(100);
    double atTheWait = BinkClockSeconds(bink);
    for (int played = 0; played < 600 && !source->WaitedOut(); ++played)
    {
        AdvanceFields(1);
        atTheWait = BinkClockSeconds(bink);
    }
    ASSERT_TRUE(source->WaitedOut()) << "ten seconds of sound on needed no read";
    EXPECT_LE(600 * field, atTheWait);
    EXPECT_NEAR(atTheWait, BinkClockSeconds(bink), 0.01) << "the song ran on through the frame loop's wait";
    PlayFields(bink, 30);
    EXPECT_NEAR(atTheWait + 30 * field, BinkClockSeconds(bink), 0.01);
    BinkClose(bink);
}
}
