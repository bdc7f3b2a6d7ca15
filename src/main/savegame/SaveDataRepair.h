#pragma once

class SaveGameManager;

// A profile is outside input: the checksum catches accidents, not edits. After a load every value
// that the game uses as an index or a range is checked, and one it could not use is put back to
// its default (logged), so no screen ever indexes with it.
void RepairLoadedSaveValues(SaveGameManager& manager);
