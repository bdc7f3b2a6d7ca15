/*
 * Builds the disc-reading chain, a file source wrapped in a read-ahead buffer, and puts small
 * helpers for XML, textures and empty files beside it. IO_Init must run before a source is asked
 * for: it creates both sources, attaches the disc-error callbacks and registers the lookup that
 * hands out the buffered one.
 */
#include "main/io/FileHelpers.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoDisk/AlignedBufferInputSource.h"
#include "libs/vantoDisk/Loader.h"
#include "libs/vantoDisk/WiiFileInputSource.h"
#include "main/config/CMDLineHelper.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/DiskError.h"
#include "main/io/HomeMenuSwitches.h"
#include "main/io/LoadingScreen.h"
#include "main/memory/Memory.h"

#include <tinyxml.h>

#include <memory>

namespace
{
const unsigned kReadAheadCapacity = 0x10000;
const unsigned kReadAheadAlign = 32;

vantoDisk::WiiFileInputSource* g_wiiFileInput = nullptr;
vantoDisk::AlignedBufferInputSource* g_input = nullptr;
}

bool g_createlogFile = false;

void IO_Init()
{
    // The chain lives for the whole run; a second call (tests) replaces it.
    delete g_input;
    // The buffer was built on a reference to this source, so the buffer has to go first.
    delete g_wiiFileInput;
    g_input = nullptr;
    vantoDisk::SetPrintf(vantoPrintf);
    if (CurrentEdition().hasCommandLine && CMDLineHelper::isCMDSet(CMDLineHelper::kCreateLogFile))
        g_createlogFile = true;
    g_wiiFileInput = new vantoDisk::WiiFileInputSource();
    g_wiiFileInput->SetErrorCallback(DiskErrorCallback);
    g_wiiFileInput->SetBusyCallback(DiskBusyCallback);
    g_input = new vantoDisk::AlignedBufferInputSource(kReadAheadCapacity, kReadAheadAlign, *g_wiiFileInput);
    InitHomeMenuSwitchMutexes();
    VANTO_ASSERT_MSG(g_input, "g_input");
    vantoDisk::RegisterInputSourceCallback(GetInputSourceFor);
    vantoPrintf("After IO Init:\n");
    HeapReport();
}

// Both names are ignored: every path gets the same shared source.
vantoDisk::InputSource& GetInputSourceFor(const std::string&, const std::string&)
{
    // The loading frame is drawn before the file's lock is taken.
    LoadingScreen::GetInstance()->Render();
    VANTO_ASSERT_MSG(g_input, "input");
    return *g_input;
}

vantoDisk::InputSource& GetInputSourceFor(const std::string& path) { return GetInputSourceFor("", path); }

// The inner source, beneath the read-ahead buffer; null until IO_Init has run.
vantoDisk::WiiFileInputSource* getGlobalInput() { return g_wiiFileInput; }

bool LoadXML(const std::string& path, TiXmlDocument* doc)
{
    VANTO_ASSERT(doc);
    vantoDisk::Loader loader(path);
    if (!loader.IsOpen())
    {
        vantoPrintf("XML file '%s' doesn't exist\n", path.c_str());
        return false;
    }
    const unsigned size = loader.Source().Remaining();
    // One byte more than the file holds, for the terminator Parse needs: a 10-byte file gets 11.
    std::unique_ptr<char[]> buffer(new char[size + 1]);
    const unsigned got = loader.Read(buffer.get(), size);
    // Placed after the bytes actually read, so a short read does not let Parse run into the
    // uninitialised rest of the buffer.
    buffer[got] = '\0';
    vantoPrintf("Parsing XML file '%s'\n", path.c_str());
    doc->Parse(buffer.get(), nullptr, TIXML_ENCODING_UNKNOWN);
    vantoPrintf("Done parsing\n");
    // False therefore means either a file that could not be opened or one that did not parse.
    return !doc->Error();
}

uint32_t LoadTexture(const std::string& path) { return TRIL_TextureManager()->LoadTexture(path); }

void DeleteTexture(uint32_t id) { TRIL_TextureManager()->DeleteTexture(id); }

bool ThisPlatformHalvesTextures() { return true; }

void WriteEmptyFile(const std::string& path)
{
    vantoDisk::InputSource& source = GetInputSourceFor(path);
    // Opening and closing with no write between is the whole job; a failed open is not reported to
    // the caller.
    if (source.Open(path, true))
        source.Close();
}
