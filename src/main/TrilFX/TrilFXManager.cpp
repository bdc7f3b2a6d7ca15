/*
 * Runs the life cycle of particle effects and animated scenes: loading their catalogues, spawning
 * effects by name, advancing them each frame and drawing them. Init must come first, since it
 * allocates the particle pool; Load then fills the catalogues and textures, and Unload empties
 * them again while keeping the pool. A spawn request walks an effect's emitters, the live effects
 * sit in a linked list, and their updates draw particles from the fixed pool. Update advances
 * everything on one clock, which stands still during a pause, while PreRender and PostRender draw
 * the scenes in two separate calls.
 */
#include "main/TrilFX/TrilFXManager.h"

#include "main/TrilFX/TrilFXEmitter.h"

#include <cstdio>
#include <cstring>

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXBase.h"
#include "main/TrilFX/TrilFXNoteDust.h"
#include "main/TrilFX/TrilFXParticle.h"
#include "main/frontend/Frontend.h"
#include "main/game/data/DataStore.h"
#include "main/io/FileHelpers.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "main/utils/Random15.h"

// The constructor does not register itself here, so this stays null until other code assigns it.
// Emitters use the accessor's result without a null check.
TrilFXManager* g_TrilFXManager = nullptr;

TrilFXManager* TRIL_TrilFXManager() { return g_TrilFXManager; }

// 32767 is the largest 15-bit value, so a 15-bit draw maps onto 0 to 1 with both ends included.
float FXRandom01() { return static_cast<float>(Random15()) / 32767.0f; }

float FXRandomSigned() { return 2.0f * FXRandom01() - 1.0f; }

namespace
{
// The icon texture the main menu's scenes draw from; loaded once here so it stays in the texture manager.
const char kAnimeshIconTexture[] = "animesh/textures/texticons.tex";
} // namespace

// The particle pointers stay null until Init, and GetParticle skips null slots, so before then it
// returns null.
TrilFXManager::TrilFXManager()
    : flairLevel{1, 1}, gainedSpark{false, false}, renderFlair(false), m_AnimeshManager(nullptr), m_EffectList(nullptr),
      m_Time(0.0f), m_paused(0), m_Particles{},
      m_PreAllocParticleCursor(0), m_ActiveParticles{}, m_ParticleEffectCatalogue{}, m_EffectCatalogueCursor(0),
      m_CurrentlyActivedParticles(0), m_ParticleTexture(0)
{
}

TrilFXManager::~TrilFXManager()
{
    // RemoveEffect moves the list head on, which is what ends this loop. The effects go before the
    // catalogue that spawned them.
    while (m_EffectList)
        RemoveEffect(m_EffectList);
    clearEffectCatalogues();
    for (TrilFXParticle*& particle : m_Particles)
    {
        delete particle;
        particle = nullptr;
    }
    delete m_AnimeshManager;
    // The note-dust table points into this manager's scene catalogue.
    for (TrilFXAnimeshScene*& scene : g_AnimeshNotes)
        scene = nullptr;
}

void TrilFXManager::Init()
{
    // Has to exist before initialise, which calls through the pointer. Init allocates without
    // freeing anything, so it is meant to run once per manager.
    m_AnimeshManager = new AnimeshManager();
    initialise();
    initParticles();
}

void TrilFXManager::initialise()
{
    m_Time = 0.0f;
    m_EffectList = nullptr;
    m_AnimeshManager->Initialise();
    renderFlair = false;
}

void TrilFXManager::initParticles()
{
    for (int i = 0; i < kParticles; ++i)
    {
        m_Particles[i] = new TrilFXParticle();
        m_ActiveParticles[i] = false;
    }
    m_PreAllocParticleCursor = 0;
    for (TrilFXParticleEffect*& effect : m_ParticleEffectCatalogue)
        effect = nullptr;
    m_EffectCatalogueCursor = 0;
    m_Animesh.Clear();
}

