/*
 * Declares the element types that TrilloTwoRendererNew owns and drives, with just enough state to
 * answer its questions. Elements are set up through Init, advanced by Update and shown by Render.
 * The plates also carry a small state machine that the restart sequence waits on. `Record` is
 * public so that code outside the list's own file can add to the same log.
 */
#pragma once

#include <string>
#include <vector>

#include "libs/vantoMath/vantoMath.h"

// The song view's elements, until they land: player plates, note bars, sung-pitch trails, bonus docks and
// the progress-bar widget. Each records what the renderer asks of it (`Calls`) and draws nothing; the plates
// keep the geometry they are given, since the carets read the note area from them.
namespace songviewstandin
{
const std::vector<std::string>& Calls();
void ClearCalls();
void Record(const std::string& call);
} // namespace songviewstandin

namespace SongRenderer
{
// Init and ReInit set kOpen, the next Update moves it to kIdle, and Close goes straight to
// kClosed, the state IsPreparedToRestart looks for.
enum BarState
{
    kError = -1,
    kOpen = 0,
    kIdle = 1,
    kClose = 2,
    kClosed = 3,
};

class Backplate
{
public:
    void Init(int index, const std::string& body, const std::string& end, const std::string& unused,
              const std::string& bpm, const std::string& sparkPool, const std::string& sparkGlow, float x, float y,
              float width, float height, float gap, float endW, float endH);
    // Reopens the plate with new geometry but keeps the index given by Init, so Init has to come
    // first.
    void ReInit(float x, float y, float width, float height, float gap, float endW, float endH);
    void Update(float dt);
    void Render();
    void Close(bool immediately);
    void Clear();
    BarState GetState() const { return m_state; }
    int GetLastMicHolder() const { return m_lastMicHolder; }
    float GetBarXpos() const { return m_x; }
    float GetBarYpos() const { return m_y; }
    float GetBarWidth() const { return m_width; }
    float GetBarHeight() const { return m_height; }

private:
    int m_index = 0;
    // Starts closed, so a plate that was never opened does not hold up a restart.
    BarState m_state = kClosed;
    // Counted from 1: the renderer subtracts one to get an index, so this default selects index 0.
    int m_lastMicHolder = 1;
    float m_x = 0.0f, m_y = 0.0f, m_width = 0.0f, m_height = 0.0f;
};
} // namespace SongRenderer

class LozengeManager
{
public:
    explicit LozengeManager(unsigned int playerIndex = 0) : m_playerId(playerIndex) {}
    void Init(unsigned int playerIndex);
    void Destroy();
    void Update();
    void Render();
    // The renderer hands this point to the caret of the same index after updating the bars; here
    // it is the zero vector.
    vantoMath::vector3 GetForcedCaretCurvePos() const { return vantoMath::vector3(); }

private:
    unsigned int m_playerId;
};

struct sTrailParameters
{
    // A plain struct whose numbers have no defaults, so a caller has to fill them or
    // value-initialise the struct.
    std::string textureName;
    int blendMode;
    int maxCrossSections;
    float startWidth, endWidth;
    bool fadeOnDeactivation, shrinkOnDeactivation;
    float textureTiles;
    float startColor[3], endColor[3];
    float startAlpha, endAlpha;
    bool forceUpCrossSection, updateColor;
};

class Trail
{
public:
    void Init(sTrailParameters* params);
    void Destroy();
    void Clear();
    void Activate();
    void Deactivate();
    void AddNewPoint(vantoMath::vector3 p);
    void Update();
    void Render();
};

class BonusDock
{
public:
    void Init(int index, float x, float y, float size);
    void Update(float dt);
    void Render();
    // Public because StartGame writes it directly before it calls Init with the same index.
    int m_playerIndex = 0;
};

class ProgressBarWidget
{
public:
    explicit ProgressBarWidget(const std::string& barTexture);
    ~ProgressBarWidget();
    // Not copyable; the renderer holds its widgets through raw pointers and deletes each one
    // itself.
    ProgressBarWidget(const ProgressBarWidget&) = delete;
    ProgressBarWidget& operator=(const ProgressBarWidget&) = delete;
    void Render(float value, float x, float y, float width, float height) const;

private:
    std::string m_name;
};
