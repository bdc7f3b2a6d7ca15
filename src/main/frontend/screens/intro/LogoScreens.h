#pragma once

#include "main/frontend/Screen.h"

#include <string>

class Video;

namespace Frontend
{
// A boot logo: plays its video from the start on every entry and leaves for the next screen when the video ends, or
// earlier when the player skips it. It comes and goes without a transition.
class LogoVideoScreen : public Screen
{
public:
    LogoVideoScreen(const std::string& name, const char* videoFile, const char* nextScreen);
    ~LogoVideoScreen() override;

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override { Screen::OnActive(); }
    void OnDeactive() override { Screen::OnDeactive(); }
    void LoadAssets() override {}
    void UnloadAssets() override {}

    Video* m_video = nullptr;
    bool m_wantsToExit = false;
    float m_ScreenDisplayForTime = 0.0f;
    std::string m_nextScreen;

protected:
    // Called once the video has finished or a skip may take effect.
    virtual void Leave() = 0;
    virtual void DrawOverVideo() {}

private:
    const char* m_videoFile;
};

// The developer's logo, first on the boot road.
class VantoModeLogoScreen : public LogoVideoScreen
{
public:
    explicit VantoModeLogoScreen(const std::string& name);

    void OnEnter() override;

protected:
    void Leave() override;
    void DrawOverVideo() override;
};

// The publisher's logo, before the save-data check.
class OrmondLogoScreen : public LogoVideoScreen
{
public:
    explicit OrmondLogoScreen(const std::string& name);

    void Exit() { TransitionTo(m_nextScreen, false); }

protected:
    void Leave() override { Exit(); }
};

// The debug program's build stamp over the developer's logo.
void RenderTimeStamp();
}
