#pragma once

// The English texts the program was built with, sorted by string id (generated from the English string source when
// the program is built). A table on the disc that lacks a text, damaged or from another build, shows these instead.
struct BuiltInText
{
    unsigned int id;
    const char* text;
};
extern const BuiltInText kBuiltInEnglish[];
extern const unsigned int kBuiltInEnglishCount;

// The built-in English text of an id; null when the English source has none.
const char* BuiltInEnglishText(unsigned int id);
