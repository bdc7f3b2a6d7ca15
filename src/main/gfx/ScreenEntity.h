#pragma once

#include "libs/vantoMath/vantoMath.h"

#include <cstdint>

// Draws a screen entity; the pivot is the point, from the drawn object's top-left corner, that it turns about.
class EntityRenderer
{
public:
    virtual void Render(float x, float y, float z, float width, float height, float orientation,
                        bool centred) const = 0;
    virtual ~EntityRenderer() = default;

    float m_pivotPointX = 0.0f;
    float m_pivotPointY = 0.0f;
};

// A textured sprite turned about its pivot.
class TextureRenderer : public EntityRenderer
{
public:
    explicit TextureRenderer(uint32_t texture) : m_texture(texture) {}
    void Render(float x, float y, float z, float width, float height, float orientation, bool centred) const override;
    ~TextureRenderer() override = default;

    uint32_t m_texture;
    uint32_t m_colour = 0xFFFFFFFFu;
};

// A 2-D object with a position, a size, an orientation in degrees and a pivot in fractions of its size.
class ScreenEntity
{
public:
    // Takes ownership of the renderer.
    ScreenEntity(EntityRenderer* renderer, float width, float height, bool centred);
    virtual ~ScreenEntity();
    ScreenEntity(const ScreenEntity&) = delete;
    ScreenEntity& operator=(const ScreenEntity&) = delete;

    const vantoMath::vector3& GetPos() const { return m_pos; }
    void SetPos(const vantoMath::vector3& pos) { m_pos.SetXYZ(pos.GetX(), pos.GetY(), pos.GetZ()); }
    void SetOrientation(float orientation) { m_orientation = orientation; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    void SetPivotPoint(float x, float y)
    {
        m_pivotX = x;
        m_pivotY = y;
    }
    void Render() const;

    vantoMath::vector3 m_pos;
    float m_width;
    float m_height;
    float m_orientation = 0.0f;
    float m_pivotX = 0.0f;
    float m_pivotY = 0.0f;
    bool m_centred;
    EntityRenderer* m_renderer;
};
