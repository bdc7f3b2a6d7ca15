#pragma once

#include <functional>

namespace host
{
// One capture source standing behind a microphone id of the capture library.
class MicInput
{
public:
    virtual ~MicInput() = default;

    // Whether a device is there to be opened now.
    virtual bool IsPresent() = 0;
    // Starts capture; only the newest `keepSamples` are kept between reads.
    virtual bool Open(unsigned long keepSamples) = 0;
    // Copies what arrived since the last read (at most `maxSamples`) into
    // `out` and sets `got`. False means the device has gone; it is closed then.
    virtual bool Read(short* out, unsigned long maxSamples, unsigned long& got) = 0;
    virtual void Close() = 0;
    // A song starts; a source that keeps time with the songs begins again and follows `songMicroseconds`, the song's
    // own clock (negative while it has none), until the song ends.
    virtual void StartSong(const std::function<long long()>& songMicroseconds) { (void)songMicroseconds; }
    virtual void EndSong() {}
};
}
