#include "main/io/FileHelpers.h"
#include "support/host/TestDisc.h"
#include "support/host/TestHost.h"
#include "support/main/TestLanguage.h"

namespace
{
// Game files are read through the disc source chain, as after start-up, and a test's own drive gets a chain of its
// own. The language tables are read from it once it is there, as the program does.
const bool s_registered = [] {
    testhost::SetAfterStart([] {
        IO_Init();
        testlang::RestoreLanguage();
    });
    testhost::SetBeforeStop(Language::Shutdown);
    TestDisc::SetDriveChangeHook(IO_Init);
    return true;
}();
}
