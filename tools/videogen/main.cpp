// Makes a sample video:
//   videogen --out FILE.vid --seconds S [--fps N] [--gop N] [--size WxH] [--colour R,G,B] [--colour2 R,G,B]
//            [--title TEXT | --logo NAME | --pattern numbered] [--fonts DIR] [--work DIR]
//            [--track ID:chart:CHART.xml | --track ID:jingle | --track ID:tone:HZ]...
//            [--damage-last N]
// The picture is a calm backdrop running from the first colour into the second, with the title over its first
// seconds; --logo shows a maker's badge and name instead, --pattern numbered the test pattern whose blocks carry
// the frame number.
// --damage-last zeroes the data of the last N pictures (a test video with a damaged end).
#include "Damage.h"
#include "Encoder.h"
#include "Music.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
bool Split3(const std::string& text, std::string& a, std::string& b, std::string& c)
{
    size_t first = text.find(':');
    if (first == std::string::npos)
        return false;
    a = text.substr(0, first);
    size_t second = text.find(':', first + 1);
    b = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    c = second == std::string::npos ? "" : text.substr(second + 1);
    return true;
}

int Usage()
{
    std::fprintf(stderr, "usage: videogen --out FILE --seconds S [--fps N] [--gop N] [--size WxH] [--colour R,G,B] "
                         "[--colour2 R,G,B] [--title TEXT | --logo NAME | --pattern numbered] [--fonts DIR] "
                         "[--work DIR] [--track ID:chart:PATH|ID:jingle|ID:tone:HZ]... [--damage-last N]\n");
    return 2;
}

videogen::Rgb ParseColour(const std::string& text)
{
    int r = 0, g = 0, b = 0;
    std::sscanf(text.c_str(), "%d,%d,%d", &r, &g, &b);
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}
}

int main(int argc, char** argv)
{
    videogen::VideoPlan plan;
    plan.workDir = ".";
    plan.fontDir = "/usr/share/fonts/truetype/dejavu";
    double seconds = 0.0;
    struct TrackSpec
    {
        unsigned int id;
        std::string kind, value;
    };
    std::vector<TrackSpec> trackSpecs;
    int damagedPictures = 0;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--out")
            plan.output = value;
        else if (key == "--seconds")
            seconds = std::atof(value.c_str());
        else if (key == "--fps")
            plan.fps = std::atoi(value.c_str());
        else if (key == "--gop")
            plan.keyFrameInterval = std::atoi(value.c_str());
        else if (key == "--size")
            std::sscanf(value.c_str(), "%dx%d", &plan.width, &plan.height);
        else if (key == "--colour")
            plan.look.colour = ParseColour(value);
        else if (key == "--colour2")
            plan.look.second = ParseColour(value);
        else if (key == "--title")
            plan.look.title = value;
        else if (key == "--logo")
        {
            plan.look.kind = videogen::Look::Kind::kLogo;
            plan.look.title = value;
        }
        else if (key == "--pattern" && value == "numbered")
            plan.look.kind = videogen::Look::Kind::kNumbered;
        else if (key == "--fonts")
            plan.fontDir = value;
        else if (key == "--work")
            plan.workDir = value;
        else if (key == "--track")
        {
            std::string id, kind, rest;
            if (!Split3(value, id, kind, rest))
                return Usage();
            trackSpecs.push_back({static_cast<unsigned int>(std::atoi(id.c_str())), kind, rest});
        }
        else if (key == "--damage-last")
            damagedPictures = std::atoi(value.c_str());
        else
            return Usage();
    }
    if (plan.output.empty() || seconds <= 0.0 || plan.fps <= 0 || plan.width <= 0 || plan.height <= 0)
        return Usage();
    plan.frames = static_cast<int>(std::lround(seconds * plan.fps));

    for (const TrackSpec& spec : trackSpecs)
    {
        std::vector<float> samples;
        if (spec.kind == "tone")
            samples = videogen::Tone(std::atof(spec.value.c_str()), seconds);
        else if (spec.kind == "chart" || spec.kind == "jingle")
        {
            std::vector<videogen::Note> notes;
            if (spec.kind == "chart")
                notes = videogen::ReadChart(spec.value);
            // Until a song's chart exists its video plays the jingle.
            if (notes.empty())
                notes = videogen::Jingle(seconds);
            samples = videogen::Synthesise(notes, seconds, spec.id);
        }
        else
            return Usage();
        plan.tracks.push_back({spec.id, std::move(samples)});
    }
    if (!videogen::Encode(plan))
        return 1;
    return damagedPictures > 0 && !videogen::DamageLastPictures(plan.output, damagedPictures) ? 1 : 0;
}
