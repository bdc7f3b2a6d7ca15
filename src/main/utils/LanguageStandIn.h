#pragma once

// Stand-in for the language tables until they land: the current language can be set, and no
// text is defined yet. Replaced by main/utils/Language.h.

#include <string>

enum E_Language
{
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_FRENCH = 1,
    LANGUAGE_SPANISH = 2,
    LANGUAGE_DUTCH = 3,
    LANGUAGE_GERMAN = 4,
    LANGUAGE_ITALIAN = 5,
    LANGUAGE_DANISH = 6,
    LANGUAGE_NORWEGIAN = 7,
    LANGUAGE_RUSSIAN = 8,
    LANGUAGE_SWEDISH = 9,
    LANGUAGE_POLISH = 10,
    LANGUAGE_BRAZILIAN = 11,
    NUMBER_OF_LANGUAGES = 12
};

class Language
{
public:
    static void SetLanguage(E_Language lang);
    static E_Language GetLanguage();
    // Names the per-language files, such as the song catalogue.
    static std::string GetLanguageCode();
    static const char* GetString(int id);
    static int GetStringId(const char* label);
};
