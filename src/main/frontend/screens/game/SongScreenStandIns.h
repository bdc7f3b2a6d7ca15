#pragma once

// Stand-ins for the song screens' neighbours that are not in the tree yet: the in-song pause menu and the product
// logo drawn over the on-your-own modes. Each does only what the song screens rely on.
namespace Frontend
{
class GameScreen;

// The pause menu as the game screen drives it: shown and hidden at once, nothing drawn; B resumes the song.
class PauseMenu
{
public:
    explicit PauseMenu(const char*) {}
    void Show() { m_hidden = false; }
    void Hide() { m_hidden = true; }
    bool IsHidingFinished() const { return m_hidden; }
    void Update(float);
    void Draw() {}

    GameScreen* m_parent = nullptr;

private:
    bool m_hidden = true;
};
}

// The product logo: nothing to draw yet.
class TrilloLogo
{
public:
    void Init() {}
    void Deinit() {}
    void Draw() {}
};
