#pragma once

#include <cstdint>

// The save banner "banner.bin": title, detail, picture and animated icon shown by the console's data screens.
namespace vantoMC
{
constexpr int NAND_BANNER_COMMENT_SIZE = 32;
constexpr int NAND_BANNER_TEXTURE_SIZE = 24576;
constexpr int NAND_BANNER_ICON_SIZE = 4608;
constexpr int NAND_BANNER_ICON_MAX_FRAME = 8;
constexpr uint32_t NAND_BANNER_SIGNATURE = 0x5749424E; // "WIBN"

// Laid out as the console's banner record, fields big-endian on disk.
struct NANDBanner
{
    uint32_t signature;
    uint32_t flag;
    uint16_t iconSpeed;
    uint8_t reserved[22];
    uint16_t comment[2][NAND_BANNER_COMMENT_SIZE];
    uint8_t bannerTexture[NAND_BANNER_TEXTURE_SIZE];
    uint8_t iconTexture[NAND_BANNER_ICON_MAX_FRAME][NAND_BANNER_ICON_SIZE];
};
static_assert(sizeof(NANDBanner) == 24736 + 8 * 4608, "banner record layout");

// The banner's size on disk with `icons` frames.
inline int BannerFileSize(int icons) { return 24736 + NAND_BANNER_ICON_SIZE * icons; }

// Zeroes the record, sets the signature and puts a single space in both comment lines.
void InitBanner(NANDBanner& banner);
void SetBannerText(NANDBanner& banner, int line, const char* text);
// Two bits per frame: 1 for every frame but the last, 0 for the last (which ends the animation).
void SetIconSpeeds(NANDBanner& banner, int icons);
// The record with its numbers stored most significant byte first, as the console keeps it.
void BannerToDisk(const NANDBanner& banner, NANDBanner& disk);
}
