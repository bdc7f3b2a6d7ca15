#pragma once

// Strict readers for numbers in disc XML: the whole text must be the number
// (surrounding blanks allowed). Null text, trailing junk, overflow and
// non-finite values are refused.
bool ParseXmlInt(const char* text, int& out);
bool ParseXmlFloat(const char* text, float& out);
