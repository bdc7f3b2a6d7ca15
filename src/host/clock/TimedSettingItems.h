#pragma once

#include <string>
#include <vector>

namespace host
{
// The items of a comma-separated list of timed settings, each read with ParseClockSeconds, in order; an empty text
// has none, and a comma at the end adds none.
std::vector<std::string> TimedSettingItems(const std::string& text);
}
