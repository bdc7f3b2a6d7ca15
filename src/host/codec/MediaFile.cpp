/*
 * Plays a video through FFmpeg with two readers over one byte source: one demuxes and decodes
 * pictures on demand, the other feeds the sound tracks' mixer voices ahead of the picture. An
 * index of picture times and key frames, scanned or handed in, turns frame numbers counted from 1
 * into timestamps for both. Sound work is asked for under a mutex and done by the thread that
 * holds the claim, so one thread at a time uses the sound reader and decoders. The clock is the
 * first voice's play position, or a stopwatch when there is no voice.
 */
#include "host/codec/MediaFile.h"

#include "base/vantoPrintf.h"
#include "host/audio/Audio.h"
#include "host/clock/Clock.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace host
{
namespace codec
{
namespace
{
constexpr int kIoBufferSize = 64 * 1024;
// The sound is decoded this far ahead of the picture, so it never runs dry between frames.
constexpr double kSoundLeadSeconds = 0.5;
// Sound track ids come in groups of one id per language.
constexpr unsigned kTrackGroupSize = 12;

// Before the clock starts this stays 0, so differences between two calls are 0 and the stopwatch
// stands still.
uint64_t NowMicros() { return ClockStarted() ? Clock().Microseconds() : 0; }

// With custom I/O FFmpeg leaves the AVIOContext to its caller. The buffer is freed through io
// because FFmpeg may have replaced the one given at allocation. Either pointer may be null, which
// lets a half-opened container be closed here too.
void CloseContainer(AVFormatContext*& format, AVIOContext*& io)
{
    avformat_close_input(&format);
    if (io)
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
}

// The demuxer indexes every key packet it reads, and every sound packet is one: a reader passes over the streams it
// has no use for, so its index does not grow with a long video's sound tracks.
void ReadOnlyStreams(AVFormatContext* format, const std::vector<int>& kept)
{
    for (unsigned i = 0; i < format->nb_streams; ++i)
    {
        const bool wanted = std::find(kept.begin(), kept.end(), static_cast<int>(i)) != kept.end();
        format->streams[i]->discard = wanted ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
}

// The id a stream answers to: our files tag each sound track, the console's format numbers its streams.
bool StreamTrackId(const AVFormatContext* format, const AVStream* stream, unsigned& id)
{
    const AVDictionaryEntry* tag = av_dict_get(stream->metadata, "trackid", nullptr, 0);
    if (tag)
    {
        char* end = nullptr;
        unsigned long value = std::strtoul(tag->value, &end, 10);
        // The whole tag must be a number: 12 is taken, 12a is refused. On refusal id is left as
        // the caller set it, and OpenTracks relies on that for its default.
        if (end == tag->value || *end != '\0')
            return false;
        id = static_cast<unsigned>(value);
        return true;
    }
    if (std::strcmp(format->iformat->name, "bink") == 0)
    {
        id = static_cast<unsigned>(stream->id);
        return true;
    }
    return false;
}
}

// The position lives in Io and not in the source, so both containers can read the same source
// without disturbing each other. End and failure get different error codes, since FFmpeg would
// take a plain 0 for neither.
int MediaFile::ReadFromSource(void* opaque, uint8_t* buffer, int size)
{
    auto* io = static_cast<Io*>(opaque);
    int64_t got = io->source->ReadAt(io->position, buffer, static_cast<size_t>(size));
    if (got < 0)
        return AVERROR(EIO);
    if (got == 0)
        return AVERROR_EOF;
    io->position += static_cast<uint64_t>(got);
    return static_cast<int>(got);
}

int64_t MediaFile::SeekInSource(void* opaque, int64_t offset, int whence)
{
    auto* io = static_cast<Io*>(opaque);
    int64_t size = static_cast<int64_t>(io->source->Size());
    // AVSEEK_FORCE is only a hint added to whence, so it is masked off before the cases are
    // compared. AVSEEK_SIZE asks for the length and must not move the position.
    switch (whence & ~AVSEEK_FORCE)
    {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += static_cast<int64_t>(io->position);
        break;
    case SEEK_END:
        offset += size;
        break;
    default:
        return -1;
    }
    if (offset < 0)
        return -1;
    // A position past the end is accepted; the next read there reports the end of the file.
    io->position = static_cast<uint64_t>(offset);
    return offset;
}

std::unique_ptr<MediaFile> MediaFile::Open(std::shared_ptr<ByteSource> source, const std::vector<unsigned>& trackIds,
                                           std::shared_ptr<const PictureIndex> index)
{
    if (!source)
        return nullptr;
    std::unique_ptr<MediaFile> file(new MediaFile());
    file->m_io.source = std::move(source);
    file->m_index = std::move(index);
    // The order counts: OpenVideoDecoder takes its time origin from the index and needs m_format
    // open. A given index saves the scan, which reads the whole file.
    if ((!file->m_index && !file->ScanPictures()) || !file->OpenContainer(file->m_io, file->m_format, file->m_avio) ||
        !file->OpenVideoDecoder() || !file->OpenContainer(file->m_soundIo, file->m_soundFormat, file->m_soundAvio))
        return nullptr;
    // What was read is incomplete: the caller tries again once the drive can read.
    if (file->ReadFailed())
        return nullptr;
    file->m_frame = av_frame_alloc();
    file->OpenTracks(trackIds);
    // The first half second is fed on this thread before the feeder exists, so sound is already
    // waiting when Open returns.
    file->ServeSound(kSoundLeadSeconds);
    // The feeder runs only under a real clock and with a track to feed. Otherwise ServeSoundAside
    // does the decoding on the thread that calls it.
    if (!file->m_tracks.empty() && ClockStarted() && !Clock().IsVirtual())
        file->m_soundFeeder = std::thread([raw = file.get()] { raw->FeedSound(); });
    return file;
}

MediaFile::~MediaFile()
{
    if (m_soundFeeder.joinable())
    {
        {
            std::lock_guard<std::mutex> lock(m_soundMutex);
            // Set under the mutex, so the feeder cannot check the flag, miss the notify and then
            // sleep for good. It must be joined before the tracks and the sound container it uses
            // are freed.
            m_closing = true;
        }
        m_soundAsked.notify_one();
        m_soundFeeder.join();
    }
    for (Track& track : m_tracks)
    {
        if (track.voice && AudioStarted())
            Audio().RemoveVoice(track.voice);
        swr_free(&track.resampler);
        avcodec_free_context(&track.decoder);
    }
    sws_freeContext(m_scaler);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_video);
    CloseContainer(m_format, m_avio);
    CloseContainer(m_soundFormat, m_soundAvio);
}

bool MediaFile::OpenContainer(Io& reader, AVFormatContext*& format, AVIOContext*& io)
{
    // The reader is rewound, so m_io can serve the scan first and the picture container
    // afterwards. The reader must outlive the container, which keeps a pointer to it.
    reader.source = m_io.source;
    reader.position = 0;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    io = avio_alloc_context(buffer, kIoBufferSize, 0, &reader, ReadFromSource, nullptr, SeekInSource);
    format = avformat_alloc_context();
    if (!io || !format)
    {
        // Without an I/O context nothing owns the buffer yet, so CloseContainer could not reach
        // it.
        if (!io)
            av_free(buffer);
        CloseContainer(format, io);
        return false;
    }
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure FFmpeg frees the format context and sets the pointer to null, but the custom I/O
    // remains and is still to be freed.
    if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0)
    {
        CloseContainer(format, io);
        return false;
    }
    if (avformat_find_stream_info(format, nullptr) < 0)
    {
        CloseContainer(format, io);
        return false;
    }
    return true;
}

// One pass over the file's packets gives the exact picture count and the key frames, whatever the container
// records (a cut-off file simply has fewer).
bool MediaFile::ScanPictures()
{
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    if (!OpenContainer(m_io, format, io))
        return false;
    int videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0)
    {
        CloseContainer(format, io);
        return false;
    }
    struct Picture
    {
        int64_t pts;
        bool key;
    };
    ReadOnlyStreams(format, {videoIndex});
    std::vector<Picture> pictures;
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0)
    {
        if (packet->stream_index == videoIndex)
        {
            // A picture without a presentation time takes its decode time, and failing that one
            // tick more than the picture before it. A stream with no times at all is thus numbered
            // 0, 1, 2 and so on.
            int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (pts == AV_NOPTS_VALUE)
                pts = pictures.empty() ? 0 : pictures.back().pts + 1;
            pictures.push_back({pts, (packet->flags & AV_PKT_FLAG_KEY) != 0});
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    CloseContainer(format, io);
    if (pictures.empty())
        return false;
    // Packets come in decode order, while frame numbers count in display order. Packets with times
    // 0, 3, 1, 2 become frames 1 to 4 with times 0, 1, 2, 3. The stable sort keeps file order
    // between equal times.
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const Picture& a, const Picture& b) { return a.pts < b.pts; });
    auto index = std::make_shared<PictureIndex>();
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        index->framePts.push_back(pictures[i].pts);
        if (pictures[i].key)
            index->keyFrames.push_back(static_cast<unsigned>(i + 1));
    }
    // Frame 1 is listed as a key frame whatever its packet says, so a search backwards has a place
    // to end and the list is never empty.
    if (index->keyFrames.empty() || index->keyFrames.front() != 1)
        index->keyFrames.insert(index->keyFrames.begin(), 1u);
    m_index = std::move(index);
    return true;
}

