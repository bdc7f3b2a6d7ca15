#pragma once

#include <cstddef>

// UTF-8 and UTF-16 conversions for text entry. Each converts as much as fits
// into `room` units, writes how many it wrote, never terminates, and answers
// false on malformed input or when the whole text does not fit.
bool ConvertUtf8ToUtf16(const char* in, char16_t* out, size_t room, size_t& written);
bool ConvertUtf16ToUtf8(const char16_t* in, char* out, size_t room, size_t& written);
