#include "main/frontend/screens/wii/HomeButtonMenu.h"

#include "libs/vantogl/vantogl.h"
#include "main/gfx/Font/Font.h"
#include "main/utils/Language.h"

namespace
{
const unsigned int kDefaultFace = 0xE35E00DF; // "default"
// Projection units: the caller's orthographic projection is 608 wide on a 4:3 set and about 456 high.
const float kHalfWidth43 = 304.0f;
const float kHalfHeight = 228.0f;
const int kModelView = 2;
const float kChoiceWidth = 360.0f;
const float kChoiceHeight = 56.0f;
const float kChoiceY[HomeButtonMenu::kNumChoices] = {-70.0f, 10.0f, 90.0f}; // centres, y down
const char* const kChoiceLabels[HomeButtonMenu::kNumChoices] = {"HBM_Back", "HBM_SystemMenu", "HBM_Reset"};
// The question each choice asks before it acts (going back to the game asks nothing), and its answers, yes first.
const char* const kQuestions[HomeButtonMenu::kNumChoices] = {nullptr, "HBM_QuitQuestion", "HBM_ResetQuestion"};
const char* const kAnswerLabels[2] = {"HBM_Yes", "HBM_No"};
const int kYes = 0;
const int kNo = 1;
// Before the first frame the pointer has been nowhere: its first position counts as a move.
const HBMVec2 kNoPosition = {-10.0f, -10.0f};

const uint32_t kDim = 0x000000C0;
const uint32_t kPanel = 0x1C2F6BFF;
const uint32_t kHighlight = 0xF08C1EFF;
const uint32_t kBand = 0x101431FF;
const uint32_t kWhite = 0xFFFFFFFF;
// The black-out's length in 60 Hz frames; the frame delta scales it for 50 Hz sets.
const float kBlackOutFrames = 30.0f;

void Quad(float x, float y, float w, float h, uint32_t colour)
{
    vantoGlColor(colour);
    vantoGlDrawQuadTL(x, y, 0.0f, w, h);
}

// Fonts tint by the current colour: it is set to white first.
void Text(const char* label, int size, float x, float y, float w, float h)
{
    CFont font(kDefaultFace, size);
    vantoGlColor(kWhite);
    Print(font, kPrintCentreX | kPrintCentreY, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
          static_cast<int>(h), Language::GetString(Language::GetStringId(label)));
}
}

void HomeButtonMenu::HBMCreate(const HBMDataInfo* info)
{
    m_info = *info;
    m_created = true;
}

void HomeButtonMenu::HBMInit()
{
    m_highlight = HBM_SELECT_HOMEBTN;
    m_asking = HBM_SELECT_NULL;
    m_blackingOut = false;
    m_blackOut = 0.0f;
    // Buttons held as the menu opens (the HOME press itself) count only once released and pressed again.
    for (int chan = 0; chan < host::kPadChannels; ++chan)
    {
        m_prevHold[chan] = ~0u;
        m_armed[chan] = 0;
        m_lastPos[chan] = kNoPosition;
    }
}

void HomeButtonMenu::HBMCreateSound(void*, void*, uint32_t) { m_soundCreated = true; }

void HomeButtonMenu::HBMDeleteSound() { m_soundCreated = false; }

void HomeButtonMenu::HBMDelete() { m_created = false; }

void HomeButtonMenu::HBMStartBlackOut() { m_blackingOut = true; }

float HomeButtonMenu::HalfWidth() const { return kHalfWidth43 * (m_adjust ? m_info.adjust.x : 1.0f); }

int HomeButtonMenu::ChoiceAt(float x, float y) const
{
    for (int i = 0; i < kNumChoices; ++i)
    {
        if (x >= -kChoiceWidth / 2 && x <= kChoiceWidth / 2 && y >= kChoiceY[i] - kChoiceHeight / 2 &&
            y <= kChoiceY[i] + kChoiceHeight / 2)
            return i;
    }
    return HBM_SELECT_NULL;
}

int HomeButtonMenu::HBMCalc(const HBMControllerData* controllers)
{
    if (!m_created || m_blackingOut)
        return HBM_SELECT_NULL;
    int choice = HBM_SELECT_NULL;
    for (int chan = 0; chan < host::kPadChannels; ++chan)
    {
        const HBMKPadData& remote = controllers->wiiCon[chan];
        m_connected[chan] = remote.kpad != nullptr && remote.use_devtype != host::kDeviceNone;
        if (!m_connected[chan])
        {
            m_prevHold[chan] = ~0u;
            m_armed[chan] = 0;
            continue;
        }
        // Choices are made on release, so the game never sees the rest of the press that closed the menu.
        const uint32_t hold = remote.kpad->hold;
        m_armed[chan] |= hold & ~m_prevHold[chan];
        const uint32_t pressed = hold & ~m_prevHold[chan];
        const uint32_t released = m_prevHold[chan] & ~hold & m_armed[chan];
        m_armed[chan] &= hold;
        m_prevHold[chan] = hold;
        // Only a pointer that moves takes the highlight: one resting where a choice was would otherwise take the
        // question's answer under it, and fight the keys.
        const bool moved = remote.pos.x != m_lastPos[chan].x || remote.pos.y != m_lastPos[chan].y;
        m_lastPos[chan] = remote.pos;
        if (remote.kpad->dpd_valid_fg != 0 && moved)
        {
            const int pointed = ChoiceAt(remote.pos.x * HalfWidth(), remote.pos.y * kHalfHeight);
            if (pointed >= FirstRow())
                m_highlight = pointed - FirstRow();
        }
        if (pressed & host::kRemoteUp)
            m_highlight = (m_highlight + Rows() - 1) % Rows();
        if (pressed & host::kRemoteDown)
            m_highlight = (m_highlight + 1) % Rows();
        if (choice != HBM_SELECT_NULL)
            continue;
        if (m_asking != HBM_SELECT_NULL)
        {
            choice = Answer(released);
        }
        else if (released & (host::kRemoteHome | host::kRemoteB))
        {
            choice = HBM_SELECT_HOMEBTN;
        }
        else if ((released & host::kRemoteA) && m_highlight != HBM_SELECT_HOMEBTN)
        {
            m_asking = m_highlight;
            m_highlight = kNo;
        }
        else if (released & host::kRemoteA)
        {
            choice = HBM_SELECT_HOMEBTN;
        }
    }
    return choice;
}

