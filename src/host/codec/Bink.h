#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

// The video codec kit's calls, over our FFmpeg layer. The caller opens the file and hands over its bytes; pictures are decoded into plain
// planes the caller registers (luma at full size, both chroma planes at half width and height); the chosen
// sound tracks play through the host mixer, and the pictures follow the first track's play position.

namespace host
{
namespace codec
{
class ByteSource;
class MediaFile;
struct PictureIndex;
}
}

// Open flags.
enum : unsigned int
{
    BINKFRAMEBUFFERS_FLAG = 0x400, // the caller provides the frame buffers
    BINKPRELOADALL = 0x2000,       // the whole file is in memory (the caller read it so)
    BINKSNDTRACK = 0x4000,         // play the tracks chosen with BinkSetSoundTrack
};

// BinkGetKeyFrame flags.
enum : int
{
    BINKGETKEYPREVIOUS = 0,
    BINKGETKEYNEXT = 1,
};

// BinkDoFramePlane steps.
enum : unsigned int
{
    BINKDOFRAMESTART = 0x100,
    BINKDOFRAMEEND = 0x200,
};

struct BINKPLANE
{
    int Allocate;
    void* Buffer;
    unsigned int BufferPitch;
};

struct BINKFRAMEPLANESET
{
    BINKPLANE YPlane;
    BINKPLANE cRPlane;
    BINKPLANE cBPlane;
    BINKPLANE APlane;
};

constexpr int BINKMAXFRAMEBUFFERS = 2;

struct BINKFRAMEBUFFERS
{
    int TotalFrames;
    unsigned int YABufferWidth;
    unsigned int YABufferHeight;
    unsigned int cRcBBufferWidth;
    unsigned int cRcBBufferHeight;
    unsigned int FrameNum; // the plane set to draw: the one decoded last
    BINKFRAMEPLANESET Frames[BINKMAXFRAMEBUFFERS];
};

struct BINKSUMMARY
{
    unsigned int Width;
    unsigned int Height;
    unsigned int TotalTime; // milliseconds
    unsigned int FileFrameRate;
    unsigned int FileFrameRateDiv;
    unsigned int TotalFrames;
};

struct BINK
{
    unsigned int Width;
    unsigned int Height;
    unsigned int Frames;
    std::atomic<unsigned int> FrameNum; // the current frame, from 1
    unsigned int FrameRate;
    unsigned int FrameRateDiv;
    std::atomic<int> ReadError;
    unsigned int NumTracks;
    int doresync;

    host::codec::MediaFile* media;
    BINKFRAMEBUFFERS* frameBuffers;
    bool paused;
    // A decode writes the plane set that is not shown and publishes it when it finishes, so a frame can be
    // decoded ahead while the last one is still drawn.
    unsigned int decodeTarget;
    unsigned int lastDecoded; // 0: none since the open or the last seek
    bool frameDecoded;        // the split decode of decodeTarget has run
    bool frameOk;             // and gave a picture
    // The decode found the pictures ending before Frames; Frames takes it when the frame is finished, on the
    // caller's thread, which reads Frames while a decode runs. 0: no such end.
    unsigned int picturesEnd;
};
typedef BINK* HBINK;

typedef void* (*BINKMEMALLOC)(unsigned int bytes);
typedef void (*BINKMEMFREE)(void* pointer);
struct BINKSOUNDMEMORY
{
    BINKMEMALLOC alloc;
    BINKMEMFREE free;
};
typedef int (*BINKSNDSYSOPEN)(const BINKSOUNDMEMORY& memory);

// The console mixer as the kit's sound output: the host mixer must be running.
int BinkOpenAX(const BINKSOUNDMEMORY& memory);
int BinkSetSoundSystem(BINKSNDSYSOPEN open, const BINKSOUNDMEMORY& memory);
void BinkSetMemory(BINKMEMALLOC alloc, BINKMEMFREE free);
// The kit's own allocations (frame planes among them) go through the functions given to BinkSetMemory.
void* radmalloc(unsigned int bytes);
void radfree(void* pointer);

// The tracks the next open plays; no ids: the file's first track.
void BinkSetSoundTrack(unsigned int count, const unsigned int* ids);
// The frame times and key frames of an open file, to open the same file again without reading all of it first.
typedef std::shared_ptr<const host::codec::PictureIndex> BINKINDEX;
// Opens the video whose bytes the caller opened; null when they hold no video or a read failed (the source then
// says so). index: BinkGetIndex of an earlier open of the same file, or null.
HBINK BinkOpen(std::shared_ptr<host::codec::ByteSource> source, unsigned int flags, BINKINDEX index = nullptr);
BINKINDEX BinkGetIndex(HBINK bink);
void BinkClose(HBINK bink);

void BinkGetFrameBuffersInfo(HBINK bink, BINKFRAMEBUFFERS* buffers);
void BinkRegisterFrameBuffers(HBINK bink, BINKFRAMEBUFFERS* buffers);

int BinkPause(HBINK bink, int pause);
void BinkGoto(HBINK bink, unsigned int frame, int flags);
// BinkGoto with the sound's clock at clockSeconds, a time within the frame (where a clock stood that the picture was
// taken from); the frame's time when negative.
void BinkGotoClock(HBINK bink, unsigned int frame, double clockSeconds);
unsigned int BinkGetKeyFrame(HBINK bink, unsigned int frame, int flags);

// Nonzero while the current frame is not yet due on the sound's clock.
int BinkWait(HBINK bink);
// The video's own clock: seconds on the picture timeline that the sound has played to (a stopwatch that stops while
// paused when there is no sound). It runs on smoothly between pictures.
double BinkClockSeconds(HBINK bink);
// Whether the song stands waiting for its sound to be read (a slow drive).
int BinkSoundWaits(HBINK bink);
// Decodes the current frame into the registered planes; 0 when the file ended or failed before it.
int BinkDoFrame(HBINK bink);
// Split decode: BINKDOFRAMESTART begins (the current frame, or the next when the current one is decoded already),
// the decode runs on the first other step, BINKDOFRAMEEND publishes the picture. The pictures keep to the sound's
// clock: one whose successor is due already is dropped, and the current frame moves on to the picture decoded.
int BinkDoFramePlane(HBINK bink, unsigned int step);
// Moves to the next frame; stays on the last.
void BinkNextFrame(HBINK bink);
// After doresync = 1: puts the sound back at the current frame's time.
int BinkService(HBINK bink);

// volume 0 to 32768 (full).
void BinkSetVolume(HBINK bink, unsigned int trackID, int volume);
unsigned int BinkGetTrackID(HBINK bink, unsigned int index);
void BinkGetSummary(HBINK bink, BINKSUMMARY* summary);
