/*
 * Paints one video picture at a time and converts it to planar YCbCr. The constructor rasterises
 * the title, and for a logo its mark, into coverage masks as large as the picture; an empty mask
 * means no text. Draw then picks one of three painters, which fills a float RGB buffer and blends
 * in the masks it uses, and finally turns that buffer into a luma plane and two quarter-size
 * chroma planes. A picture depends only on the frame number and on what the constructor stored, so
 * frames can be drawn in any order.
 */
#include "Picture.h"

#include "fontwriter/GlyphRaster.h"

#include <algorithm>
#include <cmath>

namespace videogen
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

struct YCbCr
{
    uint8_t y, cb, cr;
};

// Studio-range BT.601, the range the game's conversion expects. Rounds half up, as lround does for these
// non-negative values, without a library call per sample.
uint8_t StudioLevel(double v) { return static_cast<uint8_t>(std::clamp(v, 16.0, 240.0) + 0.5); }

// Takes channels from 0 to 255. The weights add up to 219, so black gives 16 and white 16 + 219 =
// 235.
uint8_t Luma(double r, double g, double b) { return StudioLevel(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0); }

// The weights of each chroma row add up to zero, so any grey lands on 128 in both. Pure blue gives
// the highest cb, 128 + 112 = 240.
YCbCr FromRgb(double r, double g, double b)
{
    const double cb = 128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0;
    const double cr = 128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0;
    return {Luma(r, g, b), StudioLevel(cb), StudioLevel(cr)};
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Needs edge0 below edge1, as equal edges divide by zero. The curve is flat at both ends: a
// quarter of the way in gives 0.156, halfway gives 0.5.
float SmoothStep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 1 between fade-in and fade-out, easing to 0 over `fade` seconds at either end.
float Fade(double seconds, double from, double until, double fade)
{
    // The rise and the fall are multiplied. From 0.2 to 3.6 with a fade of 0.5 the result is 1
    // between 0.7 and 3.1; a span shorter than two fades never reaches 1, because the ramps
    // overlap.
    return SmoothStep(float(from), float(from + fade), float(seconds)) *
           (1.0f - SmoothStep(float(until - fade), float(until), float(seconds)));
}

// 1 between the rows of the song view's lyric lines (in rows of `height`), 0 over them, with a soft edge.
float BetweenLyricRows(int row, int height)
{
    // Rows are compared in 480-row units, so row 144 of a 720-row picture counts as 96. The soft
    // edge lies outside the middle band: it rises from 72 to 96 and falls from 392 to 416.
    const float y = float(row) * 480.0f / float(height);
    const float feather = 24.0f;
    return SmoothStep(kLyricRowsTop - feather, float(kLyricRowsTop), y) *
           (1.0f - SmoothStep(float(kLyricRowsBottom), kLyricRowsBottom + feather, y));
}
}

PictureMaker::PictureMaker(const Look& look, int width, int height, int fps, int frames, const std::string& fontDir)
    : m_look(look), m_width(width), m_height(height), m_fps(fps), m_frames(frames)
{
    // Both masks stay empty here, and the painters take that as nothing to print. A logo without a
    // name leaves before its mark is set, too.
    if (m_look.kind == Look::Kind::kNumbered || m_look.title.empty())
        return;
    std::string error;
    const bool logo = m_look.kind == Look::Kind::kLogo;
    // A long title gets a smaller size, so it stays inside the picture. A song's title stands just below the top
    // lyric rows, clear of the song view's own title card in the middle.
    for (int size = height / (logo ? 8 : 9); size >= 8 && m_titleMask.empty(); size = size * 7 / 8)
    {
        // SetText answers with an empty mask when the line is too wide, which sends the loop round
        // with the next size. For a song at 480 rows the sizes run 53, 46, 40, 35 and so on; if
        // nothing from 8 up fits, the title is left out.
        const auto face = fontwriter::GlyphRaster::Open(fontDir + "/DejaVuSans-Bold.ttf", size, &error);
        if (!face)
            break;
        m_titleMask = SetText(*face, m_look.title, logo ? height * 11 / 16 : height * kTitleRow / 480, width * 9 / 10);
    }
    if (!logo)
        return;
    // The mark is centred at 3/8 of the height, the same row DrawLogo centres its badge on. Change
    // both together.
    const auto mark = fontwriter::GlyphRaster::Open(fontDir + "/DejaVuSans-Bold.ttf", height / 4, &error);
    if (mark)
        m_markMask = SetText(*mark, "\xE2\x99\xAB", height * 3 / 8, width); // two joined notes
}

PictureMaker::~PictureMaker() = default;

