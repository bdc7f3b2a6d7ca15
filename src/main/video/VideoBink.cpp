/*
 * Drives playback through the Bink handle m_bink, which may be null, so it is tested before each
 * call that uses it. Load only records the name and flags; Play starts the codec in silence, and
 * the Update calls that follow load the subtitles and raise the volume step by step.
 * m_unPausedFramesAgo counts those steps. The wanted volumes stay in m_volumes while SetBinkVolume
 * sends the momentary ones to the codec, so pausing or muting loses no setting.
 */
#include "main/video/VideoBink.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/utils/Language.h"

#include <algorithm>
#include <cstdio>

VideoBink::StateFunc VideoBink::m_pStateResetFunc = nullptr;
VideoBink::StateFunc VideoBink::m_pStateRestoreFunc = nullptr;

namespace
{
// The codec's volume for a track at its loudest the game allows.
constexpr float kMaxTrackVolume = 0.65f;
// Subtitles show only while their track can be heard.
constexpr int kAudibleCodecVolume = 100;
constexpr unsigned int kTrackGroupSize = 12;

bool LanguageSharesFirstTrack(E_Language language)
{
    return language == LANGUAGE_DUTCH || language == LANGUAGE_DANISH || language == LANGUAGE_NORWEGIAN ||
           language == LANGUAGE_SWEDISH;
}
}

VideoBink::VideoBink(unsigned int num) : Video(num), m_subtitles(new std::vector<Subtitles*>()) {}

VideoBink::~VideoBink()
{
    DeleteSubtitles();
    delete m_subtitles;
}

// The list owns its Subtitles objects, so a pointer from GetSubtitles is dead after this call or
// the next LoadSubtitles.
void VideoBink::DeleteSubtitles()
{
    for (Subtitles* subtitles : *m_subtitles)
        delete subtitles;
    m_subtitles->clear();
}

void VideoBink::Load(const std::string& filename, int flags)
{
    m_bDoLoadSubtitles = true;
    LoadNow(filename, flags);
}

void VideoBink::LoadNow(const std::string& filename, int flags)
{
    m_bDoLoadSubtitles = true;
    m_currentFilename = filename;
    m_currentFlags = flags;
    m_streaming = (flags & kVideoStream) != 0;
    if (!(flags & (kVideoStream | kVideoLoadIntoMemory)))
        vantoPrintf("WARNING: You haven't specified whether to stream or load video into memory. Defaulting to load "
                    "into memory.");
    if (flags & kVideoNoFrames)
        m_drawFrames = false;
    else if (flags & kVideoNoSound)
        m_useSound = false;
    m_loop = (flags & kVideoLoop) != 0;
}

void VideoBink::Update()
{
    if (!m_playing)
        return;
    // The subtitles are loaded ahead of the fade step, so that when a step follows, its
    // SetBinkVolume also sets m_bHidden on the new objects.
    if (m_bDoLoadSubtitles)
    {
        LoadSubtitles();
        m_bDoLoadSubtitles = false;
    }
    if (!m_useSound || m_muted)
        return;
    // With 10 fade frames and a track volume of 0.5, the first update after Play sets 0.05 and the
    // second 0.1. The volumes are read afresh at each step, so a SetVolume during the fade takes
    // effect at the next one.
    if (m_unPausedFramesAgo <= m_videoFadeInFrames)
    {
        int step = ++m_unPausedFramesAgo;
        // Without fade frames the first update plays at full volume.
        for (unsigned int i = 0; i < m_numSoundTracks; ++i)
            SetBinkVolume(m_soundTrackIDs[i],
                          m_videoFadeInFrames > 0 ? step * (m_volumes[i] / m_videoFadeInFrames) : m_volumes[i]);
    }
}

void VideoBink::Play()
{
    m_playing = true;
    if (m_bink)
        BinkPause(m_bink, 0);
    // Restarting the count makes Update fade the sound in again, after a pause as well as at the
    // first start.
    m_unPausedFramesAgo = 0;
    SetBinkVolumes(0.0f);
}

