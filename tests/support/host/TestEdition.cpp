/*
 * Holds the current edition as a pointer, which a scope swaps and then puts back; nested scopes
 * must end in reverse order, and the edition must outlive its scope.
 */
#include "support/host/TestEdition.h"

namespace
{
const Edition* s_edition = &kDebugEdition;
}

const Edition& CurrentEdition() { return *s_edition; }

ScopedEdition::ScopedEdition(const Edition& edition) : m_previous(s_edition) { s_edition = &edition; }
ScopedEdition::~ScopedEdition() { s_edition = m_previous; }
