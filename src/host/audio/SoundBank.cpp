/*
 * Turns a BankData into the bytes of a sound bank and back. Both directions share one layout:
 * magic, version, counts, category name, group, sample and event records, then the PCM of the
 * samples in record order, so WriteBank and ReadBank must change together. ReadBank reports data
 * that ends early as FMOD_ERR_END_OF_FILE and contents that break a rule as FMOD_ERR_BANK_DAMAGED.
 */
#include "host/audio/SoundBank.h"

#include <cmath>
#include <cstring>

namespace host
{
namespace
{
constexpr char kMagic[4] = {'T', 'B', 'N', 'K'};
// Far above any bank the game ships, low enough that a damaged count cannot ask for gigabytes.
constexpr uint32_t kMaxRecords = 4096;
constexpr unsigned kMaxRate = 192000;

// Numbers are built by shifts, lowest byte first, so the bytes do not depend on the machine:
// 0x1234 is written as 34 12.
class Writer
{
public:
    void Bytes(const void* data, size_t count)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        m_out.insert(m_out.end(), p, p + count);
    }
    void U16(uint16_t v)
    {
        m_out.push_back(static_cast<uint8_t>(v));
        m_out.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void F32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void Name(const std::string& name)
    {
        // The length goes in front in two bytes and no terminator follows.
        U16(static_cast<uint16_t>(name.size()));
        Bytes(name.data(), name.size());
    }
    std::vector<uint8_t>& Out() { return m_out; }

private:
    std::vector<uint8_t> m_out;
};

// A cursor that checks bounds. After the first failure every later Take fails too, so a caller may
// make several reads and test Failed once.
class Reader
{
public:
    Reader(const uint8_t* data, size_t bytes) : m_data(data), m_bytes(bytes) {}

