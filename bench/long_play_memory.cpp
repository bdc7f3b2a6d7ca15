// Peak memory over the longest plays, against the console's budget of 88 MiB: a ten-minute song, long enough for the
// voice recorder to fill its whole buffer, and a party of twenty matches (autotest/partytwenty.lua: two parties of
// ten, the most the mode menu sets up, in one run). The debug program runs headless on one core under the virtual
// clock with the null replayer. The song is sung on a copy of the sample disc whose first song (Morning Scale) has
// its sung pages repeated for ten minutes and more, over its video remuxed as many times into one file by FFmpeg's
// command-line tool; both are made here, into the build folder's bench-scratch. Every figure is in MiB:
// peak_rss_mib is the program's peak resident memory over the whole run, the shared libraries it maps included;
// peak_own_mib the most of it that was the program's own (anonymous pages and the heap: what the game allocates),
// sampled every 10 ms; start_rss_mib what it held as the song's recording started.
#include "base/Edition.h"

#include "ProgramProcess.h"

#include <benchmark/benchmark.h>

#include <tinyxml.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;
const std::string kProgram = kBuild + "/trillo_debug";
const std::string kSong = "songs/MorningScale";
// Morning Scale's video runs 33 s (disc/videos.cmake): the chart's pages come again every 33 s over the video's
// next round.
const double kRoundSeconds = 33.0;
const int kRounds = 20;
// The debug program's lines: the recording starts with the song's video, the recorder is full, the summary is up.
const char kRecordingStarts[] = "Start Encode:";
const char kRecorderFull[] = "Overflowed buffer.";
const char kSummaryLine[] = "Score summary: singer 1";
const char kPartyMatch[] = "Running totals after song ";
const double kBudgetMib = 88.0;

