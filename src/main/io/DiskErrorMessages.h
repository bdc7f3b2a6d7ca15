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

// The console maker's standard texts, chosen by the program's television family and the console's language.
std::string GetMessageForState(WiiDiskErrorState state);
std::string RetryMessage();
std::string EjectMessage();
std::string LoadingMessage();
