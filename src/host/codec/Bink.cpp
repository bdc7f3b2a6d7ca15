/*
 * Offers a Bink-style playback interface on top of MediaFile, which does the decoding and supplies
 * the sound's clock. A frame goes through three steps: BeginFrame picks the target, DecodeTarget
 * fills the planes and PublishFrame makes the result current. BinkDoFrame runs them in one go,
 * while BinkDoFramePlane lets the caller run them apart, in that order. The memory callbacks and
 * the track choice for later opens are shared by all videos and guarded by one mutex.
 */
#include "host/codec/Bink.h"

#include "base/vantoPrintf.h"
#include "host/audio/Audio.h"
#include "host/codec/MediaFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace
{
std::mutex s_settingsMutex;
std::vector<unsigned int> s_nextTracks;
BINKMEMALLOC s_alloc = nullptr;
BINKMEMFREE s_free = nullptr;

unsigned int PlaneSetToDecode(const BINKFRAMEBUFFERS& buffers)
{
    // The set after the current one in the ring, so the picture on show is not overwritten while
    // the next is decoded.
    return buffers.TotalFrames > 1 ? (buffers.FrameNum + 1) % BINKMAXFRAMEBUFFERS : 0;
}

host::codec::PicturePlanes PlanesOf(const BINKFRAMEPLANESET& set)
{
    host::codec::PicturePlanes planes;
    planes.y = static_cast<uint8_t*>(set.YPlane.Buffer);
    planes.cr = static_cast<uint8_t*>(set.cRPlane.Buffer);
    planes.cb = static_cast<uint8_t*>(set.cBPlane.Buffer);
    planes.yPitch = static_cast<int>(set.YPlane.BufferPitch);
    // One pitch serves both chroma planes, so the cB buffer must have the same pitch as the cR
    // buffer.
    planes.chromaPitch = static_cast<int>(set.cRPlane.BufferPitch);
    return planes;
}

// The newest picture whose time has come on the sound's clock.
unsigned int DueFrame(HBINK bink)
{
    const double perFrame = static_cast<double>(bink->FrameRateDiv) / (bink->FrameRate ? bink->FrameRate : 1);
    // Frames count from 1, hence the added one: at 30 frames a second, 0.05 s is 1.5 frames in,
    // which gives frame 2. The small term keeps a time right on a frame boundary from falling to
    // the frame before.
    const double due = std::floor(bink->media->ClockSeconds() / perFrame + 1e-6) + 1.0;
    return static_cast<unsigned int>(std::min(due, static_cast<double>(bink->Frames)));
}

// Chooses the frame to decode and clears the results of the last round. With frame 5 out and frame
// 8 due, the target goes from 6 to 8; a target of 0 means there is nothing left to decode.
void BeginFrame(HBINK bink)
{
    unsigned int frame = bink->FrameNum.load();
    // The current frame is out already: the next one, or nothing after the last.
    if (bink->lastDecoded == frame)
        frame = frame < bink->Frames ? frame + 1 : 0;
    // A machine that draws fewer frames than the video has drops the pictures it is late for.
    if (frame != 0)
        frame = std::max(frame, DueFrame(bink));
    bink->decodeTarget = frame;
    bink->frameDecoded = false;
    bink->frameOk = false;
}

int DecodeTarget(HBINK bink)
{
    // Set even when there is no target or decoding fails, so further plane steps of the same frame
    // do not try again.
    bink->frameDecoded = true;
    if (bink->decodeTarget == 0)
        return 0;
    host::codec::PicturePlanes planes;
    const host::codec::PicturePlanes* target = nullptr;
    if (bink->frameBuffers)
    {
        planes = PlanesOf(bink->frameBuffers->Frames[PlaneSetToDecode(*bink->frameBuffers)]);
        // If a plane has no buffer the target stays null, and DecodePicture is called without
        // planes to fill.
        if (planes.y && planes.cr && planes.cb)
            target = &planes;
    }
    unsigned int frame = bink->decodeTarget;
    bool decoded = bink->media->DecodePicture(frame, target);
    bink->frameOk = decoded;
    if (bink->media->ReadFailed())
        bink->ReadError = 1;
    if (!decoded && !bink->ReadError && frame <= bink->Frames)
    {
        // A cut-off or damaged file ends where its pictures end.
        vantoPrintf("Video ends early: no picture for frame %u of %u\n", frame, bink->Frames);
        // Only noted here; PublishFrame shortens Frames. If frame 90 has no picture the end
        // becomes 89, and it never drops below 1.
        bink->picturesEnd = frame > 1 ? frame - 1 : 1;
    }
    return decoded ? 1 : 0;
}

// Makes a decoded picture current. After a failed decode only the shortened length takes effect,
// and the plane set on show stays as it is.
void PublishFrame(HBINK bink)
{
    if (bink->picturesEnd)
    {
        bink->Frames = bink->picturesEnd;
        bink->picturesEnd = 0;
    }
    if (!bink->frameDecoded || !bink->frameOk)
        return;
    if (bink->frameBuffers)
        bink->frameBuffers->FrameNum = PlaneSetToDecode(*bink->frameBuffers);
    bink->lastDecoded = bink->decodeTarget;
    // Moves forward only, so a frame number that is already past the target is kept.
    if (bink->decodeTarget > bink->FrameNum.load())
        bink->FrameNum = bink->decodeTarget;
}
}

