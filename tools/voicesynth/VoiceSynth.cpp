/*
 * Renders a list of timed notes to mono samples, and reads and writes the note lists and WAV files
 * around that. Sing sizes the buffer, has either the plain harmonic voice or the human one fill
 * it, then adds noise, mutes the silent spans and clips, in that order. Both voices leave exact
 * zeros where nothing sounds, and the noise level depends on this because it measures the voice's
 * power over the non-zero samples.
 */
#include "VoiceSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace voicesynth
{

namespace
{
const double kTwoPi = 6.283185307179586;

// Gentle rise and fall so note edges do not click.
double Envelope(double t, double length, double fade)
{
    // A note shorter than two fades gets fades of half its length, so rise and fall meet in the
    // middle: 0.1 s with a 0.08 s fade uses 0.05 s. A zero edge returns early below, before it can
    // become a divisor.
    const double edge = std::min(fade, length / 2.0);
    if (edge <= 0.0)
    {
        return 1.0;
    }
    if (t < edge)
    {
        // Half a cosine turn: 0 at the note's start, 0.5 halfway along the edge and 1 at its end.
        return 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * t / edge);
    }
    if (t > length - edge)
    {
        return 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * (length - t) / edge);
    }
    return 1.0;
}

// Spans include their start and exclude their end, so two that touch leave no gap and share no
// sample.
bool InSilence(double t, const std::vector<Span>& silences)
{
    for (const Span& span : silences)
    {
        if (t >= span.start && t < span.end)
        {
            return true;
        }
    }
    return false;
}

// Written byte by byte, low byte first as WAV requires, whatever the byte order of the machine.
void PutLE16(std::ofstream& out, std::uint16_t v)
{
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void PutLE32(std::ofstream& out, std::uint32_t v)
{
    const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}

std::uint32_t LE32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t LE16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

// Equal temperament, 12 semitones to a doubling: 69 gives 440 Hz and 81 gives 880 Hz. Fractions
// are welcome, which is how cents are passed in.
double MidiToFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Stops at the first bad line and names it in error; the notes of the lines before it stay in the
// list. Order and overlap of notes are not checked.
bool ParseNoteList(const std::string& text, std::vector<SungNote>& notes, std::string& error)
{
    notes.clear();
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        const std::string::size_type hash = line.find('#');
        if (hash != std::string::npos)
        {
            line.erase(hash);
        }
        std::istringstream fields(line);
        SungNote note;
        // A failed first number means either a blank line, perhaps emptied by removing its
        // comment, or text that is no number; the test inside tells them apart.
        if (!(fields >> note.start))
        {
            if (line.find_first_not_of(" \t\r") == std::string::npos)
            {
                continue; // blank line
            }
            error = "line " + std::to_string(lineNumber) + ": expected 'start end midi [cents]'";
            return false;
        }
        if (!(fields >> note.end >> note.midi))
        {
            error = "line " + std::to_string(lineNumber) + ": expected 'start end midi [cents]'";
            return false;
        }
        std::string rest;
        // The optional cents are taken as a whole word and must be used up to its end, so "12x" is
        // refused, and so is a further word after a valid "12".
        if (fields >> rest)
        {
            std::istringstream cents(rest);
            std::string extra;
            if (!(cents >> note.detuneCents) || !cents.eof() || (fields >> extra))
            {
                error = "line " + std::to_string(lineNumber) + ": unexpected '" + rest + "'";
                return false;
            }
        }
        // The comparisons are negated so that a NaN, for which each comparison is false, is
        // refused as well.
        if (!(note.start >= 0.0) || !(note.end > note.start) || !(note.midi > 0.0 && note.midi < 140.0))
        {
            error = "line " + std::to_string(lineNumber) + ": need 0 <= start < end and 0 < midi < 140";
            return false;
        }
        notes.push_back(note);
    }
    return true;
}

