#pragma once

// Stand-in for the product logo until the menu items land: the attract mode's watermark draws nothing yet.
class TrilloLogo
{
public:
    void Init() {}
    void Deinit() {}
    void Draw() {}
};
