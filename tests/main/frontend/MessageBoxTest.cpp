// The message box: what each answer reports, how it reads the pad and the pointer, the save library's messages.
#include "FrontendFixture.h"

#include "base/Edition.h"
#include "main/audio/SoundInterface.h"
#include "main/frontend/messagebox/MessageBox.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/Font/TextFit.h"
#include "main/gfx/ScreenEntity.h"
#include "main/memory/AssetMemory.h"
#include "main/ui/Cursor.h"
#include "main/utils/Language.h"
#include "support/host/SceneDraws.h"
#include "support/host/SoundOutput.h"
#include "support/host/TestEdition.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using Frontend::MessageBox;

namespace
{
const int kNo = static_cast<int>(0x6B84E00E);
const int kYes = static_cast<int>(0x1F5B3B93);

std::vector<int> g_saveChoices;
void RecordSaveChoice(int choice) { g_saveChoices.push_back(choice); }

class MessageBoxTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        Audio::SoundInterface::Instance().InitSound();
        m_fe->m_pMessageBox = &m_box;
        MessageBox::InitialiseMsgToStringMap();
        // A cursor of the box's own, placed by hand where a test points.
        MessageBox::m_cursor = new Cursor(new TextureRenderer(0), new TextureRenderer(0), 75.0f, 85.0f);
        g_saveChoices.clear();
    }
    void TearDown() override
    {
        m_fe->m_pMessageBox = nullptr;
        FrontendFixture::TearDown(); // takes the box's class-wide state down with the front end
        Audio::SoundInterface::Instance().DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
    }

    static void Record(void* param, int choice) { static_cast<std::vector<int>*>(param)->push_back(choice); }

    void Open(int id1, int id2) { m_box.Activate("Quit the song?", id1, id2, Record, &m_choices, false); }

    // A press on one frame and its release on the next.
    void Tap(uint32_t button)
    {
        FeFrame(button);
        FeFrame();
    }

    static void PointAt(float x, float y)
    {
        MessageBox::m_cursor->pos_lastFrame[0] = x;
        MessageBox::m_cursor->pos_lastFrame[1] = y;
    }

    uint32_t m_mark = 0;
    SoundOutput m_output;
    MessageBox m_box;
    std::vector<int> m_choices;
};

TEST_F(MessageBoxTest, EachAnswerReportsItsPlaceInTheQuestion)
{
    struct Case
    {
        int id1, id2;
        std::vector<uint32_t> moves;
        int choice;
    };
    const Case kCases[] = {
        {kNo, kYes, {}, 1}, // the affirmative top row is highlighted first
        {kNo, kYes, {host::kRemoteDown}, 0},
        {kNo, kYes, {host::kRemoteUp}, 0}, // up from the top wraps to the bottom
        {kNo, kYes, {host::kRemoteDown, host::kRemoteDown}, 1},
        {kNo, -1, {}, 0},
        {kNo, -1, {host::kRemoteDown}, 0},
        {-1, kYes, {}, 1}, // a missing first id still gives two rows
    };
    for (const Case& c : kCases)
    {
        m_choices.clear();
        Open(c.id1, c.id2);
        for (uint32_t move : c.moves)
            Tap(move);
        EXPECT_TRUE(m_choices.empty());
        Tap(host::kRemoteA);
        EXPECT_EQ(m_choices, std::vector<int>{c.choice}) << c.id1 << " " << c.id2 << " " << c.moves.size();
        EXPECT_FALSE(m_box.IsActive());
    }
}

TEST_F(MessageBoxTest, ABoxWithoutOptionsNeverAnswersAndSwallowsTheButtons)
{
    m_box.Activate("Saving...", Record, &m_choices, false);
    FeFrame(host::kRemoteA | host::kRemoteB);
    EXPECT_FALSE(PadAt(0).IsPressed(vantoPad::Pad::kGo | vantoPad::Pad::kBack));
    FeFrame();
    EXPECT_FALSE(PadAt(0).IsReleased(vantoPad::Pad::kGo | vantoPad::Pad::kBack));
    EXPECT_TRUE(m_box.IsActive());
    m_box.Deactivate();
    FeFrame();
    EXPECT_FALSE(m_box.IsActive());
    EXPECT_TRUE(m_choices.empty());
}

