// Runs the profile inspector on a fresh profile with award names from a string table of the test's own.
#include "libs/vantoMC/MCChecksum.h"
#include "main/savegame/BigEndian.h"
#include "main/savegame/SaveGameManager.h"
#include "support/host/ScratchDisc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Returns what the command printed, with the error stream merged in so that a failing tool's
// message shows up in the test log. The exit status is not passed on, and a pipe that cannot be
// opened gives an empty string.
std::string RunTool(const std::string& command)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

// Builds the file the inspector reads: the save data of an untouched manager, then four bytes with
// the CRC32 of that data, high byte first.
void WriteFreshProfile(const std::string& path)
{
    SaveGameManager manager;
    // Has to run before the raw data is copied, so that the copy holds the serialised state.
    manager.SerializeData();
    std::vector<unsigned char> file(manager.GetSaveGameRawData(),
                                    manager.GetSaveGameRawData() + SaveGameManager::kSaveGameSize);
    file.resize(SaveGameManager::kSaveGameSize + 4);
    // The sum covers the first kSaveGameSize bytes only, not the four it is stored in.
    WriteBigEndian32(&file[SaveGameManager::kSaveGameSize],
                     static_cast<unsigned int>(vantoMC::CalcCRC32(file.data(), SaveGameManager::kSaveGameSize)));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}
}

// Award names come from the table the inspector was told to load; without it the awards go by number alone.
TEST(ProfileInspectorTest, AwardsAreNamedInTheLanguageItLoads)
{
    ScratchDisc disc;
    // One source line is an id, a tab and the text.
    disc.Write("french.txt", "0x15A026BA\tPoumons d'acier\n");
    const std::string bin = std::string(TRILLO_BINARY_DIR);
    // Asserted, because without the built table the French case below could not find its name.
    ASSERT_EQ(std::system((bin + "/tools/strtable/strtable table " + disc.Root() +
                           "/strings/LangFiles/FRENCH_NTSC_Strings.bin " + disc.Root() + "/french.txt")
                              .c_str()),
              0);
    const std::string profile = disc.Root() + "/profile.dat";
    WriteFreshProfile(profile);

    struct Case
    {
        const char* table;
        const char* line;
    };
    // The test writes a table for FRENCH_NTSC but none for GERMAN, so the second case shows the
    // fallback to the bare number. Both lines end in "won: false" as the profile is new.
    const Case cases[] = {{"FRENCH_NTSC", "    award 4 \"Poumons d'acier\" won: false\n"},
                          {"GERMAN", "    award 4 won: false\n"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.table);
        const std::string output = RunTool(bin + "/tools/profile-inspector/profile-inspector --disc " + disc.Root() +
                                           " --language " + c.table + " " + profile);
        // The line break is part of the searched text, so nothing may follow "false" on that line.
        EXPECT_NE(output.find(c.line), std::string::npos) << output;
    }
}
