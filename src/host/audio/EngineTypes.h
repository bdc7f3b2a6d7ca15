#pragma once

// The sound engine's own declarations: result codes, sound modes, time units and the callback shapes that the
// sound library and the live monitor call it with.

#include <cstdint>

enum FMOD_RESULT : int
{
    FMOD_OK = 0,
    FMOD_ERR_BAD_ARGUMENT = 1,
    FMOD_ERR_STALE_HANDLE = 2,
    FMOD_ERR_NO_FREE_CHANNEL = 3,
    FMOD_ERR_WRONG_STATE = 4,
    FMOD_ERR_NAME_UNKNOWN = 5,
    FMOD_ERR_DATA_NOT_LOADED = 6,
    FMOD_ERR_UNSUPPORTED = 7,
    FMOD_ERR_BAD_WAVE = 8,
    FMOD_ERR_FILE_NOT_OPENED = 9,
    FMOD_ERR_BANK_DAMAGED = 10,
    FMOD_ERR_NO_OUTPUT = 11,
    FMOD_ERR_POOL_FULL = 12,
    FMOD_ERR_END_OF_FILE = 22,
    FMOD_ERR_BANK_VERSION = 84,
};

// The engine's text for a result, for error reports.
const char* FMOD_ErrorString(FMOD_RESULT result);

namespace FMOD
{
class System;
class Sound;
class Channel;
class ChannelGroup;
class DSP;
class DSPConnection;
class EventSystem;
class EventProject;
class EventGroup;
class EventCategory;
class Event;

// Sound mode bits.
constexpr unsigned kModeLoop = 0x2;
constexpr unsigned kMode2D = 0x8;
constexpr unsigned kModeSoftware = 0x40;
constexpr unsigned kModeStream = 0x80;
constexpr unsigned kModeUserFilled = 0x400;
constexpr unsigned kModeFromMemory = 0x800;

// Units of lengths and positions.
constexpr unsigned kTimeUnitMs = 1;
constexpr unsigned kTimeUnitPcmBytes = 4;

// Event states.
constexpr unsigned kEventStatePlaying = 8;
constexpr unsigned kEventStateChannelsActive = 16;

// The engine's own version and the bank version it reads.
constexpr unsigned kEngineVersion = 0x00010200;
constexpr unsigned kBankVersion = 1;

// DSP unit types the engine builds.
constexpr int kDspTypeMixer = 1;
constexpr int kDspTypeLowpass = 3;
constexpr int kDspTypeHighpass = 5;
constexpr int kDspTypeEcho = 6;
constexpr int kDspTypeFlange = 7;
constexpr int kDspTypeNormalize = 9;
constexpr int kDspTypeParamEQ = 10;
constexpr int kDspTypePitchShift = 11;
constexpr int kDspTypeChorus = 12;
constexpr int kDspTypeCompressor = 17;
constexpr int kDspTypeSFXReverb = 18;
}

enum FMOD_SOUND_FORMAT
{
    FMOD_SOUND_FORMAT_NONE = 0,
    FMOD_SOUND_FORMAT_PCM16 = 2,
};

// What a user-filled or in-memory sound is made of. cbsize is the caller's record size; unknown fields stay zero.
struct FMOD_CREATESOUNDEXINFO
{
    int cbsize;
    unsigned int length;
    int numchannels;
    int defaultfrequency;
    FMOD_SOUND_FORMAT format;
};

enum FMOD_CHANNEL_CALLBACKTYPE
{
    FMOD_CHANNEL_CALLBACKTYPE_END = 0,
};

typedef FMOD_RESULT (*FMOD_CHANNEL_CALLBACK)(FMOD::Channel* channel, FMOD_CHANNEL_CALLBACKTYPE type, void* data1,
                                             void* data2);

// The user file system: every file the engine opens goes through these.
typedef FMOD_RESULT (*FMOD_FILE_OPENCALLBACK)(const char* name, int unicode, unsigned int* fileSize, void** handle,
                                              void** userData);
typedef FMOD_RESULT (*FMOD_FILE_CLOSECALLBACK)(void* handle, void* userData);
typedef FMOD_RESULT (*FMOD_FILE_READCALLBACK)(void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead,
                                              void* userData);
typedef FMOD_RESULT (*FMOD_FILE_SEEKCALLBACK)(void* handle, unsigned int position, void* userData);
