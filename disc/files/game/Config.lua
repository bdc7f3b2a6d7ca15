-- Developer switches and tuning values. Every key is optional; a missing key keeps
-- the game's built-in default (the values below).
Config =
{
    draw_profiler = false,       -- profiler bars at the end of each frame
    draw_safe_zone = false,      -- the television safe-zone bands
    draw_FPS = false,            -- frame counter
    all_strings_W = false,       -- every text as 80 'W', to try layouts against long texts
    amplitude_threshold = 0.0,
    minLeadInTime = 0.1,         -- seconds; shorter page lead-ins are left out
}
