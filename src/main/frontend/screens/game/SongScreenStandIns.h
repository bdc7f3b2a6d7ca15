#pragma once

// Stand-ins for the song screens' neighbours that are not in the tree yet: the product logo drawn over the
// on-your-own modes. Each does only what the song screens rely on.

// The product logo: nothing to draw yet.
class TrilloLogo
{
public:
    void Init() {}
    void Deinit() {}
    void Draw() {}
};
