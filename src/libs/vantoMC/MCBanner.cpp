/*
 * Builds a save banner in memory in the host's number order and turns it into the disk form.
 * InitBanner has to run first, since it clears the whole record, and BannerToDisk last, once
 * texts, pictures and icon speeds are in.
 */
#include "libs/vantoMC/MCBanner.h"

#include <cstring>

namespace vantoMC
{
namespace
{
uint16_t Swap16(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
uint32_t Swap32(uint32_t v) { return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24); }
}

void InitBanner(NANDBanner& banner)
{
    std::memset(&banner, 0, sizeof(banner));
    banner.signature = NAND_BANNER_SIGNATURE;
    banner.flag = 0;
    banner.comment[0][0] = ' ';
    banner.comment[1][0] = ' ';
}

void SetBannerText(NANDBanner& banner, int line, const char* text)
{
    // Each byte becomes one unit by sign extension; no terminator, so an empty text leaves the initial space.
    uint16_t* units = banner.comment[line];
    for (int i = 0; text[i] != '\0' && i < NAND_BANNER_COMMENT_SIZE; ++i)
        units[i] = static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(text[i])));
}

void SetIconSpeeds(NANDBanner& banner, int icons)
{
    // Three icons set bits 0 and 2, giving 5; with none or one the result is 0. Eight frames fill
    // the 16 bits.
    uint16_t speeds = 0;
    for (int i = 0; i + 1 < icons; ++i)
        speeds = static_cast<uint16_t>(speeds | (1u << (2 * i)));
    banner.iconSpeed = speeds;
}

void BannerToDisk(const NANDBanner& banner, NANDBanner& disk)
{
    // The copy carries the textures over as plain bytes; only the multi-byte numbers are swapped
    // afterwards.
    std::memcpy(&disk, &banner, sizeof(banner));
    disk.signature = Swap32(banner.signature);
    disk.flag = Swap32(banner.flag);
    disk.iconSpeed = Swap16(banner.iconSpeed);
    for (auto& line : disk.comment)
        for (uint16_t& unit : line)
            unit = Swap16(unit);
}
}
