/*
 * Writes emitter descriptions as Lua effect files, reads them into templates, spawns emitters from
 * these and looks at the particles that come out of the manager's pool. The fixture's Read covers
 * the way from text to template; spawnEffectAt then puts a live emitter into the effect list,
 * where an update makes it emit. Many tests update by zero time, so the particles still hold their
 * starting values. The pool, its cursor and its live flags are shared by all emitters of a test,
 * which is why several tests set them by hand first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "main/TrilFX/TrilFXBase.h"
#include "main/TrilFX/TrilFXEmitter.h"
#include "main/TrilFX/TrilFXParticle.h"
#include "support/host/ScratchDisc.h"
#include "support/main/TestFx.h"

namespace
{
// Effect files give angles in degrees and templates keep them in radians, so 180 is expected as
// about 3.14159.
constexpr float kRad = 3.14159265f / 180.0f;

// The templates of one effect file, in list order (head first).
std::vector<TrilFXEmitterTemplate*> Templates(TrilFXParticleEffect* effect)
{
    // The cast holds because the emitter list of an effect read from a file contains templates
    // only.
    std::vector<TrilFXEmitterTemplate*> out;
    for (EffectList* node = effect->m_Emitters; node; node = node->m_Next)
        out.push_back(static_cast<TrilFXEmitterTemplate*>(node->m_Effect));
    return out;
}

class TrilFXEmitterTest : public ::testing::Test
{
protected:
    // Each call overwrites the same file but adds a new catalogue entry, so the newest entry, one
    // below the cursor, is the one just read. Returns null if the file gave no template.
    TrilFXEmitterTemplate* Read(const std::string& element)
    {
        m_disc.Write("fx/t.vfx", "emitters = { " + element + " }");
        m_fx.AddEffect("fx/t.vfx");
        TrilFXParticleEffect* effect = m_fx.fx.m_ParticleEffectCatalogue[m_fx.fx.m_EffectCatalogueCursor - 1];
        return effect->m_Emitters ? static_cast<TrilFXEmitterTemplate*>(effect->m_Emitters->m_Effect) : nullptr;
    }
    // Marks the first n pool particles alive, as the manager counts them.
    void Occupy(int n)
    {
        // Only sets flags and never clears them, so a test that repeats it must clear the pool
        // first. The cursor ends on the last occupied slot, as if these particles had just been
        // handed out; n must be at least 1.
        for (int i = 0; i < n; ++i)
        {
            m_fx.fx.m_ActiveParticles[i] = true;
            m_fx.fx.m_Particles[i]->m_MaxTime = 1e9f; // outlives the test
        }
        m_fx.fx.m_CurrentlyActivedParticles = n;
        m_fx.fx.m_PreAllocParticleCursor = n - 1;
    }

    TestFx m_fx;
    ScratchDisc m_disc;
};

// Ending an effect puts its death a second behind the clock; at a clock of exactly 0 that is the "until ended" mark.
void StartTheClock(TrilFXManager& fx) { fx.m_Time = 1.0f; }

TEST_F(TrilFXEmitterTest, AbsentKeysKeepTheDefaultsAndEveryFormReads)
{
    // An empty table still makes a template, with every value at its default.
    const TrilFXEmitterTemplate* d = Read("{}");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_NumParticles, 1);
    EXPECT_EQ(d->m_BlendMode, VFX_BLEND_ADDITIVE);
    EXPECT_EQ(d->m_Type, VFX_PARTICLE_TYPE_2D);
    EXPECT_FLOAT_EQ(d->m_ConeMaxAngle.GetY(), 360.0f * kRad);
    EXPECT_FLOAT_EQ(d->m_ScaleEnvelope.GetZ(), 20.0f);
    EXPECT_FLOAT_EQ(d->m_MaxVelocity.GetX(), -1.0f);
    EXPECT_FLOAT_EQ(d->m_LifeTime, -1.0f);

    const TrilFXEmitterTemplate* t =
        Read("{ NumParticles = 7.9, BlendMode = 'opacity', Texture = 'tile23', MotionLag = 0, Critical = false,"
             " EmitterOffsetY = 5, AlphaStart = 0, AlphaEnd = 1, Scale = 0.3, RedStart = 1, RedMid = 0.2,"
             " ConeMinAngle = 90, Rotation = 180, Orientation = 45, EnvelopeMidPointVariation = 0.4,"
             " TimeOffsetRegular = false }");
    // Fractions are cut off, not rounded: 7.9 becomes 7.
    EXPECT_EQ(t->m_NumParticles, 7);
    EXPECT_EQ(t->m_BlendMode, VFX_BLEND_OPACITY);
    EXPECT_EQ(t->m_Texture, 11);
    EXPECT_EQ(t->m_Type, VFX_PARTICLE_TYPE_Z_TRAIL);
    EXPECT_TRUE(t->m_CriticalEffect);    // present, whatever its value
    EXPECT_TRUE(t->m_RegularTimeOffset); // likewise
    EXPECT_FLOAT_EQ(t->m_EmitterOffset.GetY(), 5.0f);
    EXPECT_FLOAT_EQ(t->m_AlphaEnvelope.GetY(), 0.5f); // start and end only: the middle between them
    // A single Scale value fills the envelope from start to end.
    EXPECT_FLOAT_EQ(t->m_ScaleEnvelope.GetX(), 0.3f);
    EXPECT_FLOAT_EQ(t->m_ScaleEnvelope.GetZ(), 0.3f);
    EXPECT_FLOAT_EQ(t->m_RedEnvelope.GetY(), 0.2f);
    EXPECT_FLOAT_EQ(t->m_RedEnvelope.GetZ(), 1.0f); // the default end key
    EXPECT_FLOAT_EQ(t->m_ConeMinAngle.GetZ(), 90.0f * kRad);
    EXPECT_FLOAT_EQ(t->m_RotationEnvelope.GetX(), 180.0f * kRad);
    EXPECT_FLOAT_EQ(t->m_Orientation, 45.0f * kRad);
    EXPECT_FLOAT_EQ(t->m_EnvelopeMidPointVariation, 0.0f); // without a middle time: ignored
}

TEST_F(TrilFXEmitterTest, UnknownNamesLeaveTheirValueAndWildNumbersStayInRange)
{
    const TrilFXEmitterTemplate* t =
        Read("{ BlendMode = 'Additive', Texture = 'tile44', NumParticles = 1e30, Animesh = 'nowhere.ams' }");
    EXPECT_EQ(t->m_BlendMode, VFX_BLEND_ADDITIVE);
    EXPECT_EQ(t->m_Texture, VFX_TEXTURE_BLOB);
    // 1e30 does not fit an int, so the count is held at the largest one instead of being converted
    // out of range.
    EXPECT_EQ(t->m_NumParticles, 2147483647);
    // The scene is looked up by name and is not in the catalogue, so the emitter has none to play.
    EXPECT_EQ(t->m_Animesh, nullptr);
}

TEST_F(TrilFXEmitterTest, TemplatesArePrependedAndOddFilesGiveEmptyEffects)
{
    m_disc.Write("fx/three.vfx", "emitters = { { NumParticles = 1 }, 'not a table', { NumParticles = 2 },"
                                 " { NumParticles = 3 } }");
    m_disc.Write("fx/none.vfx", "other = {}");
    m_disc.Write("fx/broken.vfx", "emitters = { {");
    m_disc.Write("fx/scalar.vfx", "emitters = 4");
    m_fx.AddEffect("fx/three.vfx");
    std::vector<TrilFXEmitterTemplate*> three = Templates(m_fx.fx.m_ParticleEffectCatalogue[0]);
    // The string between the tables is passed over without ending the list, and the head is the
    // last table read.
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0]->m_NumParticles, 3);
    EXPECT_EQ(three[2]->m_NumParticles, 1);
    // Each of these still takes a catalogue entry under its own name, with no emitters in it.
    for (const char* file : {"fx/none.vfx", "fx/broken.vfx", "fx/scalar.vfx", "fx/missing.vfx"})
    {
        m_fx.AddEffect(file);
        TrilFXParticleEffect* effect = m_fx.fx.m_ParticleEffectCatalogue[m_fx.fx.m_EffectCatalogueCursor - 1];
        EXPECT_STREQ(effect->m_EffectName, file);
        EXPECT_EQ(effect->m_Emitters, nullptr) << file;
    }
}

TEST_F(TrilFXEmitterTest, ABurstEmitsItsCountWithinThePoolShareThenEnds)
{
    // An ordinary emitter may fill the pool up to 300 live particles and a critical one up to all
    // 600. With 295 alive, a burst of 10 gives 5 or 10; at 300 the ordinary one gives none, and at
    // 595 the critical one is cut to 5.
    struct Case
    {
        const char* critical;
        int live, expected;
    } cases[] = {{"", 295, 5}, {"Critical = 1,", 295, 10}, {"", 300, 0}, {"Critical = 1,", 595, 5}};
    for (const Case& c : cases)
    {
        TrilFXEmitterTemplate* t = Read(std::string("{ ") + c.critical + " NumParticles = 10 }");
        // The particles of the case before are still flagged alive and would be counted into this
        // one.
        for (bool& alive : m_fx.fx.m_ActiveParticles)
            alive = false;
        Occupy(c.live);
        t->spawnEffectAt(vantoMath::vector3(10.0f, 20.0f, 0.0f));
        StartTheClock(m_fx.fx);
        TrilFXBase* emitter = m_fx.fx.m_EffectList;
        emitter->Update(1.0f / 60.0f);
        EXPECT_EQ(m_fx.LiveParticles(), c.live + c.expected) << c.critical << c.live;
        m_fx.fx.Update(1.0f / 60.0f); // ended in its first update: removed in the next
        EXPECT_EQ(m_fx.LiveEffects(), 0);
    }
}

TEST_F(TrilFXEmitterTest, AParticleWhoseLifetimeComesOutAtOrBelowNothingDiesAtOnce)
{
    // The first lifetime varies from -0.1 to 0.5, so some of the 200 particles come out negative.
    // Sixty frames make one second, longer than the longest of them.
    for (const char* lifetime : {"Lifetime = 0.2, LifetimeVariation = 0.3", "Lifetime = 0", "Lifetime = -1"})
    {
        TrilFXEmitterTemplate* t = Read(std::string("{ Critical = 1, NumParticles = 200, ") + lifetime + " }");
        t->spawnEffectAt(vantoMath::vector3(10.0f, 20.0f, 0.0f));
        StartTheClock(m_fx.fx);
        for (int frame = 0; frame < 60; ++frame)
            m_fx.fx.Update(1.0f / 60.0f);
        EXPECT_EQ(m_fx.LiveParticles(), 0) << lifetime;
        // Normal time is age divided by lifetime, so a lifetime of 0 could give 0 / 0. The whole
        // pool is checked, including dead particles.
        for (TrilFXParticle* particle : m_fx.fx.m_Particles)
            EXPECT_FALSE(std::isnan(particle->m_NormalTime)) << lifetime;
    }
}

TEST_F(TrilFXEmitterTest, TheHandOutNeverExaminesTheSlotHandedOutLast)
{
    Occupy(TrilFXManager::kParticles);
    m_fx.fx.m_ActiveParticles[7] = false;
    // The search starts one past the cursor and ends before coming back to it. Slot 7 is the only
    // free one, yet with the cursor on it the search gives null.
    m_fx.fx.m_PreAllocParticleCursor = 7;
    EXPECT_EQ(m_fx.fx.GetParticle(), nullptr);
    // From the last slot the search wraps round to 0 and reaches slot 7, which then becomes the
    // new cursor.
    m_fx.fx.m_PreAllocParticleCursor = 599;
    EXPECT_EQ(m_fx.fx.GetParticle(), m_fx.fx.m_Particles[7]);
    EXPECT_EQ(m_fx.fx.m_PreAllocParticleCursor, 7);
}

TEST_F(TrilFXEmitterTest, RegularOffsetsSpreadTheDelaysEvenly)
{
    TrilFXEmitterTemplate* t =
        Read("{ NumParticles = 4, Lifetime = 2, TimeOffset = 1, TimeOffsetVariation = 0.5, TimeOffsetRegular = 1 }");
    t->spawnEffectAt(vantoMath::vector3());
    m_fx.fx.m_EffectList->Update(0.0f);
    // The delays start at 1 - 0.5 and the full spread of 1 is split into 4 steps of 0.25. A
    // waiting particle has a negative normal time, its delay over the lifetime: -0.5 / 2 = -0.25
    // for the first.
    const float delays[] = {0.5f, 0.75f, 1.0f, 1.25f};
    // The first particle sits in slot 1, because the search begins after a cursor of 0.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(m_fx.fx.m_Particles[i + 1]->m_NormalTime, -delays[i] / 2.0f) << i;
}

TEST_F(TrilFXEmitterTest, ATimedEmitterCarriesFractionsUntilItsTimeIsUp)
{
    // Three particles over 2 seconds make one every 40 frames. Each lives 10 seconds, so the live
    // count only grows and every rise is an emission.
    TrilFXEmitterTemplate* t = Read("{ NumParticles = 3, EmitterLifetime = 2, Lifetime = 10 }");
    t->spawnEffectAt(vantoMath::vector3());
    std::vector<int> emittedAt;
    for (int frame = 1; frame <= 130; ++frame)
    {
        const int before = m_fx.LiveParticles();
        m_fx.fx.Update(1.0f / 60.0f);
        if (m_fx.LiveParticles() > before)
            emittedAt.push_back(frame);
    }
    // The third particle is due just as the emitter's 2 seconds end, so rounding decides whether
    // it still comes.
    ASSERT_GE(emittedAt.size(), 2u);
    ASSERT_LE(emittedAt.size(), 3u);
    EXPECT_NEAR(emittedAt[1] - emittedAt[0], 40, 1);
    EXPECT_EQ(m_fx.LiveEffects(), 0);
}

TEST_F(TrilFXEmitterTest, TheStrengthsSignPicksThePlateToSteerTo)
{
    struct Case
    {
        // A negative strength steers to y 262 and a positive one to 702, and the particle keeps
        // only the size of the strength. Zero falls to the 262 side but pulls with no force.
        float strength, y, expected;
    } cases[] = {{-2.0f, 262.0f, 2.0f}, {3.0f, 702.0f, 3.0f}, {0.0f, 262.0f, 0.0f}};
    for (const Case& c : cases)
    {
        TrilFXEmitterTemplate* t = Read("{ ApproachStrength = " + std::to_string(c.strength) + " }");
        t->spawnEffectAt(vantoMath::vector3());
        m_fx.fx.m_EffectList->Update(0.0f);
        const TrilFXParticle* p = m_fx.fx.m_Particles[m_fx.fx.m_PreAllocParticleCursor];
        EXPECT_FLOAT_EQ(p->m_ApproachPoint.GetY(), c.y);
        EXPECT_FLOAT_EQ(p->m_ApproachStrength, c.expected);
        // The distances are kept squared: 150 gives 22500 and the minimum of 50 gives 2500.
        EXPECT_FLOAT_EQ(p->m_ApproachDistanceSq, 22500.0f);
        EXPECT_FLOAT_EQ(p->m_ApproachMinDistanceSq, 2500.0f);
    }
}

TEST_F(TrilFXEmitterTest, ParticlesStartOnTheConeAtTheSpawnRadiusWithTheSquaredSpeedLimit)
{
    std::srand(7);
    // Both cone limits are 90 degrees, so every particle heads straight along y whatever the
    // random numbers are. It starts at (100 + 3, 200 + 10) with velocity (7 + 0, 0 + 50).
    TrilFXEmitterTemplate* t = Read("{ NumParticles = 20, ConeMinAngle = 90, ConeMaxAngle = 90, SpawnRadius = 10,"
                                    " SpawnVelocity = 50, EmitterOffsetX = 3, MaxVelocity = 4, Damping = 0.9 }");
    t->spawnEffectAt(100.0f, 200.0f, 7.0f, 0.0f);
    m_fx.fx.m_EffectList->Update(0.0f);
    for (int i = 1; i <= 20; ++i)
    {
        const TrilFXParticle* p = m_fx.fx.m_Particles[i];
        // The cosine of 90 degrees is not exactly 0 in floats, hence the small tolerance.
        EXPECT_NEAR(p->m_Pos.GetX(), 103.0f, 1e-3);
        EXPECT_NEAR(p->m_Pos.GetY(), 210.0f, 1e-3);
        EXPECT_NEAR(p->m_Vel.GetX(), 7.0f, 1e-3); // the emitter's own velocity carries over
        EXPECT_NEAR(p->m_Vel.GetY(), 50.0f, 1e-3);
        // The limit is stored squared, 4 * 4.
        EXPECT_FLOAT_EQ(p->m_MaxSquaredVel.GetY(), 16.0f);
        EXPECT_FLOAT_EQ(p->m_VelDamp.GetZ(), 0.9f);
    }
}

TEST_F(TrilFXEmitterTest, AnEmitterWithAScenePlaysItOnceInsteadOfEmitting)
{
    // The scene has to be in the catalogue before the effect file is read, because the template
    // looks it up while reading.
    m_fx.AddScene("animesh/Ping.ams");
    TrilFXEmitterTemplate* t = Read("{ Animesh = 'animesh/Ping.ams', NumParticles = 5 }");
    ASSERT_NE(t->m_Animesh, nullptr);
    t->spawnEffectAt(vantoMath::vector3());
    StartTheClock(m_fx.fx);
    m_fx.fx.m_EffectList->Update(0.0f);
    EXPECT_TRUE(m_fx.fx.IsAnimeshPlaying(t->m_Animesh));
    EXPECT_EQ(m_fx.LiveParticles(), 0);
    // Starting the scene was the emitter's whole work, so this next update removes it.
    m_fx.fx.Update(0.0f);
    EXPECT_EQ(m_fx.LiveEffects(), 0);
}
} // namespace
