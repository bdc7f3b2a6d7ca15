/*
 * Gives a test an empty disc root and restarts the host settings to point at it, then restores the
 * default settings and deletes the folder on destruction.
 */
#include "support/host/ScratchDisc.h"

#include "support/host/TestHost.h"

#include <filesystem>
#include <fstream>

ScratchDisc::ScratchDisc()
{
    // Counts up for each object, so two in one program get separate folders, disc1 and disc2.
    static int s_count = 0;
    m_root = std::string(testhost::ScratchDir()) + "/disc" + std::to_string(++s_count);
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root);
    host::HostSettings settings = testhost::DefaultSettings();
    settings.discRoot = m_root;
    testhost::RestartSettings(settings);
}

ScratchDisc::~ScratchDisc()
{
    // The settings leave the folder before it is deleted, so they do not name a root that is gone.
    testhost::RestartSettings(testhost::DefaultSettings());
    std::filesystem::remove_all(m_root);
}

void ScratchDisc::Write(const std::string& path, const std::string& bytes) const
{
    const std::filesystem::path full = std::filesystem::path(m_root) / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream file(full, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
