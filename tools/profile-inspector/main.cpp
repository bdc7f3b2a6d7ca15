// profile-inspector: checks a saved profile file and prints every property it holds, award names in the language
// whose string table it loads from the disc.
// Usage: profile-inspector [--disc DIR] [--language TABLE] <profile file>
//   --disc DIR        the disc root (TRILLO_DISC, else ./disc)
//   --language TABLE  a string table's name on the disc, e.g. GERMAN, FRENCH_PAL (else the English one)
// Exit status: 0 when the checksum, version and end marker are sound, 1 when not, 2 when the file
// cannot be read.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "main/io/FolderDisc.h"
#include "main/savegame/ProfileReport.h"
#include "main/utils/Language.h"

namespace
{
int Usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--disc DIR] [--language TABLE] <profile file>\n", program);
    return 2;
}
}

int main(int argc, char** argv)
{
    const char* discEnv = std::getenv("TRILLO_DISC");
    std::string disc = discEnv ? discEnv : "disc";
    std::string table;
    std::string profile;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if ((arg == "--disc" || arg == "--language") && i + 1 < argc)
            (arg == "--disc" ? disc : table) = argv[++i];
        else if (profile.empty() && arg.compare(0, 2, "--") != 0)
            profile = arg;
        else
            return Usage(argv[0]);
    }
    if (profile.empty())
        return Usage(argv[0]);

    std::ifstream file(profile, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "cannot read %s\n", profile.c_str());
        return 2;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    // The console's language as the game would choose it, or the table named, in its place.
    FolderDisc folder(disc);
    Language::Init();
    if (!table.empty())
    {
        if (Language::LoadLang(table, LANGUAGE_ENGLISH))
            Language::SetLanguage(LANGUAGE_ENGLISH);
        else
            std::fprintf(stderr, "no string table %s on %s\n", table.c_str(), disc.c_str());
    }

    std::cout << "profile: " << profile << "\n";
    const bool sound =
        WriteProfileReport(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), std::cout);
    return sound ? 0 : 1;
}
