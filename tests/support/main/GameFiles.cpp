#include "main/io/FileHelpers.h"
#include "support/host/TestDisc.h"
#include "support/host/TestHost.h"

namespace
{
// Game files are read through the disc source chain, as after start-up, and a test's own drive gets a chain of its
// own.
const bool s_registered = [] {
    testhost::SetAfterStart(IO_Init);
    TestDisc::SetDriveChangeHook(IO_Init);
    return true;
}();
}
