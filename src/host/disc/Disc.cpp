/*
 * Serves file reads from a disc directory as numbered requests. StartRead puts a request in both a
 * lookup map and a work queue, the worker or the polling thread copies the bytes, and PollRead
 * hands over the count and forgets the request. Injected faults don't touch the transfer: they
 * delay or replace what PollRead reports once the bytes are in. One mutex guards the maps, queues
 * and statuses but is released during file access. The destination buffer must stay valid until a
 * poll reports ready or CancelRead returns.
 */
#include "host/disc/Disc.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/ServiceSlot.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/settings/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace host
{
namespace
{
ServiceSlot<DiscService> s_disc;

// Lowers ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 sequences,
// pass unchanged.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}
}

DiscService::DiscService(Form form, Reads reads) : m_form(form)
{
    // Without a worker, a request stays in the queue until PollRead transfers it or CancelRead
    // drops it.
    if (reads == Reads::kWorker)
        m_worker = std::thread([this] { WorkerLoop(); });
}

DiscService::~DiscService()
{
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, so the worker can't test its wait condition, miss the change and
        // then sleep through the notification. The join lets a transfer under way finish; requests
        // still queued are not read.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

int32_t DiscService::FindEntry(const std::string& path) { return m_index.Find(Settings().discRoot, path); }

bool DiscService::EntryLength(int32_t entry, uint32_t* length)
{
    DiscIndex::Entry e;
    struct stat st;
    // A length must fit the 32-bit result, so a file of 4 GiB or more is refused rather than cut
    // short.
    if (!m_index.At(entry, &e) || stat(e.hostPath.c_str(), &st) != 0 || st.st_size > UINT32_MAX)
        return false;
    *length = static_cast<uint32_t>(st.st_size);
    return true;
}

uint64_t DiscService::StartRead(int32_t entry, void* dest, uint32_t bytes, uint32_t offset)
{
    DiscIndex::Entry e;
    if (!m_index.At(entry, &e))
        return 0;
    auto request = std::make_shared<Request>();
    request->hostPath = e.hostPath;
    request->discPath = e.discPath;
    request->dest = dest;
    request->bytes = bytes;
    request->offset = offset;
    std::unique_lock<std::mutex> lock(m_mutex);
    const std::string& discPath = e.discPath;
    ++m_readsStarted;
    // The oldest matching fault is taken, at most one per read; faults for other paths keep their
    // place. Only the fault's part is lowered here, the disc path is compared as the index gives
    // it.
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it)
    {
        if (it->pathPart.empty() || discPath.find(Lower(it->pathPart)) != std::string::npos)
        {
            request->hasFault = true;
            request->fault = *it;
            // A slow fault is timed from the start of the read, not from the first poll, so its
            // seconds overlap the real transfer.
            request->faultStartMicros = Clock().Microseconds();
            m_faults.erase(it);
            break;
        }
    }
    uint64_t id = m_nextRequest++;
    m_requests.emplace(id, request);
    m_queue.push_back(request);
    lock.unlock();
    if (m_worker.joinable())
        m_changed.notify_all();
    return id;
}

void DiscService::WorkerLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        // The shared pointer keeps the request alive while the lock is released. Taking it off the
        // queue first marks it as begun, so no polling thread transfers it too.
        std::shared_ptr<Request> request = m_queue.front();
        m_queue.pop_front();
        lock.unlock();
        Transfer(*request);
        lock.lock();
        // Set under the lock after the bytes are written: threads waiting in PollRead or
        // CancelRead take it as the sign that the buffer is no longer being written.
        request->transferDone = true;
        m_changed.notify_all();
    }
}

