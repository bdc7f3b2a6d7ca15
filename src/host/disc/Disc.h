#pragma once

#include "host/disc/DiscIndex.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host
{
// Drive and command statuses, numbered as the game's disc code knows them.
enum DiscStatus : int32_t
{
    kDiscFatalError = -1,
    kDiscReady = 0, // idle drive, or a finished command
    kDiscBusy = 1,
    kDiscWaiting = 2,
    kDiscNoDisc = 4,
    kDiscWrongDisc = 6,
    kDiscRetry = 11,
};

// Faults the test form of the disc plays into reads, so that slow reads and drive errors can be driven from tests.
// Each fault is taken by the next read of a file whose disc path contains `pathPart` (any file when empty). An error
// outlasts a read given up on (CancelRead): the polls it has left go to the next such read.
struct DiscFault
{
    std::string pathPart;
    int32_t status = kDiscBusy; // what the polls report while the fault lasts
    int polls = 0;              // an error fault lasts this many status polls
    double seconds = 0.0;       // a slow read (status kDiscBusy) stays busy this long on the clock
};

// The disc drive: the directory TRILLO_DISC names (the settings' disc root), read by position on a worker thread.
// Every status poll of a command held up by a fault first waits for the next retrace, as the drive takes real time
// to answer.
class DiscService
{
public:
    enum class Form
    {
        kReal, // reads as fast as the host serves them
        kTest, // also plays injected faults
    };

    // Where the transfers run. A harness reading one file at a time has the polling thread do them: handing each
    // to the worker and back costs more than the read.
    enum class Reads
    {
        kWorker,
        kPollingThread,
    };

    explicit DiscService(Form form, Reads reads = Reads::kWorker);
    ~DiscService();
    DiscService(const DiscService&) = delete;
    DiscService& operator=(const DiscService&) = delete;

    // The entry number of a disc path, -1 when the disc has no such file.
    int32_t FindEntry(const std::string& path);
    // The file's length now; false for numbers that name no file.
    bool EntryLength(int32_t entry, uint32_t* length);

    // Starts a read of `bytes` at `offset` of an entry into `dest`; returns the request id, 0 for a bad entry.
    uint64_t StartRead(int32_t entry, void* dest, uint32_t bytes, uint32_t offset);
    // Reads started since the service started (tests count drive accesses).
    uint64_t ReadsStarted();
    // kDiscBusy while the request or a fault holds it up, a drive error while a fault reports one, kDiscReady when
    // done: then `transferred` gets the bytes delivered and the request is forgotten.
    int32_t PollRead(uint64_t request, int32_t* transferred);
    // Drops a request whose result nobody will ask for (a closed file).
    void CancelRead(uint64_t request);

    int32_t DriveStatus();
    // Whether a disc is in the drive (the reset path's disc check).
    bool DiscPresent();

    // Test form only.
    void InjectFault(const DiscFault& fault);
    // While removed, the drive reports no disc and reads wait for its return.
    void SetDiscRemoved(bool removed);
    size_t PendingFaults();

private:
    struct Request
    {
        std::string hostPath;
        std::string discPath;
        void* dest;
        uint32_t bytes;
        uint32_t offset;
        bool transferDone = false;
        int32_t transferred = 0;
        bool hasFault = false;
        DiscFault fault;
        uint64_t faultStartMicros = 0;
        size_t faultCaptures = 0; // its pictures asked for so far (see HostSettings::captureFaultsAfterMs)
    };

    void WorkerLoop();
    void Transfer(Request& request);
    // A fault held as long as the settings ask has the next picture saved, as fault_N_Mms.png (N counts the faults
    // pictured, M the milliseconds it had held).
    void CaptureHeldFault(Request& request);
    // Takes a request off the queue before the worker begins it; false once begun. Called under the lock.
    bool TakeQueued(const std::shared_ptr<Request>& request);

    Form m_form;
    DiscIndex m_index;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<uint64_t, std::shared_ptr<Request>> m_requests;
    std::deque<std::shared_ptr<Request>> m_queue;
    std::deque<DiscFault> m_faults;
    int m_faultsCaptured = 0;
    int32_t m_faultStatus = kDiscReady; // the status a running fault reports to drive-status queries
    bool m_discRemoved = false;
    uint64_t m_nextRequest = 1;
    uint64_t m_readsStarted = 0;
    bool m_stopping = false;
    std::thread m_worker;
};

// Reads a list of faults as the TRILLO_DISC_FAULTS setting writes them: comma-separated, each
// `kind[@pathPart][:n]`, kind one of tray, nodisc, wrongdisc, retry, fatal (an error lasting n polls, 1 when not
// given) or slow (busy for n seconds). False, with `faults` untouched, when any entry is malformed.
bool ParseDiscFaults(const std::string& text, std::vector<DiscFault>* faults);

DiscService& Disc();
void StartDisc(std::unique_ptr<DiscService> disc);
void StopDisc();
bool DiscStarted();
}
