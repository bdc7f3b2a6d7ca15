// Effect files: a Lua table `emitters`, one element per emitter template.
#include <cstdio>
#include <cstring>
#include <string>

#include "main/TrilFX/TrilFXBase.h"
#include "main/TrilFX/TrilFXEmitter.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "main/utils/ClampToInt.h"

namespace
{
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

void ToRadians(vantoMath::vector3& v)
{
    v.mImpl.x *= kDegreesToRadians;
    v.mImpl.y *= kDegreesToRadians;
    v.mImpl.z *= kDegreesToRadians;
}

vantoMath::vector3 Degrees(float d) { return vantoMath::vector3(d, d, d); }

// Copies a string key into a fixed buffer; false when absent.
template <size_t N>
bool ReadString(LuaWrapper* lua, const char* key, char (&out)[N])
{
    if (!lua->FieldExists(key))
        return false;
    const char* text = lua->GetStringField(key);
    std::snprintf(out, N, "%s", text ? text : "");
    return true;
}

// A missing key or an unknown word leaves the mode as it was, so the template's default stands.
// The comparison is case-sensitive.
void ReadBlendMode(LuaWrapper* lua, eVFXBlendModes& mode)
{
    char text[64];
    if (!ReadString(lua, "BlendMode", text))
        return;
    if (std::strcmp(text, "none") == 0)
        mode = VFX_BLEND_NONE;
    else if (std::strcmp(text, "opacity") == 0)
        mode = VFX_BLEND_OPACITY;
    else if (std::strcmp(text, "additive") == 0)
        mode = VFX_BLEND_ADDITIVE;
}

// Named textures and tiles share one numbering: a name gives its index in kNamed, so "suck" is 5,
// the same value as "tile11". Text that fits neither form leaves the texture unchanged.
void ReadTexture(LuaWrapper* lua, eVFXParticleTextures& texture)
{
    static const char* const kNamed[] = {"blob", "shatter", "blastwave", "shine", "bubble", "suck", "star"};
    char text[64];
    if (!ReadString(lua, "Texture", text))
        return;
    for (int i = 0; i < 7; ++i)
    {
        if (std::strcmp(text, kNamed[i]) == 0)
        {
            texture = static_cast<eVFXParticleTextures>(i);
            return;
        }
    }
    // The digits are row and column, each 0 to 3, which keeps the result within 0 to 15: "tile23"
    // gives 4 * 2 + 3 = 11.
    if (std::strlen(text) == 6 && std::strncmp(text, "tile", 4) == 0 && text[4] >= '0' && text[4] <= '3' &&
        text[5] >= '0' && text[5] <= '3')
        texture = static_cast<eVFXParticleTextures>(4 * (text[4] - '0') + (text[5] - '0'));
}
} // namespace

// When the key is missing, out is not touched. createEmitterFromLua relies on this to keep the
// defaults its template was built with.
bool TrilFXManager::loadLuaIfExists(LuaWrapper* lua, float* out, const char* key)
{
    if (!lua->FieldExists(key))
        return false;
    *out = lua->GetNumberField(key);
    return true;
}

bool TrilFXManager::loadLuaIfExists(LuaWrapper* lua, int* out, const char* key)
{
    if (!lua->FieldExists(key))
        return false;
    *out = ClampToInt(lua->GetNumberField(key));
    return true;
}

