#pragma once

#include <cstdint>
#include <string>

// A bar drawn from one texture whose top half is the empty bar and bottom half the full one.
class ProgressBarWidget
{
public:
    explicit ProgressBarWidget(const std::string& barTextureTpl);
    ~ProgressBarWidget();
    ProgressBarWidget(const ProgressBarWidget&) = delete;
    ProgressBarWidget& operator=(const ProgressBarWidget&) = delete;

    // value is clamped to 0..1; the current colour and blend mode apply.
    void Render(float value, float x, float y, float width, float height) const;

    uint32_t m_ProgressTexture;
};

// A score with thousands separators, centred in a box in the score font.
class ScoreWidget
{
public:
    static void Render(float score, float x, float y, float width, float height);
};