bool MediaFile::OpenVideoDecoder()
{
    const AVCodec* codec = nullptr;
    m_videoIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (m_videoIndex < 0 || !codec)
        return false;
    AVStream* stream = m_format->streams[m_videoIndex];
    m_video = avcodec_alloc_context3(codec);
    if (!m_video || avcodec_parameters_to_context(m_video, stream->codecpar) < 0)
        return false;
    // One thread: the picture already decodes on a worker of its own, and sample runs must repeat exactly.
    m_video->thread_count = 1;
    if (avcodec_open2(m_video, codec, nullptr) < 0)
        return false;
    if (stream->codecpar->width <= 0 || stream->codecpar->height <= 0)
        return false;
    m_width = static_cast<unsigned>(stream->codecpar->width);
    m_height = static_cast<unsigned>(stream->codecpar->height);
    // The average rate is preferred and the stream's base rate stands in for it. If neither is
    // usable, m_rateNum and m_rateDen keep the values they had.
    AVRational rate = stream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0)
    {
        m_rateNum = static_cast<unsigned>(rate.num);
        m_rateDen = static_cast<unsigned>(rate.den);
    }
    m_videoTimeBase = av_q2d(stream->time_base);
    // The first picture's time is zero on the play timeline. DecodeSound subtracts it, so with a
    // first picture at 1.5 s a sound stamped 2.0 s plays at 0.5 s. The index must hold at least
    // one picture.
    m_originSeconds = m_index->framePts.front() * m_videoTimeBase;
    ReadOnlyStreams(m_format, {m_videoIndex});
    return true;
}

