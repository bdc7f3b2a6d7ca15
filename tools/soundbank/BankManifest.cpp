/*
 * Turns a text manifest into a sound bank, or into a plain list of its events' sounds. One parser
 * goes through the manifest line by line and collects the category, groups, samples and events;
 * both public functions start from it. Events refer to samples by position, so the bank's samples
 * have to be added in the order the parser stored them. Sample data is made or loaded after the
 * whole manifest has parsed, which lets the listing function skip that work.
 */
#include "BankManifest.h"

#include "SoundSynth.h"
#include "host/audio/WaveImage.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace
{
// A "sample" line as written. For kind "file" the pitch and length stay 0 and file names the WAVE;
// for the other kinds file stays empty.
struct SampleLine
{
    std::string name;
    std::string kind; // a synthesised kind, or "file"
    double pitchHz = 0.0;
    double seconds = 0.0;
    double levelDb = 0.0; // RMS over the sound, dB below full scale
    std::string file;
};

struct Manifest
{
    host::BankData bank; // without sample data
    // In manifest order; BankEvent::sample is an index into this vector, so it must not be
    // reordered.
    std::vector<SampleLine> samples;
};

// "a/b.txt" gives "a", a bare "b.txt" gives ".", and "/b.txt" gives an empty string, which still
// forms "/name" once the caller adds its slash.
std::string Directory(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool Fail(std::string& error, const std::string& path, int line, const std::string& what)
{
    error = path + ":" + std::to_string(line) + ": " + what;
    return false;
}

// Takes the text only if strtod used all of it: "-18" passes, while "-18dB" stops at the d and
// fails. Empty text needs its own test, because there the end pointer equals the start. The range
// is left to SynthesiseSound.
bool ParseDecibels(const std::string& text, double& db)
{
    char* end = nullptr;
    db = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// Reads the words left on an event line, in any order; a repeated option overwrites the earlier
// one. On false, what holds the reason without path or line, which ParseManifest adds.
bool ParseEventOptions(std::istringstream& in, host::BankEvent& event, const Manifest& manifest, std::string& what)
{
    std::string option;
    while (in >> option)
    {
        size_t eq = option.find('=');
        std::string key = option.substr(0, eq);
        // An option without "=" has an empty value, so a bare "volume" makes stof throw and ends
        // as a bad value, while "loop=1" is not the flag and ends as an unknown option.
        std::string value = eq == std::string::npos ? "" : option.substr(eq + 1);
        try
        {
            if (option == "loop")
                event.loop = true;
            else if (key == "volume")
                event.volume = std::stof(value);
            else if (key == "instances")
                event.maxInstances = static_cast<unsigned>(std::stoul(value));
            else if (key == "fade")
                event.fadeOutMs = static_cast<unsigned>(std::stoul(value));
            else if (key == "group")
            {
                // Groups are searched as read so far, so a group must be listed above the events
                // that use it.
                const auto& groups = manifest.bank.groups;
                size_t i = 0;
                while (i < groups.size() && groups[i].name != value)
                    ++i;
                if (i == groups.size())
                {
                    what = "no group " + value;
                    return false;
                }
                event.group = static_cast<unsigned>(i);
            }
            else
            {
                what = "unknown option " + option;
                return false;
            }
        }
        catch (...)
        {
            what = "bad value in " + option;
            return false;
        }
    }
    return true;
}

bool ParseManifest(const std::string& path, Manifest& manifest, std::string& error)
{
    std::ifstream file(path);
    if (!file)
        return Fail(error, path, 0, "cannot be read");
    std::map<std::string, unsigned> sampleIndex;
    std::string text;
    int line = 0;
    while (std::getline(file, text))
    {
        ++line;
        std::istringstream in(text);
        std::string word;
        // Blank lines and lines whose first word begins with # are skipped, but they still count
        // towards the line number in messages.
        if (!(in >> word) || word[0] == '#')
            continue;
        if (word == "category")
        {
            in >> manifest.bank.category;
        }
        else if (word == "group")
        {
            host::BankGroup group;
            std::string under, parent;
            in >> group.name >> under >> parent;
            if (under == "under")
            {
                // The new group is not in the list yet, so it cannot become its own parent, and a
                // parent's index is always lower than its child's. A parent that is still negative
                // after the search means no name matched.
                const auto& groups = manifest.bank.groups;
                for (size_t i = 0; i < groups.size(); ++i)
                    if (groups[i].name == parent)
                        group.parent = static_cast<int>(i);
                if (group.parent < 0)
                    return Fail(error, path, line, "no group " + parent + " to put " + group.name + " under");
            }
            manifest.bank.groups.push_back(group);
        }
        else if (word == "sample")
        {
            SampleLine sample;
            in >> sample.name >> sample.kind;
            if (sample.kind == "file")
                in >> sample.file;
            else if (!(in >> sample.pitchHz >> sample.seconds))
                return Fail(error, path, line, "sample " + sample.name + " needs a pitch and a length");
            // The kind's default goes in first, so that a level= option can replace it.
            sample.levelDb = DefaultLevelDb(sample.kind);
            std::string option;
            // rfind from position 0 tests for the prefix: "level=-18" passes and substr(6) hands
            // on "-18". A file sample skips this test, as its data is used at the level it was
            // recorded.
            if (sample.kind != "file" && in >> option &&
                (option.rfind("level=", 0) != 0 || !ParseDecibels(option.substr(6), sample.levelDb)))
                return Fail(error, path, line, "sample " + sample.name + ": " + option + " is not level=dB");
            if (sampleIndex.count(sample.name))
                return Fail(error, path, line, "sample " + sample.name + " listed twice");
            // The index is the size before push_back, so the first sample gets 0.
            sampleIndex[sample.name] = static_cast<unsigned>(manifest.samples.size());
            manifest.samples.push_back(sample);
        }
        else if (word == "event")
        {
            host::BankEvent event;
            std::string sample;
            in >> event.name >> sample;
            // The lookup sees the samples read so far, so an event must come after its sample.
            auto found = sampleIndex.find(sample);
            if (found == sampleIndex.end())
                return Fail(error, path, line,
                            "event " + event.name + " names sample " + sample + ", which the manifest does not list");
            event.sample = found->second;
            std::string what;
            if (!ParseEventOptions(in, event, manifest, what))
                return Fail(error, path, line, what);
            manifest.bank.events.push_back(event);
        }
        else
            return Fail(error, path, line, "unknown line " + word);
    }
    if (manifest.bank.category.empty() || manifest.bank.groups.empty())
        return Fail(error, path, line, "needs a category and a group");
    return true;
}

// Fills in rate, channels and data; the name is set by the caller.
bool ReadWaveFile(const std::string& path, host::BankSample& sample)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    host::WaveImage image;
    // A failed open leaves the stream neither good nor at its end. Reading through the buffer
    // iterators does not set the stream's own flags, so a file that opened passes here.
    if (!file.good() && !file.eof())
        return false;
    if (!host::ParseWaveImage(bytes.data(), bytes.size(), image))
        return false;
    sample.rate = image.rate;
    sample.channels = image.channels;
    // A frame holds one value per channel, so 100 stereo frames copy 200 values.
    sample.pcm.assign(image.pcm, image.pcm + static_cast<size_t>(image.frames) * image.channels);
    return true;
}
}

bool ReadBankManifest(const std::string& path, host::BankData& bank, std::string& error)
{
    Manifest manifest;
    if (!ParseManifest(path, manifest, error))
        return false;
    // Brings over category, groups and events; the samples are added below. On a later failure the
    // bank is left partly filled, so use it only after true.
    bank = manifest.bank;
    for (const SampleLine& line : manifest.samples)
    {
        host::BankSample sample;
        sample.name = line.name;
        if (line.kind == "file")
        {
            if (!ReadWaveFile(Directory(path) + "/" + line.file, sample))
            {
                error = path + ": sample " + line.name + ": " + line.file + " is missing or not 16-bit PCM WAVE";
                return false;
            }
        }
        else
        {
            SynthSound sound;
            if (!SynthesiseSound(line.kind, line.pitchHz, line.seconds, line.levelDb, sound))
            {
                error = path + ": sample " + line.name + " cannot be made (" + line.kind + ")";
                return false;
            }
            // The sound is mono, so channels keeps the value a BankSample starts with.
            sample.rate = sound.rate;
            sample.pcm = std::move(sound.pcm);
        }
        bank.samples.push_back(std::move(sample));
    }
    return true;
}

// Gives one entry per event, so a sample shared by two events appears twice. No sound is made and
// no WAVE is opened.
bool ListManifestSounds(const std::string& path, std::vector<ManifestSound>& sounds, std::string& error)
{
    Manifest manifest;
    if (!ParseManifest(path, manifest, error))
        return false;
    sounds.clear();
    for (const host::BankEvent& event : manifest.bank.events)
    {
        // The index is valid because ParseManifest refuses an event whose sample it has not
        // stored.
        const SampleLine& sample = manifest.samples[event.sample];
        sounds.push_back({event.name, sample.kind, sample.pitchHz, sample.seconds, sample.levelDb, event.loop});
    }
    return true;
}
