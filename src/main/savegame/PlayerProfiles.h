#pragma once

#include <string>

// The eight stored profiles as the party screens see them: a player slot holds one profile, whose name and avatar
// are kept by profile number. Each property is used only when it has its expected type. Without save data every
// answer is the first profile, an empty name, avatar 0 and no avatar unlocked, and writes do nothing.
namespace PlayerProfiles
{
static const int kNumProfiles = 8;
static const int kNumAvatars = 24;
// The longest name the name entry keeps, in characters.
static const int kMaxNameCharacters = 8;

int ProfileOfSlot(int slot);
std::string Name(int profile);
int Avatar(int profile);
bool IsAvatarUnlocked(int avatar);

// False when nothing changed (every profile already has exactly that name) or there is no such profile.
bool SetName(int profile, const std::string& name);
void SetAvatar(int profile, int avatar);
void SetProfileOfSlot(int slot, int profile);
}
