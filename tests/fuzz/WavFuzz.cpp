// WAV files fed as a microphone (TRILLO_MIC1=<file>.wav): their chunks read when the microphones start, their samples
// read from the file as they are delivered in step with the clock, in the chunk sizes a capture device gives.
#include "fuzz/FuzzHost.h"

#include "host/mic/MicInput.h"
#include "host/mic/MicService.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    const std::string path = fuzz::WriteHostFile("voice.wav", data, size);
    long long now = 0;
    std::unique_ptr<host::MicService> mics =
        host::MicService::FromSettings(path + "@loop", "none", [&now] { return now; });
    host::MicInput* mic = mics->Input(0);
    if (mic == nullptr || !mic->Open(4800))
        return 0;
    short chunk[1024];
    for (int step = 0; step < 20; ++step)
    {
        now += 16683;
        unsigned long got = 0;
        while (mic->Read(chunk, 1024, got) && got > 0)
        {
        }
    }
    mic->Close();
    return 0;
}