namespace
{
// The plain voice: every partial of the list at its own fixed strength.
std::vector<double> SingHarmonic(const std::vector<SungNote>& notes, const VoiceOptions& options, std::size_t total)
{
    const double rate = static_cast<double>(options.sampleRate);
    std::vector<double> voice(total, 0.0);
    // Dividing by the sum of the absolute amplitudes keeps a single note within options.peak
    // however its partials line up: 1, 0.5 and 0.25 are divided by 1.75. An empty or all-zero list
    // uses 1 to avoid 0/0.
    double harmonicSum = 0.0;
    for (double amplitude : options.harmonics)
    {
        harmonicSum += std::fabs(amplitude);
    }
    if (harmonicSum <= 0.0)
    {
        harmonicSum = 1.0;
    }

    for (const SungNote& note : notes)
    {
        const double start = note.start + options.latenessSeconds;
        const double length = note.end - note.start;
        const double midi = note.midi + 12.0 * options.octaveShift + (options.detuneCents + note.detuneCents) / 100.0;
        const double baseFrequency = MidiToFrequency(midi);
        // The first sample at or after the start. A start before zero is clamped, as a negative
        // value must not be cast to an unsigned type; t then begins above zero, partway into the
        // note.
        const std::size_t first = static_cast<std::size_t>(std::max(0.0, std::ceil(start * rate)));
        double phase = 0.0; // of the fundamental, in cycles
        for (std::size_t n = first; n < total; ++n)
        {
            const double t = static_cast<double>(n) / rate - start;
            if (t >= length)
            {
                break;
            }
            // Vibrato depth grows linearly from the note's start. The tiny minimum keeps an onset
            // of zero seconds from dividing by zero.
            const double onset = std::min(1.0, t / std::max(options.vibratoOnsetSeconds, 1e-9));
            const double cents = options.vibratoDepthCents * onset * std::sin(kTwoPi * options.vibratoRateHz * t);
            const double frequency = baseFrequency * std::pow(2.0, cents / 1200.0);
            // Phase is accumulated from the momentary frequency, so the vibrato bends the pitch
            // without jumps in the wave.
            phase += frequency / rate;
            // Dropping whole cycles keeps the phase small and precise, and changes no partial,
            // since each runs at a whole multiple of it.
            phase -= std::floor(phase);
            double sample = 0.0;
            for (std::size_t h = 0; h < options.harmonics.size(); ++h)
            {
                const double partial = static_cast<double>(h + 1);
                // Judged by the frequency without vibrato, so the number of partials stays the
                // same through a note. At 48 kHz a 440 Hz note keeps 54 of them, the 55th being at
                // 24200 Hz.
                if (baseFrequency * partial >= rate / 2.0)
                {
                    break; // no partials above the Nyquist frequency
                }
                sample += options.harmonics[h] * std::sin(kTwoPi * partial * phase);
            }
            // Added rather than assigned, so overlapping notes mix and their sum may pass the
            // peak.
            voice[n] += options.peak * Envelope(t, length, options.fadeSeconds) * sample / harmonicSum;
        }
    }
    return voice;
}

// A person's voice at the asked peak, in its register; a whisper keeps the level the same voice sung aloud would have.
std::vector<double> SingHumanAtLevel(const std::vector<SungNote>& notes, const VoiceOptions& options, std::size_t total)
{
    // Folding into the register comes before the octave shift, so a shift asked for is not folded
    // back again.
    std::vector<SungNote> sung = SungInRegister(options.human.voiceType, notes);
    for (SungNote& note : sung)
    {
        note.start += options.latenessSeconds;
        note.end += options.latenessSeconds;
        note.midi += 12.0 * options.octaveShift;
        note.detuneCents += options.detuneCents;
    }
    // The version with voicing is rendered first even for a whisper, because its peak sets the
    // scale. Both renders start from the same seed and plan the same syllables, so the whisper
    // keeps the timing of the voice it is measured against.
    VoiceOptions aloud = options;
    aloud.human.whisper = false;
    std::vector<double> voice = SingHuman(sung, aloud, total);
    double peak = 0.0;
    for (double sample : voice)
    {
        peak = std::max(peak, std::fabs(sample));
    }
    if (options.human.whisper)
    {
        voice = SingHuman(sung, options, total);
    }
    // A silent render has no peak to scale by, and a scale of 0 avoids the division.
    const double scale = peak > 0.0 ? options.peak / peak : 0.0;
    for (double& sample : voice)
    {
        // Between phrases the tract's ringing dies away below anything a 16-bit file holds: silence there is silence.
        sample = std::fabs(sample * scale) < 1e-6 ? 0.0 : sample * scale;
    }
    return voice;
}
} // namespace

std::vector<float> Sing(const std::vector<SungNote>& notes, const VoiceOptions& options)
{
    const double rate = static_cast<double>(options.sampleRate);
    double lastEnd = 0.0;
    for (const SungNote& note : notes)
    {
        lastEnd = std::max(lastEnd, note.end + options.latenessSeconds);
    }
    // Room for the latest note end plus the tail; with no notes, just the tail.
    const std::size_t total = static_cast<std::size_t>(std::ceil((lastEnd + options.tailSeconds) * rate));

    std::vector<double> voice =
        options.human.on ? SingHumanAtLevel(notes, options, total) : SingHarmonic(notes, options, total);

    if (options.addNoise)
    {
        // Noise power is set against the voice's power while it sings.
        double voicedPower = 0.0;
        std::size_t voicedCount = 0;
        for (double sample : voice)
        {
            // Exact zeros are rests, so long pauses do not lower the measured power and with it
            // the noise. This relies on the human voice's faint ringing having been set to zero.
            if (sample != 0.0)
            {
                voicedPower += sample * sample;
                ++voicedCount;
            }
        }
        // With nothing sung, the power of a sine at options.peak stands in, so the noise still has
        // a level.
        voicedPower =
            voicedCount > 0 ? voicedPower / static_cast<double>(voicedCount) : options.peak * options.peak / 2.0;
        // The ratio is one of powers: 20 dB gives a hundredth of the voice's power, or a tenth of
        // its RMS.
        const double noiseRms = std::sqrt(voicedPower / std::pow(10.0, options.snrDb / 10.0));
        std::mt19937 random(options.seed);
        std::normal_distribution<double> gauss(0.0, noiseRms);
        for (double& sample : voice)
        {
            sample += gauss(random);
        }
    }

    std::vector<float> out(total);
    for (std::size_t n = 0; n < total; ++n)
    {
        const double t = static_cast<double>(n) / rate;
        // Silences are applied after the noise, so they mute it too.
        const double sample = InSilence(t, options.silences) ? 0.0 : voice[n];
        out[n] = static_cast<float>(std::max(-1.0, std::min(1.0, sample)));
    }
    return out;
}

