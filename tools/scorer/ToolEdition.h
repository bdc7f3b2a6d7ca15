#pragma once

#include "base/Edition.h"

#include <string>

// The program whose rules a judging tool follows (page-bonus points, logging and the rest of the edition record):
// the tool links this record in place of one program's. The PAL release's unless told otherwise.
namespace tooledition
{

void Use(const Edition& edition);

// The record of the program named "debug", "ntsc", "nordic" or "europe"; null for any other name.
const Edition* Named(const std::string& name);

} // namespace tooledition
