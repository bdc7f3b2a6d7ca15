#pragma once

#include <string>

// A disc root of the test's own in the scratch folder, for damaged and hand-made files. The host settings point at
// it while the object lives and go back to the sample disc afterwards.
class ScratchDisc
{
public:
    explicit ScratchDisc(const std::string& name = "disc");
    ~ScratchDisc();
    ScratchDisc(const ScratchDisc&) = delete;
    ScratchDisc& operator=(const ScratchDisc&) = delete;

    // Writes a file below the root, making its folders.
    void Write(const std::string& path, const std::string& bytes) const;
    void Remove(const std::string& path) const;
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
};