// Moves each note by a whole number of semitones from -6 to 5, twelve equally likely steps that
// reach each pitch class once: 60 becomes 54 to 65. Timing and detune are kept, and the same seed
// gives the same steps on the same standard library.
void SingRandomNotes(std::vector<SungNote>& notes, unsigned int seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(-6, 5);
    for (SungNote& note : notes)
    {
        note.midi += step(random);
    }
}

// Writes a 44-byte header and then 16-bit mono samples. The sizes go in ahead of the data, so they
// are worked out from the sample count: 48000 samples make 96000 data bytes and a RIFF size of
// 96036, which leaves out the first 8 bytes.
bool WriteWav(const std::string& path, const std::vector<float>& samples, unsigned int sampleRate)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
    {
        return false;
    }
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    PutLE32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutLE32(out, 16);
    PutLE16(out, 1); // PCM
    PutLE16(out, 1); // mono
    PutLE32(out, sampleRate);
    PutLE32(out, sampleRate * 2);
    PutLE16(out, 2);
    PutLE16(out, 16);
    out.write("data", 4);
    PutLE32(out, dataBytes);
    for (float sample : samples)
    {
        // Clipped before scaling, so the rounded value lies within -32767 to 32767 and fits 16
        // bits, also for samples that did not come from Sing.
        const float clipped = std::max(-1.0f, std::min(1.0f, sample));
        const long value = std::lround(clipped * 32767.0f);
        PutLE16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return static_cast<bool>(out);
}

// Walks the file's chunks, skipping unknown ones, until the first data chunk, and averages its
// channels to mono. sampleRate is set once a format chunk is met, so it may have changed even when
// false is returned.
bool ReadWav(const std::string& path, std::vector<float>& samples, unsigned int& sampleRate, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    {
        error = path + " is not a RIFF WAVE file";
        return false;
    }
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint16_t bits = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size())
    {
        const unsigned char* chunk = bytes.data() + pos;
        const std::size_t size = LE32(chunk + 4);
        const std::size_t body = pos + 8;
        // The declared size may run past the end of the file, so reading is bounded by the bytes
        // really there.
        const std::size_t available = std::min(size, bytes.size() - body); // a cut file keeps what it has
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16)
        {
            format = LE16(chunk + 8);
            channels = LE16(chunk + 10);
            sampleRate = LE32(chunk + 12);
            bits = LE16(chunk + 22);
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            const bool pcm16 = format == 1 && bits == 16;
            const bool float32 = format == 3 && bits == 32;
            // The format chunk must come before the data, as the sample layout is unknown until
            // then. Checking the channels here also keeps the frame size from being a zero
            // divisor.
            if (!haveFormat || channels == 0 || sampleRate == 0 || !(pcm16 || float32))
            {
                error = path + ": only 16-bit PCM or 32-bit float WAV files are read";
                return false;
            }
            const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
            // An incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
            const std::size_t frames = available / frameBytes;
            samples.assign(frames, 0.0f);
            for (std::size_t f = 0; f < frames; ++f)
            {
                float sum = 0.0f;
                for (std::size_t c = 0; c < channels; ++c)
                {
                    const unsigned char* p = bytes.data() + body + f * frameBytes + c * (bits / 8);
                    if (pcm16)
                    {
                        // Divided by 32768 so that the lowest value maps to exactly -1. WriteWav
                        // scales by 32767, so a full-scale 1.0 comes back as about 0.99997.
                        sum += static_cast<float>(static_cast<std::int16_t>(LE16(p))) / 32768.0f;
                    }
                    else
                    {
                        float value = 0.0f;
                        // Copied because the bytes may not be aligned for a float.
                        std::memcpy(&value, p, sizeof(value));
                        sum += value;
                    }
                }
                samples[f] = sum / static_cast<float>(channels);
            }
            return true;
        }
        // Chunks are padded to an even length and the pad byte is not counted in their size: a
        // body of 5 bytes is followed by the next chunk after 6. A size reaching past the file's
        // end ends the loop.
        pos = body + size + (size & 1);
    }
    error = path + " has no audio data";
    return false;
}

} // namespace voicesynth
