/*
 * Points the language tables at one chosen language for a test and rebuilds them from the default
 * settings afterwards.
 */
#include "support/main/TestLanguage.h"

#include "host/settings/Settings.h"
#include "support/host/TestHost.h"

namespace testlang
{
void UseLanguage(E_Language lang)
{
    // Indexed by the E_Language value, so the order has to follow the enum.
    static const char* const kSampleFiles[NUMBER_OF_LANGUAGES] = {
        "ENGLISH_PAL", "FRENCH_PAL", "SPANISH_PAL", "DUTCH",   "GERMAN",      "ITALIAN",
        "DANISH",      "NORWEGIAN",  "ENGLISH_PAL", "SWEDISH", "ENGLISH_PAL", "ENGLISH_PAL",
    };
    Language::LoadLang(kSampleFiles[lang], lang);
    Language::SetLanguage(lang);
}

void RestoreLanguage()
{
    testhost::RestartSettings(testhost::DefaultSettings());
    Language::Shutdown();
    Language::Init();
}
}