int HomeButtonMenu::Answer(uint32_t released)
{
    // HOME closes the menu, question and all, as it always does.
    if (released & host::kRemoteHome)
    {
        m_asking = HBM_SELECT_NULL;
        return HBM_SELECT_HOMEBTN;
    }
    const bool chosen = (released & host::kRemoteA) != 0;
    if (chosen && m_highlight == kYes)
    {
        const int confirmed = m_asking;
        m_asking = HBM_SELECT_NULL;
        return confirmed;
    }
    // No, or B, goes back to the menu's choices, on the one that asked.
    if ((released & host::kRemoteB) || chosen)
    {
        m_highlight = m_asking;
        m_asking = HBM_SELECT_NULL;
    }
    return HBM_SELECT_NULL;
}

void HomeButtonMenu::HBMDraw()
{
    if (!m_created)
        return;
    const float halfWidth = HalfWidth();
    // The projection has y up; the overlay is laid out with y down like the rest of the game.
    const int matrixMode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(kModelView);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlScaleXYZ(1.0f, -1.0f, 1.0f);
    vantoGlUpdateMatrix();
    const int blend = vantoGetBlendmode();
    vantoSetBlendmode(1);
    vantoGlSetTexture(0);

    Quad(-halfWidth, -240.0f, 2 * halfWidth, 480.0f, kDim);
    Quad(-halfWidth, -240.0f, 2 * halfWidth, 60.0f, kBand);
    Text("HBM_Title", 26, -halfWidth, -236.0f, 2 * halfWidth, 52.0f);
    if (m_asking != HBM_SELECT_NULL)
        Text(kQuestions[m_asking], 24, -halfWidth + 20.0f, kChoiceY[0] - kChoiceHeight, 2 * halfWidth - 40.0f,
             2 * kChoiceHeight);
    for (int row = FirstRow(); row < kNumChoices; ++row)
    {
        const int choice = row - FirstRow();
        const float top = kChoiceY[row] - kChoiceHeight / 2;
        Quad(-kChoiceWidth / 2 - 3, top - 3, kChoiceWidth + 6, kChoiceHeight + 6,
             choice == m_highlight ? kHighlight : kWhite);
        Quad(-kChoiceWidth / 2, top, kChoiceWidth, kChoiceHeight, kPanel);
        Text(m_asking == HBM_SELECT_NULL ? kChoiceLabels[row] : kAnswerLabels[choice], 22, -kChoiceWidth / 2, top,
             kChoiceWidth, kChoiceHeight);
    }

    // Each connected remote's battery: the host's remotes report none, so it shows full.
    Quad(-halfWidth, 170.0f, 2 * halfWidth, 70.0f, kBand);
    const float slot = 2 * halfWidth / host::kPadChannels;
    for (int chan = 0; chan < host::kPadChannels; ++chan)
    {
        const float x = -halfWidth + slot * static_cast<float>(chan);
        char label[8] = {'P', static_cast<char>('1' + chan), 0};
        CFont font(kDefaultFace, 20);
        font.m_colour = m_connected[chan] ? kWhite : 0xFFFFFF60;
        vantoGlColor(kWhite);
        Print(font, kPrintCentreY, static_cast<int>(x + 30), 180, 60, 40, label);
        if (!m_connected[chan])
            continue;
        for (int bar = 0; bar < 4; ++bar)
            Quad(x + 90 + static_cast<float>(bar) * 14, 188.0f, 10.0f, 24.0f, kWhite);
    }

    if (m_blackingOut)
    {
        const float step = (m_info.frameDelta > 0.0f ? m_info.frameDelta : 1.0f) / kBlackOutFrames;
        m_blackOut = m_blackOut + step < 1.0f ? m_blackOut + step : 1.0f;
        Quad(-halfWidth, -240.0f, 2 * halfWidth, 480.0f, static_cast<uint32_t>(255.0f * m_blackOut));
    }

    vantoSetBlendmode(blend);
    vantoGlColor(kWhite);
    vantoGlPopMatrix();
    vantoGlUpdateMatrix();
    vantoGlMatrixMode(matrixMode);
}
