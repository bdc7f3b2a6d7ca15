#pragma once

#include "libs/vantoMath/vantoMath.h"
#include "main/gfx/Font/Font.h"

namespace Frontend
{
// One tile of a catalogue grid. Its size, position and three alphas glide toward their targets; a hovered tile grows
// about its centre and its hover overlay fades away as it lights up.
class CatalogueItem
{
public:
    static const int kNumNeighbors = 4;

    CatalogueItem();
    virtual ~CatalogueItem() = default;
    CatalogueItem(const CatalogueItem&) = delete;
    CatalogueItem& operator=(const CatalogueItem&) = delete;

    // Drawn at its position less `offset` (the grid's scroll), faded by `alpha`.
    virtual void Render(const vantoMath::vector3& offset, float alpha);

    void Init(const vantoMath::vector3& size);
    void SizeTo(const vantoMath::vector3& size);
    void AlphaTo(float alpha);
    void HoverAlphaTo(float alpha);
    void Hover();
    void Unhover();
    // Whether `point` lies on the tile as drawn with the grid scrolled by `offset`, growth included.
    bool Collision(const vantoMath::vector3& point, const vantoMath::vector3& offset) const;
    // One frame of the glides, by the previous frame's time.
    void Update();

    unsigned int m_backgroundTex = 0;
    unsigned int m_hoverTex = 0;
    bool m_hovered = false;
    bool m_active = false;
    vantoMath::vector3 m_size;
    vantoMath::vector3 m_targetsize;
    vantoMath::vector3 m_defaultSize;
    float m_sizeStateX = 0.0f;
    float m_sizeStateY = 0.0f;
    float m_alpha = 0.0f;
    float m_targetalpha = 0.0f;
    float m_alphaState = 0.0f;
    float m_hoverAlpha = 0.0f;
    float m_hoverTargetalpha = 0.0f;
    float m_hoverAlphaState = 0.0f;
    float m_clickAlpha = 0.0f;
    float m_clickTargetalpha = 0.0f;
    float m_clickAlphaState = 0.0f;
    float m_moveStateX = 0.0f;
    float m_moveStateY = 0.0f;
    vantoMath::vector3 m_pos;
    vantoMath::vector3 m_targetpos;
    int m_neighbors[kNumNeighbors] = {-1, -1, -1, -1};
    int m_column = 0;
    int m_row = 0;
    int m_page = 0;
    bool m_isSelected = false;
    CFont m_font;

private:
    // Half the growth beyond the resting size, by which the tile's corner moves up and left.
    float GrowthX() const { return 0.5f * (m_size.GetX() - m_defaultSize.GetX()); }
    float GrowthY() const { return 0.5f * (m_size.GetY() - m_defaultSize.GetY()); }
};
}
