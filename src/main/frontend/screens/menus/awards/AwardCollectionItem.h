#pragma once

#include "main/frontend/screens/CatalogueItem.h"

namespace Frontend
{
// One tile of the award collection: an award locked, won but not yet seen ("new"), or revealed, with the hover
// highlight under a revealed award's picture and over a locked one. The textures belong to the collection screen.
class AwardCollectionItem : public CatalogueItem
{
public:
    AwardCollectionItem() = default;

    void InitTextures(unsigned int background, unsigned int foreground, unsigned int shine, unsigned int hover,
                      unsigned int locked, unsigned int newTex);
    // The int is not used.
    void Init(int, const vantoMath::vector3& size, const vantoMath::vector3& pos);
    void Render(const vantoMath::vector3& worldOffset, float alpha) override;

    bool m_unlocked = false;
    bool m_revealed = false;
    int awardID = 0;
    unsigned int m_foreGroundTex = 0;
    unsigned int m_shineTex = 0;
    unsigned int m_lockedTex = 0;
    unsigned int m_newTex = 0;
    unsigned int m_clickTex = 0;
};
}
