/*
 * Looks up a text by binary search, which relies on the table being sorted by id.
 */
#include "main/utils/BuiltInEnglish.h"

#include <algorithm>

const char* BuiltInEnglishText(unsigned int id)
{
    const BuiltInText* end = kBuiltInEnglish + kBuiltInEnglishCount;
    const BuiltInText* it = std::lower_bound(kBuiltInEnglish, end, id,
                                             [](const BuiltInText& text, unsigned int key) { return text.id < key; });
    // The search stops at the first id not below the key, so a missing id lands on a larger one or
    // the end.
    return it != end && it->id == id ? it->text : nullptr;
}