// A read that runs past the end of the file delivers what there is.
void DiscService::Transfer(Request& request)
{
    int fd = open(request.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        // The request still completes, with its transferred count left at 0, so a poller sees a
        // finished read of no bytes.
        vantoPrintf("Disc file '%s' could not be read\n", request.discPath.c_str());
        return;
    }
    uint32_t done = 0;
    while (done < request.bytes)
    {
        // pread may deliver less than asked, hence the loop. Asking for 50 bytes at offset 80 of a
        // 100-byte file gets 20, then 0, and ends with 20. The offset is widened before the
        // addition so that the sum can't wrap in 32 bits.
        ssize_t got = pread(fd, static_cast<char*>(request.dest) + done, request.bytes - done,
                            static_cast<off_t>(request.offset) + done);
        if (got <= 0)
            break;
        done += static_cast<uint32_t>(got);
    }
    close(fd);
    request.transferred = static_cast<int32_t>(done);
}

bool DiscService::TakeQueued(const std::shared_ptr<Request>& request)
{
    auto queued = std::find(m_queue.begin(), m_queue.end(), request);
    if (queued == m_queue.end())
        return false;
    m_queue.erase(queued);
    return true;
}

// Waits for the transfer itself, then decides whether a removed disc or a fault still holds the
// result back. The count is written only when ready is returned.
int32_t DiscService::PollRead(uint64_t id, int32_t* transferred)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto it = m_requests.find(id);
    // An unknown id counts as a finished read of 0 bytes. That covers the 0 StartRead returns for
    // a bad entry, since real ids start at 1.
    if (it == m_requests.end())
    {
        *transferred = 0;
        return kDiscReady;
    }
    std::shared_ptr<Request> request = it->second;
    // A read the worker has not begun is done by the thread asking for it, which would otherwise only wait.
    if (TakeQueued(request))
    {
        lock.unlock();
        Transfer(*request);
        lock.lock();
        request->transferDone = true;
        m_changed.notify_all();
    }
    m_changed.wait(lock, [&] { return request->transferDone; });

    int32_t held = kDiscReady;
    // A removed disc comes before a fault and uses up none of its polls, even if the bytes have
    // already arrived.
    if (m_discRemoved)
        held = kDiscNoDisc;
    else if (request->hasFault)
    {
        const DiscFault& fault = request->fault;
        // A slow fault ends by the clock: 0.5 seconds from 2,000,000 microseconds holds until
        // 2,500,000. An error ends by count: with 2 polls, two calls report it and the third
        // returns ready.
        bool holds = fault.status == kDiscBusy ? Clock().Microseconds() < request->faultStartMicros +
                                                                              static_cast<uint64_t>(fault.seconds * 1e6)
                                               : fault.polls > 0;
        if (holds)
        {
            CaptureHeldFault(*request);
            held = fault.status;
            if (fault.status != kDiscBusy)
                --request->fault.polls;
        }
    }
    m_faultStatus = held;
    if (held != kDiscReady)
    {
        // The lock must go before the retrace wait, or the worker and other callers would be stuck
        // for its length.
        lock.unlock();
        Clock().AwaitRetrace();
        return held;
    }
    *transferred = request->transferred;
    m_requests.erase(it);
    return kDiscReady;
}

void DiscService::CaptureHeldFault(Request& request)
{
    const std::vector<uint32_t>& afterMs = Settings().captureFaultsAfterMs;
    // Runs under the service's lock, at most one picture a call. With delays of 100 and 500 and a
    // first poll at 600 ms, this call takes the 100 picture and the next poll the 500 one.
    if (request.faultCaptures == afterMs.size() || !GfxStarted())
        return;
    const uint32_t ms = afterMs[request.faultCaptures];
    if (Clock().Microseconds() < request.faultStartMicros + static_cast<uint64_t>(ms) * 1000)
        return;
    // The fault number rises only with a request's first picture, not with its later ones.
    if (request.faultCaptures++ == 0)
        ++m_faultsCaptured;
    Gfx().CaptureNextSwap("fault_" + std::to_string(m_faultsCaptured) + "_" + std::to_string(ms) + "ms");
}