    // False once the file has ended; where names the part being read for the message.
    bool Take(void* out, size_t count, const char* where)
    {
        if (m_failed)
            return false;
        // Comparing with what is left, rather than adding count to m_at, cannot overflow, as m_at
        // never passes m_bytes.
        if (count > m_bytes - m_at)
            return Fail(where);
        std::memcpy(out, m_data + m_at, count);
        m_at += count;
        return true;
    }
    bool U32(uint32_t& v, const char* where)
    {
        uint8_t b[4];
        if (!Take(b, 4, where))
            return false;
        // The top byte is widened to unsigned first, because shifting 0x80 or more by 24 would not
        // fit an int.
        v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
        return true;
    }
    bool F32(float& v, const char* where)
    {
        uint32_t bits;
        if (!U32(bits, where))
            return false;
        std::memcpy(&v, &bits, 4);
        return true;
    }
    bool Name(std::string& name, const char* where)
    {
        uint8_t b[2];
        if (!Take(b, 2, where))
            return false;
        name.resize(static_cast<size_t>(b[0] | (b[1] << 8)));
        return Take(name.data(), name.size(), where);
    }
    bool Fail(const char* where)
    {
        m_failed = true;
        m_where = where;
        return false;
    }
    size_t Left() const { return m_bytes - m_at; }
    bool Failed() const { return m_failed; }
    std::string CutShort() const { return "ends after " + std::to_string(m_bytes) + " bytes, inside the " + m_where; }

private:
    const uint8_t* m_data;
    size_t m_bytes;
    size_t m_at = 0;
    bool m_failed = false;
    const char* m_where = "";
};

FMOD_RESULT Damaged(std::string& why, const std::string& what)
{
    why = what;
    return FMOD_ERR_BANK_DAMAGED;
}
}

std::vector<uint8_t> WriteBank(const BankData& bank, unsigned version)
{
    Writer w;
    w.Bytes(kMagic, 4);
    w.U32(version);
    w.U32(static_cast<uint32_t>(bank.groups.size()));
    w.U32(static_cast<uint32_t>(bank.samples.size()));
    w.U32(static_cast<uint32_t>(bank.events.size()));
    w.Name(bank.category);
    for (const BankGroup& group : bank.groups)
    {
        w.Name(group.name);
        // A parent of -1 is stored as 0xFFFFFFFF, and ReadBank's cast turns it back into -1.
        w.U32(static_cast<uint32_t>(group.parent));
    }
    for (const BankSample& sample : bank.samples)
    {
        w.Name(sample.name);
        w.U32(sample.rate);
        w.U32(sample.channels);
        // The record holds frames, not values: 6 stereo values are 3 frames. The channel count
        // must not be zero here.
        w.U32(static_cast<uint32_t>(sample.pcm.size() / sample.channels));
    }
    for (const BankEvent& event : bank.events)
    {
        w.Name(event.name);
        w.U32(event.group);
        w.U32(event.sample);
        w.U32(event.loop ? 1u : 0u);
        w.F32(event.volume);
        w.U32(event.maxInstances);
        w.U32(event.fadeOutMs);
    }
    for (const BankSample& sample : bank.samples)
        for (int16_t value : sample.pcm)
            w.U16(static_cast<uint16_t>(value));
    // Out returns a reference, so without the move the whole bank would be copied.
    return std::move(w.Out());
}

FMOD_RESULT ReadBank(const uint8_t* data, size_t bytes, BankData& bank, std::string& why)
{
    // The caller's bank is cleared first and filled as reading goes on, so after a failure it may
    // be partly filled and should not be used.
    bank = BankData();
    Reader r(data, bytes);
    char magic[4];
    uint32_t version = 0, groups = 0, samples = 0, events = 0;
    if (!r.Take(magic, 4, "header"))
    {
        why = bytes == 0 ? "is empty or missing" : r.CutShort();
        return FMOD_ERR_END_OF_FILE;
    }
    if (std::memcmp(magic, kMagic, 4) != 0)
        return Damaged(why, "is not a sound bank");
    if (!r.U32(version, "header"))
    {
        why = r.CutShort();
        return FMOD_ERR_END_OF_FILE;
    }
    // Checked before anything else is read, since the layout that follows is only known for this
    // version.
    if (version != FMOD::kBankVersion)
    {
        why = "has version " + std::to_string(version) + ", this engine reads version " +
              std::to_string(FMOD::kBankVersion);
        return FMOD_ERR_BANK_VERSION;
    }
    // These results can be ignored because a failure sticks and is tested once below.
    r.U32(groups, "header");
    r.U32(samples, "header");
    r.U32(events, "header");
    r.Name(bank.category, "category");
    if (r.Failed())
    {
        why = r.CutShort();
        return FMOD_ERR_END_OF_FILE;
    }
    // The counts are limited before they size the vectors.
    if (groups == 0 || groups > kMaxRecords || samples > kMaxRecords || events > kMaxRecords)
        return Damaged(why, "counts " + std::to_string(groups) + " groups, " + std::to_string(samples) +
                                " samples and " + std::to_string(events) + " events");
    bank.groups.resize(groups);
    for (uint32_t i = 0; i < groups; ++i)
    {
        uint32_t parent = 0;
        if (!r.Name(bank.groups[i].name, "group records") || !r.U32(parent, "group records"))
            break;
        bank.groups[i].parent = static_cast<int32_t>(parent);
        // A parent must have a lower index or be -1, so group 2 may sit under 0, 1 or nothing.
        // This rules out cycles and lets groups be built in file order.
        if (bank.groups[i].parent >= static_cast<int>(i) || bank.groups[i].parent < -1)
            return Damaged(why, "has group " + bank.groups[i].name + " under a group that does not come before it");
    }
    if (!r.Failed() && bank.groups[0].parent != -1)
        return Damaged(why, "has no top-level group");
    bank.samples.resize(samples);
    // Frame counts wait here because the PCM comes only after the event records.
    std::vector<uint32_t> frames(samples);
    for (uint32_t i = 0; i < samples && !r.Failed(); ++i)
    {
        BankSample& sample = bank.samples[i];
        if (!r.Name(sample.name, "sample records") || !r.U32(sample.rate, "sample records") ||
            !r.U32(sample.channels, "sample records") || !r.U32(frames[i], "sample records"))
            break;
        if (sample.rate == 0 || sample.rate > kMaxRate || sample.channels < 1 || sample.channels > 2)
            return Damaged(why, "has sample " + sample.name + " at " + std::to_string(sample.rate) + " Hz with " +
                                    std::to_string(sample.channels) + " channels");
    }
    bank.events.resize(events);
    for (uint32_t i = 0; i < events && !r.Failed(); ++i)
    {
        BankEvent& event = bank.events[i];
        uint32_t flags = 0;
        if (!r.Name(event.name, "event records") || !r.U32(event.group, "event records") ||
            !r.U32(event.sample, "event records") || !r.U32(flags, "event records") ||
            !r.F32(event.volume, "event records") || !r.U32(event.maxInstances, "event records") ||
            !r.U32(event.fadeOutMs, "event records"))
            break;
        // Only the lowest bit is read; the others are ignored.
        event.loop = (flags & 1) != 0;
        if (event.sample >= samples)
            return Damaged(why, "has event " + event.name + " naming sample " + std::to_string(event.sample) +
                                    ", which the bank does not hold");
        if (event.group >= groups)
            return Damaged(why, "has event " + event.name + " in a group that does not exist");
        // Written as a negated range so that a NaN volume, which fails both comparisons, is
        // refused as well.
        if (!(event.volume >= 0.0f && event.volume <= 1.0f) || event.maxInstances == 0 || event.maxInstances > 64 ||
            event.fadeOutMs > 60000)
            return Damaged(why, "has event " + event.name + " with a volume, instance count or fade out of range");
    }
    for (uint32_t i = 0; i < samples && !r.Failed(); ++i)
    {
        BankSample& sample = bank.samples[i];
        // In 64 bits, since 0x80000000 stereo frames would wrap to 0 in 32.
        uint64_t values = static_cast<uint64_t>(frames[i]) * sample.channels;
        // Tested before the resize, so a damaged frame count cannot claim more memory than the
        // data left in the file.
        if (values * 2 > r.Left())
        {
            r.Fail("sample data");
            break;
        }
        sample.pcm.resize(static_cast<size_t>(values));
        for (int16_t& value : sample.pcm)
        {
            uint8_t b[2];
            r.Take(b, 2, "sample data");
            value = static_cast<int16_t>(b[0] | (b[1] << 8));
        }
    }
    // The record and sample loops leave by break when data runs out and meet here for one message.
    if (r.Failed())
    {
        why = r.CutShort();
        return FMOD_ERR_END_OF_FILE;
    }
    // Leftover bytes mean that the counts and the data disagree, so the bank is refused.
    if (r.Left() != 0)
        return Damaged(why, "has " + std::to_string(r.Left()) + " bytes after its last sample");
    return FMOD_OK;
}
}
