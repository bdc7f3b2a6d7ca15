// Writes a texture file (.tex) from a PNG picture or from a text description of one.
//
//   texwriter INPUT OUTPUT [--format NAME] [--palette NAME] [--mipmaps N]
//
// INPUT ending in .png is read as a picture; anything else as a description (see Description.h).
// The options override what a description says.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "texwriter/Description.h"
#include "texwriter/PngReader.h"

namespace
{

// Returns the exit code as well as printing, so main can write "return Fail(...)" at each point
// where it gives up.
int Fail(const std::string& what)
{
    fprintf(stderr, "texwriter: %s\n", what.c_str());
    return 1;
}

// The length test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the tail.
bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Fail("usage: texwriter INPUT OUTPUT [--format NAME] [--palette NAME] [--mipmaps N]");
    const std::string input = argv[1], output = argv[2];

    // A PNG fills in the picture alone, so its options stay at their defaults unless the command
    // line sets them.
    texwriter::Description d;
    std::string error;
    if (EndsWith(input, ".png") || EndsWith(input, ".PNG"))
    {
        if (!texwriter::ReadPng(input, &d.picture, &error))
            return Fail(input + ": " + error);
    }
    else
    {
        std::ifstream in(input);
        if (!in)
            return Fail(input + ": cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        if (!texwriter::ParseDescription(text.str(), &d, &error))
            return Fail(input + ": " + error);
    }

    // Options come in pairs of name and value. They are applied after the input has been read,
    // which is what makes them win over the description; of a repeated option the last one counts.
    for (int i = 3; i < argc; i += 2)
    {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Fail(option + " needs a value");
        const std::string value = argv[i + 1];
        if (option == "--format")
        {
            if (!texwriter::ParseTexelFormat(value, &d.options.format))
                return Fail("unknown format " + value);
        }
        else if (option == "--palette")
        {
            if (!texwriter::ParsePaletteFormat(value, &d.options.paletteFormat))
                return Fail("unknown palette " + value);
        }
        else if (option == "--mipmaps")
        {
            d.options.levels = uint32_t(atoi(value.c_str()));
        }
        else
        {
            return Fail("unknown option " + option);
        }
    }

    // The texture is built in memory before the output is opened, so a failed encode leaves an
    // existing output file untouched.
    std::vector<uint8_t> file;
    if (!tpl::Encode(d.picture, d.options, &file, &error))
        return Fail(input + ": " + error);

    const std::filesystem::path parent = std::filesystem::path(output).parent_path();
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, opening the file fails and
    // is reported below.
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // A failed open leaves the stream in a failed state and turns the write into a no-op, so this
    // one test covers both.
    if (!out)
        return Fail(output + ": cannot be written");
    return 0;
}
