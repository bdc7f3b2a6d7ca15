#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// The menu sounds asked for while it listens, read from the front end's log line for each, in order; without a
// loaded bank that line is all a request leaves behind.
class SoundLog
{
public:
    SoundLog() { ::testing::internal::CaptureStdout(); }
    ~SoundLog()
    {
        if (!m_taken)
            ::testing::internal::GetCapturedStdout();
    }
    std::vector<int> Take()
    {
        m_taken = true;
        std::vector<int> sounds;
        std::istringstream in(::testing::internal::GetCapturedStdout());
        const std::string prefix = "FrontEnd::PlaySound - play sound number";
        for (std::string line; std::getline(in, line);)
        {
            if (line.rfind(prefix, 0) == 0)
                sounds.push_back(std::stoi(line.substr(prefix.size())));
        }
        return sounds;
    }

private:
    bool m_taken = false;
};

// Whether the log heard the sound since it started listening (it stops listening).
inline bool Heard(SoundLog& log, int sound)
{
    const std::vector<int> heard = log.Take();
    return std::find(heard.begin(), heard.end(), sound) != heard.end();
}
