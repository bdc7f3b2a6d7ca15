#pragma once

// Developer switches and two tuning values from the table `Config` of
// game/Config.lua, read once at start-up. Missing keys keep these defaults.
extern bool g_DrawProfiler;        // draw_profiler
extern bool g_DrawSafeZone;        // draw_safe_zone
extern bool g_FPS;                 // draw_FPS
extern bool g_AllStringsW;         // all_strings_W: every text reads as 80 'W'
extern float g_AmplitudeThreshold; // amplitude_threshold
extern float g_minLeadInTime;      // minLeadInTime, seconds

void LoadConfig();
