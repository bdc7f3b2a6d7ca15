/*
 * Holds one pointer to the edition record that CurrentEdition hands out: the European one until
 * Use points it elsewhere, usually at a record Named found.
 */
#include "ToolEdition.h"

namespace
{
const Edition* s_edition = &kEuropeEdition;
} // namespace

const Edition& CurrentEdition() { return *s_edition; }

namespace tooledition
{

// Keeps the address and not a copy, so the record must outlive later CurrentEdition calls.
void Use(const Edition& edition) { s_edition = &edition; }

const Edition* Named(const std::string& name)
{
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition, &kNordicEdition, &kEuropeEdition})
    {
        if ("trillo_" + name == edition->programName)
            return edition;
    }
    return nullptr;
}

} // namespace tooledition
