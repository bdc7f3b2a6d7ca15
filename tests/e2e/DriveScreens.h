#pragma once

#include "ProgramRun.h"

// What a captured picture shows while the drive holds the game up.
namespace drivescreens
{
// Runs of pixel rows holding bright pixels across the middle three fifths of the picture, where the drive's messages
// stand: their lines of text.
int TextLines(const Picture& picture);
// The share of the picture's pixels that are black.
double DarkShare(const Picture& picture);
// Nearly all of the picture black, as under a message of the drive or the busy screen.
bool MostlyBlack(const Picture& picture);
// White letters across the middle of the screen, where the drive's wait signs stand.
bool WordsAtTheCentre(const Picture& picture);
// The song's picture area above the note bar covered (nearly all of it black) and written on (white letters): a
// video held up by the drive says so over its picture.
bool ShowsTheWaitSign(const Picture& picture);
}
