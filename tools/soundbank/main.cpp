// soundbank <manifest.txt> <out.fev>: packs the manifest's samples and events into a sound bank.
#include "BankManifest.h"

#include <cstdio>
#include <fstream>

// Exits with 2 for a wrong argument count and 1 when reading or writing fails.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soundbank <manifest.txt> <out.fev>\n");
        return 2;
    }
    host::BankData bank;
    std::string error;
    if (!ReadBankManifest(argv[1], bank, error))
    {
        std::fprintf(stderr, "soundbank: %s\n", error.c_str());
        return 1;
    }
    // The output is opened after the manifest has been read in full, so a bad manifest leaves an
    // existing bank untouched.
    std::vector<uint8_t> bytes = host::WriteBank(bank);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        std::fprintf(stderr, "soundbank: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
