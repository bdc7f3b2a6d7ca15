#pragma once

#include "libs/VantoSound/FileSystemResource.h"
#include "libs/VantoSound/SoundEventResource.h"
#include "libs/VantoSound/VantoSoundSystem.h"
#include "support/host/ScratchDisc.h"
#include "support/host/SoundOutput.h"
#include "support/libs/DiscFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// The sound system started as the game starts it, over the null output and plain disc files. With a bank given, the disc is a scratch
// disc holding it as sound/banks/Trillo.fev (none when the bank is empty); without, the sample disc.
class SoundLibraryTest : public ::testing::Test
{
protected:
    void StartSound(const std::vector<uint8_t>* bank)
    {
        if (bank)
        {
            m_disc.emplace();
            if (!bank->empty())
                m_disc->Write("sound/banks/Trillo.fev", std::string(bank->begin(), bank->end()));
        }
        m_files = std::make_unique<DiscFiles>("sound/banks/");
        VantoSound::VantoSoundSystem::Instance().Init(m_files->Resource(), m_pool.data(),
                                                      static_cast<unsigned>(m_pool.size()));
    }
    void TearDown() override
    {
        if (VantoSound::VantoSoundSystem::Instance().GetSoundSystemState() == VantoSound::SoundSystemStateInitialised)
            VantoSound::VantoSoundSystem::Instance().DeInit();
        m_files.reset();
        m_disc.reset();
    }
    void Update() { VantoSound::VantoSoundSystem::Instance().Update(); }

    SoundOutput m_output;
    std::optional<ScratchDisc> m_disc;
    std::unique_ptr<DiscFiles> m_files;
    std::vector<char> m_pool = std::vector<char>(5632000);
};
