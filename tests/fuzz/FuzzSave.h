#pragma once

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
}