void VideoBink::Resume() { Play(); }

void VideoBink::Stop()
{
    Halt();
    // This is what tells a stop from a pause, which leaves m_finishedPlaying as it was.
    m_finishedPlaying = true;
}

void VideoBink::Pause() { Halt(); }

void VideoBink::Halt()
{
    m_playing = false;
    if (m_bink)
        BinkPause(m_bink, 1);
    // The count is set to the fade length and not beyond it, so SetVolume on a halted video only
    // stores the value and the codec stays silent.
    m_unPausedFramesAgo = m_videoFadeInFrames;
    SetBinkVolumes(0.0f);
}

void VideoBink::GoToNextKeyframe()
{
    if (!m_bink)
        return;
    unsigned int key = BinkGetKeyFrame(m_bink, m_bink->FrameNum, BINKGETKEYNEXT);
    BinkGoto(m_bink, key, 0);
}

void VideoBink::GoToPrevKeyFrame()
{
    if (!m_bink)
        return;
    unsigned int frame = m_bink->FrameNum;
    unsigned int key = BinkGetKeyFrame(m_bink, frame, BINKGETKEYPREVIOUS);
    // The whole-number division drops the fraction: 2997 / 100 gives 29 frames.
    unsigned int wholeFramesPerSecond = m_bink->FrameRate / m_bink->FrameRateDiv;
    // Within the first second after a key frame, a jump back goes to the key frame before it.
    if (frame - key < wholeFramesPerSecond && key > 1)
        key = BinkGetKeyFrame(m_bink, key - 1, BINKGETKEYPREVIOUS);
    BinkGoto(m_bink, key, 0);
}

float VideoBink::GetVideoTime() const
{
    if (!m_bink)
        return -1.0f;
    unsigned int frame = m_bink->FrameNum;
    // From the last frame on, the owner gets a time beyond the video's real length. This test
    // comes before the catching-up one, so the end is reported even then.
    if (frame >= m_bink->Frames)
        return 1000000.0f;
    if (CurrentEdition().laterCodeState && IsCatchingUp())
        return -1.0f;
    // The sound's clock, not the picture's: it runs on smoothly between pictures, so the judged note boundaries
    // do not move by a picture step, and a machine that draws fewer frames than the video has keeps its time.
    return static_cast<float>(BinkClockSeconds(m_bink));
}

// Unlike GetVideoTime, this gives the real length at the end and keeps telling the clock while the
// video catches up.
float VideoBink::StandingSeconds() const
{
    if (!m_bink)
        return -1.0f;
    if (m_bink->FrameNum >= m_bink->Frames)
        return GetVideoLength();
    return static_cast<float>(BinkClockSeconds(m_bink));
}

float VideoBink::GetVideoLength() const
{
    if (!m_bink)
        return -1.0f;
    BINKSUMMARY summary;
    BinkGetSummary(m_bink, &summary);
    // The summary's total is in milliseconds.
    return summary.TotalTime / 1000.0f;
}

int VideoBink::GetSoundTrackIndex(unsigned int trackID) const
{
    for (unsigned int i = 0; i < m_numSoundTracks; ++i)
        if (m_soundTrackIDs[i] == trackID)
            return static_cast<int>(i);
    vantoPrintf("Warning: Bink sound track not found.\n");
    return -1;
}

void VideoBink::SetVolume(unsigned int trackID, float vol)
{
    int index = GetSoundTrackIndex(trackID);
    if (index < 0)
        return;
    // The volume is stored even when it can't be sent yet: while muted, halted or fading in, the
    // fade steps in Update pass it on later.
    m_volumes[index] = vol;
    if (!m_muted && m_unPausedFramesAgo > m_videoFadeInFrames)
        SetBinkVolume(trackID, vol);
}

void VideoBink::SetBinkVolumes(float vol)
{
    for (unsigned int i = 0; i < m_numSoundTracks; ++i)
        SetBinkVolume(m_soundTrackIDs[i], vol);
}

