#pragma once

#include <string>

// Language file bytes: the id little-endian, the text and its NUL.
std::string LanguageRecord(unsigned int id, const std::string& text);
