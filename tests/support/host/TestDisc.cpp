/*
 * Swaps the whole disc setup for a test and puts it back afterwards: an empty root folder,
 * settings that name it and a drive in its test form. A hook runs after each swap so that a layer
 * above can rebuild what it keeps over the drive.
 */
#include "support/host/TestDisc.h"

#include "support/host/TestHost.h"

#include <filesystem>
#include <fstream>

namespace
{
// Initialised with a constant, so a hook set from another file's static initialiser is not
// overwritten later.
void (*g_driveChangeHook)() = nullptr;

void DriveChanged()
{
    if (g_driveChangeHook)
        g_driveChangeHook();
}
}

void TestDisc::SetDriveChangeHook(void (*hook)()) { g_driveChangeHook = hook; }

// The folder depends on the name alone, so two live discs in one process need different names.
TestDisc::TestDisc(const std::string& name) : m_root(std::string(testhost::ScratchDir()) + "/testdisc-" + name)
{
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root);
    host::HostSettings settings = testhost::DefaultSettings();
    settings.discRoot = m_root;
    testhost::RestartSettings(settings);
    // The new drive starts once the settings name the new root, and the hook comes last because it
    // works on that drive.
    host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kTest));
    DriveChanged();
}

TestDisc::~TestDisc()
{
    testhost::RestartSettings(testhost::DefaultSettings());
    host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kReal));
    DriveChanged();
    std::filesystem::remove_all(m_root);
}

void TestDisc::Write(const std::string& path, const std::string& bytes) const
{
    const std::filesystem::path full = std::filesystem::path(m_root) / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream file(full, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TestDisc::Write(const std::string& path, const std::vector<uint8_t>& bytes) const
{
    Write(path, std::string(bytes.begin(), bytes.end()));
}

std::string PatternBytes(size_t size)
{
    std::string bytes(size, '\0');
    // The pattern repeats every 256 bytes: offsets 1 and 257 both hold 1.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i & 0xFF);
    return bytes;
}
