/*
 * Plays the scenes of one menu button and draws its label, driven by two targets that the owner
 * sets. Update first brings the activation state to its target, which starts the entrance or exit
 * scene, then moves a highlight slider between 0 and 1. Once the entrance scene is held, that
 * slider alone sets the pose of the swelling or shrinking scene and, in Render, the strength of
 * the label. GetCollision leaves its answer in m_collided, which later decides how the button goes
 * out. Init comes first, to hold the highlight scenes and learn their lengths.
 */
#include "main/frontend/components/AnimeshButton.h"

#include "base/vantoPrintf.h"
#include "libs/vantoFormats/Crc32.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/gfx/Font/Font.h"
#include "main/utils/Language.h"

#include <algorithm>
#include <cstdio>

namespace Frontend
{
namespace
{
const char* const kInScene = "FE_TopMenu_Buttons_In.ams";
const char* const kOutScene = "FE_TopMenu_Buttons_Out.ams";
const char* const kOutClickScene = "FE_TopMenu_Buttons_OutClick.ams";
const char* const kOverUpScene = "FE_TopMenu_Buttons_OverUp.ams";
const char* const kOverDownScene = "FE_TopMenu_Buttons_OverDown.ams";
const char* const kInfoLayer = "Button_01_Info";
const unsigned int kDefaultFace = 0xE35E00DF;
const int kLabelSize = 36;
// The label sits this much above its place, clear of the bottom band's line and the legends under it (at its place a
// label's lower letters reach the line, and a long one runs into the legends).
const float kLabelLift = 14.0f;

// Highlight scene slots: 0 shrinks the button back, 1 swells it.
const int kOverDown = 0;
const int kOverUp = 1;

// The scene is held anew after the stop, in that order, so the stop cannot undo the hold. A scene
// that was not found is just passed over.
void StopAndHoldAgain(TrilFXManager& fx, const char* name)
{
    TrilFXAnimeshScene* scene = fx.GetAnimesh(name);
    fx.StopAnimesh(name);
    if (scene)
        scene->HoldScene();
}
}

AnimeshButton::AnimeshButton(float x, float y, const char* rootFormat, int textureIndex, int stringID)
    : m_xOffset(x), m_yOffset(y), m_textureIndex(textureIndex), m_stringID(stringID)
{
    // rootFormat is a printf format that receives textureIndex and then stringID, both as int. A
    // format of "B%02d_" with texture index 3 gives the root "B03_"; an argument the format does
    // not use is ignored.
    std::snprintf(m_buttonRoot, sizeof(m_buttonRoot), rootFormat, textureIndex, stringID);
}

const char* AnimeshButton::buttonScene(const char* sceneFile) const
{
    static char s_scene[512];
    // No separator is put between root and file, so the root has to end with whatever belongs
    // there. With the root "B03_" the entrance scene is "B03_FE_TopMenu_Buttons_In.ams".
    std::snprintf(s_scene, sizeof(s_scene), "%s%s", m_buttonRoot, sceneFile);
    return s_scene;
}

void AnimeshButton::Init()
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    if (fx == nullptr)
        return;
    struct Slot
    {
        int index;
        const char* scene;
        const char* failure;
    };
    const Slot slots[] = {
        {kOverDown, kOverDownScene,
         "**! AnimeshButton::Init() - highlight off scene cannot be held so future behaviour will break a bit\n"},
        {kOverUp, kOverUpScene,
         "**! AnimeshButton::Init() - highlight scene cannot be held so future behaviour will break a bit\n"}};
    for (const Slot& slot : slots)
    {
        TrilFXAnimeshScene* scene = fx->GetAnimesh(buttonScene(slot.scene));
        m_highlightScenes[slot.index] = scene;
        if (scene == nullptr)
        {
            vantoPrintf("%s", slot.failure);
            // The slot keeps its default length of 10, so the slider still moves, only slowly.
            continue;
        }
        m_HighlightSceneLengthRatio[slot.index] = scene->GetSceneLength();
        scene->HoldScene();
    }
}

void AnimeshButton::Update(float dt)
{
    if (m_activationState != m_activationStateTarget)
        ChangeActivation();

    const float length = m_HighlightSceneLengthRatio[m_highlightState != 0 ? 1 : 0];
    // The slider crosses its range in one scene length: with a length of 0.5 and a dt of 0.1 the
    // step is 0.2, five updates from end to end. A length of zero jumps straight to the end. The
    // clamps below stop at exactly 0 or 1, which ShowHighlight relies on when it compares for
    // equality.
    const float step = length > 0.0f ? dt / length : 1.0f;
    if (m_highlightStateTarget != 0)
        m_normalisedHighlightSlider = std::min(1.0f, m_normalisedHighlightSlider + step);
    else
        m_normalisedHighlightSlider = std::max(0.0f, m_normalisedHighlightSlider - step);

    // A button that is off also drops its highlight target, so the owner has to ask for the
    // highlight again after bringing it in.
    if (m_activationState == 0)
    {
        m_highlightState = 0;
        m_highlightStateTarget = 0;
        return;
    }
    ShowHighlight();
}

