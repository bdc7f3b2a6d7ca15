/*
 * Runs the save library against a file-backed flash memory and plays the part of the game around
 * it. A test begins an operation, then RunToEnd calls Update frame by frame; the static callbacks
 * record messages and the result through s_self, and RunToEnd answers those that have buttons.
 * `ended` and `shown` carry over between operations, so a test that starts a second one resets
 * them first.
 */
#pragma once

#include "host/nand/Nand.h"
#include "host/os/Os.h"
#include "libs/vantoMC/MCBanner.h"
#include "libs/vantoMC/vantoMC.h"
#include "support/host/FileSizeLimit.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Drives the save library frame by frame against a flash memory in a scratch folder, answering its messages.
class SaveDriverFixture : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Shown
    {
        vantoMC::eMCMsg msg;
        int data;
        int options;
        float time;
    };

    void SetUp() override
    {
        // A folder named after the test keeps the tests' files apart, and removing it first
        // discards what an earlier run left.
        root = std::string(testhost::ScratchDir()) + "/nand-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root);
        host::StartNand(std::make_unique<host::NandService>(root, 4096, 64));
        // Must be set before the library can call back, because both callbacks reach the fixture
        // through it.
        s_self = this;
        ResetLibrary();
        NANDGetHomeDir(home);
    }

    void TearDown() override
    {
        // The limit holds for the whole process, so it is lifted before anything else is torn
        // down.
        fileSizeLimit.reset();
        // Leave the library idle for the next test, whatever state this one left it in.
        vantoMC::Init(nullptr);
        host::StopNand();
    }

    host::NandService& Nand() { return host::Nand(); }

    // An idle library with this fixture answering its messages.
    void ResetLibrary()
    {
        vantoMC::Init(nullptr);
        vantoMC::SetMsgCallback(OnMessage, nullptr);
    }

    void BeginSave(std::vector<uint8_t>& profile, int icons = 8)
    {
        vantoMC::NewMCOp(vantoMC::kMCOp_Save, home, OnResult, nullptr);
        vantoMC::AddTextToMCOp(vantoMC::kMCText_Title, "Trillo");
        vantoMC::AddFileToMCOp("Tril2Profile", vantoMC::kMCFile_Data, profile.data(), static_cast<int>(profile.size()));
        // Static, because the operation reads these buffers in later frames, after this function
        // has returned. The caller's profile must live as long.
        static std::vector<uint8_t> banner(vantoMC::NAND_BANNER_TEXTURE_SIZE, 0x11);
        static std::vector<uint8_t> icon(vantoMC::NAND_BANNER_ICON_SIZE, 0x22);
        vantoMC::AddFileToMCOp("banner", vantoMC::kMCFile_Banner, banner.data(), static_cast<int>(banner.size()));
        for (int i = 0; i < icons; ++i)
            vantoMC::AddFileToMCOp("icon", vantoMC::kMCFile_Icon, icon.data(), static_cast<int>(icon.size()));
        vantoMC::BeginMCOp();
    }

    // A null `data` suits operations that need just the file's name, such as exists and delete.
    void BeginOneFileOp(vantoMC::eMCOp op, std::vector<uint8_t>* data)
    {
        vantoMC::NewMCOp(op, home, OnResult, nullptr);
        vantoMC::AddFileToMCOp("Tril2Profile", vantoMC::kMCFile_Data, data ? data->data() : nullptr,
                               data ? static_cast<int>(data->size()) : 0);
        vantoMC::BeginMCOp();
    }

    // Loads the profile afresh, with no fault left; the result is in `result`.
    std::vector<uint8_t> LoadProfile(size_t size)
    {
        Nand().ClearFaults();
        std::vector<uint8_t> loaded(size);
        ended = false;
        BeginOneFileOp(vantoMC::kMCOp_Load, &loaded);
        RunToEnd();
        return loaded;
    }

    // Runs frames, answering every message that has buttons with `choice`, until the operation ends or the
    // frame limit passes. True when it ended.
    bool RunToEnd(int choice = 0, int maxFrames = 2000)
    {
        for (int i = 0; i < maxFrames && !ended; ++i)
        {
            vantoMC::Update(kFrame);
            time += kFrame;
            // The answer is given after Update has returned, not from inside the message callback.
            // An operation that has ended gets none.
            if (!ended && pendingChoice)
            {
                pendingChoice = false;
                vantoMC::MsgResultCallback(choice);
            }
        }
        return ended;
    }

    bool WasShown(vantoMC::eMCMsg msg) const
    {
        for (const Shown& s : shown)
            if (s.msg == msg)
                return true;
        return false;
    }

    // The pointer leads into `shown` and is good until the next message is recorded or the list is
    // cleared.
    const Shown* First(vantoMC::eMCMsg msg) const
    {
        for (const Shown& s : shown)
            if (s.msg == msg)
                return &s;
        return nullptr;
    }

    std::string FilePath(const char* name) const { return root + "/" + name; }

    // i * 7 alone repeats every 256 bytes; adding i >> 8 shifts each block by one, so byte 0 is 0
    // and byte 256 is 1. Data loaded from a wrong block therefore shows.
    static std::vector<uint8_t> Pattern(size_t size)
    {
        std::vector<uint8_t> data(size);
        for (size_t i = 0; i < size; ++i)
            data[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
        return data;
    }

    std::string root;
    char home[64];
    std::optional<ScopedFileSizeLimit> fileSizeLimit;
    std::vector<Shown> shown;
    bool pendingChoice = false;
    bool ended = false;
    // Starts with a value the tests do not expect, so a missing report cannot pass for a result.
    vantoMC::eMCError result = vantoMC::kMCError_Cancelled;
    int resultCount = 0;
    float time = 0.0f;

    static void OnResult(void*, vantoMC::eMCError error, int)
    {
        s_self->result = error;
        ++s_self->resultCount;
        // A corrupt file system is reported while the operation is still running, so this error
        // does not count as the end.
        if (error != vantoMC::kMCError_SystemCorrupt)
            s_self->ended = true;
    }

private:
    static void OnMessage(vantoMC::MsgCallbackParams params)
    {
        int options = (params.options[0] != vantoMC::kMCMsg_None) + (params.options[1] != vantoMC::kMCMsg_None);
        s_self->shown.push_back({params.msg, params.msgData, options, s_self->time});
        // Follows the latest message: one without buttons cancels an answer still due.
        s_self->pendingChoice = options > 0;
    }

    inline static SaveDriverFixture* s_self = nullptr;
};
