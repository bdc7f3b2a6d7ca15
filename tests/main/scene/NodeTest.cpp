/*
 * Draws small node trees through the test renderer and compares the quads or printed texts that
 * come out with positions and colours worked out by hand. Position, scale, rotation, colour and
 * visibility pass from parent to child during Render. Bounding boxes take another path: they come
 * from the world matrices, so UpdateWorldMatrix has to run on the root after a change and before
 * GetAABBox. The fixture owns the texture and the sprites, while the groups merely point to their
 * children.
 */
#include "libs/vantoGlScene/NodeGroup.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantogl/vantogl.h"
#include "support/host/SceneDraws.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using glScene::Node;
using glScene::NodeGroup;
using glScene::Sprite;
using vantoMath::vector3;

namespace
{
// Byte 0 is red and byte 3 alpha: for 0x10203080 and byte 3 the shift is 24 - 24 = 0, which leaves
// 0x80, or 128.
int Channel(uint32_t rgba, int byteFromTop) { return static_cast<int>((rgba >> (24 - 8 * byteFromTop)) & 0xFF); }

class SceneNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testrenderer::Start({});
        m_texture.m_tex = scenedraws::WhiteTexture();
    }
    void TearDown() override
    {
        // The printer is shared by all texts, so one set by a test must not stay in place for the
        // next.
        glScene::Text::SetPrinter(nullptr);
        testrenderer::Stop();
    }

    // The sprite is owned by m_sprites and the parent gets a plain pointer. Each sprite has its
    // own allocation, so the returned reference stays good when the vector grows. The fade is set
    // to 1 because a fade of 0 would draw it with alpha 0.
    Sprite& AddSprite(NodeGroup& parent, const vector3& pos, const vector3& size)
    {
        m_sprites.emplace_back(new Sprite("sprite"));
        Sprite& s = *m_sprites.back();
        s.m_texture = &m_texture;
        s.m_pos = pos;
        s.m_size = size;
        s.SetGlobalFade(1.0f);
        parent.m_children.push_back(&s);
        return s;
    }

    // Renders the node inside a draw list of its own and returns the quads of that list, so an
    // empty result means that nothing was drawn.
    std::vector<scenedraws::Quad> Draw(Node& node)
    {
        testrenderer::DrawList([&] { node.Render(); });
        return scenedraws::LastQuads();
    }

    glScene::Texture m_texture{"white"};
    std::vector<std::unique_ptr<Sprite>> m_sprites;
};
}

