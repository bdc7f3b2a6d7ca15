// Sings a list of notes into a mono WAV file.

#include "ChartNotes.h"
#include "VoiceSynth.h"
#include "main/io/FolderDisc.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{

// Goes to stderr and leaves the exit code to main. The defaults in brackets are typed by hand, and
// those for rate, level, vibrato, harmonics, tail and noise seed repeat the initial values in
// VoiceOptions, so a change there must be made here too.
void Usage()
{
    // The adjacent literals join into one format string, so a percent sign added to the text must
    // be doubled.
    std::fprintf(stderr,
                 "usage: voicesynth NOTES OUT.wav [options]\n"
                 "NOTES has one note a line: start end midi [detune_cents] (seconds; 69 = A 440 Hz; # comments)\n"
                 "  --chart LINE          NOTES is a song chart (one part's XML); sing its melody or harmony line,\n"
                 "                        or its pupil line (an academy lesson's pages of the first microphone)\n"
                 "  --rate HZ             sample rate (48000)\n"
                 "  --detune CENTS        sing every note sharp (+) or flat (-)\n"
                 "  --octave N            sing N octaves up (or down when negative)\n"
                 "  --late SECONDS        sing everything later\n"
                 "  --level PEAK          peak level of the voice, 0..1 (0.5)\n"
                 "  --snr DB              add white noise at this signal-to-noise ratio\n"
                 "  --vibrato HZ,CENTS    vibrato rate and depth (5.5,25); depth 0 for none\n"
                 "  --harmonics A1,A2,..  amplitude of each partial (1,0.5,0.3,0.15,0.08)\n"
                 "  --silence START:END   silence a span, noise included (repeatable)\n"
                 "  --tail SECONDS        length after the last note (0.5)\n"
                 "  --seed N              noise seed (1)\n"
                 "  --random-notes SEED   sing a random note within the octave around each written one\n"
                 "  --list-notes yes      write the notes to OUT as a note list instead of singing them\n"
                 "A voice shaped like a person's (glottal pulses through vowel formants, consonants, breaths):\n"
                 "  --voice REGISTER      bass, tenor, alto or soprano; sings the melody within its register\n"
                 "  --vowel V             a, i, u, or mixed: each syllable its own (mixed)\n"
                 "  --consonants yes|no   a consonant before each syllable and a gap after it (yes)\n"
                 "  --jitter PERCENT      cycle-to-cycle spread of the pitch period (0.6)\n"
                 "  --shimmer DB          cycle-to-cycle spread of the level (0.4)\n"
                 "  --breath DB           breath noise in the voice against the voiced sound (-24)\n"
                 "  --whisper yes|no      breath alone: the syllables whispered, no voicing (no)\n"
                 "  --breathy yes|no      folds that never close: a strong fundamental over weak overtones (no)\n");
}

// Accepts the text only if strtod uses all of it: "5.5" passes, while "5.5x" and "5.5 " fail. The
// value is written even on failure, so callers must look at the result before relying on it.
bool ParseNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod then stops at the terminating zero straight away,
    // which would otherwise look like a complete number.
    return !text.empty() && end && *end == '\0';
}

// Splits at the first separator only. "5.5,25" gives 5.5 and 25, but "1,2,3" fails because "2,3"
// is not a number. When the first half is bad, b is left untouched.
bool ParsePair(const std::string& text, char separator, double& a, double& b)
{
    const std::string::size_type at = text.find(separator);
    return at != std::string::npos && ParseNumber(text.substr(0, at), a) && ParseNumber(text.substr(at + 1), b);
}

// Replaces the whole list, so "1,0.5" leaves two partials and none of the defaults. An empty item
// in the middle, as in "1,,2", fails through ParseNumber; a trailing comma adds no item and is
// accepted. Empty text fails.
bool ParseList(const std::string& text, std::vector<double>& values)
{
    values.clear();
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ','))
    {
        double value = 0.0;
        if (!ParseNumber(item, value))
        {
            return false;
        }
        values.push_back(value);
    }
    return !values.empty();
}