int BinkOpenAX(const BINKSOUNDMEMORY&) { return host::AudioStarted() ? 1 : 0; }

// Returns 0 when no open function is given, otherwise whatever that function returns.
int BinkSetSoundSystem(BINKSNDSYSOPEN open, const BINKSOUNDMEMORY& memory) { return open ? open(memory) : 0; }

void BinkSetMemory(BINKMEMALLOC alloc, BINKMEMFREE free)
{
    std::lock_guard<std::mutex> lock(s_settingsMutex);
    s_alloc = alloc;
    s_free = free;
}

void* radmalloc(unsigned int bytes)
{
    BINKMEMALLOC alloc;
    {
        std::lock_guard<std::mutex> lock(s_settingsMutex);
        // Copied under the lock and called outside it, so the callback may itself use functions
        // that take this mutex.
        alloc = s_alloc;
    }
    return alloc ? alloc(bytes) : std::malloc(bytes);
}

// Uses the release function set at the time of this call, not the one that was set when the block
// was allocated. The pair must therefore not change while blocks are in use.
void radfree(void* pointer)
{
    BINKMEMFREE release;
    {
        std::lock_guard<std::mutex> lock(s_settingsMutex);
        release = s_free;
    }
    if (release)
        release(pointer);
    else
        std::free(pointer);
}

void BinkSetSoundTrack(unsigned int count, const unsigned int* ids)
{
    std::lock_guard<std::mutex> lock(s_settingsMutex);
    // The ids are copied, so the caller's array need not outlive the call. A null pointer leaves
    // the list empty.
    s_nextTracks.clear();
    if (ids)
        s_nextTracks.assign(ids, ids + count);
}

HBINK BinkOpen(std::shared_ptr<host::codec::ByteSource> source, unsigned int flags, BINKINDEX index)
{
    std::vector<unsigned int> tracks;
    {
        std::lock_guard<std::mutex> lock(s_settingsMutex);
        // The list is not used up: later opens with the flag get the same tracks until it is set
        // again.
        if (flags & BINKSNDTRACK)
            tracks = s_nextTracks;
    }
    std::unique_ptr<host::codec::MediaFile> media =
        host::codec::MediaFile::Open(std::move(source), tracks, std::move(index));
    if (!media)
        return nullptr;
    HBINK bink = new BINK();
    bink->Width = media->Width();
    bink->Height = media->Height();
    bink->Frames = media->FrameCount();
    bink->FrameNum = 1;
    bink->FrameRate = media->RateNumerator();
    bink->FrameRateDiv = media->RateDenominator();
    bink->ReadError = 0;
    bink->NumTracks = static_cast<unsigned int>(media->TrackCount());
    bink->doresync = 0;
    bink->frameBuffers = nullptr;
    bink->paused = true;
    bink->decodeTarget = 1;
    // No frame is numbered 0, so nothing counts as decoded and the first BeginFrame starts from
    // frame 1.
    bink->lastDecoded = 0;
    bink->frameDecoded = false;
    bink->frameOk = false;
    bink->picturesEnd = 0;
    // The BINK owns the media from here on, through a raw pointer that BinkClose deletes.
    bink->media = media.release();
    return bink;
}

BINKINDEX BinkGetIndex(HBINK bink) { return bink->media->Index(); }

void BinkClose(HBINK bink)
{
    if (!bink)
        return;
    delete bink->media;
    delete bink;
}

void BinkGetFrameBuffersInfo(HBINK bink, BINKFRAMEBUFFERS* buffers)
{
    *buffers = BINKFRAMEBUFFERS{};
    buffers->TotalFrames = BINKMAXFRAMEBUFFERS;
    buffers->YABufferWidth = bink->Width;
    buffers->YABufferHeight = bink->Height;
    // Chroma has half the size, rounded up so that an odd edge is covered: a width of 853 gives
    // 427.
    buffers->cRcBBufferWidth = (bink->Width + 1) / 2;
    buffers->cRcBBufferHeight = (bink->Height + 1) / 2;
    for (BINKFRAMEPLANESET& set : buffers->Frames)
    {
        // Marks the planes the caller must provide; alpha is not needed.
        set.YPlane.Allocate = 1;
        set.cRPlane.Allocate = 1;
        set.cBPlane.Allocate = 1;
        set.APlane.Allocate = 0;
    }
}

