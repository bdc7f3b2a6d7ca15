// Set-up, display lists, retrace and swap over the host graphics service.
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/settings/Settings.h"
#include "libs/vantogl/vantoglInternal.h"
#include "libs/vantogl/vantoglRecording.h"

#include <cstdint>
#include <cstring>
#include <memory>

vantoGlAllocFunc g_dataAlloc = nullptr;
vantoGlFreeFunc g_dataFree = nullptr;
vantoGlAllocFunc g_assetAlloc = nullptr;
vantoGlFreeFunc g_assetFree = nullptr;

namespace
{

vantoGlStartCallback g_startCallback = nullptr;
vantoGlEndCallback g_endCallback = nullptr;
vantoGlRenderMode g_renderMode = {0, false, 640, 480, 480};
host::gfx::ListRecorder g_recorder;
u32 g_listSerial = 0;

// The lists recorded lately and how many bytes each really holds: a list that overflowed reports a larger size,
// and replaying that size would read past its buffer.
struct RecordedList
{
    const void* start;
    u32 written;
};
const int kRememberedLists = 4;
RecordedList g_recordedLists[kRememberedLists];
int g_nextRecordedList = 0;
uint8_t* g_listStart = nullptr;
u32 g_listCapacity = 0;

uint8_t* AlignUp32(void* p)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    return reinterpret_cast<uint8_t*>((address + 31u) & ~static_cast<uintptr_t>(31u));
}

void RememberList(const void* start, u32 written)
{
    for (RecordedList& list : g_recordedLists)
    {
        if (list.start == start)
        {
            list.written = written;
            return;
        }
    }
    g_recordedLists[g_nextRecordedList] = {start, written};
    g_nextRecordedList = (g_nextRecordedList + 1) % kRememberedLists;
}

bool ChooseRenderMode(int tvFormat, bool progressive)
{
    switch (tvFormat)
    {
    case host::kTvNtsc:
    case host::kTvMpal:
    case host::kTvEurgb60:
        g_renderMode = {static_cast<u32>(tvFormat), progressive, 640, 480, 480};
        return true;
    case host::kTvPal:
        g_renderMode = {static_cast<u32>(tvFormat), false, 640, 528, 528};
        return true;
    default:
        return false;
    }
}

} // namespace

host::gfx::ListRecorder& vantoGlRecorder() { return g_recorder; }

u32 vantoGlListSerial() { return g_listSerial; }

void vantoGlSetDataMemoryManager(vantoGlAllocFunc alloc, vantoGlFreeFunc dealloc)
{
    g_dataAlloc = alloc;
    g_dataFree = dealloc;
}

void vantoGlSetAssetMemoryManager(vantoGlAllocFunc alloc, vantoGlFreeFunc dealloc)
{
    g_assetAlloc = alloc;
    g_assetFree = dealloc;
}

void vantoGl_StartRenderThread_SetCallback(vantoGlStartCallback callbackFunc) { g_startCallback = callbackFunc; }

void vantoGl_EndRenderThread_SetCallback(vantoGlEndCallback callbackFunc) { g_endCallback = callbackFunc; }

void vantoGlPlatformInit()
{
    const host::HostSettings& settings = host::Settings();
    if (!ChooseRenderMode(settings.tvFormat, settings.progressive))
        vantoPanic("TV format: Invalid\n");
    // Tests start the service form they want beforehand; the program gets the picture and window here.
    if (!host::GfxStarted())
    {
        host::GfxConfig config = host::GfxConfigFromSettings(settings, host::GfxForm::kOpenGl);
        // The program reads no frame back but its captures: a hidden window need not draw the others.
        config.drawOnlyCaptures = !settings.drawHiddenFrames;
        host::StartGfx(std::make_unique<host::GfxService>(config));
    }
    g_recorder = host::gfx::ListRecorder();
    g_recorder.SetViewport({0, 0, g_renderMode.fbWidth, g_renderMode.efbHeight});
    g_recorder.SetScissor({0, 0, g_renderMode.fbWidth, g_renderMode.efbHeight});
}

int vantoGlInit()
{
    g_col = 0xFFFFFFFFu;
    g_blendmode = 0;
    g_currentTexture = 0;
    vantoGlPlatformInit();
    vantoGlInitMatrices();
    vantoGlClearColor(0);
    vantoGlInitVertexPool();
    return 0;
}

