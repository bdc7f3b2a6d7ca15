#pragma once

#include <string>
#include <vector>

// One text of a string source: a label (hashed into its id) or a raw id written
// as 0x and eight hex digits, then a tab and the text. In the text, \uXXXX stands
// for the character of that code point (the button pictures are written so).
struct StringEntry
{
    std::string key;
    bool rawId = false;
    unsigned int id = 0;
    std::string text;
    int line = 0;
};

struct StringSource
{
    std::string path;
    std::vector<StringEntry> entries;
};

// Reads a source file. Errors (no tab, empty text, an id given twice, a label
// whose hash is the "no label" value, a \u without four hex digits) are written
// to `errors`, one per line.
bool ReadStringSource(const std::string& path, StringSource& source, std::string& errors);

// The printf conversions of a text ("%d", "%s"...), in order.
std::string ConversionsOf(const std::string& text);
