// Sings a song chart's melody with one of the test family's voices into a mono 48 kHz WAV file.

#include "ChartNotes.h"
#include "VoiceFamily.h"
#include "VoiceSynth.h"
#include "main/io/FolderDisc.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

// Shared by the bad-command-line exits of main, which return 2 after it. The voice names come from
// Family(), so a voice added there shows up here by itself.
void Usage()
{
    std::fprintf(stderr, "usage: voicefamily CHART OUT.wav --voice NAME [options]\n"
                         "CHART is one part's chart (XML); its melody is sung in the voice's register\n"
                         "  --voice NAME         one of the family (listed below)\n"
                         "  --level DBFS         RMS level over the notes (-24)\n"
                         "  --snr DB             white noise at this signal-to-noise ratio (none)\n"
                         "  --detune CENTS       every note sharp (+) or flat (-)\n"
                         "  --random-notes SEED  a random note within the octave around each written one\n"
                         "voices:");
    for (const voicefamily::Voice& voice : voicefamily::Family())
        std::fprintf(stderr, " %s", voice.name.c_str());
    std::fprintf(stderr, "\n");
}

// Appends the chart's melody to notes without clearing it first. A failed load prints its reason
// here, so the caller needs no message of its own.
bool ReadMelody(const std::string& path, bool randomNotes, unsigned int seed, std::vector<voicefamily::Note>& notes)
{
    const std::filesystem::path chart(path);
    // The chart loader takes a path on the current disc, so the chart's own folder stands in as
    // that disc and the chart is asked for by bare file name below. A path with no folder part
    // uses the working directory.
    FolderDisc disc(chart.has_parent_path() ? chart.parent_path().string() : ".");
    std::vector<voicesynth::SungNote> sung;
    std::string error;
    if (!voicesynth::NotesFromChart(chart.filename().string(), voicesynth::ChartLine::kMelody, sung, error))
    {
        std::fprintf(stderr, "voicefamily: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (randomNotes)
        voicesynth::SingRandomNotes(sung, seed);
    // voicefamily::Note has no cents field, so the detune is folded into the pitch: note 60 at +50
    // cents becomes 60.5.
    for (const voicesynth::SungNote& note : sung)
        notes.push_back({note.start, note.end, note.midi + note.detuneCents / 100.0});
    return true;
}

} // namespace

// Returns 2 for a bad command line, 1 when the chart cannot be read or the WAV cannot be written,
// and 0 on success.
int main(int argc, char** argv)
{
    if (argc < 3)
    {
        Usage();
        return 2;
    }
    const voicefamily::Voice* voice = nullptr;
    voicefamily::Take take;
    bool randomNotes = false;
    unsigned int seed = 0;
    // Options come in name and value pairs after the two paths. The bound keeps argv[i + 1] in
    // range, so a last name without a value is left unread here and caught by the parity test
    // below.
    for (int i = 3; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--voice")
            voice = voicefamily::Named(value);
        else if (option == "--level")
            take.rmsDbfs = std::atof(value);
        else if (option == "--snr")
            take.snrDb = std::atof(value);
        else if (option == "--detune")
            take.detuneCents = std::atof(value);
        else if (option == "--random-notes")
        {
            randomNotes = true;
            seed = static_cast<unsigned int>(std::atoi(value));
        }
        else
        {
            Usage();
            return 2;
        }
    }
    // Program name, two paths and whole pairs make argc odd; CHART OUT.wav --voice gives 4 and is
    // refused. The voice is still null when --voice was not given.
    if (!voice || argc % 2 == 0)
    {
        Usage();
        return 2;
    }
    std::vector<voicefamily::Note> notes;
    if (!ReadMelody(argv[1], randomNotes, seed, notes))
        return 1;
    const std::vector<float> samples = voicefamily::Render(*voice, voicefamily::InRegister(*voice, notes), take);
    if (!voicesynth::WriteWav(argv[2], samples, voicefamily::kRate))
    {
        std::fprintf(stderr, "voicefamily: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