// Esc, as at any computer's question, answers No or Cancel wherever the box has it; a box without a refusal waits.
TEST_F(MessageBoxTest, TheBackButtonAnswersTheBoxsRefusal)
{
    const int kSaveYes = static_cast<int>(0x20F16EE6), kSaveNo = static_cast<int>(0x74D748A8);
    const int kCancel = static_cast<int>(0x804B3E14), kRetry = static_cast<int>(0xA5B8DF43);
    const int kOk = static_cast<int>(0x6AA1BDF0);
    struct Case
    {
        int id1, id2;
        int choice; // -1: the box stays
    };
    const Case kCases[] = {
        {kNo, kYes, 0}, {kSaveYes, kSaveNo, 1}, {kCancel, kRetry, 0}, {kOk, -1, -1}, {kYes, kRetry, -1}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id1 << " " << c.id2);
        m_choices.clear();
        Open(c.id1, c.id2);
        Tap(host::kRemoteB);
        EXPECT_EQ(m_box.IsActive(), c.choice < 0);
        EXPECT_EQ(m_choices, c.choice < 0 ? std::vector<int>{} : std::vector<int>{c.choice});
        m_box.Deactivate();
        FeFrame();
    }
}

TEST_F(MessageBoxTest, ThePointerChoosesOnlyTheButtonItIsOver)
{
    Open(kNo, kYes);
    Frontend::FrontendData& data = Frontend::FEData();
    data.m_IsPointerOn = true;
    PointAt(100.0f, 100.0f); // off every button
    Tap(host::kRemoteA);
    EXPECT_TRUE(m_box.IsActive());
    EXPECT_EQ(m_box.m_Selected, -1);

    // The first D-pad press only leaves pointer mode.
    Tap(host::kRemoteDown);
    EXPECT_FALSE(data.m_IsPointerOn);
    EXPECT_EQ(m_box.m_Selected, 0);

    data.m_IsPointerOn = true;
    PointAt(855.0f, 766.0f + 45.0f); // the bottom row, the first option
    Tap(host::kRemoteA);
    EXPECT_EQ(m_choices, std::vector<int>{0});
}

// At a PC, Enter with the mouse resting off the buttons takes the highlight the keys would bring back: the box's
// default, or the row last highlighted; a click there still chooses nothing.
TEST_F(MessageBoxTest, EnterOffTheButtonsTakesTheHighlightAClickThereNothing)
{
    Frontend::FrontendData& data = Frontend::FEData();
    auto enter = [this] {
        host::KPADStatus down = Remote(host::kRemoteA);
        down.a_by_key = 1;
        Push(0, down);
        Frame();
        m_fe->Update();
        FeFrame();
    };
    Open(kNo, kYes);
    data.m_IsPointerOn = true;
    PointAt(100.0f, 100.0f);
    Tap(host::kRemoteA);
    EXPECT_TRUE(m_box.IsActive()) << "a click beside the buttons";
    enter();
    EXPECT_EQ(m_choices, std::vector<int>{1}) << "the default, the affirmative top row";

    // The mouse went over No and off again: No was the last highlighted.
    Open(kNo, kYes);
    data.m_IsPointerOn = true;
    PointAt(855.0f, 766.0f + 45.0f);
    m_box.m_forceCursorUpdate = true; // as if the remote pointed at the screen
    FeFrame();
    EXPECT_EQ(m_box.m_lastSelected, 1);
    PointAt(100.0f, 100.0f);
    FeFrame();
    EXPECT_EQ(m_box.m_Selected, -1);
    enter();
    EXPECT_EQ(m_choices, (std::vector<int>{1, 0}));
    data.m_IsPointerOn = false;
}