void MediaFile::OpenTracks(const std::vector<unsigned>& trackIds)
{
    struct Candidate
    {
        int streamIndex;
        unsigned id;
    };
    std::vector<Candidate> candidates;
    unsigned ordinal = 0;
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
    {
        const AVStream* stream = m_format->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        // The default id is the stream's place among the sound streams, counted from 0;
        // StreamTrackId overwrites it when the file names one. Streams of other kinds do not use
        // up a number.
        unsigned id = ordinal;
        StreamTrackId(m_format, stream, id);
        candidates.push_back({static_cast<int>(i), id});
        ++ordinal;
    }
    for (unsigned wanted : trackIds)
    {
        // An id listed twice gets one track, since a second would play the same sound on top of
        // the first.
        if (FindTrack(wanted))
            continue;
        for (const Candidate& candidate : candidates)
        {
            if (candidate.id == wanted)
            {
                OpenTrack(candidate.streamIndex, candidate.id);
                break;
            }
        }
    }
    // Reached when no ids were given or none of them could be opened. The flag is set only in the
    // second case, and SetTrackGain then lets any id steer the substitute track.
    if (m_tracks.empty() && !candidates.empty())
    {
        m_fellBackToDefault = !trackIds.empty();
        if (m_fellBackToDefault)
            vantoPrintf("Video has none of the sound tracks asked for; playing its first\n");
        OpenTrack(candidates.front().streamIndex, candidates.front().id);
    }
    // The sound's reader seeks by the picture's stream, whose index the container's cues give.
    std::vector<int> soundStreams = {m_videoIndex};
    for (const Track& track : m_tracks)
        soundStreams.push_back(track.streamIndex);
    ReadOnlyStreams(m_soundFormat, soundStreams);
}

