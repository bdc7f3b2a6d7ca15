/*
 * Runs the pad manager over remotes whose states the test pushes itself. The host's pad and text
 * services start before the manager and stop after it has shut down.
 */
#include "support/libs/PushedPads.h"

#include "host/keyboard/TypedText.h"

#include <memory>

void PushedPadsTest::SetUp()
{
    auto remotes = std::make_unique<host::PushedPadService>();
    // The plain pointer is taken before ownership moves to the host, so that Push can still reach
    // the service.
    m_remotes = remotes.get();
    host::StartPads(std::move(remotes));
    // The PC's keyboard types only what a test pushes.
    host::StartTypedText(std::make_unique<host::TypedTextService>());
    vantoPad::PadManager::Init();
    vantoPad::PadManager::m_padUpdateEnable = true;
}

void PushedPadsTest::TearDown()
{
    vantoPad::PadManager::m_padUpdateEnable = false;
    vantoPad::PadManager::Shutdown();
    host::StopPads();
    host::StopTypedText();
}

host::KPADStatus PushedPadsTest::Remote(uint32_t hold)
{
    // Zeroes every field, so a test sets just the ones it cares about.
    host::KPADStatus status{};
    status.dev_type = host::kDeviceCore;
    status.hold = hold;
    return status;
}
