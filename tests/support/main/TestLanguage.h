#pragma once

#include "main/utils/Language.h"

// The test binary starts, like the program, with the language tables of the sample disc read for the test
// edition and the console language of the default settings.
namespace testlang
{
// Reads the sample disc's file of any language (the edition's own or not) and makes it current.
void UseLanguage(E_Language lang);
// Back to the tables the binary started with.
void RestoreLanguage();
}
