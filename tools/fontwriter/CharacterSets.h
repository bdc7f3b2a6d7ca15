#pragma once
// Which characters each kind of face carries.

#include <vector>

namespace fontwriter
{

// The euro sign's second home: typed names store it at U+0404.
const unsigned int kEuroInNames = 0x0404;
const unsigned int kEuro = 0x20AC;

// Every character the texts of the nine languages use: printable ASCII, Latin-1, the French ligatures, dashes,
// typographic quotation marks, ellipsis, bullet, euro (also at U+0404) and trade mark.
std::vector<unsigned int> TextCharacters();
// The built-in face: 32 to 127 and 161 to 255 without 164, 172 and 173.
std::vector<unsigned int> BuiltInCharacters();

// The character whose outline draws `id`.
unsigned int DrawnAs(unsigned int id);

} // namespace fontwriter
