/*
 * Brings the program up in a fixed order. WiiInit installs the reset and power callbacks and makes
 * the frame loop's two mutexes; TRIL_Init then runs the Start functions one after another, so that
 * memory and display lists precede the first drawing, pads and timer precede the safety picture,
 * and the front end precedes the sound events it loads. PollReset is called between steps, because
 * the frame loop that normally polls is not running yet.
 */
#include "main/TrilFX/TrilFXManager.h"
#include "main/app/Reset.h"
#include "main/app/Trillo.h"
#include "main/audio/Recorder.h"
#include "main/audio/SoundInterface.h"
#include "main/awards/AwardMessageSystem.h"
#include "main/game/logic/PitchDetection.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/os/Console.h"
#include "libs/vantoProfiler/Profiler.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/DebugOverlays.h"
#include "main/app/DisplayLists.h"
#include "main/app/PadGlue.h"
#include "main/app/StartupPictures.h"
#include "main/config/Config.h"
#include "main/frontend/Frontend.h"
#include "main/game/data/DataStore.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/Font/TextFit.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/gfx/vgl_interface.h"
#include "main/io/DiscPresenceCheck.h"
#include "main/io/DiskError.h"
#include "main/io/FileHelpers.h"
#include "main/io/LoadingScreen.h"
#include "main/memory/AssetMemory.h"
#include "main/memory/Memory.h"
#include "main/microphone/NewMic.h"
#include "main/scene/SceneText.h"
#include "main/ui/AutoPad.h"
#include "main/utils/Language.h"
#include "main/video/VideoBink.h"
#include "main/video/VideoSystem.h"

#include <vector>

vthread_mutex g_updateMutex;
vthread_mutex g_renderMutex;
unsigned int g_minFPS = 30;

