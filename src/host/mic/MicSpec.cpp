#include "host/mic/MicSpec.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace host
{
namespace
{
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
    return errno == 0 && end == begin + text.size() && std::isfinite(out) && out >= 0.0;
}

bool ParseOption(const std::string& option, MicSpec& spec, std::string& error)
{
    if (option == "loop")
    {
        spec.loop = true;
        return true;
    }
    const size_t eq = option.find('=');
    const std::string key = option.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : option.substr(eq + 1);
    if (key == "start" && value == "song")
    {
        spec.startsWithSong = true;
        return true;
    }
    if (key == "start" && ParseSeconds(value, spec.start))
    {
        spec.hasStart = true;
        return true;
    }
    if (key == "unplug")
    {
        const size_t dash = value.find('-');
        MicSpec::Interval interval;
        if (dash != std::string::npos && ParseSeconds(value.substr(0, dash), interval.from) &&
            ParseSeconds(value.substr(dash + 1), interval.to) && interval.from < interval.to)
        {
            spec.unplugged.push_back(interval);
            return true;
        }
    }
    error = "bad microphone option '" + option + "'";
    return false;
}
}

bool ParseMicSpec(const std::string& text, MicSpec& spec, std::string& error)
{
    spec = MicSpec();
    if (text.empty())
        return true;
    if (text == "none")
    {
        spec.kind = MicSpec::kNone;
        return true;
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
    size_t pos = pathEnd;
    while (pos < text.size())
    {
        const size_t next = text.find('@', pos + 1);
        const std::string option = text.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        if (!ParseOption(option, spec, error))
            return false;
        pos = next == std::string::npos ? text.size() : next;
    }
    return true;
}
}
