#pragma once

#include "host/audio/AudioVoice.h"
#include "host/codec/ByteSource.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

namespace host
{
namespace codec
{
// Where a decoded picture goes: 8-bit planes, luma at full size and both chroma planes at half width and height.
struct PicturePlanes
{
    uint8_t* y = nullptr;
    uint8_t* cr = nullptr;
    uint8_t* cb = nullptr;
    int yPitch = 0;
    int chromaPitch = 0;
};

// Where each picture of a file lies on its timeline and which pictures are key frames: one pass over the whole
// file builds it, so a file opened again (a loop, a reopen after a read error) is given the one it had.
struct PictureIndex
{
    std::vector<int64_t> framePts;   // by frame number - 1
    std::vector<unsigned> keyFrames; // frame numbers from 1, ascending; frame 1 always
};

// One video file over FFmpeg: its picture frames by number (from 1), the key frames, and the chosen sound tracks
// played through voices of the host mixer. The sound's play position is the clock the pictures follow. The sound
// reads the file on its own, so pictures that decode late, or not at all, never leave it unfed.
class MediaFile
{
public:
    // Null when the file holds no decodable video or a read failed on the way. Tracks are chosen by id (the
    // "trackid" tag of a stream, or the stream's own id in the console's format); none of them present, or none
    // asked for, gives the first sound track. index: the file's own from an earlier open, or null to build it.
    static std::unique_ptr<MediaFile> Open(std::shared_ptr<ByteSource> source, const std::vector<unsigned>& trackIds,
                                           std::shared_ptr<const PictureIndex> index);
    ~MediaFile();

    unsigned Width() const { return m_width; }
    unsigned Height() const { return m_height; }
    unsigned FrameCount() const { return static_cast<unsigned>(m_index->framePts.size()); }
    const std::shared_ptr<const PictureIndex>& Index() const { return m_index; }
    unsigned RateNumerator() const { return m_rateNum; }
    unsigned RateDenominator() const { return m_rateDen; }
    double FrameSeconds(unsigned frame) const;

    size_t TrackCount() const { return m_tracks.size(); }
    unsigned TrackId(size_t index) const;
    bool ReadFailed() const { return m_io.source->ReadFailed(); }

    // Decodes frame's picture (frames before it are skipped) into planes, or nowhere when planes is null.
    // False when the file ends or fails before that frame.
    bool DecodePicture(unsigned frame, const PicturePlanes* planes);
    // The next DecodePicture may ask for frame; the sound restarts at frame's time, or at clockSeconds when that is
    // not negative (a time within the frame: where the clock stood when the picture was last shown).
    void SeekTo(unsigned frame, double clockSeconds = -1.0);
    unsigned KeyFrameAtOrBefore(unsigned frame) const;
    // frame itself when no key frame follows.
    unsigned KeyFrameAfter(unsigned frame) const;

    void SetPaused(bool paused);
    // Gain 0..1 of the track opened for id; an id that was opened lowered to its group's first id reaches it too.
    void SetTrackGain(unsigned id, float gain);
    float TrackGain(unsigned id) const;
    // Seconds on the picture's timeline: the first track's play position, or a stopwatch that stops while paused
    // when there is no sound. Reading it keeps the sound decoded ahead of that position: under the virtual clock the
    // reading thread decodes it, and a slow drive it waits for meanwhile is no song time (StandThroughOwnWait); under
    // the real clock the file's sound feeder does, and the song stands at the end of what was read while the drive
    // keeps the feeder waiting.
    double ClockSeconds();
    // The song stands waiting for its sound to be read.
    bool SoundWaits() const;
    // Puts the sound back at frame's time when it has drifted from it.
    void Resync(unsigned frame);

private:
    struct Io
    {
        std::shared_ptr<ByteSource> source;
        uint64_t position = 0;
    };
    struct Track
    {
        unsigned id = 0;
        int streamIndex = -1;
        AVCodecContext* decoder = nullptr;
        SwrContext* resampler = nullptr;
        std::shared_ptr<AudioVoice> voice;
        bool mono = false;
        int64_t nextFrame = -1; // timeline frame of the next decoded sample; -1 after a seek
    };

    // Sound decoding asked for: on to seconds, after a restart at restartFrame when that is not 0.
    struct SoundWork
    {
        bool asked = false;
        unsigned restartFrame = 0;
        double seconds = 0.0;
        double restartSeconds = -1.0;
    };

