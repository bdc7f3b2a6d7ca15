#pragma once

#include <cstdint>

// Keeps the picture moving while a long load blocks the frame loop: while enabled, every file open (on any thread)
// draws a loading frame of its own under the render mutex: a mirrored background, a turning spinner and an icon.
class LoadingScreen
{
public:
    static LoadingScreen* GetInstance();

    void Init();
    void Done();
    void Enable();
    void Disable();
    void Render();
    void RenderLoadingScreenStatic();

    bool IsEnabled() const { return m_Enabled; }
    bool IsInitialized() const { return m_Initialized; }
    // The buffer loading frames are recorded into (file opens on any thread draw into it).
    const uint8_t* DisplayList() const { return m_DisplayList; }

private:
    static const int kNumSpinnerFrames = 1;
    static const uint32_t kDisplayListSize = 4096;

    LoadingScreen() = default;
    ~LoadingScreen();

    bool m_Allowed = true;
    bool m_Initialized = false;
    bool m_Enabled = false;
    uint32_t m_MainTex = 0;
    uint32_t m_BackgroundTex = 0;
    int m_CurrTex = 0;
    uint32_t m_Tex[kNumSpinnerFrames] = {};
    uint8_t* m_DisplayList = nullptr;
};
