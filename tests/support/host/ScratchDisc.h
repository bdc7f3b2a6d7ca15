#pragma once

#include <string>

// A disc root of the test's own in the scratch folder: the host settings point at it
// while the object lives and at the sample disc again afterwards.
class ScratchDisc
{
public:
    ScratchDisc();
    ~ScratchDisc();
    ScratchDisc(const ScratchDisc&) = delete;
    ScratchDisc& operator=(const ScratchDisc&) = delete;

    // Writes a file below the root, making its folders.
    void Write(const std::string& path, const std::string& bytes) const;
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
};