void TrilFXManager::Load()
{
    LoadEffectCatalogues();
    m_ParticleTexture = LoadTexture(kParticleTexture);
    m_AnimeshIconTexture = LoadTexture(kAnimeshIconTexture);
    // The main menu's frame and buttons hold scenes of the catalogue just loaded.
    if (Frontend::g_FE != nullptr)
        Frontend::g_FE->InitMainMenu();
}

void TrilFXManager::Unload()
{
    // Live effects go first, while the templates they were spawned from still exist.
    while (m_EffectList)
        RemoveEffect(m_EffectList);
    clearOutParticles();
    clearEffectCatalogues();
    // Zeroing each handle keeps a second Unload from deleting the same texture twice.
    for (unsigned int* texture : {&m_ParticleTexture, &m_AnimeshIconTexture})
    {
        if (*texture != 0)
            DeleteTexture(*texture);
        *texture = 0;
    }
}

void TrilFXManager::LoadEffectCatalogues()
{
    // loadParticleCatalogue appends at the cursor, so a reload without this clearing would put the
    // new effects behind the old ones.
    if (m_ParticleEffectCatalogue[0] || m_Animesh.IsLoaded())
        clearEffectCatalogues();
    LuaWrapper lua;
    LoadLua(&lua, TrilFXAnimeshCatalogue::kCatalogueFile);
    m_Animesh.loadAnimeshCatalogue(&lua);
    LoadParticleCatalogue();
}

void TrilFXManager::LoadParticleCatalogue()
{
    LuaWrapper lua;
    LoadLua(&lua, kEffectCatalogue);
    loadParticleCatalogue(&lua);
}

void TrilFXManager::clearEffectCatalogues()
{
    for (TrilFXParticleEffect*& effect : m_ParticleEffectCatalogue)
    {
        delete effect;
        effect = nullptr;
    }
    m_Animesh.Clear();
    m_EffectCatalogueCursor = 0;
}

void TrilFXManager::loadParticleCatalogue(LuaWrapper* lua)
{
    if (!lua->GlobalExists("fxcatalogue"))
        return;
    if (lua->PushGlobalTable("fxcatalogue"))
    {
        lua->Pop();
        return;
    }
    const unsigned size = lua->TableSize();
    for (unsigned i = 0; i < size; ++i)
    {
        // Elements that are not tables name nothing.
        if (!lua->PushTableIndex(static_cast<int>(i)))
            continue;
        const char* path = lua->FieldExists("particle_effect") ? lua->GetStringField("particle_effect") : nullptr;
        if (path)
        {
            // Once all 400 slots are taken, each further path reaches the assertion and is not
            // loaded, but the loop still pops its element.
            if (m_EffectCatalogueCursor >= kEffectSlots)
            {
                VANTO_ASSERT_MSG(false, "false && \"TrilFXManager::loadParticleCatalogue() not enough slots\\n\"");
            }
            else
            {
                // The buffer holds 127 characters plus the terminator; a longer path is cut off.
                char name[128];
                std::snprintf(name, sizeof name, "%s", path);
                m_ParticleEffectCatalogue[m_EffectCatalogueCursor++] = loadEffectFromFile(name);
            }
        }
        // Balances the successful push of this element; the continue above skips it because
        // nothing is left to pop there.
        lua->Pop();
    }
    lua->Pop();
}

void TrilFXManager::Update(float dt)
{
    // m_Time does not advance during a pause, so no effect reaches its death time and particles
    // freeze. Only the pause scenes move on.
    if (m_paused != 0)
    {
        m_Animesh.updatePauseAnimesh(dt);
        return;
    }
    m_Time += dt;
    m_AnimeshManager->Update(dt);
    // Effects run before particles, so a particle emitted in this frame also gets its first Update
    // in this frame, with the same dt.
    updateEffects(dt);
    updateParticles(dt);
    m_Animesh.updateAnimesh(dt);
}

