#pragma once

#include <string>

#include "libs/vantoFormats/TplEncoder.h"

namespace texwriter
{

// Any PNG, converted to 8-bit RGBA.
bool ReadPng(const std::string& path, tpl::Picture* out, std::string* error);

} // namespace texwriter