void vantoGlStart(void* p, int size)
{
    VANTO_ASSERT_MSG(p, "p");
    VANTO_ASSERT_MSG(size >= 0, "size >= 0");
    uint8_t* start = AlignUp32(p);
    const int usable = size - static_cast<int>(start - static_cast<uint8_t*>(p));
    VANTO_ASSERT_MSG(usable >= 0, "size >= 0");
    g_listStart = start;
    g_listCapacity = p != nullptr && usable > 0 ? static_cast<u32>(usable) & ~31u : 0;
    ++g_listSerial;
    // A texture deleted since it was last bound must not be bound again by the list's opening state.
    const host::gfx::TextureRecord loaded = g_recorder.State().texture;
    if (loaded.id != 0 && !host::Gfx().Textures().Exists(loaded.id))
        g_recorder.SetTexture({0, 0});
    g_recorder.Begin(g_listStart, g_listCapacity, g_listSerial);
    host::Gfx().Textures().MarkRecorded(g_recorder.State().texture.id, g_listSerial);
    vantoGlSetScissorRegion(0.0f, 1.0f, 0.0f, 1.0f);
}

u32 vantoGlEnd()
{
    const bool overflowed = g_recorder.Overflowed();
    const u32 written = g_recorder.BytesWritten();
    const u32 size = g_recorder.End();
    if (overflowed)
        vantoPrintf("vantoGl: display list needs %u bytes, has %u\n", size, g_listCapacity);
    RememberList(g_listStart, written);
    vantoGlResetForNewFrame();
    return size;
}

void vantoGlCallList(void* p, u32 size)
{
    if (g_startCallback)
        g_startCallback(p, size);
    const uint8_t* start = AlignUp32(p);
    for (const RecordedList& list : g_recordedLists)
        if (list.start == start && size > list.written)
            size = list.written;
    host::Gfx().Replay(start, size);
}

void vantoGlSync() { host::Gfx().Sync(); }

void vantoGlDisplayWaitVSync() { host::Clock().WaitForRetrace(); }

void vantoGlDisplaySwapBuffers() { host::Gfx().Swap(); }

u32 vantoGlDisplayGetVSyncCount() { return host::Clock().RetraceCount(); }

u32 vantoGlDisplayWidth() { return g_renderMode.fbWidth; }

u32 vantoGlDisplayHeight() { return g_renderMode.efbHeight; }

const vantoGlRenderMode* vantoGlGetRenderMode() { return &g_renderMode; }

void vantoGlClearColor(u32 col) { g_recorder.SetClearColor(col); }

void vantoGlClear(u32 flags)
{
    // Only switches colour writes: the picture is erased when the swap copies it out.
    g_recorder.SetColorWrite((flags & 1u) != 0);
}

void vantoGlPlatformSetBlend(int mode)
{
    g_recorder.SetBlend(static_cast<uint32_t>(mode));
    g_recorder.SetColorWrite(mode != 4);
}

void vantoGlPlatformSetViewport(int x, int y, int width, int height) { g_recorder.SetViewport({x, y, width, height}); }

void vantoGlPlatformSetScissor(int x, int y, int width, int height) { g_recorder.SetScissor({x, y, width, height}); }

void vantoGlPlatformSetProjection(const float m[4][4], bool perspective)
{
    // The graphics processor keeps six numbers of a projection and fixes the rest by its type; rebuilding the
    // matrix the same way keeps unusual products drawing as they did on the console.
    host::gfx::ProjectionRecord record = {};
    record.m[0][0] = m[0][0];
    record.m[1][1] = m[1][1];
    record.m[2][2] = m[2][2];
    record.m[2][3] = m[2][3];
    if (perspective)
    {
        record.m[0][2] = m[0][2];
        record.m[1][2] = m[1][2];
        record.m[3][2] = -1.0f;
    }
    else
    {
        record.m[0][3] = m[0][3];
        record.m[1][3] = m[1][3];
        record.m[3][3] = 1.0f;
    }
    g_recorder.SetProjection(record);
}

void vantoGlLoadCurrentMatrix()
{
    host::gfx::ModelviewRecord record;
    static_assert(sizeof(record.m) == sizeof(g_transformMatrix), "modelview layouts differ");
    std::memcpy(record.m, g_transformMatrix, sizeof(record.m));
    g_recorder.SetModelview(record);
}
