#pragma once

#include <initializer_list>
#include <string>

// Fills the "%d" (or "%i") places of a text from the language files with the numbers, in order. The texts come from
// the disc, so they are never handed to printf: a text whose places do not match the numbers given (another
// conversion, too many or too few places) comes back as it stands. "%%" is a percent sign.
std::string FormatNumbers(const char* text, std::initializer_list<int> numbers);