void TrilFXManager::RemoveEffect(TrilFXBase* effect)
{
    // Cleanup runs while the effect is still linked and whole. After the delete, any pointer the
    // caller kept is dangling.
    effect->Cleanup();
    if (effect->m_Previous)
        effect->m_Previous->m_Next = effect->m_Next;
    else
        m_EffectList = effect->m_Next;
    if (effect->m_Next)
        effect->m_Next->m_Previous = effect->m_Previous;
    delete effect;
}

void TrilFXManager::updateEffects(float dt)
{
    TrilFXBase* effect = m_EffectList;
    while (effect)
    {
        // Read before the call below, which may delete the effect. Effects added meanwhile go in
        // at the head, behind this walk, and get their first Update on the next pass.
        TrilFXBase* next = effect->m_Next;
        // A death time of -1 means no set end. Otherwise the effect is removed on the first pass
        // where the clock has gone beyond it.
        if (effect->m_DeathTime >= m_Time || effect->m_DeathTime == -1.0f)
            effect->Update(dt);
        else
            RemoveEffect(effect);
        effect = next;
    }
}

void TrilFXManager::updateParticles(float dt)
{
    int live = 0;
    for (int i = 0; i < kParticles; ++i)
    {
        if (!m_ActiveParticles[i])
            continue;
        // Counted before the age test, so a particle that expires now still counts until the next
        // pass: with 5 active and 2 expiring the total is 5, then 3. The recount replaces the
        // increments made by GetParticle.
        ++live;
        m_Particles[i]->Update(dt);
        if (m_Particles[i]->m_NormalTime >= 1.0f)
            m_ActiveParticles[i] = false;
    }
    m_CurrentlyActivedParticles = live;
}

// Searches the pool as a ring, starting after the last slot handed out, so from cursor 599 it goes
// on at 0. The cursor's own slot is the stop mark and is not tried; null means the other 599 gave
// nothing. The pool keeps ownership, and the particle still holds its previous values until the
// caller sets them.
TrilFXParticle* TrilFXManager::GetParticle()
{
    for (int slot = (m_PreAllocParticleCursor + 1) % kParticles; slot != m_PreAllocParticleCursor;
         slot = (slot + 1) % kParticles)
    {
        if (!m_ActiveParticles[slot] && m_Particles[slot])
        {
            m_PreAllocParticleCursor = slot;
            m_ActiveParticles[slot] = true;
            ++m_CurrentlyActivedParticles;
            return m_Particles[slot];
        }
    }
    return nullptr;
}

void TrilFXManager::clearOutParticles()
{
    // Only the flags are cleared. The particle objects stay allocated for reuse, and the active
    // count is put right by the next updateParticles.
    for (bool& active : m_ActiveParticles)
        active = false;
}

bool TrilFXManager::CreateParticleEffect(const char* name, vantoMath::vector3 position)
{
    // A paused manager reports success without looking the name up, so true does not prove that
    // the effect exists or was spawned.
    if (m_paused > 0)
        return true;
    for (TrilFXParticleEffect* effect : m_ParticleEffectCatalogue)
    {
        if (!effect || std::strcmp(effect->m_EffectName, name) != 0)
            continue;
        for (EffectList* node = effect->m_Emitters; node; node = node->m_Next)
            node->m_Effect->spawnEffectAt(position);
        return true;
    }
    vantoPrintf("!** TrilFXManager::CreateParticleEffect() cannot find particle effect <%s>\n", name);
    return false;
}

void TrilFXManager::CreateParticleEffect(TrilFXParticleEffect* effect, vantoMath::vector3 position,
                                         vantoMath::vector3 velocity)
{
    if (m_paused > 0 || !effect)
        return;
    // Only x and y of the position and velocity are passed on; the z values are dropped.
    for (EffectList* node = effect->m_Emitters; node; node = node->m_Next)
        node->m_Effect->spawnEffectAt(position.mImpl.x, position.mImpl.y, velocity.mImpl.x, velocity.mImpl.y);
}