TEST(SceneColourTest, PackingAndClamping)
{
    Node n;
    n.SetColor32(0x80FF0040u);
    EXPECT_FLOAT_EQ(n.m_color[0], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(n.m_color[1], 1.0f);
    EXPECT_FLOAT_EQ(n.m_color[2], 0.0f);
    EXPECT_FLOAT_EQ(n.m_color[3], 64.0f / 255.0f);
    EXPECT_EQ(n.GetColor32(), 0x80FF0040u);

    struct Case
    {
        float value;
        float stored;
        int byte;
    };
    // The stored value is clamped to 0..1, and the byte is cut, not rounded: 0.999 * 255 = 254.7
    // gives 254, and 0.5 * 255 = 127.5 gives 127.
    const Case kCases[] = {{0.999f, 0.999f, 254}, {1.5f, 1.0f, 255}, {-0.2f, 0.0f, 0}, {0.5f, 0.5f, 127}};
    for (const Case& c : kCases)
    {
        n.SetColorChannel(Node::COLOR_CHANNEL_A, c.value);
        EXPECT_FLOAT_EQ(n.m_color[3], c.stored) << c.value;
        EXPECT_EQ(Channel(n.GetColor32(), 3), c.byte) << c.value;
    }
}

TEST(SceneColourTest, FindByNameTakesTheFirstInListOrder)
{
    glScene::Component a("twin"), b("twin"), unnamed;
    glScene::ComponentList list{&a, &b, &unnamed};
    EXPECT_EQ(glScene::CmpListFindByName(list, "twin"), &a);
    // An empty name is searched for like any other and finds the component made without one.
    EXPECT_EQ(glScene::CmpListFindByName(list, ""), &unnamed);
    EXPECT_EQ(glScene::CmpListFindByName(list, "Twin"), nullptr);
}

TEST_F(SceneNodeTest, ColoursMultiplyDownTheTreeAndHiddenGroupsHideTheirSubtree)
{
    NodeGroup outer("outer"), inner("inner");
    outer.SetColor32(0x00FFFFFFu); // no red below here
    inner.SetColor32(0xFF80FFFFu); // half green
    outer.m_children.push_back(&inner);
    Sprite& s = AddSprite(inner, vector3(), vector3(10, 10, 0));
    s.SetColor32(0xFFFFFF80u); // half alpha
    s.SetGlobalFade(0.5f);     // halves alpha again

    std::vector<scenedraws::Quad> quads = Draw(outer);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(Channel(quads[0].colour, 0), 0);
    EXPECT_NEAR(Channel(quads[0].colour, 1), 128, 1);
    EXPECT_EQ(Channel(quads[0].colour, 2), 255);
    // Half alpha, 128, times the fade of 0.5 is 64. The tolerance of 1 leaves room for rounding
    // where colours are multiplied.
    EXPECT_NEAR(Channel(quads[0].colour, 3), 64, 1);
    EXPECT_EQ(vantoGlGetColor(), 0xFFFFFFFFu) << "the colour before the tree comes back";

    s.SetGlobalFade(0.0f);
    quads = Draw(outer);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(Channel(quads[0].colour, 3), 0) << "a world fade still at 0 draws transparent";

    // Hiding differs from a fade of 0: the quad is gone altogether, even though the sprite itself
    // is still visible.
    inner.m_visible = false;
    EXPECT_TRUE(Draw(outer).empty());
    inner.m_visible = true;
    m_texture.m_tex = 0;
    EXPECT_TRUE(Draw(outer).empty()) << "a texture without a handle draws nothing";
}

TEST_F(SceneNodeTest, SpritesDrawTruncatedSizesCentredUnderScale)
{
    NodeGroup root("root");
    root.m_pos = vector3(100, 100, 0);
    // The fractions of the size are dropped before drawing, so the quad is 100 by 50. In the first
    // row it starts at 100 + 200 = 300 and 100 + 100 = 200.
    Sprite& s = AddSprite(root, vector3(200, 100, 0), vector3(100.9f, 50.2f, 0));
    struct Case
    {
        Sprite::PosMode mode;
        vector3 scale;
        float left, top, right, bottom;
    };
    // Scaling a top-left sprite keeps its middle: at 0.5 the quad shrinks around (350, 225) to
    // 325..375 by 212.5..237.5. In C mode the stored position is the middle at scale 1, 250..350
    // around 300, but at x scale 2 the quad spans 150..350, so its middle moves to 250.
    const Case kCases[] = {
        {Sprite::TL, vector3(1, 1, 1), 300, 200, 400, 250},
        {Sprite::TL, vector3(0.5f, 0.5f, 1), 325, 212.5f, 375, 237.5f},
        {Sprite::C, vector3(1, 1, 1), 250, 175, 350, 225},
        {Sprite::C, vector3(2, 1, 1), 150, 175, 350, 225},
    };
    for (const Case& c : kCases)
    {
        s.m_posMode = c.mode;
        s.m_scale = c.scale;
        const std::vector<scenedraws::Quad> quads = Draw(root);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_FLOAT_EQ(quads[0].left, c.left);
        EXPECT_FLOAT_EQ(quads[0].top, c.top);
        EXPECT_FLOAT_EQ(quads[0].right, c.right);
        EXPECT_FLOAT_EQ(quads[0].bottom, c.bottom);
        EXPECT_EQ(s.m_pos.GetX(), 200.0f) << "the stored position is put back";
    }
}

// The pointer finds a button by its box: the box must be the picture drawn, centred or not, scaled or not.
TEST_F(SceneNodeTest, ASpritesBoxIsThePictureItDraws)
{
    NodeGroup root("root"), button("button");
    root.m_children = {&button};
    button.m_pos = vector3(400, 300, 0);
    Sprite& s = AddSprite(button, vector3(-20, 10, 0), vector3(200, 64, 0));
    struct Case
    {
        Sprite::PosMode mode;
        vector3 buttonScale;
    };
    // At scale 1 the top-left box runs from (380, 310) to (580, 374), since 400 - 20 = 380 and 300
    // + 10 = 310. Centring moves it by half the size, 100 and 32, to start at (280, 278).
    const Case kCases[] = {
        {Sprite::TL, vector3(1, 1, 1)}, {Sprite::C, vector3(1, 1, 1)}, {Sprite::C, vector3(1.08f, 1.08f, 1)}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.mode == Sprite::C ? "centred" : "top left");
        s.m_posMode = c.mode;
        button.m_scale = c.buttonScale;
        // Has to follow the changes of mode and scale: the box is read from the world matrix,
        // which would otherwise still belong to the previous row.
        root.UpdateWorldMatrix(glScene::IdentityMatrix());
        const std::vector<scenedraws::Quad> quads = Draw(root);
        ASSERT_EQ(quads.size(), 1u);
        vantoMath::AABBox box(0, 0, 0, 0, 0, 0);
        s.GetAABBox(box);
        EXPECT_NEAR(box.TL.GetX(), quads[0].left, 0.5f);
        EXPECT_NEAR(box.TL.GetY(), quads[0].top, 0.5f);
        EXPECT_NEAR(box.BR.GetX(), quads[0].right, 0.5f);
        EXPECT_NEAR(box.BR.GetY(), quads[0].bottom, 0.5f);
    }
}