// Reads either three axes, from the key with X, Y and Z added, or an envelope in which x is the
// start, y the middle and z the end. It returns true even when no key was found, so the result
// does not tell whether anything was read.
bool TrilFXManager::loadLuaIfExists(LuaWrapper* lua, vantoMath::vector3* out, const char* key, bool envelope)
{
    const std::string k(key);
    vantoMath::Float3& v = out->mImpl;
    if (!envelope)
    {
        loadLuaIfExists(lua, &v.x, (k + "X").c_str());
        loadLuaIfExists(lua, &v.y, (k + "Y").c_str());
        loadLuaIfExists(lua, &v.z, (k + "Z").c_str());
        return true;
    }
    float all = 0.0f;
    // One plain number sets start, middle and end alike, and the Start, Mid and End keys are then
    // ignored.
    if (loadLuaIfExists(lua, &all, key))
    {
        v = {all, all, all};
        return true;
    }
    loadLuaIfExists(lua, &v.z, (k + "End").c_str());
    loadLuaIfExists(lua, &v.x, (k + "Start").c_str());
    // Start and end must be read first, because a missing middle becomes their average: AlphaStart
    // 1 and AlphaEnd 0 give 0.5. This also happens when none of the keys is given, so the middle
    // is then worked out from the default ends.
    if (!loadLuaIfExists(lua, &v.y, (k + "Mid").c_str()))
        v.y = 0.5f * v.x + 0.5f * v.z;
    return true;
}

// Reads the emitter table on top of the Lua stack and leaves the stack as the caller set it up.
// The caller owns the template returned.
TrilFXEmitterTemplate* TrilFXManager::createEmitterFromLua(LuaWrapper* lua)
{
    TrilFXEmitterTemplate* t = new TrilFXEmitterTemplate();
    loadLuaIfExists(lua, &t->m_EmitterOffset, "EmitterOffset", false);
    loadLuaIfExists(lua, &t->m_EmitterLifetime, "EmitterLifetime");
    char scene[128];
    // The name is resolved to a pointer now, so the scene catalogue has to be loaded before the
    // effect files that name its scenes.
    if (ReadString(lua, "Animesh", scene))
        t->m_Animesh = GetAnimesh(scene);
    // Critical, MotionLag, TimeOffsetRegular and FlipRotation act through FieldExists alone; their
    // values are not read here.
    t->m_CriticalEffect = lua->FieldExists("Critical");
    ReadBlendMode(lua, t->m_BlendMode);
    ReadTexture(lua, t->m_Texture);
    if (lua->FieldExists("MotionLag"))
        t->m_Type = VFX_PARTICLE_TYPE_Z_TRAIL;
    loadLuaIfExists(lua, &t->m_NumParticles, "NumParticles");
    loadLuaIfExists(lua, &t->m_TimeOffset, "TimeOffset");
    loadLuaIfExists(lua, &t->m_TimeOffsetVariation, "TimeOffsetVariation");
    t->m_RegularTimeOffset = lua->FieldExists("TimeOffsetRegular");
    loadLuaIfExists(lua, &t->m_Lifetime, "Lifetime");
    loadLuaIfExists(lua, &t->m_LifetimeVariation, "LifetimeVariation");
    loadLuaIfExists(lua, &t->m_SpawnRadius, "SpawnRadius");
    loadLuaIfExists(lua, &t->m_SpawnRadiusVariation, "SpawnRadiusVariation");
    // The defaults are set in degrees, the unit of the file, so that given and missing parts mix
    // before both are converted together. A ConeMaxAngle of 90 becomes about 1.571 on all three
    // axes; without any key the cone spans 0 to a full turn.
    vantoMath::vector3 coneMin = Degrees(0.0f);
    vantoMath::vector3 coneMax = Degrees(360.0f);
    loadLuaIfExists(lua, &coneMin, "ConeMinAngle", true);
    loadLuaIfExists(lua, &coneMax, "ConeMaxAngle", true);
    ToRadians(coneMin);
    ToRadians(coneMax);
    t->m_ConeMinAngle = coneMin;
    t->m_ConeMaxAngle = coneMax;
    loadLuaIfExists(lua, &t->m_SpawnVelocity, "SpawnVelocity");
    loadLuaIfExists(lua, &t->m_SpawnVelocityVariation, "SpawnVelocityVariation");
    loadLuaIfExists(lua, &t->m_Acceleration, "Acceleration", false);
    loadLuaIfExists(lua, &t->m_AccelerationVariation, "AccelerationVariation", false);
    // The variation of the middle time only counts where the middle time itself is given.
    if (loadLuaIfExists(lua, &t->m_EnvelopeMidPoint, "EnvelopeMidPoint"))
        loadLuaIfExists(lua, &t->m_EnvelopeMidPointVariation, "EnvelopeMidPointVariation");
    loadLuaIfExists(lua, &t->m_Damping, "Damping", true);
    loadLuaIfExists(lua, &t->m_DampingVariation, "DampingVariation", true);
    loadLuaIfExists(lua, &t->m_MaxVelocity, "MaxVelocity", true);
    loadLuaIfExists(lua, &t->m_MaxVelocityVariation, "MaxVelocityVariation", true);
    loadLuaIfExists(lua, &t->m_RedEnvelope, "Red", true);
    loadLuaIfExists(lua, &t->m_GreenEnvelope, "Green", true);
    loadLuaIfExists(lua, &t->m_BlueEnvelope, "Blue", true);
    loadLuaIfExists(lua, &t->m_AlphaEnvelope, "Alpha", true);
    loadLuaIfExists(lua, &t->m_RedVariation, "RedVariation", true);
    loadLuaIfExists(lua, &t->m_GreenVariation, "GreenVariation", true);
    loadLuaIfExists(lua, &t->m_BlueVariation, "BlueVariation", true);
    loadLuaIfExists(lua, &t->m_AlphaVariation, "AlphaVariation", true);
    loadLuaIfExists(lua, &t->m_ScaleEnvelope, "Scale", true);
    loadLuaIfExists(lua, &t->m_ScaleVariation, "ScaleVariation", true);
    // Converted only when the key was read, so the template's default is taken as radians already.
    if (loadLuaIfExists(lua, &t->m_Orientation, "Orientation"))
        t->m_Orientation *= kDegreesToRadians;
    if (loadLuaIfExists(lua, &t->m_OrientationVariation, "OrientationVariation"))
        t->m_OrientationVariation *= kDegreesToRadians;
    loadLuaIfExists(lua, &t->m_RotationEnvelope, "Rotation", true);
    // Unlike the orientation, this is converted whether or not a key was found, so a default
    // passes through the conversion too.
    ToRadians(t->m_RotationEnvelope);
    t->m_FlipRotation = lua->FieldExists("FlipRotation");
    loadLuaIfExists(lua, &t->m_RotationVariation, "RotationVariation", true);
    ToRadians(t->m_RotationVariation);
    loadLuaIfExists(lua, &t->m_ApproachStrength, "ApproachStrength");
    return t;
}

