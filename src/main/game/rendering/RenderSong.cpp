/*
 * Copies the words of a chart into plain render-side text, one line per page. Syllables go in
 * first and PreBuildText joins them afterwards, because the joined text is stored and does not
 * follow later changes.
 */
#include "main/game/rendering/RenderSong.h"

#include "base/vantoAssert.h"
#include "main/game/data/SongData.h"

namespace SongRenderer
{

void Line::PreBuildText() { m_PreBuiltText = GenerateStringToIndex(static_cast<unsigned int>(m_syllables.size())); }

std::string Line::GenerateStringToIndex(unsigned int idx) const
{
    // An idx equal to the syllable count is valid and gives the whole line: "la" and "di" become "
    // la di".
    VANTO_ASSERT_MSG(idx < m_syllables.size() + 1, "idx < m_syllables.size() + 1");
    std::string text;
    for (unsigned int i = 0; i < idx && i < m_syllables.size(); ++i)
    {
        text += ' ';
        text += m_syllables[i].m_text;
    }
    return text;
}

void SongConverter::ToRenderableSong(const SongData::Song& chart, Song* renderable)
{
    VANTO_ASSERT_MSG(renderable != nullptr, "renderable_song");
    if (!renderable)
        return;
    for (const SongData::Page& chartPage : chart.m_pages)
    {
        Line line;
        line.m_syllables.reserve(chartPage.m_syllables.size());
        for (const SongData::Syllable& syllable : chartPage.m_syllables)
            line.m_syllables.emplace_back(syllable.GetText());
        line.PreBuildText();
        renderable->m_pages.emplace_back();
        renderable->m_pages.back().m_lines.push_back(std::move(line));
    }
}

} // namespace SongRenderer
