#pragma once

// The singing academy's background music, switched on by its menus and off when a lesson starts
// or the academy is left. Keeps the music from being started twice.
class AcademyMusic
{
public:
    static void Start();
    // Stops every menu sound, not only the music, but only when the music was started.
    static void Stop();
    static bool IsPlaying() { return m_playing; }

private:
    static bool m_playing;
};