// Does not return null: a file without a usable emitters table gives an effect that has its name
// but no emitters. The caller owns the effect, which frees its templates when destroyed.
TrilFXParticleEffect* TrilFXManager::loadEffectFromFile(const char* path)
{
    TrilFXParticleEffect* effect = new TrilFXParticleEffect();
    std::snprintf(effect->m_EffectName, sizeof effect->m_EffectName, "%s", path);
    LuaWrapper lua;
    LoadLua(&lua, path);
    if (!lua.GlobalExists("emitters"))
        return effect;
    // True means the global is not a table; the pushed value still has to be popped.
    if (lua.PushGlobalTable("emitters"))
    {
        lua.Pop();
        return effect;
    }
    const unsigned size = lua.TableSize();
    for (unsigned i = 0; i < size; ++i)
    {
        // Elements that are not tables describe no emitter.
        if (!lua.PushTableIndex(static_cast<int>(i)))
            continue;
        // Each new node goes in front of the list so far, so elements 0, 1 and 2 end up in the
        // order 2, 1, 0.
        effect->m_Emitters = new EffectList(createEmitterFromLua(&lua), effect->m_Emitters);
        lua.Pop();
    }
    // Matches the successful PushGlobalTable; the pop inside the loop removes only the element.
    lua.Pop();
    return effect;
}
