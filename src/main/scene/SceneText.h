#pragma once

// Scene texts print through the game's fonts; installed once the fonts are up.
void InstallSceneTextPrinter();