TEST_F(MessageBoxTest, ClosedFromOutsideWithThePointerAwayItStillNamesARealButton)
{
    for (int options = 1; options <= 2; ++options)
    {
        m_choices.clear();
        Open(kNo, options == 2 ? kYes : -1);
        Frontend::FEData().m_IsPointerOn = true;
        PointAt(100.0f, 100.0f);
        FeFrame(); // the pointer leaves every row
        EXPECT_EQ(m_box.m_Selected, -1);
        m_box.Deactivate();
        FeFrame();
        ASSERT_EQ(m_choices.size(), 1u);
        EXPECT_GE(m_choices[0], 0);
        EXPECT_LT(m_choices[0], options);
        Frontend::FEData().m_IsPointerOn = false;
    }
}

TEST_F(MessageBoxTest, ButtonRowsAndTheTallSystemMenuButton)
{
    float x, y, width, height;
    Open(kNo, kYes);
    m_box.GetAABBox(0, x, y, width, height);
    EXPECT_FLOAT_EQ(y, 641.0f);
    m_box.GetAABBox(1, x, y, width, height);
    EXPECT_FLOAT_EQ(y, 766.0f);
    EXPECT_FLOAT_EQ(height, 90.0f);

    // The system-menu label: 2.25 times as high, starting 126.5625 units higher than a normal button in that row.
    m_box.Activate("", kNo, static_cast<int>(0xD7EE8306), nullptr, nullptr, false);
    m_box.GetAABBox(0, x, y, width, height);
    EXPECT_FLOAT_EQ(height, 202.5f);
    EXPECT_FLOAT_EQ(y, 641.0f - 126.5625f);
    EXPECT_STREQ(m_box.m_options[1].m_label, Language::GetString(static_cast<int>(0xD7EE8306)));
}

TEST_F(MessageBoxTest, EveryButtonSitsInsideThePanel)
{
    float pieceWidth, pieceHeight, left, top, bottom;
    int columns, rows;
    MessageBox::GetPanelPositionInfo(pieceWidth, pieceHeight, columns, rows, left, top, bottom);
    EXPECT_FLOAT_EQ(bottom, top + pieceHeight * static_cast<float>(rows));
    const int kSystemMenu = static_cast<int>(0xD7EE8306);
    const int kBoxes[][2] = {{kNo, kYes}, {kYes, -1}, {kNo, kSystemMenu}, {kSystemMenu, -1}};
    for (const auto& ids : kBoxes)
    {
        m_box.Activate("", ids[0], ids[1], nullptr, nullptr, false);
        for (int row = 0; row < m_box.m_nOptions; ++row)
        {
            SCOPED_TRACE(::testing::Message() << "box " << &ids - kBoxes << " row " << row);
            float x, y, width, height;
            m_box.GetAABBox(row, x, y, width, height);
            EXPECT_GE(x, left);
            EXPECT_LE(x + width, left + pieceWidth * static_cast<float>(columns));
            EXPECT_GE(y, top);
            EXPECT_LE(y + height, bottom);
        }
    }
}

