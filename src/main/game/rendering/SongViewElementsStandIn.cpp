/*
 * Gives the song view's elements, and the TrilloTwoRendererNew methods that draw lead-ins, scores
 * and the song bug, bodies that log instead of drawing. Render calls append a short text such as
 * "plate 0" to one list shared by the whole process, in call order, so the drawing order of a
 * frame can be read back through `Calls`. The list grows until `ClearCalls` empties it.
 */
#include "main/game/rendering/SongViewElementsStandIn.h"

#include "main/game/rendering/TrilloTwoRendererNew.h"

namespace songviewstandin
{
namespace
{
// The function-local static is built on first use, so recording works whatever the order in which
// other files' globals are initialised.
std::vector<std::string>& Recorded()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}
} // namespace

const std::vector<std::string>& Calls() { return Recorded(); }

void ClearCalls() { Recorded().clear(); }

void Record(const std::string& call) { Recorded().push_back(call); }
} // namespace songviewstandin

using songviewstandin::Record;

namespace SongRenderer
{
void Backplate::Init(int index, const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&, float x, float y, float width, float height, float, float,
                     float)
{
    // Only the index and the geometry are kept; the texture names, the gap and the end sizes are
    // dropped.
    m_index = index;
    ReInit(x, y, width, height, 0.0f, 0.0f, 0.0f);
}

void Backplate::ReInit(float x, float y, float width, float height, float, float, float)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    m_state = kOpen;
}

void Backplate::Update(float)
{
    // A plate counts as opening for exactly one update. A closed plate stays closed here until
    // ReInit opens it again.
    if (m_state == kOpen)
        m_state = kIdle;
}

void Backplate::Render() { Record("plate " + std::to_string(m_index)); }

// Closing takes no time whichever way it is asked for, so IsPreparedToRestart can succeed right
// after PrepareToRestart.
void Backplate::Close(bool) { m_state = kClosed; }

void Backplate::Clear() { m_lastMicHolder = 1; }
} // namespace SongRenderer

void LozengeManager::Init(unsigned int playerIndex) { m_playerId = playerIndex; }
void LozengeManager::Destroy() {}
void LozengeManager::Update() {}
void LozengeManager::Render() { Record("bars " + std::to_string(m_playerId)); }

void Trail::Init(sTrailParameters*) {}
void Trail::Destroy() {}
void Trail::Clear() {}
void Trail::Activate() {}
void Trail::Deactivate() {}
void Trail::AddNewPoint(vantoMath::vector3) {}
void Trail::Update() {}
void Trail::Render() { Record("trail"); }

void BonusDock::Init(int index, float, float, float) { m_playerIndex = index; }
void BonusDock::Update(float) {}
void BonusDock::Render() { Record("dock " + std::to_string(m_playerIndex)); }

ProgressBarWidget::ProgressBarWidget(const std::string& barTexture) : m_name(barTexture) {}
ProgressBarWidget::~ProgressBarWidget() {}
void ProgressBarWidget::Render(float, float, float, float, float) const {}

void TrilloTwoRendererNew::RenderLeadIn(unsigned int plate, unsigned int, bool secondLine) const
{
    // Plate 1 gives "leadin 1", and its second line gives "leadin 1 second".
    Record("leadin " + std::to_string(plate) + (secondLine ? " second" : ""));
}

void TrilloTwoRendererNew::RenderProgressBar(unsigned int) const { Record("progress"); }

void TrilloTwoRendererNew::RenderSpecialBonusPages(unsigned int) const { Record("bonuspages"); }

void TrilloTwoRendererNew::RenderScore(unsigned int plate, unsigned int) const
{
    Record("score " + std::to_string(plate));
}

void TrilloTwoRendererNew::RenderTRP() { Record("trp"); }

void TrilloTwoRendererNew::RenderSongBugText() { Record("songbug"); }

void TrilloTwoRendererNew::StartSongBug()
{
    Record("songbug start");
    // UpdateRenderer adds the frame time to the song bug timer only while this flag is set.
    m_startSongBugTimer = true;
}