void DiscService::CancelRead(uint64_t id)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto it = m_requests.find(id);
    if (it == m_requests.end())
        return;
    std::shared_ptr<Request> request = it->second;
    // Unless it was never begun, the worker may still be writing into the caller's buffer.
    if (!TakeQueued(request))
        m_changed.wait(lock, [&] { return request->transferDone; });
    // Erased by id, not by the iterator found earlier, because the wait above may have released
    // the lock meanwhile.
    m_requests.erase(id);
    // A read given up while its fault still reports an error leaves the drive in that error: the next read it
    // would take meets the rest of it.
    if (request->hasFault && request->fault.status != kDiscBusy && request->fault.polls > 0)
        m_faults.push_front(request->fault);
    // The status otherwise changes only in PollRead, so with no request left to poll, the drive
    // would go on reporting the last fault.
    if (m_faultStatus != kDiscReady && m_requests.empty())
        m_faultStatus = kDiscReady;
}

int32_t DiscService::DriveStatus()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_discRemoved ? static_cast<int32_t>(kDiscNoDisc) : m_faultStatus;
}

bool DiscService::DiscPresent()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_discRemoved;
}

void DiscService::InjectFault(const DiscFault& fault)
{
    VANTO_ASSERT_MSG(m_form == Form::kTest, "faults are for the test disc");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.push_back(fault);
}

void DiscService::SetDiscRemoved(bool removed)
{
    VANTO_ASSERT_MSG(m_form == Form::kTest, "faults are for the test disc");
    std::lock_guard<std::mutex> lock(m_mutex);
    // Nobody needs waking: PollRead looks at the flag on each call, and held reads are polled
    // again.
    m_discRemoved = removed;
}

uint64_t DiscService::ReadsStarted()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_readsStarted;
}

size_t DiscService::PendingFaults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_faults.size();
}

bool ParseDiscFaults(const std::string& text, std::vector<DiscFault>* faults)
{
    struct Kind
    {
        const char* name;
        int32_t status;
    };
    static const Kind kKinds[] = {{"tray", kDiscWaiting}, {"nodisc", kDiscNoDisc},    {"wrongdisc", kDiscWrongDisc},
                                  {"retry", kDiscRetry},  {"fatal", kDiscFatalError}, {"slow", kDiscBusy}};
    std::vector<DiscFault> parsed;
    std::stringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ','))
    {
        if (entry.empty())
            continue;
        DiscFault fault;
        double amount = 1.0;
        // The amount is cut off before the path part: "slow@movie:2.5" gives 2.5, then "movie",
        // and leaves "slow" as the kind. Empty entries are skipped, so an empty text gives an
        // empty list and succeeds.
        const size_t colon = entry.find(':');
        if (colon != std::string::npos)
        {
            char* stop = nullptr;
            const std::string number = entry.substr(colon + 1);
            amount = std::strtod(number.c_str(), &stop);
            // Trailing text such as "2s" is refused, and the negated comparison also catches NaN.
            // The upper bound keeps the later conversion to int in range.
            if (number.empty() || *stop != '\0' || !(amount > 0.0) || amount > 1e6)
                return false;
            entry.resize(colon);
        }
        const size_t at = entry.find('@');
        if (at != std::string::npos)
        {
            fault.pathPart = entry.substr(at + 1);
            entry.resize(at);
        }
        const Kind* kind = nullptr;
        for (const Kind& k : kKinds)
            if (entry == k.name)
                kind = &k;
        if (!kind)
            return false;
        fault.status = kind->status;
        // Only a slow fault may have a fraction: "slow:1.5" is 1.5 seconds, but "retry:1.5" fails,
        // as polls are whole.
        if (fault.status == kDiscBusy)
            fault.seconds = amount;
        else if (amount == static_cast<int>(amount))
            fault.polls = static_cast<int>(amount);
        else
            return false;
        parsed.push_back(fault);
    }
    *faults = parsed;
    return true;
}

DiscService& Disc() { return s_disc.Get(); }
void StartDisc(std::unique_ptr<DiscService> disc) { s_disc.Start(std::move(disc)); }
void StopDisc() { s_disc.Stop(); }
bool DiscStarted() { return s_disc.Started(); }
}
