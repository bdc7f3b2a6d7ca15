#pragma once

#include <cstddef>

// Formats a translated text with values only when its conversions match the expected format in
// kind, order and number; widths and wording may differ. A mismatch writes an error text naming
// both and answers 0. Output is cut to the buffer; the answer is what vsnprintf answers.
int SaferPrintf(char* out, std::size_t outSize, const char* expected, const char* text, ...)
    __attribute__((format(printf, 4, 5)));
