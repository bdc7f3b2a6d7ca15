/*
 * Makes the program that links it run as the NTSC edition.
 */
#include "libs/Platform/Edition.h"

const Edition& CurrentEdition() { return kNtscEdition; }
