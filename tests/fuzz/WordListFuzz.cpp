// The profanity word list: read as the save settings are applied, then typed names checked against it.
#include "fuzz/FuzzHost.h"

#include "main/utils/ProfanityChecker.h"

namespace
{
const char kWordList[] = "game/BadWordsutf8.bin";
const char* const kNames[] = {"Singer", "b~a d", "x.y,z-w+v\"u!t~s*r|q#p?o", "\xC3\x89LISE", ""};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    fuzz::WriteDiscFile(kWordList, data, size);
    // Each read appends to the list; start each input from an empty one.
    g_PHashTable.m_strings.clear();
    Profanity_Checker::InitProfanityChecker();
    for (const char* name : kNames)
        Profanity_Checker::IsBadLanguage(name);
    return 0;
}
