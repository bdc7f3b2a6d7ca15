// profile-inspector: checks a saved profile file and prints every property it holds.
// Usage: profile-inspector <profile file>
// Exit status: 0 when the checksum, version and end marker are sound, 1 when not, 2 when the file
// cannot be read.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "main/savegame/ProfileReport.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <profile file>\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::cout << "profile: " << argv[1] << "\n";
    const bool sound =
        WriteProfileReport(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), std::cout);
    return sound ? 0 : 1;
}
