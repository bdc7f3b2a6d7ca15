#pragma once

// Stand-in for the in-song pause menu until it is in the tree: only what the game screen relies on.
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
