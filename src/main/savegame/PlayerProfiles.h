#pragma once

#include <string>

// The eight stored profiles as the party screens see them: a player slot holds one profile, whose name and avatar
// are kept by profile number. Without save data every answer is the first profile, an empty name and avatar 0.
namespace PlayerProfiles
{
static const int kNumProfiles = 8;

int ProfileOfSlot(int slot);
std::string Name(int profile);
int Avatar(int profile);
}
