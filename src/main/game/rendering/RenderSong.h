#pragma once

#include <string>
#include <vector>

namespace SongData
{
class Song;
}

// The song view's own copy of a chart's words: pages of lines of syllables, text only.
namespace SongRenderer
{

class Syllable
{
public:
    Syllable() {}
    explicit Syllable(const std::string& text) : m_text(text) {}
    std::string GetText() const { return m_text; }

    std::string m_text;
};

class Line
{
public:
    void PreBuildText();
    // The first idx syllables, each after one space.
    std::string GenerateStringToIndex(unsigned int idx) const;

    std::string m_PreBuiltText;
    std::vector<Syllable> m_syllables;
};

class Page
{
public:
    std::vector<Line> m_lines;
};

class Song
{
public:
    std::vector<Page> m_pages;
};

class SongConverter
{
public:
    // Appends one page of one line per chart page; syllable i of a line is that of chart note i.
    static void ToRenderableSong(const SongData::Song& chart, Song* renderable);
};

} // namespace SongRenderer
