// Prints what the game's pitch detector hears in a WAV file, one line a frame.

#include "PitchScan.h"

#include "main/game/logic/MidiInfo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

void Usage()
{
    std::fprintf(
        stderr,
        "usage: pitchscan IN.wav [--fps 60|50] [--notes NOTES] [--target HZ]\n"
        "Prints: time (s), detected frequency (Hz), MIDI note (- when too weak or out of range),\n"
        "nearest note name, amplitude, and the note a player takes as sung (the last good one held\n"
        "over up to four weak frames; - for none). With --notes (the voice synthesiser's list) the wanted pitch\n"
        "follows the notes and a summary of the in-tune share, the share a third to a fifth off and the mean\n"
        "offset ends the output.\n");
}

} // namespace

// Exit status 2 for a bad command line, 1 when the recording or the note list cannot be read or
// parsed, 0 once the readings are printed.
int main(int argc, char** argv)
{
    if (argc < 2)
    {
        Usage();
        return 2;
    }
    const std::string wavPath = argv[1];
    pitchscan::ScanOptions options;
    std::string notesPath;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        // Options are read in pairs with their values, so one that stands last is refused before
        // argv is read past its end.
        if (i + 1 >= argc)
        {
            std::fprintf(stderr, "pitchscan: %s needs a value\n", option.c_str());
            return 2;
        }
        const std::string value = argv[++i];
        // The value is tested together with the option's name, so --fps 30 or --target 0 falls
        // through to the bad option message. atof gives 0 for text that is no number, which
        // refuses such a target too.
        if (option == "--fps" && (value == "60" || value == "50"))
        {
            options.framesPerSecond = static_cast<unsigned int>(std::atoi(value.c_str()));
        }
        else if (option == "--notes")
        {
            notesPath = value;
        }
        else if (option == "--target" && std::atof(value.c_str()) > 0.0)
        {
            options.targetFrequency = static_cast<float>(std::atof(value.c_str()));
        }
        else
        {
            std::fprintf(stderr, "pitchscan: bad option %s %s\n", option.c_str(), value.c_str());
            Usage();
            return 2;
        }
    }

    std::vector<float> samples;
    unsigned int sampleRate = 0;
    std::string error;
    if (!voicesynth::ReadWav(wavPath, samples, sampleRate, error))
    {
        std::fprintf(stderr, "pitchscan: %s\n", error.c_str());
        return 1;
    }
    std::vector<voicesynth::SungNote> notes;
    if (!notesPath.empty())
    {
        std::ifstream in(notesPath);
        std::stringstream text;
        text << in.rdbuf();
        // A file that did not open leaves `in` failed, so the parser is not run, and the same
        // state picks the message below.
        if (!in || !voicesynth::ParseNoteList(text.str(), notes, error))
        {
            std::fprintf(stderr, "pitchscan: %s: %s\n", notesPath.c_str(), in ? error.c_str() : "cannot read");
            return 1;
        }
    }

    // With both --target and --notes, the fixed target is what the detector is handed, and the
    // notes serve only the summary.
    const std::vector<pitchscan::FrameReading> readings = pitchscan::Scan(samples, sampleRate, options, notes);
    const MidiInfo& table = StaticSingleton<MidiInfo>::Instance();
    std::printf("# time frequency midi note amplitude sung\n");
    for (const pitchscan::FrameReading& reading : readings)
    {
        char midi[16] = "-";
        const char* name = "-";
        if (reading.usable)
        {
            std::snprintf(midi, sizeof(midi), "%.2f", reading.midi);
            // 69.4 is named as note 69 and 69.6 as 70. The rounded number is checked against the
            // table's ends before the lookup; outside them the name stays a dash while the
            // fractional note is still printed.
            const unsigned int nearest = static_cast<unsigned int>(std::lround(reading.midi));
            if (nearest >= MidiInfo::kMidiNoteStart && nearest <= MidiInfo::kMidiNoteMax)
            {
                name = table.GetNoteName(nearest);
            }
        }
        char sung[16] = "-";
        // Tested apart from `usable`, so a weak frame can show dashes for its own reading and
        // still show the note held over it.
        if (reading.sung > 0.0f)
        {
            std::snprintf(sung, sizeof(sung), "%.2f", reading.sung);
        }
        std::printf("%.4f %8.2f %6s %-3s %8.1f %6s\n", reading.time, reading.frequency, midi, name, reading.amplitude,
                    sung);
    }
    // An empty note list gives no summary, as there would be nothing to measure against. Like the
    // heading, the summary starts with #, which sets both apart from the readings.
    if (!notes.empty())
    {
        const pitchscan::Accuracy accuracy = pitchscan::Measure(readings, notes);
        std::printf("# voiced frames %d, within 50 cents %d (%.1f%%), a third to a fifth off %d (%.1f%%), mean offset "
                    "%+.3f semitones\n",
                    accuracy.voicedFrames, accuracy.inTuneFrames, 100.0 * accuracy.InTuneShare(),
                    accuracy.wrongNoteFrames, 100.0 * accuracy.WrongNoteShare(), accuracy.meanOffset);
    }
    return 0;
}