bool MediaFile::OpenTrack(int streamIndex, unsigned id)
{
    // Parameters come from the picture container although the packets will come from the sound
    // container. Both are opens of the same source, so a stream index means the same stream in
    // each.
    AVStream* stream = m_format->streams[streamIndex];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return false;
    Track track;
    track.id = id;
    track.streamIndex = streamIndex;
    track.decoder = avcodec_alloc_context3(codec);
    if (!track.decoder || avcodec_parameters_to_context(track.decoder, stream->codecpar) < 0 ||
        avcodec_open2(track.decoder, codec, nullptr) < 0)
    {
        avcodec_free_context(&track.decoder);
        return false;
    }
    // A mono track is resampled as it is and played at full level on both sides.
    track.mono = track.decoder->ch_layout.nb_channels == 1;
    // Whatever the codec gives is turned into interleaved floats at the mixer's rate. DecodeSound
    // counts its positions in these output frames.
    AVChannelLayout output;
    av_channel_layout_default(&output, track.mono ? 1 : 2);
    if (swr_alloc_set_opts2(&track.resampler, &output, AV_SAMPLE_FMT_FLT, kAudioSampleRate, &track.decoder->ch_layout,
                            track.decoder->sample_fmt, track.decoder->sample_rate, 0, nullptr) < 0 ||
        swr_init(track.resampler) < 0)
    {
        swr_free(&track.resampler);
        avcodec_free_context(&track.decoder);
        return false;
    }
    // Without a mixer the track has no voice but is still decoded. A new voice is silent and
    // paused until SetTrackGain and SetPaused change that.
    if (AudioStarted())
    {
        track.voice = Audio().NewVoice();
        track.voice->SetGain(0.0f);
        track.voice->SetPaused(true);
    }
    m_tracks.push_back(std::move(track));
    return true;
}

// An index out of range gives 0, which can also be a real track's id, so the caller has to check
// the count itself.
unsigned MediaFile::TrackId(size_t index) const { return index < m_tracks.size() ? m_tracks[index].id : 0; }

// Frames are evenly spaced by the rate here, not by the times in the index. At 30000/1001, frame
// 31 lies at 30 * 1001 / 30000 = 1.001 seconds.
double MediaFile::FrameSeconds(unsigned frame) const
{
    return frame <= 1 ? 0.0 : (frame - 1) * static_cast<double>(m_rateDen) / m_rateNum;
}

