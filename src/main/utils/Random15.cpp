/*
 * Keeps the low 15 bits of rand(), so std::srand decides the sequence.
 */
#include "main/utils/Random15.h"

#include <cstdlib>

unsigned int Random15() { return static_cast<unsigned int>(std::rand()) & 0x7FFFu; }