void AnimeshButton::ChangeActivation()
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    if (fx != nullptr && m_activationStateTarget != 0)
    {
        // Both exit scenes are stopped because either may have been the last one played.
        fx->StopAnimesh(buttonScene(kOutClickScene));
        fx->StopAnimesh(buttonScene(kOutScene));
        StopAndHoldAgain(*fx, buttonScene(kOverUpScene));
        StopAndHoldAgain(*fx, buttonScene(kOverDownScene));
        fx->PlayAnimesh(buttonScene(kInScene), m_buttonOrigin, ANIMESH_MODE_PLAYANDSTICK);
    }
    else if (fx != nullptr)
    {
        fx->StopAnimesh(buttonScene(kOverUpScene));
        fx->StopAnimesh(buttonScene(kOverDownScene));
        fx->StopAnimesh(buttonScene(kInScene));
        // The button that was clicked leaves with a flash.
        fx->PlayAnimesh(buttonScene(m_collided ? kOutClickScene : kOutScene), m_buttonOrigin, ANIMESH_MODE_PLAYANDEND);
    }
    if (m_activationStateTarget == 0)
        m_normalisedHighlightSlider = 0.0f;
    // The state follows the target even without an effects manager, so the change is not tried
    // again on every update.
    m_activationState = m_activationStateTarget;
}

void AnimeshButton::ShowHighlight()
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    TrilFXAnimeshScene* in = fx ? fx->GetAnimesh(buttonScene(kInScene)) : nullptr;
    // Until the entrance scene is held it is the one showing the button; after that it is stopped
    // and the highlight scenes take its place.
    if (in == nullptr || !in->SceneHeld())
        return;
    fx->StopAnimesh(in);
    m_highlightScenes[kOverDown] = fx->GetAnimesh(buttonScene(kOverDownScene));
    m_highlightScenes[kOverUp] = fx->GetAnimesh(buttonScene(kOverUpScene));
    // The state flips only at an end, so a change of mind mid-way plays the same pose backwards.
    const bool atEnd = m_normalisedHighlightSlider == 0.0f || m_normalisedHighlightSlider == 1.0f;
    if (atEnd)
    {
        m_highlightState = m_highlightStateTarget;
        m_currentHighlightScene = -1;
    }
    // An index of -1 leaves the choice to the target: slot 1 when highlighted, slot 0 when not.
    // The other slot is stopped so that two poses of the button do not show together.
    const int shown = m_currentHighlightScene >= 0 ? m_currentHighlightScene : (m_highlightStateTarget != 0 ? 1 : 0);
    if (TrilFXAnimeshScene* other = m_highlightScenes[1 - shown])
        fx->StopAnimesh(other);
    TrilFXAnimeshScene* scene = m_highlightScenes[shown];
    if (scene == nullptr)
        return;
    fx->PlayAnimesh(scene, m_buttonOrigin, ANIMESH_MODE_PLAYANDSTICK);
    const float length = scene->GetSceneLength();
    const float slider = m_normalisedHighlightSlider;
    // The two scenes run in opposite directions over the same slider. At 0.25 with a length of 2,
    // the swelling scene stands at 0.5 and the shrinking one at 1.5, so a change of target mid-way
    // carries on from the matching point.
    scene->SetPlayHead((shown == kOverUp ? slider : 1.0f - slider) * length);
    // A zero time step lets the layers take up the new play head without moving on from it.
    for (LayerList* node = scene->m_Layers; node != nullptr; node = node->m_Next)
        node->m_Layer->Update(0.0f, 0);
}

void AnimeshButton::Render()
{
    if (m_activationState == 0)
        return;
    TrilFXManager* fx = TRIL_TrilFXManager();
    TrilFXAnimeshScene* in = fx ? fx->GetAnimesh(buttonScene(kInScene)) : nullptr;
    if (in == nullptr || fx->IsAnimeshPlaying(in))
        return;
    const float slider = m_normalisedHighlightSlider;
    CFont label(kDefaultFace, kLabelSize);
    // The cube keeps the label faint until the highlight is nearly complete: a slider of 0.5 gives
    // 255 * 0.125, an opacity of 31. The upper three bytes stay white.
    label.m_colour = 0xFFFFFF00u | static_cast<unsigned int>(255.0f * slider * slider * slider);
    Print(label, kPrintCentreX, static_cast<int>(m_xOffset - 500.0f), static_cast<int>(m_yOffset - kLabelLift), 1000,
          40, Language::GetString(m_stringID));
}

// Tests the point against the info layer's four corners as they currently stand, so the hit area
// follows the animation. A missing scene or layer counts as a miss, and m_collided is cleared
// first so that no old hit survives.
bool AnimeshButton::GetCollision(const vantoMath::vector3& p)
{
    m_collided = false;
    TrilFXManager* fx = TRIL_TrilFXManager();
    TrilFXAnimeshScene* in = fx ? fx->GetAnimesh(buttonScene(kInScene)) : nullptr;
    if (in == nullptr)
        return false;
    const auto layer = in->m_pathMap.find(Crc32StringA(kInfoLayer));
    if (layer == in->m_pathMap.end() || layer->second == nullptr)
        return false;
    const float(&v)[4][2] = layer->second->m_vertexPos;
    // The outline runs 0, 1, 3, 2: the corners are stored top left, top right, bottom left, bottom right.
    const int outline[4] = {0, 1, 3, 2};
    const float x = p.GetX(), y = p.GetY();
    bool inside = false;
    for (int e = 0; e < 4; ++e)
    {
        const float* a = v[outline[e]];
        const float* b = v[outline[(e + 1) % 4]];
        // Counts the edges to the right of the point: an odd number means inside. Taking one end
        // of each edge and not the other counts a shared corner once, and skips level edges, which
        // would divide by zero below. In a square from 0 to 10, the point (5, 5) passes only the
        // edge at x = 10, so it is inside.
        const bool spans = (a[1] <= y && y < b[1]) || (b[1] <= y && y < a[1]);
        if (spans && x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
            inside = !inside;
    }
    m_collided = inside;
    return inside;
}
}
