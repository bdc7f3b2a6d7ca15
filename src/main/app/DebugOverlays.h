#pragma once

// Developer overlays the end of every frame can add, each switched in game/Config.lua.

// Translucent red bands over the border a television may not show.
void DrawSafeZone();
// The profiler's bars for its last complete frame, over one frame at minFPS; Init starts the profiler too.
void InitProfilerBars(unsigned minFPS);
void DrawProfilerBars();
// The frame counter: made ready at start-up, counted every update, drawn at the frame's end.
void InitFPS();
void UpdateFPS();
void RenderFPS();
// The count the counter shows: updates in the last full second.
int CurrentFPS();