TEST_F(SceneNodeTest, MovingAGroupsOriginKeepsThePictureAndPivotsRotation)
{
    NodeGroup root("root"), group("group");
    root.m_children.push_back(&group);
    group.m_pos = vector3(50, 50, 0);
    Sprite& s = AddSprite(group, vector3(20, 0, 0), vector3(10, 10, 0));
    const std::vector<scenedraws::Quad> before = Draw(root);

    // The group moves by 10 and its child by -10, so the sprite stays at 50 + 20 = 60 + 10 = 70 on
    // screen.
    group.SetOrigin(vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(group.m_pos.GetX(), 60.0f);
    EXPECT_FLOAT_EQ(s.m_pos.GetX(), 10.0f);
    const std::vector<scenedraws::Quad> after = Draw(root);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FLOAT_EQ(after[0].left, before[0].left);
    EXPECT_FLOAT_EQ(after[0].top, before[0].top);

    // Drawing reads the rotation as degrees (with pi taken as 3.14): half a turn about the new origin at x 60.
    group.m_rot = 180.0f;
    const std::vector<scenedraws::Quad> turned = Draw(root);
    // The sprite reaches from 10 to 20 right of the origin, and half a turn puts it at 40..50. The
    // wider tolerance covers the error from the shortened pi.
    EXPECT_NEAR(turned[0].right, 60.0f - 10.0f, 0.05f);
    EXPECT_NEAR(turned[0].left, 60.0f - 20.0f, 0.05f);
}

TEST_F(SceneNodeTest, BoundingBoxesFollowTheWorldMatrix)
{
    NodeGroup root("root"), empty("empty"), group("group");
    root.m_children = {&empty, &group};
    empty.m_pos = vector3(7, 8, 9);
    group.m_pos = vector3(100, 0, 0);
    AddSprite(group, vector3(0, 0, 5), vector3(40, 20, 0));
    Sprite& second = AddSprite(group, vector3(-10, 30, 99), vector3(10, 10, 0));
    Node loose("loose");
    loose.m_pos = vector3(300, 300, 0);
    root.UpdateWorldMatrix(glScene::IdentityMatrix());

    vantoMath::AABBox box(0, 0, 0, 0, 0, 0);
    empty.GetAABBox(box);
    // A group without children has a box with no extent, sitting at its own position.
    EXPECT_EQ(box.TL.GetX(), 7.0f);
    EXPECT_EQ(box.BR.GetZ(), 9.0f);
    group.GetAABBox(box);
    // The group's box joins its children: 100..140 by 0..20 and 90..100 by 30..40 give 90..140 by
    // 0..40.
    EXPECT_EQ(box.TL.GetX(), 90.0f);
    EXPECT_EQ(box.TL.GetY(), 0.0f);
    EXPECT_EQ(box.BR.GetX(), 140.0f);
    EXPECT_EQ(box.BR.GetY(), 40.0f);
    EXPECT_EQ(box.TL.GetZ(), 5.0f) << "z comes from the first child only";

    // Boxes read the rotation as radians: a quarter turn swaps width and height about the sprite's centre.
    second.m_rot = 3.1415927f / 2.0f;
    second.m_size = vector3(40, 20, 0);
    root.UpdateWorldMatrix(glScene::IdentityMatrix());
    second.GetAABBox(box);
    // The unturned sprite covers 90..130 by 30..50 around (110, 40). Turned it is 20 wide and 40
    // high, so it starts at (100, 20).
    EXPECT_NEAR(box.TL.GetX(), 90.0f + 10.0f, 1e-4f);
    EXPECT_NEAR(box.TL.GetY(), 30.0f - 10.0f, 1e-4f);
    EXPECT_NEAR(box.BR.GetX() - box.TL.GetX(), 20.0f, 1e-4f);

    loose.GetAABBox(box);
    EXPECT_EQ(box.TL.GetX(), 0.0f) << "a node outside the tree keeps its identity matrix";
}

namespace
{
// One call of the printer, with the text copied so that it can be compared after the call is over.
struct Printed
{
    unsigned int face;
    int size;
    unsigned int colour, flags;
    int width, height;
    std::string text;
    float x, y;
};
std::vector<Printed> g_printed;

void RecordPrint(unsigned int face, int size, unsigned int colour, unsigned int flags, int width, int height,
                 const char* text)
{
    float x = 0, y = 0, z = 0;
    // Sending the origin through the current matrix gives the point at which the text would be
    // placed.
    vantoGlTransformPoint(0, 0, 0, &x, &y, &z);
    g_printed.push_back({face, size, colour, flags, width, height, text, x, y});
}
}

TEST_F(SceneNodeTest, TextsPrintInTheDefaultFaceWithTheirBoxColourAndFade)
{
    glScene::Text::SetPrinter(RecordPrint);
    NodeGroup root("root");
    glScene::Text text("label");
    root.m_children.push_back(&text);
    text.m_text = "Hello";
    text.m_size = vector3(300.7f, 40.2f, 0);
    text.SetColor32(0x10203080u);
    struct Case
    {
        float fontSize, fade;
        int size;
        unsigned int colour;
    };
    // Font sizes lose their fraction, and -1 becomes 0. The fade touches only the alpha byte: 0x80
    // * 0.5 is 0x40, and a fade of 0 still prints, with alpha 0.
    const Case kCases[] = {{-1.0f, 1.0f, 0, 0x10203080u},
                           {23.7f, 1.0f, 23, 0x10203080u},
                           {0.0f, 0.5f, 0, 0x10203040u},
                           {10.0f, 0.0f, 10, 0x10203000u}};
    for (const Case& c : kCases)
    {
        g_printed.clear();
        text.m_fontSize = c.fontSize;
        text.SetGlobalFade(c.fade);
        testrenderer::DrawList([&] { root.Render(); });
        ASSERT_EQ(g_printed.size(), 1u);
        EXPECT_EQ(g_printed[0].face, 0xE35E00DFu);
        EXPECT_EQ(g_printed[0].size, c.size);
        EXPECT_EQ(g_printed[0].colour, c.colour);
        EXPECT_EQ(g_printed[0].flags, 10u);
        EXPECT_EQ(g_printed[0].width, 300);
        EXPECT_EQ(g_printed[0].height, 40);
        EXPECT_EQ(g_printed[0].text, "Hello");
    }
    g_printed.clear();
    text.m_visible = false;
    testrenderer::DrawList([&] { root.Render(); });
    EXPECT_TRUE(g_printed.empty());
}
