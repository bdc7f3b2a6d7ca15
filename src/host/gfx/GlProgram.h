#pragma once

#include <cstdint>

namespace host
{
namespace gfx
{

// Compiles and links a vertex and fragment shader pair; 0 on failure (the compiler's log is printed).
uint32_t BuildGlProgram(const char* vertexSource, const char* fragmentSource);

} // namespace gfx
} // namespace host