void VideoBink::SetBinkVolume(unsigned int trackID, float vol)
{
    float v = std::clamp(vol, 0.0f, kMaxTrackVolume);
    // A volume of 1.0 is clamped to 0.65 and reaches the codec as 21299. A volume of 0.003 becomes
    // 98, which counts as silent and hides the track's subtitles.
    int volume = static_cast<int>(32768.0f * v);
    if (m_bink)
        BinkSetVolume(m_bink, trackID, volume);
    if (Subtitles* subtitles = GetSubtitles(trackID))
        subtitles->m_bHidden = volume <= kAudibleCodecVolume;
}

void VideoBink::SetSoundTracks(unsigned int numSoundTracks, const unsigned int* soundTrackIDs)
{
    VANTO_ASSERT_MSG(numSoundTracks < MAX_SIMULTANEOUS_SOUND_TRACKS, "numSoundTracks < MAX_SIMULTANEOUS_SOUND_TRACKS");
    // At most 7 tracks are taken, one fewer than the arrays hold.
    numSoundTracks = std::min<unsigned int>(numSoundTracks, MAX_SIMULTANEOUS_SOUND_TRACKS - 1);
    m_numSoundTracks = numSoundTracks;
    if (!soundTrackIDs)
    {
        BinkSetSoundTrack(numSoundTracks, nullptr);
        return;
    }
    unsigned int callerIds[MAX_SIMULTANEOUS_SOUND_TRACKS];
    std::copy(soundTrackIDs, soundTrackIDs + numSoundTracks, callerIds);
    std::copy(soundTrackIDs, soundTrackIDs + numSoundTracks, m_soundTrackIDs);
    // These languages have no music tracks of their own: each plays its group's first track.
    if (LanguageSharesFirstTrack(Language::GetLanguage()))
        for (unsigned int i = 0; i < numSoundTracks; ++i)
            m_soundTrackIDs[i] -= m_soundTrackIDs[i] % kTrackGroupSize;
    BinkSetSoundTrack(numSoundTracks, m_soundTrackIDs);
    // The caller's own IDs are put back because SetVolume looks a track up by the ID its caller
    // knows.
    std::copy(callerIds, callerIds + numSoundTracks, m_soundTrackIDs);
}

void VideoBink::Mute()
{
    if (m_muted)
        return;
    // m_volumes is left alone, so the fade after UnMute can return to the same levels. The zero
    // volume also hides the subtitles.
    SetBinkVolumes(0.0f);
    m_muted = true;
}

void VideoBink::UnMute()
{
    if (!m_muted)
        return;
    // No volume is sent here: Update fades the sound in from silence, once the video is playing.
    m_unPausedFramesAgo = 0;
    m_muted = false;
}

Subtitles* VideoBink::GetSubtitles(unsigned int id)
{
    for (Subtitles* subtitles : *m_subtitles)
        if (subtitles->m_streamID == id)
            return subtitles;
    return nullptr;
}

void VideoBink::LoadSubtitles()
{
    DeleteSubtitles();
    if (!m_bink)
        return;
    std::string code = Language::GetLanguageCode();
    for (unsigned int i = 0; i < m_bink->NumTracks; ++i)
    {
        unsigned int trackId = BinkGetTrackID(m_bink, i);
        char name[512];
        // For "intro.bik", code "en" and track 3 this tries "intro.bik.en_3.srt", then
        // "intro.bik.3.srt" without the language.
        std::snprintf(name, sizeof(name), "%s.%s_%u.srt", m_currentFilename.c_str(), code.c_str(), trackId);
        auto* subtitles = new Subtitles();
        bool loaded = subtitles->Load(name);
        if (!loaded)
        {
            std::snprintf(name, sizeof(name), "%s.%u.srt", m_currentFilename.c_str(), trackId);
            loaded = subtitles->Load(name);
        }
        // Load also returns false for a file that breaks off at a bad record, so its partly read
        // lines are thrown away with the object.
        if (loaded)
        {
            subtitles->m_streamID = trackId;
            m_subtitles->push_back(subtitles);
        }
        else
        {
            delete subtitles;
        }
    }
}
