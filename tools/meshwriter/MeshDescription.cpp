/*
 * Turns the text description of animated-mesh scenes into Scene objects and back, and lists the
 * catalogued ones as a Lua table. ParseDescription splits the text into lines, expands define and
 * use itself, and hands the rest to a Parser, which adds to the last scene and the last layer in
 * the output vector. A layer has no closing command: the next layer, the next scene or the end of
 * the text closes it, and EndLayer then fills up its opacity and tests it by writing and rereading
 * it. Describe writes the commands in a form that the same parser accepts.
 */
#include "meshwriter/MeshDescription.h"

#include "libs/vantoFormats/Crc32.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace meshwriter
{
namespace
{
// Splits at white space, so no name or path can contain a space. Blank lines and comment lines
// both come back empty, which callers take as nothing to do.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    // A comment line; inside a line '#' begins a name hash.
    if (!words.empty() && words[0][0] == '#')
        words.clear();
    return words;
}

// The whole word must be a number: "1.5x" stops strtof at the x and is refused.
bool Number(const std::string& s, float* out)
{
    char* end = nullptr;
    *out = std::strtof(s.c_str(), &end);
    return !s.empty() && *end == '\0';
}

// Succeeds with an empty list when there are no words from `from` on, so callers must check the
// count too. On failure `out` holds the numbers before the bad word.
bool Numbers(const std::vector<std::string>& w, size_t from, std::vector<float>* out)
{
    out->clear();
    for (size_t i = from; i < w.size(); ++i)
    {
        float v;
        if (!Number(w[i], &v))
            return false;
        out->push_back(v);
    }
    return true;
}

// Only '#' followed by exactly eight characters is read as a hash, so "#0000001f" gives 31, while
// "#1f" is hashed as a name like any other text.
uint32_t Hash(const std::string& name)
{
    if (name.size() == 9 && name[0] == '#')
        return uint32_t(std::strtoul(name.c_str() + 1, nullptr, 16));
    return Crc32StringA(name.c_str());
}

std::string Format(const char* format, double v)
{
    char text[40];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Nine significant digits are enough for any float to read back as the same value.
std::string F(float v) { return Format("%.9g", v); }

// Padded to eight digits because Hash recognises a ready hash by its length of nine.
std::string HashText(uint32_t hash)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%08x", hash);
    return text;
}

// Replaces $1, $2 ... in the kept lines of a definition by the arguments of its use.
std::string Substitute(const std::string& line, const std::vector<std::string>& args)
{
    std::string out;
    for (size_t i = 0; i < line.size(); ++i)
    {
        size_t end = i + 1;
        // Takes all the digits after the '$', so "$12" is argument 12 and not argument 1 followed
        // by a 2. When there are none, end stays at i + 1 and the character is copied as it
        // stands.
        while (line[i] == '$' && end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
            ++end;
        if (end == i + 1)
        {
            out += line[i];
            continue;
        }
        const size_t n = std::stoul(line.substr(i + 1, end - i - 1));
        // Arguments count from 1; $0 or a number beyond the arguments given is replaced by
        // nothing.
        out += n >= 1 && n <= args.size() ? args[n - 1] : "";
        // The loop's own increment then lands on the first character after the digits.
        i = end - 1;
    }
    return out;
}

// Holds no pointer to a current scene or layer: both are the back of their vectors, so appending
// one makes it current. Each command is checked before its values are stored.
class Parser
{
public:
    explicit Parser(std::vector<Scene>* out) : m_out(out) {}

    bool Line(const std::string& line, std::string* why)
    {
        const std::vector<std::string> w = Words(line);
        if (w.empty())
            return true;
        const std::string& cmd = w[0];
        std::vector<float> n;
        // Tried once for all commands. Those that take words ignore the result; those that take
        // numbers must test `numeric` before trusting n, which is cut short at the first word that
        // is not a number.
        const bool numeric = Numbers(w, 1, &n);
        if (cmd == "scene")
        {
            const bool longHeader = std::find(w.begin() + 1, w.end(), "long") != w.end();
            const bool variant = std::find(w.begin() + 1, w.end(), "variant") != w.end();
            // The flags may come in either order, and the exact count catches unknown or repeated
            // words: "scene a.ams long long" has four words where three are expected.
            if (w.size() < 2 || w.size() != 2u + longHeader + variant)
                return Fail(why, "scene needs a name and optionally \"long\" and \"variant\"");
            // A second scene of a name would overwrite the first one's file and take a catalogue slot for nothing.
            for (const Scene& earlier : *m_out)
                if (earlier.name == w[1])
                    return Fail(why, "scene " + w[1] + " described twice");
            // Must come before the push_back below, because EndLayer looks at the last scene,
            // which would then be the new, empty one.
            if (!EndLayer(why))
                return false;
            m_out->push_back(Scene{w[1], !variant, tas::File()});
            m_out->back().file.header.longHeader = longHeader;
            return true;
        }
        if (m_out->empty())
            return Fail(why, cmd + " before any scene");
        tas::File& file = m_out->back().file;
        if (cmd == "anchor" || cmd == "event")
        {
            const size_t want = cmd == "anchor" ? 4 : 2;
            // The count is tested before n[0] is read, and the range before it is used as an index
            // into the header's arrays.
            if (!numeric || n.size() != want || n[0] < 0 || n[0] > 3 || !file.header.longHeader)
                return Fail(why, cmd + " needs a number 0..3 and its values in a long-header scene");
            if (cmd == "anchor")
                for (int i = 0; i < 3; ++i)
                    file.header.anchors[int(n[0])][i] = n[size_t(i) + 1];
            else
                file.header.eventTimes[int(n[0])] = n[1];
            return true;
        }
        if (cmd == "layer")
        {
            if (!EndLayer(why))
                return false;
            if (w.size() > 3)
                return Fail(why, "layer takes a name and a group at most");
            file.layers.emplace_back();
            tas::Layer& layer = file.layers.back();
            // Starts without opacity values, so that alpha and fade can append and EndLayer can
            // tell when none were given.
            layer.alpha.clear();
            // A dash skips the name. "layer - GROUP" still becomes a grouped block, as the group
            // below sets the kind again, with its name hash left at the default.
            if (w.size() >= 2 && w[1] != "-")
            {
                layer.kind = tas::BlockKind::kNamed;
                layer.nameHash = Hash(w[1]);
            }
            if (w.size() == 3)
            {
                layer.kind = tas::BlockKind::kGrouped;
                layer.groupHash = Hash(w[2]);
            }
            return true;
        }
        if (file.layers.empty())
            return Fail(why, cmd + " outside a layer");
        tas::Layer& layer = file.layers.back();
        if (cmd == "spline")
        {
            float tightness = 0.0f;
            if (w.size() < 2 || w.size() > 3 || (w[1] != "linear" && w[1] != "cardinal") ||
                (w.size() == 3 && !Number(w[2], &tightness)))
                return Fail(why, "spline needs linear or cardinal and optionally a tightness");
            layer.splineType = w[1] == "cardinal" ? 1 : 0;
            layer.curveTightness = tightness;
        }
        else if (cmd == "frames")
        {
            if (!numeric || n.size() != 2 || n[0] < 1 || !(n[1] > 0))
                return Fail(why, "frames needs a count of at least 1 and seconds per frame above 0");
            // A fraction is dropped, so 2.5 gives 2 frames. A fade reads this count at once, so
            // frames has to stand before it.
            layer.frameCount = uint32_t(n[0]);
            layer.secondsPerFrame = n[1];
        }
        else if (cmd == "texture")
        {
            if (w.size() != 2 || w[1].size() >= tas::kMaxTexturePath)
                return Fail(why, "texture needs a path shorter than 128 bytes");
            layer.texturePath = w[1];
        }
        else if (cmd == "address")
        {
            if (!numeric || n.size() != 2)
                return Fail(why, "address needs two modes");
            layer.addressModeU = uint8_t(n[0]);
            layer.addressModeV = uint8_t(n[1]);
        }
        else if (cmd == "uv" || cmd == "tile")
        {
            // An unnamed block keeps no texture coordinates: it always shows the whole texture.
            if (layer.kind == tas::BlockKind::kUnnamed)
                return Fail(why, cmd + " needs a named layer");
            if (!numeric || (cmd == "uv" && n.size() != 8) ||
                (cmd == "tile" && (n.size() != 1 || n[0] < 0 || n[0] > 15)))
                return Fail(why, cmd == "uv" ? "uv needs eight numbers" : "tile needs a tile number 0..15");
            if (cmd == "uv")
                for (int c = 0; c < 4; ++c)
                    layer.uv[c][0] = n[size_t(c) * 2], layer.uv[c][1] = n[size_t(c) * 2 + 1];
            else
                TileUv(int(n[0]), layer.uv);
        }
        else if (cmd == "blend")
        {
            if (!numeric || n.size() != 1)
                return Fail(why, "blend needs a mode");
            layer.alphaBlend = uint32_t(n[0]);
        }
        else if (cmd == "alpha" || cmd == "fade")
        {
            if (!numeric || n.empty() || (cmd == "fade" && n.size() != 2))
                return Fail(why, cmd == "alpha" ? "alpha needs values" : "fade needs two values");
            // Checked before the casts to uint8_t below, which are undefined for a float outside
            // the type's range.
            for (float v : n)
                if (v < 0 || v > 255)
                    return Fail(why, "opacity values lie in 0..255");
            // Both commands append, so several lines build up one track. A fade divides by the
            // frame count less one to reach its end value on the last frame, and the 0.5 rounds: 0
            // to 255 over 5 frames gives 0, 64, 128, 191, 255. With one frame the divisor is 1 and
            // only the first value is used.
            if (cmd == "alpha")
                for (float v : n)
                    layer.alpha.push_back(uint8_t(v));
            else
                for (uint32_t f = 0; f < layer.frameCount; ++f)
                    layer.alpha.push_back(uint8_t(
                        n[0] + (n[1] - n[0]) * float(f) / float(layer.frameCount > 1 ? layer.frameCount - 1 : 1) +
                        0.5f));
        }
        else if (cmd == "corner")
        {
            // The minimum of four numbers demands at least one key; the remainder test demands
            // whole ones. Further corner or rect lines add keys in the order written, without
            // sorting them by time.
            if (!numeric || n.size() < 4 || (n.size() - 1) % 3 != 0 || n[0] < 0 || n[0] > 3)
                return Fail(why, "corner needs a corner 0..3 and keys of x, y and time");
            for (size_t i = 1; i < n.size(); i += 3)
                layer.corners[int(n[0])].push_back({n[i], n[i + 1], n[i + 2]});
        }
        else if (cmd == "rect")
        {
            if (!numeric || n.size() != 5)
                return Fail(why, "rect needs a time, x, y, width and height");
            // Corners run top left, top right, bottom left, bottom right, the same order as in
            // TileUv. "rect 0 10 20 100 50" gives x 10, 110, 10, 110 and y 20, 20, 70, 70.
            const float xs[4] = {n[1], n[1] + n[3], n[1], n[1] + n[3]};
            const float ys[4] = {n[2], n[2], n[2] + n[4], n[2] + n[4]};
            for (int c = 0; c < 4; ++c)
                layer.corners[c].push_back({xs[c], ys[c], n[0]});
        }
        else if (cmd == "curve")
        {
            // Parses again from the third word, as the second is a name. Four words at least mean
            // two behaviours, which keeps n.size() - 2 from wrapping below zero; a curve without
            // keys is accepted.
            if (w.size() < 4 || !Numbers(w, 2, &n) || (n.size() - 2) % 10 != 0)
                return Fail(why, "curve needs a name, two behaviours and keys of ten numbers");
            tas::Curve curve{Hash(w[1]), int8_t(n[0]), int8_t(n[1]), {}};
            // Ten numbers make a key: shape, time, value, tension, continuity, bias and four
            // parameters, the order in which Describe writes them.
            for (size_t i = 2; i < n.size(); i += 10)
                curve.keys.push_back({int8_t(n[i]),
                                      n[i + 1],
                                      n[i + 2],
                                      n[i + 3],
                                      n[i + 4],
                                      n[i + 5],
                                      {n[i + 6], n[i + 7], n[i + 8], n[i + 9]}});
            layer.hasAttributes = true;
            layer.curves.push_back(curve);
        }
        else
        {
            return Fail(why, "unknown command \"" + cmd + "\"");
        }
        return true;
    }

    // Checks the layer just finished the way the game's reader will.
    bool EndLayer(std::string* why)
    {
        // With no scene yet, or no layer in the last one, there is nothing to close, and that is
        // no error.
        if (m_out->empty() || m_out->back().file.layers.empty())
            return true;
        tas::Layer& layer = m_out->back().file.layers.back();
        // A layer without opacity values becomes fully opaque. This has to come before the loop
        // below, which repeats the last value and so needs one: 10 20 over four frames becomes 10
        // 20 20 20. A list longer than the frame count is left as it is.
        if (layer.alpha.empty())
            layer.alpha.push_back(255);
        while (layer.alpha.size() < layer.frameCount)
            layer.alpha.push_back(layer.alpha.back());
        // The layer is written alone into a file with a default header and read back from behind
        // that file's first 48 bytes. A result of 0 means the reader refused the block, and its
        // reason is passed on.
        const std::vector<uint8_t> bytes = tas::WriteFile(tas::File{tas::Header(), {layer}});
        tas::Layer check;
        std::string reason;
        if (tas::ReadLayerBlock(bytes.data() + 48, uint32_t(bytes.size() - 48), &check, &reason) == 0)
            return Fail(why, "the layer ending here: " + reason);
        return true;
    }

    static void TileUv(int k, float (&uv)[4][2])
    {
        // Tile k of the atlas sits in column k / 4 and row k % 4 (rows counted down from the top).
        const float u = float(k / 4) * 0.25f;
        // Rows count down while v grows upwards, hence the subtraction. Tile 6 is column 1, row 2:
        // u runs from 0.25 to 0.5 and v from 0.5 at the top to 0.25 at the bottom.
        const float top = 1.0f - float(k % 4) * 0.25f;
        const float corners[4][2] = {{u, top}, {u + 0.25f, top}, {u, top - 0.25f}, {u + 0.25f, top - 0.25f}};
        for (int c = 0; c < 4; ++c)
            uv[c][0] = corners[c][0], uv[c][1] = corners[c][1];
    }

private:
    static bool Fail(std::string* why, const std::string& reason)
    {
        *why = reason;
        return false;
    }

    std::vector<Scene>* m_out;
};
} // namespace

// Cuts at the first ".ams" and drops whatever follows it: "a/title.ams" becomes "a/title.tas". A
// name without it just gets ".tas" added.
std::string SceneFilePath(const std::string& name)
{
    const size_t ams = name.find(".ams");
    return (ams == std::string::npos ? name : name.substr(0, ams)) + ".tas";
}

// Stops at the first bad line; `out` then still holds what was read up to there, so callers must
// go by the result.
bool ParseDescription(const std::string& text, std::vector<Scene>* out, std::string* error)
{
    out->clear();
    Parser parser(out);
    std::map<std::string, std::vector<std::string>> definitions;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::string why;
    // Points at the lines being collected while inside a define, and is null otherwise. Entries of
    // a std::map stay in place, so the pointer holds.
    std::vector<std::string>* defining = nullptr;
    while (std::getline(lines, line))
    {
        ++number;
        const std::vector<std::string> w = Words(line);
        bool ok = true;
        if (defining != nullptr)
        {
            // Inside a definition only "end" is acted on. Everything else is kept as raw text and
            // first checked when a use replays it, so a mistake there is reported with the line
            // number of the use.
            if (!w.empty() && w[0] == "end")
                defining = nullptr;
            else
                defining->push_back(line);
        }
        else if (!w.empty() && w[0] == "define")
        {
            ok = w.size() == 2;
            why = "define needs a name";
            if (ok)
                defining = &definitions[w[1]];
        }
        else if (!w.empty() && w[0] == "use")
        {
            const auto found = w.size() >= 2 ? definitions.find(w[1]) : definitions.end();
            ok = found != definitions.end();
            why = "use needs a defined name";
            // When the name is missing or unknown, the copy starts at 0 merely to stay in range: a
            // bare "use" has no third position to start from.
            const std::vector<std::string> args(w.begin() + (ok ? 2 : 0), w.end());
            // Replayed lines go straight to the parser, which does not know define or use, so
            // definitions cannot be nested.
            for (size_t i = 0; ok && i < found->second.size(); ++i)
                ok = parser.Line(Substitute(found->second[i], args), &why);
        }
        else
        {
            ok = parser.Line(line, &why);
        }
        if (!ok)
        {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    // The last layer has no following command to close it, so it is filled up and checked here.
    if (defining != nullptr || !parser.EndLayer(&why))
    {
        *error = defining != nullptr ? "a define without its end" : "line " + std::to_string(number) + ": " + why;
        return false;
    }
    return true;
}

// Writes each layer command ahead of the settings that depend on it. Names appear as "#" hashes,
// since the layer stores only the hash and the text cannot be recovered from it.
std::string Describe(const Scene& scene)
{
    const tas::File& file = scene.file;
    std::ostringstream out;
    out << "scene " << scene.name << (file.header.longHeader ? " long" : "") << (scene.catalogued ? "" : " variant")
        << "\n";
    if (file.header.longHeader)
    {
        for (int i = 0; i < 4; ++i)
            out << "anchor " << i << " " << F(file.header.anchors[i][0]) << " " << F(file.header.anchors[i][1]) << " "
                << F(file.header.anchors[i][2]) << "\n";
        for (int i = 0; i < 4; ++i)
            out << "event " << i << " " << F(file.header.eventTimes[i]) << "\n";
    }
    for (const tas::Layer& layer : file.layers)
    {
        const bool named = layer.kind == tas::BlockKind::kNamed || layer.kind == tas::BlockKind::kGrouped;
        out << "layer";
        if (named)
            out << " " << HashText(layer.nameHash);
        if (layer.kind == tas::BlockKind::kGrouped)
            out << " " << HashText(layer.groupHash);
        out << "\n  spline " << (layer.splineType == 1 ? "cardinal" : "linear") << " " << F(layer.curveTightness)
            << "\n  frames " << layer.frameCount << " " << F(layer.secondsPerFrame) << "\n";
        if (!layer.texturePath.empty())
            out << "  texture " << layer.texturePath << "\n";
        // An unnamed block gets no uv line, because the parser refuses uv there and the
        // description would not read back.
        if (named)
        {
            out << "  address " << int(layer.addressModeU) << " " << int(layer.addressModeV) << "\n  uv";
            for (const auto& uv : layer.uv)
                out << " " << F(uv[0]) << " " << F(uv[1]);
            out << "\n";
        }
        out << "  blend " << layer.alphaBlend << "\n  alpha";
        // The cast makes the stream print a number; a uint8_t would come out as a character.
        for (uint8_t a : layer.alpha)
            out << " " << int(a);
        out << "\n";
        for (int c = 0; c < 4; ++c)
        {
            out << "  corner " << c;
            for (const tas::Key& k : layer.corners[c])
                out << " " << F(k.x) << " " << F(k.y) << " " << F(k.time);
            out << "\n";
        }
        for (const tas::Curve& curve : layer.curves)
        {
            out << "  curve " << HashText(curve.nameHash) << " " << int(curve.preBehaviour) << " "
                << int(curve.postBehaviour);
            for (const tas::CurveKey& k : curve.keys)
            {
                out << " " << int(k.shape);
                // With the shape before them, these nine values complete the ten numbers that the
                // curve command expects for each key.
                for (float v :
                     {k.time, k.value, k.tension, k.continuity, k.bias, k.param[0], k.param[1], k.param[2], k.param[3]})
                    out << " " << F(v);
            }
            out << "\n";
        }
    }
    return out.str();
}

// Keeps the order of the scenes and passes over variants. With nothing catalogued the result is
// still a valid, empty table.
std::string CatalogueText(const std::vector<Scene>& scenes)
{
    std::string text = "-- The animated-mesh scenes the effects manager loads, written by the layout-mesh writer.\n"
                       "animeshcatalogue = {\n";
    for (const Scene& scene : scenes)
        if (scene.catalogued)
            text += "    { animesh_scene = \"" + scene.name + "\" },\n";
    return text + "}\n";
}

} // namespace meshwriter
