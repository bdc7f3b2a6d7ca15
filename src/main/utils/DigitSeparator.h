#pragma once

#include <string>

// The digits with a thousands separator before every group of three counted from the right. The
// separator follows the program and, in the release programs, the current language. Any
// character counts as a digit, a minus sign too.
std::string AddDigitalSeperator(const std::string& str_digits);
