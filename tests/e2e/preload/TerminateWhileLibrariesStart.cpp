// Preloaded into a program, this library's initialiser sends the program SIGTERM while the shared libraries are
// still starting up, before any constructor or main of the program's own has run.
#include <signal.h>

namespace
{
__attribute__((constructor)) void TerminateNow() { raise(SIGTERM); }
}
