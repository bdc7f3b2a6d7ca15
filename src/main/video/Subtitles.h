#pragma once

#include <string>
#include <vector>

// The timed lines of one sound track's subtitle file (SubRip), drawn for the video's current time.
class Subtitles
{
public:
    struct LINE
    {
        double startTime;
        double endTime;
        std::string text;
    };

    Subtitles();
    virtual ~Subtitles();

    // True when the whole file parsed to its end; the lines read before a bad record stay.
    bool Load(const char* filename);
    void Render(double time, int x, int y, int width, int height);

    unsigned int m_streamID;
    bool m_bHidden = false;
    std::vector<LINE> m_lines;
    double m_currentPos = 0.0;
    int m_currentIndex = -1;
};
