/*
 * Owns one Pad per channel and feeds each of them the newest remote status in every enabled
 * update. Init creates the pads, but Update does nothing until m_padUpdateEnable is set. Update
 * stores the raw status in the pad and has UpdatePad decode it, holding the pad's mutex
 * throughout, so a query from another thread never sees half an update.
 */
#include "libs/vantoPad/PadManager.h"

#include "host/pad/Kpad.h"

#include <cstring>

namespace vantoPad
{

namespace
{

constexpr int kMaxPads = host::kPadChannels;
// A remote queues statuses faster than we draw; only the newest is used.
constexpr int kStatusesPerRead = 16;

Pad* g_gamePad[kMaxPads] = {};

} // namespace

int PadManager::m_maxConnectedPads = kMaxPads;
bool PadManager::m_padUpdateEnable = false;

void PadManager::Init()
{
    // Deletes the pads of an earlier Init first; pointers that GetPad gave out before then are no
    // longer valid.
    Shutdown();
    KPADInit();
    for (int i = 0; i < kMaxPads; ++i)
    {
        g_gamePad[i] = new Pad(i, true);
    }
    m_maxConnectedPads = kMaxPads;
}

void PadManager::Shutdown()
{
    for (Pad*& pad : g_gamePad)
    {
        delete pad;
        pad = nullptr;
    }
}

void PadManager::Update(float dt)
{
    if (!m_padUpdateEnable)
    {
        return;
    }
    for (int i = 0; i < kMaxPads; ++i)
    {
        if (i >= m_maxConnectedPads)
        {
            WPADDisconnect(i);
        }
        Pad* pad = g_gamePad[i];
        if (pad == nullptr)
        {
            continue;
        }
        VMutexLock lock(&pad->m_padMutex);
        host::KPADStatus statuses[kStatusesPerRead];
        if (KPADRead(i, statuses, kStatusesPerRead) > 0)
        {
            // Entry 0 is taken as the newest. When nothing arrives, the stored status is decoded
            // again, so buttons that haven't changed lose their press edges.
            std::memcpy(pad->m_pPadData, &statuses[0], Pad::kPadDataSize);
        }
        pad->UpdatePad(pad->m_pPadData, dt);
    }
}

Pad* PadManager::GetPad(int i)
{
    if (i < 0)
    {
        const int active = GetNextActivePadId(0);
        // With no remote connected, active is -1 and pad 0 is returned, which is null until Init
        // has run.
        return g_gamePad[active < 0 ? 0 : active];
    }
    if (i >= kMaxPads)
    {
        return nullptr;
    }
    return g_gamePad[i];
}

int PadManager::GetNextActivePadId(int start)
{
    for (int i = start < 0 ? 0 : start; i < kMaxPads; ++i)
    {
        if (g_gamePad[i] != nullptr && g_gamePad[i]->IsConnected())
        {
            return i;
        }
    }
    return -1;
}

int PadManager::GetMaxControllers() { return kMaxPads; }

void PadManager::MaskAllPads(int mask)
{
    for (Pad* pad : g_gamePad)
    {
        if (pad != nullptr)
        {
            pad->SetButtonMask(mask);
        }
    }
}

} // namespace vantoPad
