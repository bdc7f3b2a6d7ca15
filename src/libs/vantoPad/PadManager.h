#pragma once

#include "libs/vantoPad/Pad.h"

namespace vantoPad
{

// The fixed set of four remotes, one per channel.
class PadManager
{
public:
    static void Init();
    // Drops the four pads; only for a clean start between runs of tests.
    static void Shutdown();
    static void Update(float dt);

    // 0..3: that channel's pad. Negative: the first connected pad, else pad 0.
    static Pad* GetPad(int i);
    static int GetNextActivePadId(int start);
    static int GetMaxControllers();
    static void MaskAllPads(int mask);

    // Channels at or above this are disconnected in every update.
    static int m_maxConnectedPads;
    // Nothing is read while this is false.
    static bool m_padUpdateEnable;
};

} // namespace vantoPad
