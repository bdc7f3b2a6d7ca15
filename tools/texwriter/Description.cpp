/*
 * Turns a text description into a picture and its encoding options, working through the text once
 * from top to bottom. Each line is split into words, and the first word picks the command.
 * Settings are gathered in one options value, while drawing commands paint straight onto one
 * canvas, so later lines land over earlier ones. The canvas is created by the size command, which
 * therefore has to come before any drawing. The first line that does not parse ends the work with
 * its number in the error, and the caller's result is filled in just before the successful return.
 */
#include "texwriter/Description.h"

#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "texwriter/Canvas.h"

namespace texwriter
{
namespace
{

// Reads the digits in pairs: at step i the pair is s[i + 1] and s[i + 2], past the '#', and lands
// in v[i / 2]. With 7 characters the loop runs for i = 0, 2 and 4, so alpha keeps its preset 255.
// With 9 it also runs for i = 6: "#ff000080" gives red 255 and alpha 8 * 16 + 0 = 128. A character
// that is no hex digit refuses the whole colour and leaves *out untouched.
bool ParseColour(const std::string& s, Colour* out)
{
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        return false;
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < s.size(); i += 2)
    {
        unsigned byte = 0;
        for (size_t k = 1; k <= 2; ++k)
        {
            const char c = s[i + k];
            unsigned d;
            if (c >= '0' && c <= '9')
                d = unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = unsigned(c - 'A' + 10);
            else
                return false;
            byte = byte * 16 + d;
        }
        v[i / 2] = uint8_t(byte);
    }
    *out = {v[0], v[1], v[2], v[3]};
    return true;
}

// The whole word has to be the number. After reading "12" the stream has hit its end, but "12x" or
// "1.5" leaves characters behind, so eof() is false and the word is refused. An empty word or a
// value too large for an int sets the fail bit.
bool ParseInt(const std::string& s, int* out)
{
    std::istringstream in(s);
    in >> *out;
    return !in.fail() && in.eof();
}

// Same whole-word rule as ParseInt, but fractions pass, which is what lets polygon corners lie
// between pixels.
bool ParseFloat(const std::string& s, float* out)
{
    std::istringstream in(s);
    in >> *out;
    return !in.fail() && in.eof();
}

bool IsText(const std::string& command) { return command == "text" || command == "bold"; }

// The menus' faces at the sizes the descriptions ask for, each opened once.
class Faces
{
public:
    // Indexing the map creates an empty slot for a new weight and size, and the reference lets the
    // opened face be stored straight into it. A failed open leaves the slot null, which the caller
    // must check for. The map keeps ownership, so the returned pointer is good for as long as this
    // object lives.
    const fontwriter::GlyphRaster* Get(bool bold, int size, std::string* error)
    {
        std::unique_ptr<fontwriter::GlyphRaster>& face = m_open[{bold, size}];
        if (!face)
            face = fontwriter::GlyphRaster::Open(
                std::string(TEXWRITER_FONT_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"), size, error);
        return face.get();
    }

private:
    std::map<std::pair<bool, int>, std::unique_ptr<fontwriter::GlyphRaster>> m_open;
};

// The words of a line; for "text" and "bold" the fifth word onwards stays one piece with "\n" turned into
// line breaks.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        // Five words are the command, x, y, size and colour, so what follows is the caption, with
        // its inner spaces kept. It becomes w[5], which is why the caller can ask for exactly five
        // arguments. A line that ends after the colour never gets here and fails that count
        // instead.
        if (words.size() == 5 && IsText(words[0]))
        {
            std::string rest = line.substr(i);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
                rest.pop_back();
            std::string text;
            for (size_t k = 0; k < rest.size(); ++k)
            {
                // A backslash before anything but 'n', or at the very end, is kept as it stands.
                // There is no way to write a literal backslash followed by 'n', as that pair
                // becomes a line break.
                if (rest[k] == '\\' && k + 1 < rest.size() && rest[k + 1] == 'n')
                {
                    text += '\n';
                    // Steps over the 'n', which would otherwise be copied as a letter after the
                    // line break.
                    ++k;
                }
                else
                {
                    text += rest[k];
                }
            }
            words.push_back(text);
            break;
        }
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

} // namespace

// Names match exactly, in lower case. An unknown name leaves *out as it was, so a default or
// earlier choice survives the failed call. The command line's --format goes through here too, so a
// format added to the table is accepted in both places.
bool ParseTexelFormat(const std::string& name, tpl::TexelFormat* out)
{
    static const struct
    {
        const char* name;
        tpl::TexelFormat format;
    } kFormats[] = {
        {"i4", tpl::TexelFormat::I4},         {"i8", tpl::TexelFormat::I8},
        {"ia4", tpl::TexelFormat::IA4},       {"ia8", tpl::TexelFormat::IA8},
        {"rgb565", tpl::TexelFormat::RGB565}, {"rgb5a3", tpl::TexelFormat::RGB5A3},
        {"rgba8", tpl::TexelFormat::RGBA8},   {"ci4", tpl::TexelFormat::CI4},
        {"ci8", tpl::TexelFormat::CI8},       {"ci14x2", tpl::TexelFormat::CI14X2},
        {"cmpr", tpl::TexelFormat::CMPR},
    };
    for (const auto& f : kFormats)
        if (name == f.name)
        {
            *out = f.format;
            return true;
        }
    return false;
}

// Follows the same contract as ParseTexelFormat: exact lower-case names, and *out changed on
// success alone.
bool ParsePaletteFormat(const std::string& name, tpl::PaletteFormat* out)
{
    if (name == "ia8")
        *out = tpl::PaletteFormat::IA8;
    else if (name == "rgb565")
        *out = tpl::PaletteFormat::RGB565;
    else if (name == "rgb5a3")
        *out = tpl::PaletteFormat::RGB5A3;
    else
        return false;
    return true;
}

bool ParseDescription(const std::string& text, Description* out, std::string* error)
{
    std::unique_ptr<Canvas> canvas;
    Faces faces;
    tpl::EncodeOptions options;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Returns false so that a caller can report and leave in one statement. It holds number by
    // reference and thus names the line being read at that moment; after the loop, that is the
    // last line.
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, line))
    {
        ++number;
        const std::vector<std::string> w = Split(line);
        // A '#' counts as a comment mark just at the start of the first word, so colours later in
        // a line are unaffected.
        if (w.empty() || w[0][0] == '#')
            continue;
        const std::string& cmd = w[0];
        // Counts the words after the command. The conditions below test it first, because the
        // short-circuit is what keeps them from indexing words that are not there.
        auto argc = [&](size_t n) { return w.size() == n + 1; };
        if (cmd == "size")
        {
            int width, height;
            // A second canvas would replace the first and drop what had been painted on it.
            if (canvas)
                return fail("size given twice");
            if (!argc(2) || !ParseInt(w[1], &width) || !ParseInt(w[2], &height) || width < 1 || height < 1 ||
                width > int(tpl::kMaxEdge) || height > int(tpl::kMaxEdge))
                return fail("size needs a width and height from 1 to 1024");
            canvas.reset(new Canvas(uint32_t(width), uint32_t(height)));
            continue;
        }
        if (cmd == "format")
        {
            if (!argc(1) || !ParseTexelFormat(w[1], &options.format))
                return fail("unknown texel format");
            continue;
        }
        if (cmd == "palette")
        {
            if (!argc(1) || !ParsePaletteFormat(w[1], &options.paletteFormat))
                return fail("unknown palette format");
            continue;
        }
        if (cmd == "mipmaps")
        {
            int levels;
            if (!argc(1) || !ParseInt(w[1], &levels) || levels < 1)
                return fail("mipmaps needs a level count");
            options.levels = uint32_t(levels);
            continue;
        }
        // The settings above may come before or after size, but everything from here on uses the
        // canvas. A misspelt command ahead of size also ends here, and so gets this message rather
        // than the one for unknown commands.
        if (!canvas)
            return fail("size must come before drawing");
        Colour c;
        int n[4];
        // Parses w[1] up to w[count] into n. Callers must have checked the word count already, and
        // count may not exceed the four places in n.
        auto ints = [&](size_t count) {
            for (size_t i = 0; i < count; ++i)
                if (!ParseInt(w[1 + i], &n[i]))
                    return false;
            return true;
        };
        if (cmd == "fill")
        {
            if (!argc(1) || !ParseColour(w[1], &c))
                return fail("fill needs a colour");
            canvas->Fill(c);
        }
        else if (cmd == "gradient")
        {
            Colour to;
            if ((!argc(3) && !argc(7)) || (w[1] != "vertical" && w[1] != "horizontal") || !ParseColour(w[2], &c) ||
                !ParseColour(w[3], &to))
                return fail("gradient needs vertical or horizontal, two colours and maybe x y width height");
            // Three arguments are direction and two colours; seven add the rectangle, whose
            // numbers start at w[4].
            if (argc(3))
            {
                canvas->Gradient(w[1] == "vertical", c, to);
            }
            else
            {
                int r[4];
                for (int k = 0; k < 4; ++k)
                {
                    if (!ParseInt(w[4 + k], &r[k]))
                        return fail("gradient over a rectangle needs x y width height after its colours");
                }
                canvas->Gradient(w[1] == "vertical", c, to, r[0], r[1], r[2], r[3]);
            }
        }
        else if (cmd == "rect")
        {
            if (!argc(5) || !ints(4) || !ParseColour(w[5], &c))
                return fail("rect needs x y width height colour");
            canvas->Rect(n[0], n[1], n[2], n[3], c);
        }
        else if (cmd == "border")
        {
            if (!argc(2) || !ints(1) || n[0] < 0 || !ParseColour(w[2], &c))
                return fail("border needs a width and colour");
            canvas->Border(n[0], c);
        }
        else if (cmd == "disc")
        {
            if (!argc(4) || !ints(3) || !ParseColour(w[4], &c))
                return fail("disc needs x y radius colour");
            canvas->Disc(float(n[0]), float(n[1]), float(n[2]), c);
        }
        else if (cmd == "ring")
        {
            if (!argc(5) || !ints(4) || !ParseColour(w[5], &c))
                return fail("ring needs x y outer inner colour");
            canvas->Ring(float(n[0]), float(n[1]), float(n[2]), float(n[3]), c);
        }
        else if (cmd == "polygon")
        {
            // The sizes are unsigned, so a bare "polygon" with its single word would make w.size()
            // - 2 wrap round to a huge number without this guard.
            std::vector<float> xy(w.size() > 2 ? w.size() - 2 : 0);
            bool numbers = true;
            for (size_t i = 0; i < xy.size(); ++i)
                numbers = numbers && ParseFloat(w[2 + i], &xy[i]);
            // Six numbers are three corners, the fewest that enclose an area, and an odd count
            // would leave an x without its y. The size test stands before w[1] is read.
            if (w.size() < 2 || !ParseColour(w[1], &c) || xy.size() < 6 || xy.size() % 2 != 0 || !numbers)
                return fail("polygon needs a colour and three or more x y corners");
            canvas->Polygon(xy, c);
        }
        else if (IsText(cmd))
        {
            const bool centred = w.size() > 1 && w[1] == "center";
            // With "center" the first number is never parsed, so n[0] stays unset; the call to
            // Text picks half the canvas width in that case and does not read it.
            if (!argc(5) || (!centred && !ParseInt(w[1], &n[0])) || !ParseInt(w[2], &n[1]) || !ParseInt(w[3], &n[2]) ||
                n[2] < 4 || n[2] > 512 || !ParseColour(w[4], &c))
                return fail(cmd + " needs x (or center) y size colour and the text");
            std::string faceError;
            const fontwriter::GlyphRaster* face = faces.Get(cmd == "bold", n[2], &faceError);
            if (face == nullptr)
                return fail(faceError);
            canvas->Text(centred ? int(canvas->Width() / 2) : n[0], n[1], *face, c, w[5], centred);
        }
        else
        {
            return fail("unknown command '" + cmd + "'");
        }
    }
    if (!canvas)
        return fail("no size given");
    // Reached once all lines have parsed, so a failed call leaves *out as the caller passed it.
    out->picture = canvas->Picture();
    out->options = options;
    return true;
}

} // namespace texwriter