std::vector<float> PictureMaker::SetText(const fontwriter::GlyphRaster& face, const std::string& text, int centreY,
                                         int widest) const
{
    // UTF-8 to glyphs, laid along one line.
    std::vector<fontwriter::GlyphImage> glyphs;
    int pen = 0;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char b0 = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, and 0x7F >> length keeps its payload bits. For
        // the bytes E2 99 AB the length is 3 and the code point builds up as 2, 0x99, 0x266B. The
        // bound on k stops a sequence cut off at the end of the text from reading past it.
        const int length = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 4;
        unsigned int c = length == 1 ? b0 : b0 & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += size_t(length);
        fontwriter::GlyphImage glyph;
        // A character that cannot be rendered is dropped and takes up no width.
        if (!face.Render(c, c, &glyph))
            continue;
        // The glyph is moved to the pen before the pen advances, so its offset becomes relative to
        // the start of the line.
        glyph.xoffset += pen;
        pen += glyph.xadvance;
        glyphs.push_back(std::move(glyph));
    }
    // The extremes start out of reach and opposite. With no glyphs at all they cancel, and the
    // result is a full mask of zeros, not the empty one that means too wide.
    int top = 1 << 20, bottom = -(1 << 20);
    for (const fontwriter::GlyphImage& glyph : glyphs)
    {
        top = std::min(top, glyph.yoffset);
        bottom = std::max(bottom, glyph.yoffset + glyph.height);
    }
    if (pen > widest)
        return {};
    std::vector<float> mask(size_t(m_width) * size_t(m_height), 0.0f);
    const int left = (m_width - pen) / 2;
    // Centres the inked extent of this text and not its baseline. With top -30 and bottom 10 the
    // line origin goes 10 rows below centreY.
    const int lineTop = centreY - (top + bottom) / 2;
    for (const fontwriter::GlyphImage& glyph : glyphs)
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
            {
                const int px = left + glyph.xoffset + x, py = lineTop + glyph.yoffset + y;
                // Parts of a glyph outside the picture are cut off. The coverage comes from the
                // fourth byte of each RGBA pixel.
                if (px >= 0 && py >= 0 && px < m_width && py < m_height)
                    mask[size_t(py) * size_t(m_width) + size_t(px)] =
                        glyph.rgba[(size_t(y) * size_t(glyph.width) + size_t(x)) * 4 + 3] / 255.0f;
            }
    return mask;
}

void PictureMaker::Draw(int frame, std::vector<uint8_t>& yuv) const
{
    std::vector<Colour> rgb(size_t(m_width) * size_t(m_height));
    const double seconds = double(frame) / m_fps;
    switch (m_look.kind)
    {
    case Look::Kind::kNumbered:
        DrawNumbered(frame, rgb);
        break;
    case Look::Kind::kBackdrop:
        DrawBackdrop(seconds, rgb);
        break;
    case Look::Kind::kLogo:
        DrawLogo(seconds, rgb);
        break;
    }
    // Rounded up, so an odd last column or row still has a chroma sample: a width of 5 gives 3.
    const int chromaWidth = (m_width + 1) / 2;
    const int chromaHeight = (m_height + 1) / 2;
    // The planes follow each other without padding, Y, Cb, Cr. A 640x480 picture takes 307200 + 2
    // * 76800 = 460800 bytes. Whatever the caller's buffer held is replaced.
    yuv.assign(size_t(m_width) * m_height + 2 * size_t(chromaWidth) * chromaHeight, 0);
    uint8_t* yPlane = yuv.data();
    uint8_t* cbPlane = yPlane + size_t(m_width) * m_height;
    uint8_t* crPlane = cbPlane + size_t(chromaWidth) * chromaHeight;
    // Chroma is sampled at the even rows and columns only.
    for (int row = 0; row < m_height; ++row)
        for (int column = 0; column < m_width; ++column)
        {
            const Colour& c = rgb[size_t(row) * m_width + column];
            // Three pixels out of four need luma only, which skips the chroma arithmetic for them.
            if (row % 2 != 0 || column % 2 != 0)
            {
                yPlane[row * m_width + column] = Luma(c.r, c.g, c.b);
                continue;
            }
            const YCbCr pixel = FromRgb(c.r, c.g, c.b);
            yPlane[row * m_width + column] = pixel.y;
            cbPlane[(row / 2) * chromaWidth + column / 2] = pixel.cb;
            crPlane[(row / 2) * chromaWidth + column / 2] = pixel.cr;
        }
}

