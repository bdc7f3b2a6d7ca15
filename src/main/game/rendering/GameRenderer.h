#pragma once

// What the in-song game screen drives the song view through.
class GameRenderer
{
public:
    virtual ~GameRenderer() {}
    virtual void RenderGame() = 0;
    virtual void UpdateRenderer(float dt) = 0;
    virtual void Init() = 0;
    virtual void Clear() = 0;
    virtual void StartGame() = 0;
    virtual void FinishGame(bool immediately) = 0;
    virtual void RestartGame() = 0;
    virtual void PrepareToRestart() = 0;
    virtual bool IsPreparedToRestart() = 0;
};
