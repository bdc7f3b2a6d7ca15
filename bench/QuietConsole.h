#pragma once

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

// Standard output goes nowhere while one lives: scene scripts print as they build, and the console is not what a
// benchmark measures.
class QuietConsole
{
public:
    QuietConsole() : m_saved(dup(1))
    {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietConsole()
    {
        std::fflush(stdout);
        dup2(m_saved, 1);
        close(m_saved);
    }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    int m_saved;
};
