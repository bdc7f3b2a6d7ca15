#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <cstdint>
#include <string>

class Video;

namespace Frontend
{
// One video over the whole screen (letterboxed on a 4:3 set), then on to the next screen; A skips it. The academy's
// introductions and its closing video play here. The video opens a moment after the screen comes on, so the menu
// video behind the previous page has given up the video slot; everything it took from asset memory goes back in
// one step when the screen is left.
class VideoScreen : public TrilloGenericMenuScreen
{
public:
    static constexpr float kOpenAfter = 0.06f;
    static constexpr float kVolume = 0.65f;

    VideoScreen(const std::string& name, const std::string& videoFilename, bool isLocalised);

    void Update(float elapsed) override;
    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDeactive() override;
    void LoadAssets() override;
    void UnloadAssets() override;

    void SetNextScreen(const std::string& name) { m_nextScreen = name; }
    void SetVideoFilename(const std::string& name) { m_videoFilename = name; }
    const std::string& GetNextScreen() const { return m_nextScreen; }
    const std::string& GetVideoFilename() const { return m_videoFilename; }
    void ExitScreen();
    void CleanupVideo();

    Video* m_video = nullptr;
    std::string m_nextScreen;
    std::string m_videoFilename;
    bool m_isLocalised;
    float m_videoTime = 0.0f;
    uint32_t m_letterboxTop = 0;
    uint32_t m_letterboxBottom = 0;
    uint32_t m_waterMark = 0;
    bool m_entered = false;

private:
    void LoadVideo();
    void DrawLetterbox() const;
    // Tried once per entry: a video that cannot be played leaves the screen instead of being asked for again.
    bool m_videoTried = false;
};
}