namespace
{
const char kSeparator[] = "----------------------------------------------------------\n";

vthread_mutex_attr g_updateMutexAttr;
vthread_mutex_attr g_renderMutexAttr;

void PollReset() { TRIL_Reset(g_ResetState); }

// GPU profiling hooks around the hand-over of a list; nothing is measured on this side.
void StartRenderThreadCallback(void*, uint32_t) {}
void EndRenderThreadCallback(uint16_t) {}

void StartCore()
{
    vantoPrintf("%s", kSeparator);
    vantoPrintf("TRIL_Init:\n");
    // Comes before the first PollReset below, which takes this mutex even when no request is
    // pending.
    InitResetMutex();

    vantoPrintf("----Operator new startup\n");
    InitMemoryThreadSafe();
    delete new int(0);

    vantoPrintf("----STL startup\n");
    {
        // The block frees the vector again before the asset memory is set up.
        std::vector<unsigned long> warmUp(1);
    }

    vantoPrintf("----Asset memory\n");
    InitAssetMemory();

    vantoPrintf("----Display lists\n");
    // DrawBlackFrame below records into these lists, so they have to exist by then.
    InitDisplayLists();

    vantoPrintf("----vantoGL\n");
    vantoGl_StartRenderThread_SetCallback(StartRenderThreadCallback);
    vantoGl_EndRenderThread_SetCallback(EndRenderThreadCallback);
    InitGL();
    DrawBlackFrame();
    PollReset();

    vantoPrintf("----IO\n");
    IO_Init();
}

void StartTexturesFontsPadsTimer()
{
    vantoPrintf("----Texture Manager\n");
    TRIL_SetTextureManager(new TextureManager());
    VANTO_ASSERT(TRIL_TextureManager());

    vantoPrintf("----Fonts\n");
    CFontManager::ms_instance.Init();
    TRIL_TextureManager()->Init(0x1400000);
    PollReset();

    vantoPrintf("----Pads\n");
    // The safety picture reads pad 0 during its hold and steps its fades by the timer's frame
    // time, so pads and timer are both set up in this stage, ahead of it.
    InitPads();
    AutoPad::Init();

    vantoPrintf("----Timer\n");
    InitTimer();
    PollReset();
    PollReset();

    SetDiskBusyIcon(LoadTexture("frontend/common/textures/wiiDiskBusyIcon.tex"));
}

void StartFrontendShell()
{
    Frontend::PreInit();
    // Part of the front end's pre-initialisation: the presence check's mutex.
    InitArbitraryDiscCheckMutex();
    PollReset();
    ResetEjectCheckFlag();
}

void StartSafetyScreenAndFonts()
{
    // Returns when the picture is over, which holds up the rest of start-up for about 21 s if no
    // button is pressed: 0.5 s of fade-in, 20 s of hold and 0.5 s of fade-out.
    DrawWiiSafetyScreenFadeIn();
    vantoPrintf("tic Black screen\t\t%u\n", GetCurrentTimeMicro());
    vantoPrintf("----Fonts\n");
    InitFonts();
    InstallSceneTextPrinter();
    textfit::Enable(LogPrinted(), IsWidescreenDisplay());
}

void StartGameStateLoadingScreenEffects()
{
    vantoPrintf("----Data Store\n");
    // Lives until the program restarts; the tiers and results start in its constructor.
    g_pDataStore = new DataStore();
    g_pDataStore->Clear();
    PollReset();

    vantoPrintf("----Loading Screen\n");
    LoadingScreen::GetInstance()->Init();
    // Both hooks are in place before the next stage starts the video system.
    VideoBink::m_pStateResetFunc = ResetRenderState;
    VideoBink::m_pStateRestoreFunc = RestoreRenderState;

    vantoPrintf("----Tril FX\n");
    // TRIL_Update calls Update on the effects manager without a null test, so it has to exist
    // before the first RunFrame.
    g_TrilFXManager = new TrilFXManager();
    g_TrilFXManager->Init();
    PollReset();
}

void StartSoundVideoMicrophones()
{
    vantoPrintf("----Sound\n");
    Audio::SoundInterface::Instance().InitSound();
    PollReset();

    vantoPrintf("----Video System\n");
    InitVideoSystem();
    PollReset();

    vantoPrintf("----Microphones\n");
    Audio::InitNewMicFactory();
    PollReset();

    // The song logic asks for the tables again: one way in keeps them from being made twice.
    vantoPrintf("----Fourier\n");
    vantoPrintf("----Midi note info\n");
    // This one call serves both headings printed above.
    InitPitchTables();
    PollReset();

    vantoPrintf("----Sound Recorder\n");
    Audio::Recorder::Get();
    PollReset();
}

void StartLanguageAndConfig()
{
    vantoPrintf("----Enter current Language\n");
    Language::Init();
    PollReset();

    vantoPrintf("----Config\n");
    LoadConfig();
    PollReset();
    PollReset();
}

void StartFrontend()
{
    vantoPrintf("----Frontend\n");
    Frontend::Init();
    PollReset();
}

void StartDeveloperAidsAwardsSounds()
{
    vantoPrintf("----FPS counter\n");
    InitFPS();
    // 25 for the PAL-type formats, 30 for NTSC. InitProfilerBars takes the value, so it is settled
    // first.
    g_minFPS = GetTVDisplayType() == 1 ? 25 : 30;

    vantoPrintf("----Profiler\n");
    InitProfilerBars(g_minFPS);
    AwardMessageSystem::Create();
    PollReset();

    // g_FE is used here without a null test, so this stage has to follow StartFrontend.
    Frontend::g_FE->LoadSoundEvents();
    Frontend::g_FE->CreateSoundEvents();
    vantoPrintf("%s", kSeparator);
}
}

void WiiInit()
{
    // The callbacks just store a state and take no lock, so they may fire before InitResetMutex
    // has run; the first PollReset in StartCore picks the request up.
    OSSetResetCallback(ResetCallback);
    OSSetPowerCallback(PowerCallback);
    // RunFrame locks both mutexes on each pass, so they have to be initialised before the loop
    // starts.
    vthread_mutexattr_init(&g_updateMutexAttr);
    vthread_mutex_init(&g_updateMutex, &g_updateMutexAttr);
    vthread_mutexattr_init(&g_renderMutexAttr);
    vthread_mutex_init(&g_renderMutex, &g_renderMutexAttr);
}

void TRIL_Init()
{
    StartCore();
    StartTexturesFontsPadsTimer();
    StartFrontendShell();
    StartSafetyScreenAndFonts();
    StartGameStateLoadingScreenEffects();
    StartSoundVideoMicrophones();
    StartLanguageAndConfig();
    StartFrontend();
    StartDeveloperAidsAwardsSounds();
}

bool IsWidescreenDisplay() { return SCGetAspectRatio() == 1; }

int GetTVDisplayType()
{
    // Formats 1, 2 and 5 count as one type here, whereas WaitForFrameRetrace tests the raw format
    // against 1, so 2 and 5 can still run at half rate there. An unknown format trips the
    // assertion and, if execution goes on, counts as type 0.
    switch (VIGetTvFormat())
    {
    case 0:
        return 0;
    case 1:
    case 2:
    case 5:
        return 1;
    default:
        VANTO_ASSERT(false && "Unknown VI display mode");
        return 0;
    }
}