// Lowered (the save-data screen under its save icon), the panel's pieces and the text come 100 units down; the
// backplate and the buttons stay where they are.
TEST_F(MessageBoxTest, ALoweredBoxMovesItsPanelAndTextButNotItsButtons)
{
    testrenderer::Start(testrenderer::Options());
    CFontManager::ms_instance.Init();
    // Pictures of their own for the ten panel pieces, the backplate, the button face and its highlight.
    for (int i = 0; i < 13; ++i)
        MessageBox::m_textures.push_back(scenedraws::WhiteTexture());
    const std::vector<uint32_t> pieces(MessageBox::m_textures.begin(), MessageBox::m_textures.begin() + 10);
    const std::vector<uint32_t> fixed(MessageBox::m_textures.begin() + 10, MessageBox::m_textures.end());
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            MessageBox::m_mainBox.push_back({column, row, pieces[static_cast<size_t>(row)]});
    Open(kNo, kYes);
    const auto quads = [&](bool lowered) {
        testrenderer::DrawList([&] { m_box.Draw(lowered); });
        return scenedraws::LastQuads();
    };
    const std::vector<scenedraws::Quad> level = quads(false);
    const std::vector<scenedraws::Quad> lowered = quads(true);
    CFontManager::ms_instance.Clear();
    testrenderer::Stop();

    ASSERT_EQ(lowered.size(), level.size());
    const auto among = [](const std::vector<uint32_t>& textures, uint32_t texture) {
        return std::find(textures.begin(), textures.end(), texture) != textures.end();
    };
    // Glyphs are placed in picture pixels: the message's (drawn before the buttons) come 50 lines down this
    // 480-line picture, the buttons' labels stay.
    int pieceQuads = 0, fixedQuads = 0, messageGlyphs = 0, labelGlyphs = 0;
    for (size_t i = 0; i < level.size(); ++i)
    {
        SCOPED_TRACE(i);
        const uint32_t texture = level[i].texture;
        EXPECT_EQ(lowered[i].texture, texture);
        EXPECT_FLOAT_EQ(lowered[i].left, level[i].left);
        const float drop = lowered[i].top - level[i].top;
        if (among(pieces, texture))
        {
            ++pieceQuads;
            EXPECT_FLOAT_EQ(drop, 100.0f);
        }
        else if (among(fixed, texture))
        {
            ++fixedQuads;
            EXPECT_FLOAT_EQ(drop, 0.0f);
        }
        else
        {
            const bool label = fixedQuads > 1; // after the backplate and the first button face
            ++(label ? labelGlyphs : messageGlyphs);
            EXPECT_FLOAT_EQ(drop, label ? 0.0f : 50.0f);
        }
    }
    EXPECT_EQ(pieceQuads, 16);
    EXPECT_EQ(fixedQuads, 4) << "the backplate, two button faces and a highlight";
    EXPECT_GT(messageGlyphs, 0);
    EXPECT_GT(labelGlyphs, 0);
}

// A label too long for a normal button at the label size gets smaller on one line: wrapped, it would need a size
// too small to read to stand two lines high in the row, and still take more lines than the row holds.
TEST_F(MessageBoxTest, ALongLabelOnANormalButtonStaysOnOneLine)
{
    testrenderer::Start(testrenderer::Options());
    CFontManager::ms_instance.Init();
    for (int i = 0; i < 13; ++i)
        MessageBox::m_textures.push_back(scenedraws::WhiteTexture());
    MessageBox::m_mainBox.push_back({0, 0, MessageBox::m_textures[0]});
    MessageBox::m_mainBox.push_back({1, 0, MessageBox::m_textures[1]});
    const char* const kLabels[] = {"Continue without loading or saving", "Continuer sans charger ni sauvegarder",
                                   "Fortsätt utan att läsa in eller spara"};
    textfit::Enable(true, true);
    testing::internal::CaptureStdout();
    for (const char* label : kLabels)
    {
        m_box.Activate("The save data is damaged.", kNo, kYes, nullptr, nullptr, false);
        std::snprintf(m_box.m_options[0].m_label, sizeof(m_box.m_options[0].m_label), "%s", label);
        std::snprintf(m_box.m_options[1].m_label, sizeof(m_box.m_options[1].m_label), "%s", label);
        for (int frame = 0; frame < 2; ++frame)
        {
            testrenderer::DrawList([&] { m_box.Draw(false); });
            textfit::EndFrame();
        }
    }
    const std::string log = testing::internal::GetCapturedStdout();
    textfit::Enable(false, true);
    CFontManager::ms_instance.Clear();
    testrenderer::Stop();
    EXPECT_EQ(log.find("Text fit:"), std::string::npos) << log;
}

TEST_F(MessageBoxTest, ALongTextIsCutToTheBuffer)
{
    const std::string text(400, 'x');
    m_box.Activate(text.c_str(), nullptr, nullptr, false);
    EXPECT_EQ(std::strlen(m_box.m_MsgText), 329u);
}

