#pragma once

#include <cstdint>

namespace host
{
namespace gfx
{

// Compiles and links a vertex and fragment shader pair; 0 on failure (the compiler's log is printed).
uint32_t BuildGlProgram(const char* vertexSource, const char* fragmentSource);
// An RGB8 texture to draw into, clamped at its edges and sampled with `filter` (GL_NEAREST or GL_LINEAR).
uint32_t BuildRgbTarget(uint32_t width, uint32_t height, int filter);

} // namespace gfx
} // namespace host
