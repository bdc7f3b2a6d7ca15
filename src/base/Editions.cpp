/*
 * Defines the four edition records and the language lists they point to. The header's extern
 * declarations give these constants external linkage, so whichever CurrentEdition a program links
 * can return one by reference.
 */
#include "base/Edition.h"

namespace
{
// In the order the string files are read.
const char* const kDebugLanguages[] = {"French", "Spanish", "English", nullptr};
const char* const kNtscLanguages[] = {"French", "Spanish", "English", nullptr};
const char* const kNordicLanguages[] = {"Danish", "Norwegian", "Swedish", "English", nullptr};
const char* const kEuropeLanguages[] = {"Dutch", "Spanish", "French", "German", "Italian", "English", nullptr};
}

//                              name             tv               languages         cmdline debug  later  langsel
const Edition kDebugEdition = {"trillo_debug", TvFamily::kNtsc, kDebugLanguages, true, true, false, false};
const Edition kNtscEdition = {"trillo_ntsc", TvFamily::kNtsc, kNtscLanguages, false, false, true, false};
// The one record with languageSelectScreen set, so the language selection screen is built in this
// edition alone.
const Edition kNordicEdition = {"trillo_nordic", TvFamily::kPal, kNordicLanguages, false, false, false, true};
const Edition kEuropeEdition = {"trillo_europe", TvFamily::kPal, kEuropeLanguages, false, false, false, false};
