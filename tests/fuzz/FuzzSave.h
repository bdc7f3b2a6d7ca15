#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SaveGameManager;

// The save data as start-up leaves it (string table, save manager with its properties, save library with the
// disc's banner pictures and a message box that answers), and requests run to their end frame by frame.
namespace fuzz
{
SaveGameManager& StartSaveData();
// Reads the banner pictures from the disc again, as start-up does.
void ReloadSavePictures();
// Frames until the running request reports, answering every question with its first choice.
void RunSaveRequest();

// A file of save memory, as the game finds it there.
void WriteSaveFile(const char* name, const std::vector<uint8_t>& bytes);
// `file` made a whole save file: a default image with the input laid over it, then its checksum. One buffer serves
// every input: a fresh image and its checksum's regrowth cost more than the rest of an input.
void WholeSaveFile(SaveGameManager& manager, const uint8_t* data, size_t size, std::vector<uint8_t>& file);
}
