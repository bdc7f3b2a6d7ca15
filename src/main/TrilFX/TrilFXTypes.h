#pragma once

enum eVFXParticleTypes
{
    VFX_PARTICLE_TYPE_2D = 0,
    VFX_PARTICLE_TYPE_3D = 1,
    VFX_PARTICLE_TYPE_Z_TRAIL = 2,
    VFX_PARTICLE_TYPE_NUM = 3
};

enum eVFXBlendModes
{
    VFX_BLEND_NONE = 0,
    VFX_BLEND_OPACITY = 1,
    VFX_BLEND_ADDITIVE = 2,
    VFX_BLEND_NUM = 3
};

// The 16 tiles of the 4 x 4 particle atlas; the grid names are 4 x row + column.
enum eVFXParticleTextures
{
    VFX_TEXTURE_BLOB = 0,
    VFX_TEXTURE_SHATTER = 1,
    VFX_TEXTURE_BLASTWAVE = 2,
    VFX_TEXTURE_SHINE = 3,
    VFX_TEXTURE_BUBBLE = 4,
    VFX_TEXTURE_SUCK = 5,
    VFX_TEXTURE_STAR = 6,
    VFX_TEXTURE_00 = 0,
    VFX_TEXTURE_33 = 15,
    VFX_TEXTURE_NUM = 16
};

// A uniform draw in 0..1 from the effects' 15-bit generator.
float FXRandom01();
// 2r - 1: a uniform draw in -1..1.
float FXRandomSigned();