// The chart is read by the game's own loader, with the chart's folder as the disc.
bool ReadChart(const std::string& path, voicesynth::ChartLine line, std::vector<voicesynth::SungNote>& notes,
               std::string& error)
{
    // "songs/a/part.xml" opens "songs/a" as the disc and asks for "part.xml". A bare file name has
    // no parent path, so the current directory becomes the disc.
    const std::filesystem::path chart(path);
    FolderDisc disc(chart.has_parent_path() ? chart.parent_path().string() : ".");
    return voicesynth::NotesFromChart(chart.filename().string(), line, notes, error);
}

// Sets the error itself only when the file cannot be opened; for a malformed list the message is
// left to ParseNoteList.
bool ReadNoteList(const std::string& path, std::vector<voicesynth::SungNote>& notes, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = "cannot read the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return voicesynth::ParseNoteList(text.str(), notes, error);
}

// Exactly: the list sings as the notes it was written from.
bool WriteNoteList(const std::string& path, const std::vector<voicesynth::SungNote>& notes)
{
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
    {
        return false;
    }
    for (const voicesynth::SungNote& note : notes)
    {
        // Seventeen significant digits are enough for a double to read back as the same value: 0.1
        // is written as 0.10000000000000001. The field order is the one ParseNoteList takes, with
        // the detune always written out.
        std::fprintf(out, "%.17g %.17g %.17g %.17g\n", note.start, note.end, note.midi, note.detuneCents);
    }
    // Buffered text may reach the disk only on closing, so a failure here counts as a failed
    // write.
    return std::fclose(out) == 0;
}

} // namespace

