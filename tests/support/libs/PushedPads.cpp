#include "support/libs/PushedPads.h"

#include <memory>

void PushedPadsTest::SetUp()
{
    auto remotes = std::make_unique<host::PushedPadService>();
    m_remotes = remotes.get();
    host::StartPads(std::move(remotes));
    vantoPad::PadManager::Init();
    vantoPad::PadManager::m_padUpdateEnable = true;
}

void PushedPadsTest::TearDown()
{
    vantoPad::PadManager::m_padUpdateEnable = false;
    vantoPad::PadManager::Shutdown();
    host::StopPads();
}

host::KPADStatus PushedPadsTest::Remote(uint32_t hold)
{
    host::KPADStatus status{};
    status.dev_type = host::kDeviceCore;
    status.hold = hold;
    return status;
}
