/*
 * Reads a subtitle file into timed lines and prints the one that covers the video's time. Load
 * walks the bytes once: RecordScanner takes each record's number and times, and Load's own loop
 * gathers the text up to a blank line. Render tries the line it found last before it searches the
 * list, so Load resets that index when it replaces the lines.
 */
#include "main/video/Subtitles.h"

#include "main/io/GameFile.h"
#include "main/video/VideoText.h"

#include <cctype>

namespace
{
constexpr unsigned int kDefaultFace = 0xE35E00DF;
constexpr int kSubtitleSize = 40;
constexpr unsigned int kWhite = 0xFFFFFFFF;
constexpr int kPrintCentreHorizontally = 2;
constexpr int kSideMargin = 25;
// Larger numbers are clamped; they only make a line that never shows.
constexpr long kLargestField = 1000000000L;

// Reads a record's number and times with the grammar "%d\n%d:%d:%d,%d --> %d:%d:%d,%d", where white space in the
// pattern matches any run of it and each number may be preceded by white space. Never reads past end.
class RecordScanner
{
public:
    RecordScanner(const char* at, const char* end) : m_at(at), m_end(end) {}

    bool Number(long& value)
    {
        SkipSpace();
        bool negative = false;
        if (m_at < m_end && (*m_at == '-' || *m_at == '+'))
            negative = *m_at++ == '-';
        if (m_at >= m_end || !std::isdigit(static_cast<unsigned char>(*m_at)))
            return false;
        value = 0;
        // From the limit on, digits are still consumed but no longer counted, so the scan stands
        // at the literal that should follow.
        while (m_at < m_end && std::isdigit(static_cast<unsigned char>(*m_at)))
        {
            if (value < kLargestField)
                value = value * 10 + (*m_at - '0');
            ++m_at;
        }
        if (negative)
            value = -value;
        return true;
    }
    // A mismatch leaves the position after the characters that did match. Nothing backtracks, so
    // the callers give up on the first failure.
    bool Literal(const char* text)
    {
        for (; *text; ++text, ++m_at)
            if (m_at >= m_end || *m_at != *text)
                return false;
        return true;
    }
    void SkipSpace()
    {
        while (m_at < m_end && std::isspace(static_cast<unsigned char>(*m_at)))
            ++m_at;
    }

private:
    const char* m_at;
    const char* m_end;
};

bool ScanTime(RecordScanner& scan, double& seconds)
{
    long h, m, s, ms;
    if (!scan.Number(h) || !scan.Literal(":") || !scan.Number(m) || !scan.Literal(":") || !scan.Number(s) ||
        !scan.Literal(",") || !scan.Number(ms))
        return false;
    // "00:01:02,500" gives 0.5 + 2 + 60 = 62.5 seconds. The last field is a count of milliseconds,
    // not a decimal fraction: ",5" adds 0.005.
    seconds = ms / 1000.0 + s + 60.0 * m + 3600.0 * h;
    return true;
}

bool ScanRecordHead(const char* at, const char* end, double& start, double& finish)
{
    RecordScanner scan(at, end);
    long number;
    // The record number must be there but its value is dropped; lines keep the order of the file.
    if (!scan.Number(number))
        return false;
    scan.SkipSpace();
    if (!ScanTime(scan, start))
        return false;
    scan.SkipSpace();
    if (!scan.Literal("-->"))
        return false;
    scan.SkipSpace();
    return ScanTime(scan, finish);
}
}

Subtitles::Subtitles() : m_streamID(static_cast<unsigned int>(-1)) {}

Subtitles::~Subtitles() = default;

bool Subtitles::Load(const char* filename)
{
    m_lines.clear();
    m_currentIndex = -1;
    m_currentPos = 0.0;
    std::string data;
    // Most tracks have no subtitles: a missing file is no news.
    if (!ReadOptionalGameFile(filename, data))
        return false;
    const char* at = data.data();
    const char* end = at + data.size();
    // A UTF-8 byte order mark is neither white space nor a digit, so the first record would fail
    // on it.
    if (data.size() >= 3 && data.compare(0, 3, "\xEF\xBB\xBF") == 0)
        at += 3;
    while (at < end)
    {
        LINE line;
        if (!ScanRecordHead(at, end, line.startTime, line.endTime))
            return false;
        // Past the number line and the time line.
        for (int feeds = 0; feeds < 2 && at < end; ++at)
            if (*at == '\n')
                ++feeds;
        if (at < end && *at == '\r')
            ++at;
        bool lineStart = true;
        while (at < end)
        {
            char c = *at;
            if (c != '\r' && c != '\n')
            {
                // The line feed goes in front of each further line, so the text never ends with
                // one: "Hi\r\nyou\r\n\r\n" is stored as "Hi\nyou".
                if (lineStart && !line.text.empty())
                    line.text += '\n';
                line.text += c;
                lineStart = false;
                ++at;
                continue;
            }
            // A carriage return is taken as the first half of a pair with the line feed after it.
            at += (c == '\r' && end - at >= 2) ? 2 : 1;
            // A line that ends where it starts is blank and closes the record.
            if (lineStart)
                break;
            lineStart = true;
        }
        m_lines.push_back(line);
    }
    return true;
}

void Subtitles::Render(double time, int x, int y, int width, int height)
{
    if (m_bHidden)
        return;
    const LINE* shown = nullptr;
    // The end time is exclusive: of two lines that meet at 5.0 seconds, only the second covers
    // 5.0.
    auto covers = [time](const LINE& line) { return line.startTime <= time && time < line.endTime; };
    // When lines overlap, the one already showing stays until its own end; the search then takes
    // the first in file order.
    if (m_currentIndex >= 0 && m_currentIndex < static_cast<int>(m_lines.size()) && covers(m_lines[m_currentIndex]))
    {
        shown = &m_lines[m_currentIndex];
    }
    else
    {
        for (size_t i = 0; i < m_lines.size(); ++i)
        {
            if (covers(m_lines[i]))
            {
                shown = &m_lines[i];
                m_currentIndex = static_cast<int>(i);
                break;
            }
        }
    }
    m_currentPos = time;
    // The margin comes off both sides: a width of 640 leaves 590, starting 25 to the right of x.
    if (shown)
        PrintVideoText({kDefaultFace, kSubtitleSize, kWhite, kPrintCentreHorizontally, x + kSideMargin, y,
                        width - 2 * kSideMargin, height, shown->text});
}
