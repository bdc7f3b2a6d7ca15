#pragma once

// Copies one file of the current save directory to another name there, byte for byte, through the flash memory's
// own requests: the whole file read, then written as the other file. The memory commits a written file only when it
// is closed whole, so a copy cut off leaves what the other name held before. One copy at a time, with its own
// request block; `done` comes from the memory's completion, true when the copy is in place.
namespace vantoMC
{
using CopyDone = void (*)(bool copied);
void CopyFile(const char* from, const char* to, int maxBytes, CopyDone done);
} // namespace vantoMC
