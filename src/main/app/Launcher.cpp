// The program a person starts (trillo_<edition>): it holds SIGTERM and SIGINT back and runs the game beside it
// (trillo_<edition>-bin) in its place. The game's shared libraries take a tenth of a second and more to load before
// any code of its own can catch a signal; one held back meanwhile stays pending across the exec, and the game takes
// it as a power press as soon as it catches them. Static, so nothing loads before its first instruction.
#include <limits.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__)
// The entry point: holds the signals back with the first instructions, before the C library's start-up (a good part
// of a millisecond in a static program), then goes on to that start-up with the registers the kernel gave.
asm(R"(
    .text
    .globl LauncherEntry
    .type LauncherEntry, @function
LauncherEntry:
    mov %rdx, %r12
    mov $14, %eax
    xor %edi, %edi
    lea launcherHeldSignals(%rip), %rsi
    xor %edx, %edx
    mov $8, %r10d
    syscall
    mov %r12, %rdx
    jmp _start
    .section .rodata
    .balign 8
launcherHeldSignals:
    .quad (1 << (15 - 1)) | (1 << (2 - 1))
    .text
)");
#endif

namespace
{
// Exit status when the game cannot be run, as a shell gives for a command it cannot find.
constexpr int kExitStatusNoGame = 127;
}

int main(int, char** argv)
{
    // Held here too where the entry point above is not built; holding them twice does nothing more.
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGINT);
    sigprocmask(SIG_BLOCK, &held, nullptr);

    const char suffix[] = "-bin";
    char game[PATH_MAX + sizeof(suffix)];
    const ssize_t length = readlink("/proc/self/exe", game, PATH_MAX);
    if (length <= 0 || length >= PATH_MAX)
    {
        std::fprintf(stderr, "%s: cannot find where it was started from\n", argv[0]);
        return kExitStatusNoGame;
    }
    std::memcpy(game + length, suffix, sizeof(suffix));
    // The game keeps the command line as it was given, so a restart runs this launcher again.
    execv(game, argv);
    std::fprintf(stderr, "%s: cannot run the game %s: %s\n", argv[0], game, std::strerror(errno));
    return kExitStatusNoGame;
}
