#pragma once

#include "main/frontend/FrontEndSounds.h"

#include <string>

namespace Data
{
class ContentPack;
class Song;
struct AudioVisual;
}

// The rotating row of song covers on the song selection: entry 0 stands for a song picked at random, the others are
// the catalogue's songs. The player steps left and right, the row glides there, the five nearest covers are drawn in
// perspective and a chosen song's cover flies to the playlist corner.
class Carosel
{
public:
    static constexpr int kMaxSongs = 50;

    Carosel() {}
    ~Carosel();
    Carosel(const Carosel&) = delete;
    Carosel& operator=(const Carosel&) = delete;

    // Fills the row from the front end's catalogue, starting at `startPosition`.
    void Init(int startPosition);
    void OverrideSounds(Frontend::FrontEndSounds left, Frontend::FrontEndSounds right);
    void Update(float dt);
    // Once a frame: the directions held this frame.
    void SetInput(bool left, bool right);
    void Render();
    // Whether the point lies on the centre cover.
    bool CheckCollision(float x, float y) const;
    bool StoppedSpinning() const { return m_CaroselPositionVel == 0.0f; }
    void SetHighlight(bool on) { m_HighlightState = on; }
    bool GetHighlight() const { return m_HighlightState; }
    void RandomiseSong();
    int GetSongIndex() const { return NormaliseSongIndex(m_HighlightedSong); }
    // The song at the current position (the random slot's pick there); null only for a catalogue without songs.
    Data::Song* GetSong() const;
    std::string GetSongName() const;
    std::string GetSongArtistName() const;
    // Null for the random slot and for songs without a video record.
    Data::AudioVisual* GetSongVideo() const;
    void AddToPlaylistEffect(float, float);
    static float myABS(float v) { return v < 0.0f ? -v : v; }

    int GetNumSongs() const { return m_NumSongs; }
    int GetHighlightedSong() const { return m_HighlightedSong; }
    int GetRandomSong() const { return m_RandomSong; }
    float GetPosition() const { return m_CaroselPosition; }

    bool m_LastLeft = false;
    bool m_LastRight = false;
    float m_HeldLeft = 0.0f;
    float m_HeldRight = 0.0f;
    float m_RepeatLeft = 0.0f;
    float m_RepeatRight = 0.0f;
    float m_CenterX = 853.0f;
    float m_CenterY = 505.0f;
    float m_Height = 256.0f;
    float m_Width = 800.0f;
    Data::Song* m_Songs[kMaxSongs] = {};
    int m_NumSongs = 0;
    int m_RandomSong = 0;
    int m_HighlightedSong = 0;
    float m_CaroselPosition = 0.0f;
    float m_CaroselPositionVel = 0.0f;
    unsigned int m_HighlightTexture = 0;
    bool m_HighlightState = false;
    float m_HighlightFade = 0.0f;
    float m_HighlightFadeVel = 0.0f;
    unsigned int m_SelectedTexture = 0;
    float m_SelectFade = 0.0f;
    float m_SelectFadeVel = 0.0f;
    unsigned int m_RandomTexture = 0;
    unsigned int m_PlaylistEffectTexture = 0;
    float m_PlaylistEffectTime = 1.0f;
    Frontend::FrontEndSounds m_leftSound = Frontend::kSoundArrowDown;
    Frontend::FrontEndSounds m_rightSound = Frontend::kSoundArrowUp;

private:
    void PopulateSongs(const Data::ContentPack& pack);
    int NormaliseSongIndex(int position) const;
    // The entry a position stands for, the random slot resolved to its pick.
    Data::Song* PickedSong() const;
    void Step(int direction, Frontend::FrontEndSounds sound);
    // Hold-to-repeat of one direction: a step on the press, then after 0.5 s one every 0.1 s.
    void RepeatInput(bool held, bool& last, float& heldFor, float& repeat, int direction,
                     Frontend::FrontEndSounds sound);
    void RenderSong(int index, float offset);
    void RenderPlaylistEffect();
    void ReleaseTextures();
    unsigned int CoverTexture(int index) const;
};