// The caller frees the packet returned. After the end or a read error this gives null on every
// call until SeekTo clears m_demuxEnded.
AVPacket* MediaFile::DemuxVideoPacket()
{
    AVPacket* packet = av_packet_alloc();
    while (!m_demuxEnded)
    {
        if (av_read_frame(m_format, packet) < 0)
        {
            m_demuxEnded = true;
            break;
        }
        if (packet->stream_index == m_videoIndex)
            return packet;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return nullptr;
}

void MediaFile::DecodeSound(Track& track, AVPacket* packet)
{
    if (avcodec_send_packet(track.decoder, packet) < 0)
        return;
    AVFrame* frame = av_frame_alloc();
    std::vector<float> samples;
    double timeBase = av_q2d(m_format->streams[track.streamIndex]->time_base);
    while (avcodec_receive_frame(track.decoder, frame) == 0)
    {
        // A negative nextFrame means the position is unknown after opening or a restart, so it is
        // taken from the first decoded frame's time. From then on it grows by the samples made,
        // which keeps the pushed pieces joined without rounding gaps. Sound from before the first
        // picture is clamped to 0.
        if (track.nextFrame < 0)
        {
            int64_t pts = frame->best_effort_timestamp;
            double seconds = pts == AV_NOPTS_VALUE ? 0.0 : pts * timeBase - m_originSeconds;
            track.nextFrame = std::max<int64_t>(0, std::llround(seconds * kAudioSampleRate));
        }
        // This is an upper bound that includes samples still held in the resampler; swr_convert
        // then tells how many were really made.
        int room = swr_get_out_samples(track.resampler, frame->nb_samples);
        if (room > 0)
        {
            samples.resize(static_cast<size_t>(room) * kAudioChannels);
            uint8_t* out = reinterpret_cast<uint8_t*>(samples.data());
            int made = swr_convert(track.resampler, &out, room, const_cast<const uint8_t**>(frame->extended_data),
                                   frame->nb_samples);
            if (made > 0 && track.mono)
            {
                // Mono is spread to pairs in place, from the back. With three samples, 2 goes to
                // slots 4 and 5, then 1 to slots 2 and 3. Going forwards, the first step would
                // overwrite sample 1 before it was read.
                for (int i = made - 1; i >= 0; --i)
                    samples[2 * i] = samples[2 * i + 1] = samples[i];
            }
            if (made > 0)
            {
                if (track.voice)
                    track.voice->Push(samples.data(), static_cast<size_t>(made),
                                      static_cast<uint64_t>(track.nextFrame));
                // Counted even when there is no voice, or FeedSoundUntil would go on reading such
                // a track to the end of the file.
                track.nextFrame += made;
            }
        }
        av_frame_unref(frame);
    }
    av_frame_free(&frame);
}

// Reads until the track furthest behind has reached the time, so the others may be fed beyond it.
// A track at -1 counts as behind, which makes a restart read at least one packet. The play limit
// is renewed even when nothing had to be read.
void MediaFile::FeedSoundUntil(double seconds)
{
    int64_t wanted = std::llround(seconds * kAudioSampleRate);
    auto behind = [&] {
        for (const Track& track : m_tracks)
            if (track.nextFrame < wanted)
                return true;
        return false;
    };
    AVPacket* packet = av_packet_alloc();
    while (!m_tracks.empty() && !m_soundEnded && behind())
    {
        if (av_read_frame(m_soundFormat, packet) < 0)
        {
            m_soundEnded = true;
            break;
        }
        for (Track& track : m_tracks)
            if (track.streamIndex == packet->stream_index)
                DecodeSound(track, packet);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    HoldSoundAtWhatIsFed();
}

// All voices share the limit of the one fed least, so tracks that run dry stop together: fed to
// 96000 and 95000, both may play to 95000. Once the sound has ended the limit is lifted, so the
// clock is not held at the last sample.
void MediaFile::HoldSoundAtWhatIsFed()
{
    uint64_t limit = AudioVoice::kNoPlayLimit;
    if (!m_soundEnded)
        for (const Track& track : m_tracks)
            if (track.voice)
                limit = std::min(limit, track.voice->FedUpTo());
    for (Track& track : m_tracks)
        if (track.voice)
            track.voice->SetPlayLimit(limit);
}

// Does the work on this thread unless another holds the claim; that one then picks it up, and this
// returns before it is done. A restartFrame of 0 means no restart.
void MediaFile::ServeSound(double seconds, unsigned restartFrame, double restartSeconds)
{
    if (AskForSound(SoundWork{true, restartFrame, seconds, restartSeconds}, true))
        WorkOffSound();
}

// Wakes the feeder and returns at once, so a picture decode or a clock query does not wait for
// sound to be read.
void MediaFile::ServeSoundAside(double seconds)
{
    if (!m_soundFeeder.joinable())
        ServeSound(seconds);
    else if (AskForSound(SoundWork{true, 0, seconds, -1.0}, false))
        m_soundAsked.notify_one();
}

bool MediaFile::AskForSound(const SoundWork& work, bool claim)
{
    std::lock_guard<std::mutex> lock(m_soundMutex);
    // A restart voids the asks before it, and one made while it waits still counts from where the sound was.
    if (work.restartFrame != 0)
        m_soundWork = work;
    else if (m_soundWork.restartFrame == 0)
        m_soundWork = SoundWork{true, 0, std::max(m_soundWork.seconds, work.seconds), -1.0};
    // The holder of the claim looks for new work before it lets go, so nobody needs to be woken.
    if (m_soundClaimed)
        return false;
    // With claim false the ask is left unclaimed, which is the state the feeder's wait looks for.
    m_soundClaimed = claim;
    return true;
}

void MediaFile::FeedSound()
{
    std::unique_lock<std::mutex> lock(m_soundMutex);
    for (;;)
    {
        // While another thread holds the claim the feeder sleeps on, because that thread also
        // works off whatever is asked meanwhile.
        m_soundAsked.wait(lock, [&] { return m_closing || (m_soundWork.asked && !m_soundClaimed); });
        if (m_closing)
            return;
        m_soundClaimed = true;
        // WorkOffSound locks the mutex itself and std::mutex cannot be locked twice by one thread.
        // It returns with the claim already given up.
        lock.unlock();
        WorkOffSound();
        lock.lock();
    }
}

void MediaFile::WorkOffSound()
{
    for (;;)
    {
        SoundWork work;
        {
            std::lock_guard<std::mutex> lock(m_soundMutex);
            // Finding no work and dropping the claim happen under one lock. An ask is therefore
            // either seen here or made after the claim is free, and cannot be left lying between
            // the two.
            if (!m_soundWork.asked)
            {
                m_soundClaimed = false;
                return;
            }
            work = m_soundWork;
            // Emptied before the slow part, so asks that arrive during decoding gather afresh and
            // are taken on the next round.
            m_soundWork = SoundWork{};
        }
        if (work.restartFrame != 0)
            RestartSoundAt(work.restartFrame, work.restartSeconds);
        FeedSoundUntil(work.seconds);
    }
}

void MediaFile::RestartSoundAt(unsigned frame, double seconds)
{
    // The seek goes to the key frame by the picture's time. Reading therefore starts at or before
    // the wanted position, and FeedSoundUntil reads on from there.
    if (av_seek_frame(m_soundFormat, m_videoIndex, m_index->framePts[KeyFrameAtOrBefore(frame) - 1],
                      AVSEEK_FLAG_BACKWARD) < 0)
        vantoPrintf("Video sound seek to frame %u failed\n", frame);
    m_soundEnded = false;
    const double at = seconds < 0.0 ? FrameSeconds(frame) : seconds;
    uint64_t position = static_cast<uint64_t>(std::llround(at * kAudioSampleRate));
    for (Track& track : m_tracks)
    {
        // The decoder and the resampler both hold samples from the old place; closing and
        // initialising the resampler empties it while keeping its settings.
        avcodec_flush_buffers(track.decoder);
        swr_close(track.resampler);
        swr_init(track.resampler);
        track.nextFrame = -1;
        if (track.voice)
        {
            // The limit goes to the new position before the voice does, so the voice stands there
            // until FeedSoundUntil has sound for it and raises the limit.
            track.voice->SetPlayLimit(position);
            track.voice->Restart(position);
        }
    }
}

// Runs forwards only: it takes the first picture at or after the wanted time, so going back needs
// SeekTo first. With null planes the picture is decoded but not copied.
bool MediaFile::DecodePicture(unsigned frame, const PicturePlanes* planes)
{
    if (frame == 0 || frame > FrameCount())
        return false;
    int64_t wanted = m_index->framePts[frame - 1];
    for (;;)
    {
        int received = avcodec_receive_frame(m_video, m_frame);
        if (received == 0)
        {
            int64_t pts = m_frame->best_effort_timestamp;
            // Earlier pictures are decoded and dropped, since later ones may build on them. After
            // a seek to key frame 41 for frame 50, nine are passed over. A picture without a time
            // is taken as it comes.
            if (pts != AV_NOPTS_VALUE && pts < wanted)
            {
                av_frame_unref(m_frame);
                continue;
            }
            if (planes)
                CopyPicture(m_frame, *planes);
            av_frame_unref(m_frame);
            ServeSoundAside(FrameSeconds(frame) + kSoundLeadSeconds);
            return true;
        }
        // EAGAIN only means that the decoder wants another packet; any other result ends the
        // attempt, the end of the stream included.
        if (received != AVERROR(EAGAIN))
            return false;
        AVPacket* packet = DemuxVideoPacket();
        if (!packet)
        {
            if (m_videoDrained)
                return false;
            // The null packet makes the decoder hand out the pictures it still holds back. It is
            // sent once; SeekTo clears the flag when decoding starts anew.
            m_videoDrained = true;
            avcodec_send_packet(m_video, nullptr);
            continue;
        }
        // A damaged packet is skipped; the decoder picks up again at the next one it can read.
        avcodec_send_packet(m_video, packet);
        av_packet_free(&packet);
    }
}

void MediaFile::CopyPicture(const AVFrame* frame, const PicturePlanes& planes)
{
    bool plain = (frame->format == AV_PIX_FMT_YUV420P || frame->format == AV_PIX_FMT_YUVJ420P) &&
                 static_cast<unsigned>(frame->width) == m_width && static_cast<unsigned>(frame->height) == m_height;
    if (plain)
    {
        // Copied row by row because the decoder's line size and the caller's pitch can both be
        // wider than the picture, and by different amounts.
        for (unsigned row = 0; row < m_height; ++row)
            std::memcpy(planes.y + row * planes.yPitch, frame->data[0] + row * frame->linesize[0], m_width);
        // Odd sizes round up: a picture 641 wide has chroma rows of 321 bytes. The caller's chroma
        // planes must have room for that.
        unsigned chromaWidth = (m_width + 1) / 2;
        for (unsigned row = 0; row < (m_height + 1) / 2; ++row)
        {
            std::memcpy(planes.cb + row * planes.chromaPitch, frame->data[1] + row * frame->linesize[1], chromaWidth);
            std::memcpy(planes.cr + row * planes.chromaPitch, frame->data[2] + row * frame->linesize[2], chromaWidth);
        }
        return;
    }
    // Any other format or size is converted to the size found at opening, which the caller's
    // planes were made for. The context is reused while its parameters stay the same, so m_scaler
    // has to be replaced by the result.
    m_scaler = sws_getCachedContext(m_scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                    static_cast<int>(m_width), static_cast<int>(m_height), AV_PIX_FMT_YUV420P,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return;
    uint8_t* destination[4] = {planes.y, planes.cb, planes.cr, nullptr};
    int pitches[4] = {planes.yPitch, planes.chromaPitch, planes.chromaPitch, 0};
    sws_scale(m_scaler, frame->data, frame->linesize, 0, frame->height, destination, pitches);
}

void MediaFile::SeekTo(unsigned frame, double clockSeconds)
{
    frame = std::clamp<unsigned>(frame, 1, FrameCount());
    unsigned key = KeyFrameAtOrBefore(frame);
    if (av_seek_frame(m_format, m_videoIndex, m_index->framePts[key - 1], AVSEEK_FLAG_BACKWARD) < 0)
        vantoPrintf("Video seek to frame %u failed\n", frame);
    // Without the flush, pictures from before the seek would still come out, and a drained decoder
    // would accept no more packets. The two flags below go with it, or DecodePicture would still
    // see the old end.
    avcodec_flush_buffers(m_video);
    m_demuxEnded = false;
    m_videoDrained = false;
    const double seconds = clockSeconds < 0.0 ? FrameSeconds(frame) : clockSeconds;
    // The negative clockSeconds is passed on as it is, and RestartSoundAt turns it into the
    // frame's time by the same rule as above. The stopwatch is then set to the same moment.
    ServeSound(seconds + kSoundLeadSeconds, frame, clockSeconds);
    m_stopwatchBase = seconds;
    m_stopwatchStartMicros = NowMicros();
}

// With key frames 1, 41 and 81, frame 50 gives 41 and frame 41 gives itself.
unsigned MediaFile::KeyFrameAtOrBefore(unsigned frame) const
{
    const std::vector<unsigned>& keys = m_index->keyFrames;
    auto after = std::upper_bound(keys.begin(), keys.end(), frame);
    return after == keys.begin() ? 1u : *(after - 1);
}

// With key frames 1, 41 and 81, both 41 and 50 give 81. After the last key frame the frame itself
// comes back, so the result is not necessarily a key frame.
unsigned MediaFile::KeyFrameAfter(unsigned frame) const
{
    const std::vector<unsigned>& keys = m_index->keyFrames;
    auto after = std::upper_bound(keys.begin(), keys.end(), frame);
    return after == keys.end() ? frame : *after;
}

void MediaFile::SetPaused(bool paused)
{
    if (paused == m_paused)
        return;
    // Mixed up to now first: the sound stops or starts where the clock stands, not at the last mix.
    if (AudioStarted())
        Audio().Pump();
    // StopwatchSeconds looks at m_paused, so it must be read before the flag changes below;
    // afterwards it would return the old base and lose the time run since.
    if (paused)
        m_stopwatchBase = StopwatchSeconds();
    else
        m_stopwatchStartMicros = NowMicros();
    m_paused = paused;
    for (Track& track : m_tracks)
        if (track.voice)
            track.voice->SetPaused(paused);
}

MediaFile::Track* MediaFile::FindTrack(unsigned id)
{
    return const_cast<Track*>(static_cast<const MediaFile*>(this)->FindTrack(id));
}

const MediaFile::Track* MediaFile::FindTrack(unsigned id) const
{
    for (const Track& track : m_tracks)
        if (track.id == id)
            return &track;
    return nullptr;
}

void MediaFile::SetTrackGain(unsigned id, float gain)
{
    Track* track = FindTrack(id);
    // Without an exact match, the id falls back to the first of its group: 14 - 14 % 12 = 12. This
    // lets a track opened under the group's first id answer for the other languages.
    if (!track)
        track = FindTrack(id - id % kTrackGroupSize);
    if (!track && m_fellBackToDefault && !m_tracks.empty())
        track = &m_tracks.front();
    if (track && track->voice)
        track->voice->SetGain(std::clamp(gain, 0.0f, 1.0f));
}

// Looks for the exact id only, so an id that SetTrackGain reached through its group or the
// substitute track reads as 0 here.
float MediaFile::TrackGain(unsigned id) const
{
    const Track* track = FindTrack(id);
    return track && track->voice ? track->voice->Gain() : 0.0f;
}

double MediaFile::StopwatchSeconds() const
{
    if (m_paused)
        return m_stopwatchBase;
    // With a base of 2.0 s, a start at 5000000 and now 5500000, this gives 2.5 s.
    return m_stopwatchBase + (NowMicros() - m_stopwatchStartMicros) / 1e6;
}

double MediaFile::ClockSeconds()
{
    for (const Track& track : m_tracks)
    {
        if (!track.voice)
            continue;
        // Mixing up to now first brings the voice's position up to date; without it the clock
        // would stand at the last mix.
        Audio().Pump();
        double seconds = static_cast<double>(track.voice->Position()) / kAudioSampleRate;
        // Taken before any feeding, so StandThroughOwnWait can tell how much time this call itself
        // spent reading sound.
        const uint64_t fedFrom = NowMicros();
        ServeSoundAside(seconds + kSoundLeadSeconds);
        StandThroughOwnWait(fedFrom);
        return seconds;
    }
    return StopwatchSeconds();
}

// Asking the first voice is enough, because HoldSoundAtWhatIsFed gives every voice the same limit.
bool MediaFile::SoundWaits() const
{
    for (const Track& track : m_tracks)
        if (track.voice)
            return track.voice->StandsAtLimit();
    return false;
}

void MediaFile::StandThroughOwnWait(uint64_t fedFromMicros)
{
    // Under the real clock the sound device plays on through any wait, as the set's would.
    if (m_paused || !ClockStarted() || !Clock().IsVirtual() || !Clock().IsFrameLoopThread())
        return;
    const uint64_t now = NowMicros();
    if (now == fedFromMicros)
        return;
    // Mixed up to the wait's start already: the wait is mixed with this file's sound standing.
    for (Track& track : m_tracks)
        if (track.voice)
            track.voice->SetPaused(true);
    // With the voices paused, the time spent waiting is mixed without moving their positions. They
    // are unpaused right after, which is correct because a paused file returned above.
    Audio().Pump();
    for (Track& track : m_tracks)
        if (track.voice)
            track.voice->SetPaused(false);
    // The stopwatch skips the same stretch: a wait from 1000 to 4000 moves its start 3000 later.
    m_stopwatchStartMicros += now - fedFromMicros;
}

void MediaFile::Resync(unsigned frame)
{
    const double seconds = FrameSeconds(frame);
    uint64_t position = static_cast<uint64_t>(std::llround(seconds * kAudioSampleRate));
    // One frame's length in samples. A smaller difference is left alone, which spares a seek and a
    // break in the sound.
    uint64_t tolerance = static_cast<uint64_t>(kAudioSampleRate * static_cast<double>(m_rateDen) / m_rateNum);
    bool drifted = false;
    for (const Track& track : m_tracks)
    {
        if (!track.voice)
            continue;
        uint64_t at = track.voice->Position();
        // The positions are unsigned, so the smaller is taken from the larger; the other way round
        // would wrap. One track out of step is enough to restart them all.
        drifted = drifted || (at > position ? at - position : position - at) > tolerance;
    }
    // Sound already fed past the new position is forgotten by the voice, so it is read again from there.
    if (drifted)
        ServeSound(seconds + kSoundLeadSeconds, frame);
    // Set whether or not the sound had drifted, so a file without voices is put back to the
    // frame's time as well.
    m_stopwatchBase = seconds;
    m_stopwatchStartMicros = NowMicros();
}
}
}
