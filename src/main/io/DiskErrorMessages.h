#pragma once

#include <string>

// The message a disc-error screen shows.
enum WiiDiskErrorState
{
    NORMAL = 0,  // no message
    RETRY = 1,   // the disc cannot be read
    EJECT = 2,   // insert the disc
    LOADING = 3, // please wait
};

// The drive messages, in the player's language (the string tables' DISCERROR_ texts).
std::string GetMessageForState(WiiDiskErrorState state);
std::string RetryMessage();
std::string EjectMessage();
std::string LoadingMessage();