void TrilFXManager::LaunchSpark(const char* name, vantoMath::vector3 position, std::shared_ptr<const float> flightLeft)
{
    TrilFXParticleEffect* effect = FindParticleEffect(name);
    if (effect == nullptr || m_paused > 0)
        return;
    for (EffectList* node = effect->m_Emitters; node; node = node->m_Next)
    {
        // Emission happens in the emitter's Update and reads this pointer there, so it has to be
        // set before the first one. All emitters of the effect share the same countdown, and the
        // shared pointer keeps it alive for them. Effects of another type are spawned but get no
        // countdown.
        if (TrilFXEmitter* emitter = dynamic_cast<TrilFXEmitter*>(node->m_Effect->spawnEffectAt(position)))
            emitter->m_SparkFlightLeft = flightLeft;
    }
}

TrilFXParticleEffect* TrilFXManager::FindParticleEffect(const char* name)
{
    for (TrilFXParticleEffect* effect : m_ParticleEffectCatalogue)
    {
        // Slots can be null, since the array is longer than the catalogue. The match is exact and
        // case-sensitive, and the first of two equal names wins.
        if (effect && std::strcmp(effect->m_EffectName, name) == 0)
            return effect;
    }
    return nullptr;
}

TrilFXParticleEffect* TrilFXManager::GetParticleEffect(const char* name)
{
    TrilFXParticleEffect* effect = FindParticleEffect(name);
    if (effect == nullptr)
        vantoPrintf("!** TrilFXManager::GetParticleEffect() cannot find particle effect <%s>\n", name);
    return effect;
}

// Links the effect in at the head and hands it to the list, which later deletes it through
// RemoveEffect. It must not be linked already, because both of its links are overwritten.
void TrilFXManager::AddEffect(TrilFXBase* effect)
{
    effect->m_Previous = nullptr;
    effect->m_Next = m_EffectList;
    if (m_EffectList)
        m_EffectList->m_Previous = effect;
    m_EffectList = effect;
}

// Compares addresses without touching the effect itself, so it can be asked about a pointer whose
// effect may already be deleted.
bool TrilFXManager::VerifyEffect(TrilFXBase* effect)
{
    for (TrilFXBase* live = m_EffectList; live; live = live->m_Next)
    {
        if (live == effect)
            return true;
    }
    return false;
}

bool TrilFXManager::EndEffect(TrilFXBase* effect)
{
    if (CurrentEdition().debugChecks && !VerifyEffect(effect))
        return false;
    // Nothing is deleted here, which lets an effect end itself from its own Update. At time 12 the
    // death time becomes 11, and the next updateEffects finds it passed and removes the effect.
    effect->m_DeathTime = m_Time - 1.0f;
    return true;
}

void TrilFXManager::PreRender()
{
    const int blend = vantoGetBlendmode();
    m_Animesh.renderAnimesh(false);
    // Drawing the scenes can change the blend mode and colour, so the mode found on entry is put
    // back and the colour reset to opaque white for whatever is drawn next.
    vantoSetBlendmode(blend);
    vantoGlColor(0xFFFFFFFFu);
}

void TrilFXManager::renderEffects()
{
    for (TrilFXBase* effect = m_EffectList; effect; effect = effect->m_Next)
        effect->Draw();
}

void TrilFXManager::renderParticles()
{
    vantoGlSetTexture(m_ParticleTexture);
    for (int i = 0; i < kParticles; ++i)
    {
        if (m_ActiveParticles[i])
            m_Particles[i]->Render();
    }
}