// Keeps the caller's pointer and not a copy: the structure must stay alive while frames are
// decoded, and its FrameNum is updated in place.
void BinkRegisterFrameBuffers(HBINK bink, BINKFRAMEBUFFERS* buffers) { bink->frameBuffers = buffers; }

int BinkPause(HBINK bink, int pause)
{
    bink->paused = pause != 0;
    bink->media->SetPaused(bink->paused);
    return pause;
}

void BinkGoto(HBINK bink, unsigned int frame, int) { BinkGotoClock(bink, frame, -1.0); }

void BinkGotoClock(HBINK bink, unsigned int frame, double clockSeconds)
{
    if (frame < 1)
        frame = 1;
    if (frame > bink->Frames)
        frame = bink->Frames;
    bink->media->SeekTo(frame, clockSeconds);
    bink->FrameNum = frame;
    // Forgets what is out, so that going to the frame already shown decodes it again and does not
    // step to the one after.
    bink->lastDecoded = 0;
}

unsigned int BinkGetKeyFrame(HBINK bink, unsigned int frame, int flags)
{
    // Any flag value other than BINKGETKEYNEXT looks backwards, and the given frame itself can be
    // the answer.
    return flags == BINKGETKEYNEXT ? bink->media->KeyFrameAfter(frame) : bink->media->KeyFrameAtOrBefore(frame);
}

int BinkWait(HBINK bink)
{
    // Returns 1 while the current frame's time still lies ahead on the sound's clock, and 0 once
    // it has come.
    double due = bink->media->FrameSeconds(bink->FrameNum.load());
    return due > bink->media->ClockSeconds() ? 1 : 0;
}

double BinkClockSeconds(HBINK bink) { return bink->media->ClockSeconds(); }

int BinkSoundWaits(HBINK bink) { return bink->media->SoundWaits() ? 1 : 0; }

int BinkDoFrame(HBINK bink)
{
    BeginFrame(bink);
    int decoded = DecodeTarget(bink);
    PublishFrame(bink);
    return decoded;
}

int BinkDoFramePlane(HBINK bink, unsigned int step)
{
    if (step == BINKDOFRAMESTART)
    {
        BeginFrame(bink);
        return 1;
    }
    if (step == BINKDOFRAMEEND)
    {
        PublishFrame(bink);
        return 1;
    }
    // The first plane step decodes the whole picture; later ones return 1 without work, even if
    // that decode failed.
    return bink->frameDecoded ? 1 : DecodeTarget(bink);
}

void BinkNextFrame(HBINK bink)
{
    unsigned int frame = bink->FrameNum.load();
    // Stays on the last frame. Otherwise the number moves ahead of the decoded frame, and the next
    // BeginFrame takes it as its target without adding one.
    if (frame < bink->Frames)
        bink->FrameNum = frame + 1;
}

int BinkService(HBINK bink)
{
    // A resync request is served once, at the current frame, and then cleared.
    if (bink->doresync)
    {
        bink->media->Resync(bink->FrameNum.load());
        bink->doresync = 0;
    }
    return 1;
}

void BinkSetVolume(HBINK bink, unsigned int trackID, int volume)
{
    // 32768 is a gain of 1, so 16384 gives 0.5.
    bink->media->SetTrackGain(trackID, static_cast<float>(volume) / 32768.0f);
}

unsigned int BinkGetTrackID(HBINK bink, unsigned int index) { return bink->media->TrackId(index); }

void BinkGetSummary(HBINK bink, BINKSUMMARY* summary)
{
    *summary = BINKSUMMARY{};
    summary->Width = bink->Width;
    summary->Height = bink->Height;
    summary->TotalFrames = bink->Frames;
    summary->FileFrameRate = bink->FrameRate;
    summary->FileFrameRateDiv = bink->FrameRateDiv;
    // In milliseconds: 300 frames at 30000/1001 give 300 * 1000 * 1001 / 30000 = 10010. The
    // product is formed in 64 bits because 5000 such frames would already overflow 32.
    summary->TotalTime = static_cast<unsigned int>(static_cast<uint64_t>(bink->Frames) * 1000u * bink->FrameRateDiv /
                                                   (bink->FrameRate ? bink->FrameRate : 1));
}
