#pragma once

#include "host/pad/PushedPadService.h"
#include "libs/vantoPad/PadManager.h"

#include <gtest/gtest.h>

// Four pads over the pushed-status remotes, updated frame by frame.
class PushedPadsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A remote that answers, holding these remote bits.
    static host::KPADStatus Remote(uint32_t hold = 0);
    void Push(int chan, const host::KPADStatus& status) { m_remotes->Push(chan, status); }
    void Frame(float dt = 1.0f / 60.0f) { vantoPad::PadManager::Update(dt); }
    vantoPad::Pad& PadAt(int chan) { return *vantoPad::PadManager::GetPad(chan); }

    host::PushedPadService* m_remotes = nullptr;
};