void PictureMaker::DrawNumbered(int frame, std::vector<Colour>& rgb) const
{
    const Rgb& look = m_look.colour;
    // The bar's left edge goes from 0 on the first frame to width - 40 on the last; at 640 wide,
    // frame 50 of 101 puts it at 300. A single-frame video would divide by zero without the test.
    const int barX = m_frames > 1 ? frame * (m_width - 40) / (m_frames - 1) : 0;
    for (int row = 0; row < m_height; ++row)
    {
        const float shade = 0.45f + 0.55f * float(row) / float(m_height);
        const Colour background{look.red * shade, look.green * shade, look.blue * shade};
        for (int column = 0; column < m_width; ++column)
        {
            Colour pixel = background;
            if (row < kNumberBlockHeight)
            {
                // Maps the column to a bit index. At 640 wide a block is 40 columns, so frame 5
                // (binary 101) has its first and third blocks white. Frame numbers above 65535
                // lose their upper bits.
                const float level = ((frame >> (column * kNumberBits / m_width)) & 1) ? 255.0f : 0.0f;
                pixel = {level, level, level};
            }
            else if (row > m_height - 80 && column >= barX && column < barX + 40)
                pixel = {240.0f, 240.0f, 240.0f};
            rgb[size_t(row) * m_width + column] = pixel;
        }
    }
}

void PictureMaker::DrawBackdrop(double seconds, std::vector<Colour>& rgb) const
{
    const Rgb& a = m_look.colour;
    const Rgb& b = m_look.second;
    // A slow light that runs diagonally across, and soft rounds of a paler shade drifting within the middle rows.
    struct Round
    {
        float x, y, radius;
    };
    const int kRounds = 5;
    Round rounds[kRounds];
    const float scale = float(m_height) / 480.0f;
    const float middle = 0.5f * (kLyricRowsTop + kLyricRowsBottom) * scale;
    const float halfBand = 0.5f * (kLyricRowsBottom - kLyricRowsTop) * scale;
    for (int i = 0; i < kRounds; ++i)
    {
        Round& round = rounds[i];
        round.radius = (40.0f + 11.0f * float(i)) * scale;
        // Each round has its own periods and starting phases, so they do not move in step. The
        // first takes 29 seconds across and 19 up and down.
        const double across = std::sin(2.0 * kPi * seconds / (29.0 + 6.0 * i) + 1.7 * i);
        const double up = std::sin(2.0 * kPi * seconds / (19.0 + 5.0 * i) + 0.9 * i);
        round.x = 0.5f * float(m_width) + (0.5f * float(m_width) - round.radius) * float(across);
        // The travel shrinks by the radius and a small margin, which keeps the whole round off the
        // lyric rows. The largest, radius 84 at 480 rows, swings 58 rows about 244 and so covers
        // 102 to 386.
        round.y = middle + (halfBand - round.radius - 6.0f * scale) * float(up);
    }
    const Colour pale{Mix(a.red, 255.0f, 0.5f), Mix(a.green, 255.0f, 0.5f), Mix(a.blue, 255.0f, 0.5f)};
    // Column terms are computed once per picture and row terms once per row; the pixel loop joins
    // them with two products in place of a sine call.
    std::vector<float> sinX(static_cast<size_t>(m_width)), cosX(static_cast<size_t>(m_width));
    for (int x = 0; x < m_width; ++x)
    {
        sinX[size_t(x)] = float(std::sin(2.0 * kPi * 0.9 * x / m_width));
        cosX[size_t(x)] = float(std::cos(2.0 * kPi * 0.9 * x / m_width));
    }
    for (int y = 0; y < m_height; ++y)
    {
        const float down = float(y) / float(m_height - 1);
        // The lyric rows are darker and still.
        const float between = BetweenLyricRows(y, m_height);
        const float dim = Mix(0.5f, 1.0f, between);
        const Colour base{Mix(a.red * 0.7f, b.red, down), Mix(a.green * 0.7f, b.green, down),
                          Mix(a.blue * 0.7f, b.blue, down)};
        // The light makes a full turn in 14 seconds, and its crests drift left and down.
        const double phase = 2.0 * kPi * (-0.6 * y / m_height + seconds / 14.0);
        const float sinY = float(std::sin(phase)), cosY = float(std::cos(phase));
        // The columns each round can touch on this row, a pixel wider than its edge; the test per pixel decides.
        int firstColumn[kRounds], lastColumn[kRounds];
        for (int i = 0; i < kRounds; ++i)
        {
            const float dy = float(y) - rounds[i].y;
            const float halfChord = std::sqrt(std::max(0.0f, rounds[i].radius * rounds[i].radius - dy * dy));
            const bool crosses = std::fabs(dy) <= rounds[i].radius + 1.0f;
            // A row the round misses gets first 1 and last 0, an empty range that every column
            // fails.
            firstColumn[i] = crosses ? int(std::floor(rounds[i].x - halfChord)) - 1 : 1;
            lastColumn[i] = crosses ? int(std::ceil(rounds[i].x + halfChord)) + 1 : 0;
        }
        for (int x = 0; x < m_width; ++x)
        {
            // sin(p + q) from the row's and the column's parts.
            const float wave = 0.5f + 0.5f * (sinX[size_t(x)] * cosY + cosX[size_t(x)] * sinY);
            // Scaling by `between` holds the light still over the lyric rows. It may lift a
            // channel above 255; the clamp in StudioLevel bounds the result.
            const float light = 1.0f + 0.22f * wave * between;
            Colour c{base.r * light, base.g * light, base.b * light};
            for (int i = 0; i < kRounds; ++i)
            {
                if (x < firstColumn[i] || x > lastColumn[i])
                    continue;
                const Round& round = rounds[i];
                const float dx = float(x) - round.x, dy = float(y) - round.y;
                const float d2 = (dx * dx + dy * dy) / (round.radius * round.radius);
                if (d2 >= 1.0f)
                    continue;
                // Strongest at the centre, 0.18, and fading to nothing at the rim without a
                // visible edge. Halfway out d2 is 0.25 and alpha about 0.10.
                const float alpha = 0.18f * (1.0f - d2) * (1.0f - d2);
                c = {Mix(c.r, pale.r, alpha), Mix(c.g, pale.g, alpha), Mix(c.b, pale.b, alpha)};
            }
            rgb[size_t(y) * m_width + x] = {c.r * dim, c.g * dim, c.b * dim};
        }
    }
    // Printed after the dimming, so the title keeps its full brightness. DrawText reads the mask
    // at every pixel and must not be given an empty one.
    if (!m_titleMask.empty())
        DrawText(m_titleMask, Fade(seconds, kTitleFrom, kTitleUntil, 0.5), rgb);
}

