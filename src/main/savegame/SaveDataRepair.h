#pragma once

class SaveGameManager;

// A profile is outside input: the checksum catches accidents, not edits. After a load every value
// that the game uses as an index or a range is checked, and one it could not use is clamped into its
// range (settings) or put back to its default (lists), logged, so no screen ever indexes with it.
void RepairLoadedSaveValues(SaveGameManager& manager);
