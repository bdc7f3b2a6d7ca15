/*
 * Makes the program that links it run as the European edition.
 */
#include "editions/Edition.h"

const Edition& CurrentEdition() { return kEuropeEdition; }
