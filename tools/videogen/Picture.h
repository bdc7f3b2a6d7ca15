#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fontwriter
{
class GlyphRaster;
}

namespace videogen
{
struct Rgb
{
    uint8_t red = 40, green = 70, blue = 150;
};

// What a video shows.
struct Look
{
    enum class Kind
    {
        kBackdrop, // a calm backdrop for a song or a menu, the title (if any) over its first seconds
        kLogo,     // a maker's logo: a badge and the name, faded in and out
        kNumbered, // the test pattern whose blocks carry the frame number
    };
    Kind kind = Kind::kBackdrop;
    Rgb colour;             // the main colour
    Rgb second{10, 14, 40}; // the colour the backdrop runs into at the bottom
    std::string title;      // the song's title, or the logo's name
};

// The numbered test pattern: blocks across the top carry the frame number (counted from 0) in binary, lowest bit at
// the left, white for 1, black for 0; a bar sweeps along the bottom.
constexpr int kNumberBits = 16;
constexpr int kNumberBlockHeight = 40;

// Rows of a 480-row picture the song view prints its lyric lines over, the second singer's at the top and the first
// singer's at the bottom: a backdrop keeps them dark and still, with nothing moving across them.
constexpr int kLyricRowsTop = 96;
constexpr int kLyricRowsBottom = 392;

// The row (of 480) a song's title is centred on, and the seconds it shows at the start of the song (faded in and
// out within them).
constexpr int kTitleRow = 160;
constexpr double kTitleFrom = 0.2;
constexpr double kTitleUntil = 3.6;

// Draws the pictures of one video, frame by frame, as planar 4:2:0 studio-range BT.601.
class PictureMaker
{
public:
    // `fontDir` holds the DejaVu faces the titles are set in.
    PictureMaker(const Look& look, int width, int height, int fps, int frames, const std::string& fontDir);
    ~PictureMaker();
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    void Draw(int frame, std::vector<uint8_t>& yuv) const;

private:
    struct Colour
    {
        float r, g, b;
    };
    void DrawNumbered(int frame, std::vector<Colour>& rgb) const;
    void DrawBackdrop(double seconds, std::vector<Colour>& rgb) const;
    void DrawLogo(double seconds, std::vector<Colour>& rgb) const;
    // Blends the pre-set text over the picture with that opacity, with a soft shadow under it.
    void DrawText(const std::vector<float>& mask, float opacity, std::vector<Colour>& rgb) const;
    // The text's coverage, one line centred across the picture on row `centreY`; empty when it is wider than
    // `widest` pixels.
    std::vector<float> SetText(const fontwriter::GlyphRaster& face, const std::string& text, int centreY,
                               int widest) const;

    Look m_look;
    int m_width;
    int m_height;
    int m_fps;
    int m_frames;
    std::vector<float> m_titleMask; // coverage of the title (or the logo's name), one value per pixel
    std::vector<float> m_markMask;  // the logo's mark
};
}
