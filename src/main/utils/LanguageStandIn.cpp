/*
 * Keeps one current language for the whole program, English until it is set, and answers each text
 * lookup with the same fixed message and each label with id 0.
 */
#include "main/utils/LanguageStandIn.h"

namespace
{
E_Language g_CurrLanguage = LANGUAGE_ENGLISH;
}

void Language::SetLanguage(E_Language lang)
{
    g_CurrLanguage = lang;
}

E_Language Language::GetLanguage()
{
    return g_CurrLanguage;
}

std::string Language::GetLanguageCode()
{
    static const char* const kCodes[NUMBER_OF_LANGUAGES] = {"en", "fr", "es", "nl", "de", "it",
                                                            "dk", "no", "ru", "se", "pl", "br"};
    // Both ends are tested because a cast can put other values in the enum; 12, the count itself,
    // gives an empty code.
    return g_CurrLanguage >= 0 && g_CurrLanguage < NUMBER_OF_LANGUAGES ? kCodes[g_CurrLanguage] : "";
}

const char* Language::GetString(int)
{
    return "error: undefined string";
}

int Language::GetStringId(const char*)
{
    return 0;
}
