#include "host/disc/Dvd.h"

#include "host/disc/DiscIndex.h"

#include "support/host/TestDisc.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// Disc paths ignore case, and however a path is spelt it only goes down from the disc root. A link on the disc leads
// where it points, also outside the root (a disc made of links to another copy), but only to a file.
TEST(DiscIndexTest, PathsIgnoreCaseGoOnlyDownFromTheRootAndFollowTheDiscsLinks)
{
    TestDisc disc("index");
    disc.Write("frontend/common/Default.tex", "x");
    const std::string outside = std::string(testhost::ScratchDir()) + "/outside.txt";
    std::ofstream(outside) << "linked";
    const std::string outsideFolder = std::string(testhost::ScratchDir()) + "/outside-folder";
    std::filesystem::create_directories(outsideFolder);
    std::ofstream(outsideFolder + "/Song.xml") << "linked";
    std::filesystem::create_symlink(outside, disc.Root() + "/link-out.txt");
    std::filesystem::create_symlink(outsideFolder, disc.Root() + "/Linked-Folder");
    std::filesystem::create_symlink(disc.Root() + "/frontend/common/Default.tex", disc.Root() + "/link-in.tex");
    std::filesystem::create_symlink(disc.Root() + "/gone.tex", disc.Root() + "/dangling.tex");
    std::filesystem::create_symlink("/dev/zero", disc.Root() + "/endless.bin");

    struct Case
    {
        std::string path;
        bool found;
    };
    const Case cases[] = {
        {"frontend/common/default.tex", true},
        {"/FRONTEND/Common/DEFAULT.TEX", true},
        {"frontend\\common\\default.tex", true},
        {"frontend//common/default.tex", true},
        {"link-in.tex", true},
        {"../outside.txt", false},
        {"frontend/../../outside.txt", false},
        {"frontend\\..\\..\\outside.txt", false},
        {"./frontend/common/default.tex", false},
        {"link-out.txt", true},
        {"linked-folder/song.xml", true},
        {"linked-folder/../outside.txt", false},
        {"dangling.tex", false},
        {"endless.bin", false},
        {"linked-folder", false},
        {outside, false},
        {"/etc/passwd", false},
        {"", false},
        {"frontend/common", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DVDConvertPathToEntrynum(c.path.c_str()) >= 0, c.found);
    }
    testing::internal::CaptureStdout();
    DVDConvertPathToEntrynum("a/../../b");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Disc path refused: 'a/../../b'"), std::string::npos);
    // The skin preloads a texture slot no script names: an empty name is no file, and no escape either.
    testing::internal::CaptureStdout();
    DVDConvertPathToEntrynum("");
    DVDConvertPathToEntrynum("/");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::string normalised;
    EXPECT_FALSE(host::DiscIndex::Normalise(std::string("frontend/common/default.tex\0/../x", 33), &normalised));
}

// Files put on the disc after the first look-up are found, and a removed file is gone.
TEST(DiscIndexTest, LaterFilesAreFoundAndRemovedOnesGone)
{
    TestDisc disc("later");
    disc.Write("a.txt", "a");
    EXPECT_GE(DVDConvertPathToEntrynum("a.txt"), 0);
    EXPECT_LT(DVDConvertPathToEntrynum("b.txt"), 0);
    disc.Write("b.txt", "b");
    EXPECT_GE(DVDConvertPathToEntrynum("B.TXT"), 0);
    std::filesystem::remove(disc.Root() + "/a.txt");
    EXPECT_LT(DVDConvertPathToEntrynum("a.txt"), 0);
}
