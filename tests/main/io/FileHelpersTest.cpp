/*
 * Checks XML loading from a temporary disc folder and the writing of an empty marker file to the
 * host. The load test covers a good file, a missing one and an empty one, looking at the return
 * value, the document's root and the log. The marker test runs the same call in the default
 * edition and then under a release edition, so the file has to be cleared in between.
 */
#include "main/io/FileHelpers.h"

#include "support/host/TestDisc.h"
#include "support/host/TestEdition.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>

TEST(FileHelpersTest, LoadXmlParsesWholeFilesAndLogsMissingOnes)
{
    TestDisc disc("xml");
    disc.Write("game/content.xml", "<?xml version=\"1.0\"?>\n<content><song id=\"s1\"/></content>\n");
    disc.Write("game/empty.xml", "");

    TiXmlDocument doc;
    // The file was written under "game", so this also shows that the lookup ignores the case of
    // the folder name.
    EXPECT_TRUE(LoadXML("GAME/content.xml", &doc));
    ASSERT_NE(doc.RootElement(), nullptr);
    EXPECT_STREQ(doc.RootElement()->FirstChildElement("song")->Attribute("id"), "s1");

    TiXmlDocument missing;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LoadXML("game/nothing.xml", &missing));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("XML file 'game/nothing.xml' doesn't exist"),
              std::string::npos);
    EXPECT_EQ(missing.RootElement(), nullptr);

    // An empty file reaches the parser as an empty text.
    TiXmlDocument empty;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LoadXML("game/empty.xml", &empty));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Parsing XML file 'game/empty.xml'"), std::string::npos);
    EXPECT_EQ(empty.RootElement(), nullptr);
}

// The hand-shake file lands in the host folder under its base name, never on the disc; release programs make none.
TEST(FileHelpersTest, WriteEmptyFileGoesToTheHostFolderOnly)
{
    TestDisc disc("handshake");
    const std::string hostFile = std::string(testhost::ScratchDir()) + "/ReturnedToFE.txt";
    // A file left behind by an earlier run would let the first existence check pass without
    // anything being written.
    std::filesystem::remove(hostFile);

    WriteEmptyFile("../../ReturnedToFE.txt");
    EXPECT_TRUE(std::filesystem::exists(hostFile));
    EXPECT_EQ(std::filesystem::file_size(hostFile), 0u);
    EXPECT_FALSE(std::filesystem::exists(disc.Root() + "/ReturnedToFE.txt"));
    // Without this removal the last check would find the file made by the first call and fail.
    std::filesystem::remove(hostFile);

    ScopedEdition release(kNtscEdition);
    WriteEmptyFile("ReturnedToFE.txt");
    EXPECT_FALSE(std::filesystem::exists(hostFile));
}
