#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/codec/ByteSource.h"
#include "host/mic/MicSampleSource.h"
#include "host/mic/WavLayout.h"

namespace host
{
// A WAV's samples in the microphones' format, converted as they are asked for: channels are averaged, other rates
// are resampled linearly. The file stays open and only a window of its frames is held (`windowBytes`, a second or so
// of a voice), read again from the file where the reads have moved on. What the file fails to deliver is silence,
// reported once.
class WavSampleStream : public MicSampleSource
{
public:
    static const size_t kWindowBytes = 128 * 1024;

    // Null, with `error` set, for a file whose layout cannot be read safely.
    static std::unique_ptr<WavSampleStream> Open(std::unique_ptr<codec::ByteSource> file, std::string& error,
                                                 size_t windowBytes = kWindowBytes);
    // The WAV at `path` on the host's file system.
    static std::unique_ptr<WavSampleStream> OpenFile(const std::string& path, std::string& error);

    size_t Length() const override { return m_length; }
    short At(size_t index) override;

private:
    WavSampleStream(std::unique_ptr<codec::ByteSource> file, const WavLayout& layout, size_t windowBytes);

    // The frame's bytes, moving the window to start there when it is outside.
    const unsigned char* Frame(size_t frame);
    void FillWindow(size_t first);

    std::unique_ptr<codec::ByteSource> m_file;
    WavLayout m_layout;
    size_t m_length;
    double m_step;           // source frames per output sample
    size_t m_windowCapacity; // frames
    std::vector<unsigned char> m_window;
    size_t m_windowFirst = 0;
    size_t m_windowFrames = 0;
    bool m_reportedFailure = false;
};
}