// The most resident memory of the program's own (anonymous, the heap among it) while it runs, read every 10 ms.
class OwnMemoryPeak
{
public:
    explicit OwnMemoryPeak(pid_t pid)
        : m_sampler([this, pid] {
              while (!m_stop)
              {
                  m_peakMib = std::max(m_peakMib.load(), ResidentMb(pid, "RssAnon:"));
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    // Stops sampling; the peak seen.
    double Finish()
    {
        m_stop = true;
        if (m_sampler.joinable())
            m_sampler.join();
        return m_peakMib;
    }
    ~OwnMemoryPeak() { Finish(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_peakMib{0.0};
    std::thread m_sampler;
};

void ReportMemory(benchmark::State& state, double peakRssMib, double peakOwnMib)
{
    state.counters["peak_rss_mib"] = peakRssMib;
    state.counters["peak_own_mib"] = peakOwnMib;
    state.counters["budget_mib"] = kBudgetMib;
}

void ShiftTimes(TiXmlElement* element, double seconds)
{
    for (const char* name : {"start", "end"})
    {
        double value = 0.0;
        if (element->QueryDoubleAttribute(name, &value) == TIXML_SUCCESS)
            element->SetDoubleAttribute(name, value + seconds);
    }
}

// The chart's sung pages (all but the lead-in and the closing marker) and its beats, once for every round of the
// video, a round later each time; the closing marker after the last.
bool WriteLongChart(const std::string& from, const std::string& to)
{
    TiXmlDocument chart;
    if (!chart.LoadFile(from.c_str()))
        return false;
    TiXmlElement* pages = chart.RootElement() ? chart.RootElement()->FirstChildElement("Pages") : nullptr;
    TiXmlElement* beats = chart.RootElement() ? chart.RootElement()->FirstChildElement("Beats") : nullptr;
    if (!pages || !beats || !pages->FirstChildElement("Page") || !pages->LastChild("Page"))
        return false;
    TiXmlElement sung("Pages");
    TiXmlElement allBeats("Beats");
    const TiXmlElement* first = pages->FirstChildElement("Page");
    const TiXmlNode* last = pages->LastChild("Page");
    sung.InsertEndChild(*first);
    int id = 1;
    for (int round = 0; round < kRounds; ++round)
    {
        const double shift = round * kRoundSeconds;
        for (const TiXmlElement* page = first->NextSiblingElement("Page"); page && page != last;
             page = page->NextSiblingElement("Page"))
        {
            TiXmlElement* copy = sung.InsertEndChild(*page)->ToElement();
            copy->SetAttribute("id", id++);
            for (TiXmlElement* note = copy->FirstChildElement("Notes")->FirstChildElement("Note"); note;
                 note = note->NextSiblingElement("Note"))
                ShiftTimes(note, shift);
        }
        for (const TiXmlElement* beat = beats->FirstChildElement("Beat"); beat; beat = beat->NextSiblingElement("Beat"))
            ShiftTimes(allBeats.InsertEndChild(*beat)->ToElement(), shift);
    }
    TiXmlElement* closing = sung.InsertEndChild(*last)->ToElement();
    closing->SetAttribute("id", id);
    ShiftTimes(closing->FirstChildElement("Notes")->FirstChildElement("Note"), (kRounds - 1) * kRoundSeconds);
    chart.RootElement()->ReplaceChild(pages, sung);
    chart.RootElement()->ReplaceChild(beats, allBeats);
    return chart.SaveFile(to.c_str());
}

// A copy of the sample disc (hard links) with the long song in Morning Scale's place.
bool MakeLongSongDisc(const std::string& disc)
{
    const std::string song = disc + "/" + kSong;
    const std::string original = kBuild + "/disc/" + kSong;
    const std::string copy = "rm -rf " + disc + " && cp -rlL " + kBuild + "/disc " + disc + " && rm " + song +
                             "/solo.xml " + song + "/video.vid";
    const std::string video = "ffmpeg -v error -y -stream_loop " + std::to_string(kRounds - 1) + " -i " + original +
                              "/video.vid -map 0 -c copy -f matroska " + song + "/video.vid";
    return std::system(copy.c_str()) == 0 && WriteLongChart(original + "/solo.xml", song + "/solo.xml") &&
           std::system(video.c_str()) == 0;
}

std::string Scratch(const char* name)
{
    const std::string scratch = kBuild + "/bench-scratch/" + name + "-" + std::to_string(getpid());
    return std::system(("rm -rf " + scratch + " && mkdir -p " + scratch).c_str()) == 0 ? scratch : "";
}

void BM_TenMinuteSongPeakMemory(benchmark::State& state)
{
    const std::string scratch = Scratch("long-song");
    if (scratch.empty() || !MakeLongSongDisc(scratch + "/disc"))
    {
        state.SkipWithError("no long song to sing");
        return;
    }
    RunEnd end;
    double startRss = 0.0, ownPeak = 0.0;
    bool recorderFull = false, summary = false;
    for (auto _ : state)
    {
        HeadlessRun program = StartHeadless(
            kProgram, {"-skipSplash", "-autoPlay", "autotest/songroad.lua"},
            {"TRILLO_DISC=" + scratch + "/disc", "TRILLO_NAND=" + scratch + "/nand", "TRILLO_HOST_DIR=" + scratch,
             "TRILLO_MIC1=" + kBuild + "/voices/MorningScale/solo.wav@start=song@loop", "TRILLO_EXIT_AFTER=60000"});
        OwnMemoryPeak own(program.pid);
        end = FinishHeadless(program, [&](const std::string& line) {
            if (line.rfind(kRecordingStarts, 0) == 0)
                startRss = ResidentMb(program.pid, "VmRSS:");
            recorderFull = recorderFull || line.rfind(kRecorderFull, 0) == 0;
            summary = line.find(kSummaryLine) != std::string::npos;
            return !summary;
        });
        ownPeak = own.Finish();
    }
    if (!summary || !recorderFull)
    {
        state.SkipWithError(summary ? "the recorder never filled" : "the song did not reach its summary");
        return;
    }
    state.counters["start_rss_mib"] = startRss;
    ReportMemory(state, end.peakRssMb, ownPeak);
}
BENCHMARK(BM_TenMinuteSongPeakMemory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_TwentyMatchPartyPeakMemory(benchmark::State& state)
{
    const std::string scratch = Scratch("party");
    const std::string silent = scratch + "/silent.wav";
    if (scratch.empty() || std::system((kBuild + "/tools/voicesynth/voicesynth " + kBuild + "/disc/" + kSong +
                                        "/solo.xml " + silent + " --chart melody --level 0 > /dev/null")
                                           .c_str()) != 0)
    {
        state.SkipWithError("no silent singer");
        return;
    }
    RunEnd end;
    int matches = 0;
    double ownPeak = 0.0;
    for (auto _ : state)
    {
        matches = 0;
        HeadlessRun program = StartHeadless(kProgram, {"-skipSplash", "-autoPlay", "autotest/partytwenty.lua"},
                                            {"TRILLO_NAND=" + scratch + "/nand", "TRILLO_HOST_DIR=" + scratch,
                                             "TRILLO_MIC1=" + kBuild + "/voices/MorningScale/solo.wav@start=song",
                                             "TRILLO_MIC2=" + silent + "@start=song", "TRILLO_EXIT_AFTER=150000"});
        OwnMemoryPeak own(program.pid);
        end = FinishHeadless(program, [&](const std::string& line) {
            matches += line.rfind(kPartyMatch, 0) == 0;
            return true;
        });
        ownPeak = own.Finish();
    }
    // The road ends in the HOME menu's return to the system menu.
    if (end.status != 3 || matches != 20)
    {
        state.SkipWithError("the party did not play its twenty matches to the end");
        return;
    }
    state.counters["matches"] = matches;
    ReportMemory(state, end.peakRssMb, ownPeak);
}
BENCHMARK(BM_TwentyMatchPartyPeakMemory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