// Parses every option before touching a file, then reads the notes, optionally randomises them,
// and either lists or sings them. Returns 2 for a bad command line, 1 when reading or writing
// fails, and 0 on success.
int main(int argc, char** argv)
{
    if (argc < 3)
    {
        Usage();
        return 2;
    }
    const std::string notesPath = argv[1];
    const std::string outPath = argv[2];
    voicesynth::VoiceOptions options;
    bool fromChart = false;
    bool randomNotes = false;
    bool listNotes = false;
    unsigned int randomSeed = 0;
    voicesynth::ChartLine chartLine = voicesynth::ChartLine::kMelody;
    for (int i = 3; i < argc; ++i)
    {
        const std::string option = argv[i];
        // Every option takes a value, even the yes/no ones, so arguments after the two paths come
        // in pairs.
        if (i + 1 >= argc)
        {
            std::fprintf(stderr, "voicesynth: %s needs a value\n", option.c_str());
            return 2;
        }
        // The value is taken whatever it looks like, so "--detune -20" works and the minus sign is
        // not mistaken for an option.
        const std::string value = argv[++i];
        double number = 0.0;
        double second = 0.0;
        bool ok = true;
        if (option == "--chart")
        {
            fromChart = true;
            ok = value == "melody" || value == "harmony" || value == "pupil";
            // An unknown name falls through to the melody here, but ok is already false and the
            // run ends below.
            chartLine = value == "harmony" ? voicesynth::ChartLine::kHarmony
                        : value == "pupil" ? voicesynth::ChartLine::kPupil
                                           : voicesynth::ChartLine::kMelody;
        }
        else if (option == "--rate")
        {
            // The range test also turns away "nan", which strtod accepts, since comparisons with
            // it are false.
            ok = ParseNumber(value, number) && number >= 8000 && number <= 192000;
            options.sampleRate = static_cast<unsigned int>(number);
        }
        else if (option == "--detune")
        {
            ok = ParseNumber(value, options.detuneCents);
        }
        else if (option == "--octave")
        {
            ok = ParseNumber(value, number) && number >= -4 && number <= 4;
            // A fraction is cut towards zero: 1.7 becomes 1 and -1.7 becomes -1.
            options.octaveShift = static_cast<int>(number);
        }
        else if (option == "--late")
        {
            ok = ParseNumber(value, options.latenessSeconds) && options.latenessSeconds >= 0.0;
        }
        else if (option == "--level")
        {
            ok = ParseNumber(value, options.peak) && options.peak >= 0.0 && options.peak <= 1.0;
        }
        else if (option == "--snr")
        {
            ok = ParseNumber(value, options.snrDb);
            // Noise is off until this option is given. A negative ratio is allowed and makes the
            // noise stronger than the voice.
            options.addNoise = true;
        }
        else if (option == "--vibrato")
        {
            ok = ParsePair(value, ',', options.vibratoRateHz, options.vibratoDepthCents);
        }
        else if (option == "--harmonics")
        {
            ok = ParseList(value, options.harmonics);
        }
        else if (option == "--silence")
        {
            ok = ParsePair(value, ':', number, second) && second > number;
            // Spans add up when the option is repeated, whereas repeating most other options
            // replaces the earlier value.
            options.silences.push_back({number, second});
        }
        else if (option == "--tail")
        {
            ok = ParseNumber(value, options.tailSeconds) && options.tailSeconds >= 0.0;
        }
        else if (option == "--voice")
        {
            // Stays false unless a name matches. Names come from kRegisters and RegisterName, so a
            // register added there is accepted here without a change.
            ok = false;
            for (voicesynth::Register voiceType : voicesynth::kRegisters)
            {
                if (value == voicesynth::RegisterName(voiceType))
                {
                    ok = true;
                    options.human.voiceType = voiceType;
                }
            }
            // The other voice options only fill in fields of options.human; this is the one that
            // switches it on.
            options.human.on = true;
        }
        else if (option == "--vowel")
        {
            ok = false;
            for (voicesynth::Vowel vowel : voicesynth::kVowels)
            {
                if (value == voicesynth::VowelName(vowel))
                {
                    ok = true;
                    options.human.vowel = vowel;
                }
            }
        }
        else if (option == "--consonants" || option == "--whisper" || option == "--breathy")
        {
            ok = value == "yes" || value == "no";
            // Binds to the field the option names. The last branch stands for --breathy, which
            // holds only while the condition above admits just these three; a fourth must be added
            // in both places.
            bool& flag = option == "--consonants" ? options.human.consonants
                         : option == "--whisper"  ? options.human.whisper
                                                  : options.human.breathy;
            flag = value == "yes";
        }
        else if (option == "--jitter")
        {
            ok = ParseNumber(value, options.human.jitterPercent) && options.human.jitterPercent >= 0.0 &&
                 options.human.jitterPercent <= 10.0;
        }
        else if (option == "--shimmer")
        {
            ok = ParseNumber(value, options.human.shimmerDb) && options.human.shimmerDb >= 0.0 &&
                 options.human.shimmerDb <= 6.0;
        }
        else if (option == "--breath")
        {
            ok = ParseNumber(value, options.human.breathDb) && options.human.breathDb <= 0.0;
        }
        else if (option == "--random-notes")
        {
            ok = ParseNumber(value, number) && number >= 0;
            randomNotes = true;
            randomSeed = static_cast<unsigned int>(number);
        }
        else if (option == "--list-notes")
        {
            // Only "yes" is accepted; to sing the notes, leave the option out.
            ok = value == "yes";
            listNotes = true;
        }
        else if (option == "--seed")
        {
            ok = ParseNumber(value, number) && number >= 0;
            options.seed = static_cast<unsigned int>(number);
        }
        else
        {
            std::fprintf(stderr, "voicesynth: unknown option %s\n", option.c_str());
            Usage();
            return 2;
        }
        if (!ok)
        {
            std::fprintf(stderr, "voicesynth: bad value '%s' for %s\n", value.c_str(), option.c_str());
            return 2;
        }
    }

    std::vector<voicesynth::SungNote> notes;
    std::string error;
    const bool read = fromChart ? ReadChart(notesPath, chartLine, notes, error) : ReadNoteList(notesPath, notes, error);
    if (!read)
    {
        std::fprintf(stderr, "voicesynth: %s: %s\n", notesPath.c_str(), error.c_str());
        return 1;
    }
    // Comes before listing, so a written list holds the random notes and can be sung again later.
    if (randomNotes)
    {
        voicesynth::SingRandomNotes(notes, randomSeed);
    }
    if (listNotes)
    {
        // The list holds the notes as read or randomised. Detune, octave, lateness and the other
        // voice options are not applied to it and must be given again when the list is sung.
        if (!WriteNoteList(outPath, notes))
        {
            std::fprintf(stderr, "voicesynth: cannot write %s\n", outPath.c_str());
            return 1;
        }
        return 0;
    }
    const std::vector<float> samples = voicesynth::Sing(notes, options);
    // The rate must be the one Sing used. Samples made at 48000 but labelled 44100 would play slow
    // and flat, a 440 Hz note sounding near 404 Hz.
    if (!voicesynth::WriteWav(outPath, samples, options.sampleRate))
    {
        std::fprintf(stderr, "voicesynth: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}
