/*
 * Turns one microphone setting into a MicSpec by trying the forms in a fixed order: empty, none,
 * loopback, a path ending in .wav, and whatever is left as a device name. Options are cut at each
 * '@' and go to the parser for the form, which writes straight into the spec. The first bad option
 * ends parsing with the spec partly filled, so the spec is to be used only when ParseMicSpec
 * returns true.
 */
#include "host/mic/MicSpec.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace host
{
namespace
{
// Looks at the four characters before `end` in either case, so song.WAV counts. `end` must not lie
// beyond the text.
bool EndsWithWav(const std::string& text, size_t end)
{
    if (end < 4)
        return false;
    static const char kExt[] = ".wav";
    for (size_t i = 0; i < 4; ++i)
    {
        if (std::tolower((unsigned char)text[end - 4 + i]) != kExt[i])
            return false;
    }
    return true;
}

bool ParseSeconds(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    out = std::strtod(begin, &end);
    // The number must fill the whole text: 1.5s stops at the s and fails. Negative, infinite and
    // overflowing values fail too.
    return errno == 0 && end == begin + text.size() && std::isfinite(out) && out >= 0.0;
}

bool ParseRange(const std::string& text, double most, double& out) { return ParseSeconds(text, out) && out <= most; }

bool ParseUnplug(const std::string& value, MicSpec& spec)
{
    // The first '-' splits the value, so 2.0-3.5 gives 2.0 and 3.5, while -1-2 has an empty first
    // half and is refused. An interval without length, such as 3-3, is refused as well.
    const size_t dash = value.find('-');
    MicSpec::Interval interval;
    if (dash == std::string::npos || !ParseSeconds(value.substr(0, dash), interval.from) ||
        !ParseSeconds(value.substr(dash + 1), interval.to) || interval.from >= interval.to)
        return false;
    spec.unplugged.push_back(interval);
    return true;
}

bool ParseWavOption(const std::string& key, const std::string& value, MicSpec& spec)
{
    // The assignment yields true, so setting the flag also reports success.
    if (key == "loop" && value.empty())
        return spec.loop = true;
    if (key == "start" && value == "song")
        return spec.startsWithSong = true;
    if (key == "start" && ParseSeconds(value, spec.start))
        return spec.hasStart = true;
    return false;
}

bool ParseRoom(const std::string& value, MicSpec& spec)
{
    // 400:0.5 gives 400 ms at level 0.5. Without a colon the first substr takes the whole value
    // and the level keeps its default.
    const size_t colon = value.find(':');
    if (!ParseRange(value.substr(0, colon), 2000.0, spec.roomMs) || spec.roomMs < 10.0)
        return false;
    return colon == std::string::npos || ParseRange(value.substr(colon + 1), 4.0, spec.roomLevel);
}

bool ParseLoopbackOption(const std::string& key, const std::string& value, MicSpec& spec)
{
    if (key == "room")
        return ParseRoom(value, spec);
    if (key == "voice" && EndsWithWav(value, value.size()))
    {
        spec.voice = value;
        return true;
    }
    if (key == "delay")
        return ParseRange(value, 2000.0, spec.delayMs);
    if (key == "noise")
        return ParseRange(value, 1.0, spec.noise);
    if (key == "gain")
        return ParseRange(value, 8.0, spec.gain);
    return false;
}

bool ParseOption(const std::string& option, MicSpec& spec, std::string& error)
{
    const size_t eq = option.find('=');
    const std::string key = option.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : option.substr(eq + 1);
    // Both forms take unplug, so it is tried before the kind picks a parser. The kind must be set
    // before any option is read.
    const bool parsed = key == "unplug"                   ? ParseUnplug(value, spec)
                        : spec.kind == MicSpec::kLoopback ? ParseLoopbackOption(key, value, spec)
                                                          : ParseWavOption(key, value, spec);
    if (!parsed)
        error =
            "bad microphone option '" + option + "'" +
            (key == "unplug" && value.find(',') != std::string::npos ? ": one A-B each, @unplug again for more" : "");
    return parsed;
}

// Reads the options from `pos` (an '@' or the end) on.
bool ParseOptions(const std::string& text, size_t pos, MicSpec& spec, std::string& error)
{
    while (pos < text.size())
    {
        // For voice.wav@start=1.5@loop the first turn takes start=1.5 and moves to the second '@',
        // the next takes loop. A trailing '@' gives an empty option, which is refused.
        const size_t next = text.find('@', pos + 1);
        const std::string option = text.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        if (!ParseOption(option, spec, error))
            return false;
        pos = next == std::string::npos ? text.size() : next;
    }
    return true;
}
}

bool ParseMicSpec(const std::string& text, MicSpec& spec, std::string& error)
{
    // Clears what an earlier setting left in the spec; empty text then returns as kDefaultDevice.
    spec = MicSpec();
    if (text.empty())
        return true;
    if (text == "none")
    {
        spec.kind = MicSpec::kNone;
        return true;
    }
    static const std::string kLoopback = "loopback";
    // Only the whole word or one followed by '@' counts, so loopback2 is taken as a device name.
    if (text.compare(0, kLoopback.size(), kLoopback) == 0 &&
        (text.size() == kLoopback.size() || text[kLoopback.size()] == '@'))
    {
        spec.kind = MicSpec::kLoopback;
        return ParseOptions(text, kLoopback.size(), spec, error);
    }

    // The path ends at the last ".wav" that is followed by an option or the end,
    // so paths may themselves hold '@'.
    size_t pathEnd = std::string::npos;
    for (size_t end = text.size(); end >= 4; --end)
    {
        if ((end == text.size() || text[end] == '@') && EndsWithWav(text, end))
        {
            pathEnd = end;
            break;
        }
    }
    if (pathEnd == std::string::npos)
    {
        spec.kind = MicSpec::kNamedDevice;
        spec.name = text;
        return true;
    }

    spec.kind = MicSpec::kWavFile;
    spec.name = text.substr(0, pathEnd);
    return ParseOptions(text, pathEnd, spec, error);
}
}
