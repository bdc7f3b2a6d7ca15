#pragma once

#include "host/disc/Disc.h"

#include <cstdint>
#include <string>
#include <vector>

// A disc of the test's own: a scratch root that the settings point at, read through the test form of the drive (so
// faults can be injected) and, in programs that read through one, a fresh source chain. Everything goes back to the
// sample disc afterwards.
class TestDisc
{
public:
    explicit TestDisc(const std::string& name);
    ~TestDisc();
    TestDisc(const TestDisc&) = delete;
    TestDisc& operator=(const TestDisc&) = delete;

    void Write(const std::string& path, const std::string& bytes) const;
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) const;
    const std::string& Root() const { return m_root; }
    host::DiscService& Drive() const { return host::Disc(); }

    // Called after every change of drive; the game's tests rebuild their file chain over the new drive there.
    static void SetDriveChangeHook(void (*hook)());

private:
    std::string m_root;
};

// Bytes 0, 1, 2, ... 255, 0, 1, ... so that every offset of a file is recognisable.
std::string PatternBytes(size_t size);