vantoMC::MsgCallbackParams SaveMessage(MessageBox* box, vantoMC::eMCMsg msg, int data = 0,
                                       vantoMC::eMCMsg option1 = vantoMC::kMCMsg_None,
                                       vantoMC::eMCMsg option2 = vantoMC::kMCMsg_None)
{
    vantoMC::MsgCallbackParams params;
    params.pUserParam = box;
    params.msg = msg;
    params.msgData = data;
    params.options[0] = option1;
    params.options[1] = option2;
    params.options[2] = vantoMC::kMCMsg_None;
    params.resultCallback = RecordSaveChoice;
    return params;
}

TEST_F(MessageBoxTest, SaveMessagesShowTheirTextsAndReportTheChosenEntry)
{
    const int noSpaceId = MessageBox::m_pMessageToStringMap[vantoMC::kMCMsg_Wii_NoSpaceSingular];
    EXPECT_EQ(noSpaceId, static_cast<int>(0xC82ED82F));
    EXPECT_EQ(MessageBox::m_pMessageToStringMap[vantoMC::kMCMsg_Continue_No_Load], -1);
    EXPECT_EQ(MessageBox::m_pMessageToStringMap[vantoMC::kMCMsg_XBOX_Content_Damaged], -1);

    // A count for a text that has no place for it leaves the text as it stands.
    MessageBox::Activate(SaveMessage(&m_box, vantoMC::kMCMsg_Wii_NoSpaceSingular, 3, vantoMC::kMCMsg_Retry,
                                     vantoMC::kMCMsg_Continue_No_Save));
    EXPECT_STREQ(m_box.m_MsgText, Language::GetString(noSpaceId));
    EXPECT_EQ(m_box.m_options[0].m_labelId, static_cast<int>(0xA5B8DF43));
    EXPECT_EQ(m_box.m_options[1].m_labelId, static_cast<int>(0xC86476E8));
    Tap(host::kRemoteDown);
    Tap(host::kRemoteA);
    EXPECT_EQ(g_saveChoices, std::vector<int>{0}); // Retry, the first entry of the options

    // No message closes the box; its callback reports what is highlighted.
    MessageBox::Activate(SaveMessage(&m_box, vantoMC::kMCMsg_Wii_Saving));
    EXPECT_TRUE(m_box.IsActive());
    MessageBox::Activate(SaveMessage(&m_box, vantoMC::kMCMsg_None));
    FeFrame();
    EXPECT_FALSE(m_box.IsActive());
}

TEST_F(MessageBoxTest, ACompletedLoadShowsForOneUpdate)
{
    MessageBox::Activate(SaveMessage(&m_box, vantoMC::kMCMsg_Wii_Load_Completed));
    EXPECT_TRUE(m_box.IsActive());
    EXPECT_STREQ(m_box.m_MsgText, Language::GetString(static_cast<int>(0x6DE07B78)));
    FeFrame();
    EXPECT_FALSE(m_box.IsActive());
}

TEST_F(MessageBoxTest, TheReleaseProgramKeepsAQuestionOpenWhenASaveEndsUnderIt)
{
    struct Case
    {
        const Edition* edition;
        bool keptOpen;
    };
    const Case kCases[] = {{&kNtscEdition, true}, {&kEuropeEdition, false}, {&kDebugEdition, false}};
    for (const Case& c : kCases)
    {
        ScopedEdition edition(*c.edition);
        Open(kNo, kYes);
        MessageBox::SetPreventDeactivate();
        MessageBox::Activate(SaveMessage(&m_box, vantoMC::kMCMsg_None));
        FeFrame();
        EXPECT_EQ(m_box.IsActive(), c.keptOpen) << c.edition->programName;
        // Answering clears the flag, so the next save message closes normally.
        m_choices.clear();
        if (m_box.IsActive())
            Tap(host::kRemoteA);
        MessageBox::Activate(SaveMessage(&m_box, vantoMC::kMCMsg_Wii_Saving));
        MessageBox::Activate(SaveMessage(&m_box, vantoMC::kMCMsg_None));
        FeFrame();
        EXPECT_FALSE(m_box.IsActive()) << c.edition->programName;
    }
}
}
