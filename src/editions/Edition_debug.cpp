/*
 * Makes the program that links it run as the debug edition.
 */
#include "base/Edition.h"

const Edition& CurrentEdition() { return kDebugEdition; }
