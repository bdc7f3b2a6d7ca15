#pragma once

#include <cstdint>
#include <string>

// A bar drawn from one texture: the empty bar in its top half, the full bar in its bottom half.
class ProgressBarWidget
{
public:
    explicit ProgressBarWidget(const char* barTextureTpl);
    explicit ProgressBarWidget(const std::string& barTextureTpl) : ProgressBarWidget(barTextureTpl.c_str()) {}
    ~ProgressBarWidget();
    ProgressBarWidget(const ProgressBarWidget&) = delete;
    ProgressBarWidget& operator=(const ProgressBarWidget&) = delete;

    // The first `value` (0..1) of the width full, the rest empty, in the current colour and blend mode.
    void Render(float value, float x, float y, float width, float height) const;

private:
    uint32_t m_ProgressTexture;
};

// A score printed with thousands separators in the score face, centred in its box.
class ScoreWidget
{
public:
    static void Render(float score, float x, float y, float width, float height);
};
