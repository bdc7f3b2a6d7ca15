/*
 * Plays a recording through the pitch detector one video frame at a time, then compares the
 * readings with the notes sung. Scan sets up the pitch tables, virtual clock and timer first; each
 * frame then steps the clock, hands the microphone the samples due, updates the detector and lets
 * the hold judge the result. Measure works on the finished readings alone. Both find the note by a
 * reading's time, the end of the samples due so far.
 */
#include "PitchScan.h"

#include "FrameFedMic.h"

#include "host/clock/Clock.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/game/logic/PitchDetection.h"
#include "main/game/logic/SungNoteHold.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace pitchscan
{

namespace
{
const double kWindowSeconds = PitchDetection::kWindow / static_cast<double>(PitchDetection::kDetectionRate);

// A note's end is exclusive, so where two notes touch, the one that starts there is found. Null
// between notes.
const voicesynth::SungNote* NoteAt(const std::vector<voicesynth::SungNote>& notes, double t)
{
    for (const voicesynth::SungNote& note : notes)
    {
        if (note.start <= t && t < note.end)
        {
            return &note;
        }
    }
    return nullptr;
}

double Median(std::vector<double> values)
{
    if (values.empty())
    {
        return std::nan("");
    }
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 != 0)
    {
        return upper;
    }
    // nth_element leaves nothing above `upper` before the middle, so the lower middle value is
    // that part's largest: 1, 9, 3, 5 gives 5 and 3, median 4.
    return 0.5 * (upper + *std::max_element(values.begin(), values.begin() + static_cast<long>(middle)));
}
} // namespace

std::vector<FrameReading> Scan(const std::vector<float>& samples, unsigned int sampleRate, const ScanOptions& options,
                               const std::vector<voicesynth::SungNote>& notes)
{
    InitPitchTables();

    // A virtual clock at the frame rate gives every update the frame's own time step.
    host::StartClock(
        std::make_unique<host::ClockService>(host::ClockMode::kVirtual, static_cast<int>(options.framesPerSecond)));
    InitTimer();

    // Microphones live for the whole run, so every scan reuses the one.
    static FrameFedMic* const mic = new FrameFedMic();
    mic->Load(samples, sampleRate);
    PitchDetection detector(mic, 0);
    SungNoteHold hold;

    std::vector<FrameReading> readings;
    unsigned long delivered = 0;
    unsigned long chunkEnd = 0;
    size_t chunk = 0;
    for (unsigned long frame = 1; !mic->Finished(); ++frame)
    {
        host::Clock().WaitForRetrace();
        TickTimer();
        // Worked out from the frame number, not summed, so rounding never builds up: 16000 Hz at
        // 60 frames a second gives totals of 267, 533 and 800.
        const unsigned long arrived =
            static_cast<unsigned long>(std::llround(static_cast<double>(frame) * sampleRate / options.framesPerSecond));
        unsigned long due = arrived;
        if (!options.deliveryChunks.empty())
        {
            // With one chunk size of 1024 and arrivals of 800, 1600 and 2400, chunkEnd goes 0,
            // 1024, 2048: the first frame gets nothing, the next two 1024 each. At least one size
            // must be above zero for the loop to end.
            while (chunkEnd + options.deliveryChunks[chunk] <= arrived)
            {
                chunkEnd += options.deliveryChunks[chunk];
                chunk = (chunk + 1) % options.deliveryChunks.size();
            }
            // The last partial chunk of the recording comes once nothing more will arrive.
            due = arrived >= samples.size() ? arrived : chunkEnd;
        }
        mic->Deliver(due - delivered);
        delivered = due;

        FrameReading reading;
        reading.time = static_cast<double>(delivered) / sampleRate;
        float target = options.targetFrequency;
        if (target <= 0.0f)
        {
            const voicesynth::SungNote* note = NoteAt(notes, reading.time);
            target = note ? static_cast<float>(voicesynth::MidiToFrequency(note->midi)) : 440.0f;
        }
        detector.Update(target);
        reading.frequency = detector.GetFundamentalFrequency();
        reading.amplitude = detector.GetCurrentAmplitude();
        reading.usable = hold.Update(detector);
        reading.midi = reading.usable ? detector.GetCurrentMidiNote() : 0.0f;
        reading.sung = hold.GetCurrentlySungNote();
        readings.push_back(reading);
    }
    return readings;
}

Accuracy Measure(const std::vector<FrameReading>& readings, const std::vector<voicesynth::SungNote>& sung)
{
    Accuracy accuracy;
    std::vector<std::vector<double>> offsets(sung.size());
    double offsetSum = 0.0;
    int offsetCount = 0;
    for (const FrameReading& reading : readings)
    {
        const voicesynth::SungNote* note = NoteAt(sung, reading.time);
        // Just after a note starts, the detector's window still holds earlier sound, so such a
        // frame counts neither for nor against.
        if (!note || reading.time - kWindowSeconds < note->start)
        {
            continue;
        }
        ++accuracy.voicedFrames;
        if (!reading.usable)
        {
            continue;
        }
        const double sungNote = note->midi + note->detuneCents / 100.0;
        const double offset = reading.midi - sungNote;
        // Takes out whole octaves, leaving -6 to 6: 11.8 semitones above becomes -0.2 and is in
        // tune, 7 above becomes -5 and is a wrong note.
        const double folded = offset - 12.0 * std::round(offset / 12.0);
        if (std::fabs(folded) <= 0.5)
        {
            ++accuracy.inTuneFrames;
        }
        // A third to a fifth either way is what reading the 3rd, 5th or 6th harmonic gives.
        if (std::fabs(folded) >= 2.5 && std::fabs(folded) <= 5.5)
        {
            ++accuracy.wrongNoteFrames;
        }
        // The unfolded offset goes into the mean and medians, so octave errors still show there.
        offsetSum += offset;
        ++offsetCount;
        // NoteAt points into `sung` itself, so the distance from its start is the note's index.
        offsets[static_cast<size_t>(note - sung.data())].push_back(offset);
    }
    accuracy.meanOffset = offsetCount > 0 ? offsetSum / offsetCount : 0.0;
    for (std::vector<double>& noteOffsets : offsets)
    {
        accuracy.medianOffsets.push_back(Median(noteOffsets));
    }
    return accuracy;
}

} // namespace pitchscan