void TrilFXManager::ComputePlateCentres(PlateCentre (&centres)[2])
{
    // Both entries start out unknown and become known only if their scene and layer are found, so
    // callers must test the flag before reading x and y.
    centres[0].known = centres[1].known = false;
    if (!g_pDataStore)
        return;
    const MainGameData& game = g_pDataStore->maingame;
    const GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
    unsigned int plates = match ? match->m_numPlayers : 0;
    if (game.m_duetMode == DuetMode_SingleMicrophone)
        plates = 1;
    for (unsigned int i = 0; i < plates && i < 2; ++i)
    {
        char sceneName[64];
        char layerName[32];
        std::snprintf(sceneName, sizeof sceneName, "animesh/HUD/bp%u_in.ams", i + 1);
        std::snprintf(layerName, sizeof layerName, "Wavefront_P%u", i + 1);
        // The NTSC release program shows the plate of whoever sings first.
        if (CurrentEdition().laterCodeState && !CurrentEdition().debugChecks)
        {
            // For any value other than 1 or 2 the names built from the loop index stay in use.
            if (game.m_firstPlayerToSing == 2)
            {
                std::snprintf(sceneName, sizeof sceneName, "animesh/HUD/bp3_in.ams");
                std::snprintf(layerName, sizeof layerName, "Wavefront_P3");
            }
            else if (game.m_firstPlayerToSing == 1)
            {
                std::snprintf(sceneName, sizeof sceneName, "%s",
                              game.m_duetMode == DuetMode_SingleMicrophone ? "animesh/HUD/bp2_in2.ams"
                                                                           : "animesh/HUD/bp2_in.ams");
                std::snprintf(layerName, sizeof layerName, "Wavefront_P2");
            }
        }
        TrilFXAnimeshScene* scene = GetAnimesh(sceneName);
        if (!scene)
            continue;
        const auto layer = scene->m_pathMap.find(Crc32StringA(layerName));
        if (layer == scene->m_pathMap.end())
            continue;
        const float(&c)[4][2] = layer->second->m_vertexPos;
        centres[i].known = true;
        // Half the width and half the height are added to corner 2. With corners 0 to 3 at (100,
        // 260), (300, 260), (100, 200) and (300, 200) this gives x = 100 + 100 = 200 and y = 200 +
        // 30 = 230.
        centres[i].x = c[2][0] + (c[1][0] - c[0][0]) / 2.0f;
        centres[i].y = c[2][1] + (c[1][1] - c[3][1]) / 2.0f;
    }
}

void TrilFXManager::PostRender()
{
    m_AnimeshManager->Render();
    renderEffects();
    renderParticles();
    m_Animesh.renderAnimesh(true);
    PlateCentre centres[2];
    ComputePlateCentres(centres);
    if (renderFlair && g_pDataStore && g_pDataStore->maingame.m_academyMode == AcademyMode_Off)
    {
        MainGameData& game = g_pDataStore->maingame;
        if (!game.m_backplateSettled)
        {
            // Until the backplate has settled, levels are held at 1 and any spark gained is
            // discarded.
            flairLevel[0] = flairLevel[1] = 1;
            gainedSpark[0] = gainedSpark[1] = false;
        }
        else
        {
            for (unsigned int player = 0; player < game.m_activePlayers && player < 2; ++player)
            {
                vantoGlColor(0xFFFFFFFFu);
                const int blend = vantoGetBlendmode();
                vantoSetBlendmode(1);
                if (gainedSpark[player])
                {
                    // A plate without a known centre gets no charge effect; the flag is still used up.
                    if (centres[player].known)
                        CreateParticleEffect("fx/multiplier/chargebit.vfx",
                                             vantoMath::vector3(centres[player].x, centres[player].y, 0.0f));
                    gainedSpark[player] = false;
                }
                vantoSetBlendmode(blend);
            }
        }
    }
    // The request lasts for one frame, so code that wants the flair must set the flag again before
    // each PostRender.
    renderFlair = false;
}

void TrilFXManager::SetFlairUp(int player)
{
    if (player < 0 || player > 1)
        return;
    PlateCentre centres[2];
    ComputePlateCentres(centres);
    char name[64];
    // Level 3 gives "fx/multiplier/Flare3.vfx" for player 0 and "fx/multiplier2/Flare3.vfx" for
    // player 1. The level is only read here; raising it is up to the caller.
    std::snprintf(name, sizeof name, player == 1 ? "fx/multiplier2/Flare%d.vfx" : "fx/multiplier/Flare%d.vfx",
                  flairLevel[player]);
    if (centres[player].known)
        CreateParticleEffect(name, vantoMath::vector3(centres[player].x, centres[player].y, 0.0f));
}