    MediaFile() = default;
    static int ReadFromSource(void* opaque, uint8_t* buffer, int size);
    static int64_t SeekInSource(void* opaque, int64_t offset, int whence);
    bool OpenContainer(Io& reader, AVFormatContext*& format, AVIOContext*& io);
    bool ScanPictures();
    bool OpenVideoDecoder();
    void OpenTracks(const std::vector<unsigned>& trackIds);
    bool OpenTrack(int streamIndex, unsigned id);
    // Reads on to the next picture packet, passing over the sound (it has a reader of its own).
    AVPacket* DemuxVideoPacket();
    // Asks for the sound to be decoded on to seconds, after a restart at restartFrame (at restartSeconds when that is
    // not negative) when that is not 0. Done now, unless another thread is at the sound: that one then does it before
    // it lets the sound go.
    void ServeSound(double seconds, unsigned restartFrame = 0, double restartSeconds = -1.0);
    // Asks for the sound to be decoded on to seconds: by the sound feeder when the file has one, else now.
    void ServeSoundAside(double seconds);
    // Records the work; answers whether nobody has the sound (then the caller claims it when claim is set).
    bool AskForSound(const SoundWork& work, bool claim);
    // The claimer does the work asked for, until none is left, then lets the sound go.
    void WorkOffSound();
    // The sound feeder's thread: does the work asked for whenever nobody else has the sound.
    void FeedSound();
    // The sound side: only the thread that claimed it (ServeSound) calls these.
    void DecodeSound(Track& track, AVPacket* packet);
    void FeedSoundUntil(double seconds);
    void RestartSoundAt(unsigned frame, double seconds);
    // The song waits for its sound: its voices stand at the end of what every track has been fed (a drive too slow
    // for the sound holds the song's clock, not its sound alone), until the sound ends.
    void HoldSoundAtWhatIsFed();
    void CopyPicture(const AVFrame* frame, const PicturePlanes& planes);
    Track* FindTrack(unsigned id);
    const Track* FindTrack(unsigned id) const;
    double StopwatchSeconds() const;
    // The frame loop fed the sound itself from `fedFromMicros` on, its own clock waiting out a slow drive (the
    // virtual clock moves only by the frame loop's retraces): the song stood through that wait, its sound too.
    void StandThroughOwnWait(uint64_t fedFromMicros);

    // The picture side, used by one decoding thread at a time.
    Io m_io;
    AVFormatContext* m_format = nullptr;
    AVIOContext* m_avio = nullptr;
    AVCodecContext* m_video = nullptr;
    AVFrame* m_frame = nullptr;
    SwsContext* m_scaler = nullptr;
    int m_videoIndex = -1;
    unsigned m_width = 0;
    unsigned m_height = 0;
    unsigned m_rateNum = 30;
    unsigned m_rateDen = 1;
    double m_videoTimeBase = 0.0;
    double m_originSeconds = 0.0;
    std::shared_ptr<const PictureIndex> m_index;
    std::vector<Track> m_tracks;
    bool m_fellBackToDefault = false;
    bool m_demuxEnded = false;
    bool m_videoDrained = false;

    // The sound side: its own reader of the file, fed from whichever thread reads the clock or decodes a picture
    // (under the real clock, by the feeder they ask, or by a thread that puts the sound back at a frame). One thread at a time claims it and reads without holding the lock, since a read may wait for the frame loop
    // (a busy drive under the virtual clock) while the frame loop reads the clock: nobody ever waits for the claim.
    std::mutex m_soundMutex;
    bool m_soundClaimed = false;
    // Work asked for while the sound was claimed, guarded by m_soundMutex.
    SoundWork m_soundWork;
    Io m_soundIo;
    AVFormatContext* m_soundFormat = nullptr;
    AVIOContext* m_soundAvio = nullptr;
    bool m_soundEnded = false;
    // Under the real clock a thread that reads the clock never waits for the drive: the feeder reads the sound.
    std::thread m_soundFeeder;
    std::condition_variable m_soundAsked;
    bool m_closing = false; // guarded by m_soundMutex

    bool m_paused = true;
    double m_stopwatchBase = 0.0;
    uint64_t m_stopwatchStartMicros = 0;
};
}
}
