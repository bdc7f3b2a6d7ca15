/*
 * Makes mono sound at 48 kHz from lists of timed notes. The notes come from a chart file or from a
 * small built-in phrase, and the synthesiser turns them into samples by adding sine waves and a
 * steady beat into one buffer. A plain test tone is made separately, without notes.
 */
#include "Music.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace videogen
{
namespace
{
constexpr double kSampleRate = 48000.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kBeatSeconds = 0.5; // 120 beats a minute, as the sample charts

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 Hz.
double MidiFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A null parent adds nothing, so callers can pass a missing element directly. Notes that lack a
// start, end or pitch are skipped, as are those that do not end after they start.
void ReadNotes(const TiXmlElement* parent, std::vector<Note>& notes)
{
    for (const TiXmlElement* note = parent ? parent->FirstChildElement("Note") : nullptr; note;
         note = note->NextSiblingElement("Note"))
    {
        Note read{};
        if (note->QueryDoubleAttribute("start", &read.start) != TIXML_SUCCESS ||
            note->QueryDoubleAttribute("end", &read.end) != TIXML_SUCCESS ||
            note->QueryIntAttribute("midi_note", &read.midi) != TIXML_SUCCESS)
            continue;
        if (note->GetText())
            read.text = note->GetText();
        if (read.end > read.start)
            notes.push_back(read);
    }
}
}

// A file that cannot be loaded gives the same empty list as a chart without notes. Harmonies
// follow each page's main notes, so the list is not in time order; Synthesise does not need it to
// be.
std::vector<Note> ReadChart(const std::string& path)
{
    std::vector<Note> notes;
    TiXmlDocument document(path.c_str());
    if (!document.LoadFile())
        return notes;
    const TiXmlElement* pages = document.RootElement() ? document.RootElement()->FirstChildElement("Pages") : nullptr;
    for (const TiXmlElement* page = pages ? pages->FirstChildElement("Page") : nullptr; page;
         page = page->NextSiblingElement("Page"))
    {
        ReadNotes(page->FirstChildElement("Notes"), notes);
        ReadNotes(page->FirstChildElement("Harmonies"), notes);
    }
    return notes;
}

std::vector<Note> Jingle(double seconds)
{
    static const int kPhrase[] = {60, 64, 67, 72};
    std::vector<Note> notes;
    // For 4 seconds the step is 0.4, so the notes start at 0.2, 0.6, 1.0 and 1.4. The last is held
    // twice as long, to 2.2.
    double step = std::min(0.4, seconds / 5.0);
    for (int i = 0; i < 4; ++i)
        notes.push_back({0.2 + i * step, 0.2 + (i + 1) * step + (i == 3 ? step : 0.0), kPhrase[i], ""});
    return notes;
}

std::vector<float> Synthesise(const std::vector<Note>& notes, double seconds, unsigned int trackId)
{
    std::vector<float> samples(static_cast<size_t>(seconds * kSampleRate), 0.0f);
    // The timbre of a track: how strong its second and third partials are.
    double second = 0.15 + 0.1 * (trackId % 4);
    // Track id 5 gets 0.15 + 0.1 * 1 = 0.25 for the second partial and 0.05 + 0.05 * 2 = 0.15 for
    // the third.
    double third = 0.05 + 0.05 * (trackId % 3);
    for (const Note& note : notes)
    {
        double frequency = MidiFrequency(note.midi);
        size_t first = static_cast<size_t>(note.start * kSampleRate);
        // Cuts a note at the end of the buffer; one that starts beyond it has first >= last and is
        // skipped.
        size_t last = std::min(samples.size(), static_cast<size_t>(note.end * kSampleRate));
        for (size_t i = first; i < last; ++i)
        {
            double t = (i - first) / kSampleRate;
            double left = (last - i) / kSampleRate;
            // Rises over 20 ms and falls over the last 50 ms, so that notes do not click, with a
            // slow decay on top. The fall is measured from the clipped end, so a cut note fades
            // too.
            double envelope = std::min({1.0, t / 0.02, left / 0.05}) * std::exp(-t * 0.8);
            double phase = 2 * kPi * frequency * t;
            samples[i] += static_cast<float>(
                0.22 * envelope * (std::sin(phase) + second * std::sin(2 * phase) + third * std::sin(3 * phase)));
        }
    }
    // A soft low thump on every beat.
    for (double beat = 0.0; beat < seconds; beat += kBeatSeconds)
    {
        size_t first = static_cast<size_t>(beat * kSampleRate);
        // 4800 samples are 0.1 s, by when the decay has reached exp(-4), about 0.02.
        for (size_t i = first; i < samples.size() && i < first + 4800; ++i)
        {
            double t = (i - first) / kSampleRate;
            samples[i] += static_cast<float>(0.12 * std::exp(-t * 40) * std::sin(2 * kPi * 70 * t));
        }
    }
    return samples;
}

std::vector<float> Tone(double frequency, double seconds)
{
    std::vector<float> samples(static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(0.5 * std::sin(2 * kPi * frequency * i / kSampleRate));
    return samples;
}
}