void PictureMaker::DrawLogo(double seconds, std::vector<Colour>& rgb) const
{
    const Rgb& a = m_look.colour;
    const double length = double(m_frames) / m_fps;
    // Badge, mark and name share this opacity, while the ground stays lit throughout. A 3-second
    // logo is fully shown from 0.5 to 2.5.
    const float shown = Fade(seconds, 0.0, length, 0.5);
    const float cx = 0.5f * float(m_width), cy = float(m_height) * 3.0f / 8.0f;
    const float radius = float(m_height) * 0.19f, rim = float(m_height) * 0.017f;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            const float dx = float(x) - cx, dy = float(y) - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            // A dark ground lit a little behind the badge.
            const float glow = 0.16f + 0.2f * std::max(0.0f, 1.0f - d / float(m_height));
            Colour c{a.red * glow, a.green * glow, a.blue * glow};
            const float disc = 1.0f - SmoothStep(radius - 1.0f, radius + 1.0f, d);
            // The ring rises over the same two pixels in which the disc falls, so the ground does
            // not show through as a gap between them.
            const float ring = SmoothStep(radius - 1.0f, radius + 1.0f, d) *
                               (1.0f - SmoothStep(radius + rim - 1.0f, radius + rim + 1.0f, d));
            const float badge = disc * shown, edge = ring * shown;
            c = {Mix(c.r, a.red, badge), Mix(c.g, a.green, badge), Mix(c.b, a.blue, badge)};
            c = {Mix(c.r, 255.0f, edge), Mix(c.g, 255.0f, edge), Mix(c.b, 255.0f, edge)};
            rgb[size_t(y) * m_width + x] = c;
        }
    if (!m_markMask.empty())
        DrawText(m_markMask, shown, rgb);
    if (!m_titleMask.empty())
        DrawText(m_titleMask, shown, rgb);
}

void PictureMaker::DrawText(const std::vector<float>& mask, float opacity, std::vector<Colour>& rgb) const
{
    // Spares the pass over the picture for the frames outside the title's few seconds.
    if (opacity <= 0.0f)
        return;
    const int shadow = std::max(1, m_height / 160);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            Colour& c = rgb[size_t(y) * m_width + x];
            if (x >= shadow && y >= shadow)
            {
                // Coverage is read from up and to the left, so the shadow falls down and to the
                // right, 3 pixels at 480 rows. It goes on before the ink of the same pixel; the
                // other way round it would darken the letters.
                const float dark = 0.55f * opacity * mask[size_t(y - shadow) * m_width + size_t(x - shadow)];
                c = {c.r * (1.0f - dark), c.g * (1.0f - dark), c.b * (1.0f - dark)};
            }
            const float ink = opacity * mask[size_t(y) * m_width + size_t(x)];
            c = {Mix(c.r, 255.0f, ink), Mix(c.g, 255.0f, ink), Mix(c.b, 255.0f, ink)};
        }
}
}
