/*
 * Runs an endless row of song covers in which entry 0 stands for a random song and the real songs
 * follow it. Init loads the row's own textures, fills the row from the catalogue and deals the
 * random pick. SetInput turns held directions into steps of m_HighlightedSong, a counter that is
 * not wrapped, and Render glides m_CaroselPosition after it before drawing. Both advance by a
 * fixed step, so each is meant to be called once a frame. Update only times the flight of a cover
 * to the playlist corner, which AddToPlaylistEffect starts.
 */
#include "main/frontend/components/Carosel.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantogl/vantogl.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/FileHelpers.h"
#include "main/utils/DampedSpring.h"
#include "main/utils/Language.h"
#include "main/utils/Random15.h"

#include <cstdlib>

namespace
{
// Input and the glide step by a fixed sixtieth of a second a call, whatever the frame time.
const float kFrameStep = 1.0f / 60.0f;
const float kHoldDelay = 0.5f;
const float kRepeatInterval = 0.1f;
const float kAspect = 16.0f / 9.0f;
// Covers are 16:9 pictures in the left 88% of their texture.
const float kCoverU = 0.88f;
// Covers farther than this many places from the centre are not drawn, so a long row at rest shows
// five: offsets -2 to 2.
const float kVisibleOffset = 2.5f;
const float kPlaylistCornerX = 1317.0f;
const float kPlaylistCornerY = 80.0f;
const float kPlaylistIconSize = 50.0f;

const unsigned int kRandomSongName = 0xDD38DE33;
const unsigned int kRandomSongArtist = 0xB18F5B08;

// Songs 1000 and up (but for the language songs) are never offered here.
bool OfferedOnCarousel(int id)
{
    if (id >= 1000)
        return false;
    // Below 1000 an ordinary song is offered at once, a language song only when
    // IsLanguageSongOffered agrees.
    return !Data::IsLanguageSong(id) || Data::IsLanguageSongOffered(id);
}

unsigned int DefaultTexture()
{
    const TextureManager* textures = TRIL_TextureManager();
    const TextureRecord* fallback = textures ? textures->DefaultTexture() : nullptr;
    return fallback ? fallback->theHandle : TextureManager::kNoTexture;
}
}

Carosel::~Carosel() { ReleaseTextures(); }

// Handles are set to 0 once deleted, so a second call does nothing. Init relies on this to run
// again without leaking; covers of songs are not touched.
void Carosel::ReleaseTextures()
{
    for (unsigned int* texture : {&m_HighlightTexture, &m_SelectedTexture, &m_RandomTexture})
    {
        if (*texture)
            DeleteTexture(*texture);
        *texture = 0;
    }
}

void Carosel::Init(int startPosition)
{
    ReleaseTextures();
    m_LastLeft = m_LastRight = false;
    m_HeldLeft = m_HeldRight = 0.0f;
    m_RepeatLeft = m_RepeatRight = 0.0f;
    m_CenterX = 853.0f;
    m_CenterY = 505.0f;
    m_Height = 256.0f;
    m_Width = 800.0f;
    // Has to be set before PopulateSongs, which places the row straight on this entry so that it
    // does not glide there on opening.
    m_HighlightedSong = startPosition;
    m_CaroselPositionVel = 0.0f;
    m_HighlightState = false;
    m_HighlightFade = m_HighlightFadeVel = 0.0f;
    m_SelectFade = m_SelectFadeVel = 0.0f;
    // A time of 1 means the flight is over, so none is drawn at the start.
    m_PlaylistEffectTime = 1.0f;
    m_leftSound = Frontend::kSoundArrowDown;
    m_rightSound = Frontend::kSoundArrowUp;
    m_HighlightTexture = LoadTexture("frontend/skins/shared/textures/SS/TMB_SUR_S2.tex");
    m_SelectedTexture = LoadTexture("frontend/skins/shared/textures/SS/TMB_SUR_S3.tex");
    m_RandomTexture = LoadTexture("songs/RAN/random.tex");

    static const Data::ContentPack kNoCatalogue;
    // Without a catalogue the row is filled from an empty one and holds just the random slot.
    // RandomiseSong must come after this, as it draws from the count set here.
    PopulateSongs(Frontend::g_contentPack ? *Frontend::g_contentPack : kNoCatalogue);
    RandomiseSong();
}

void Carosel::PopulateSongs(const Data::ContentPack& pack)
{
    // The count includes the random slot: three offered songs give 4, with the songs at 1 to 3.
    // Slot 0 has no song of its own and stays null.
    m_NumSongs = 1;
    m_Songs[0] = nullptr;
    for (Data::Song* song : pack.m_songs)
    {
        VANTO_ASSERT(song);
        if (!OfferedOnCarousel(std::atoi(song->m_id.c_str())))
            continue;
        // The row has a fixed number of places: songs past it are left out.
        if (m_NumSongs == kMaxSongs)
        {
            vantoPrintf("Carousel: song '%s' left out, the row holds %d songs\n", song->m_id.c_str(), kMaxSongs - 1);
            continue;
        }
        m_Songs[m_NumSongs++] = song;
    }
    for (int i = m_NumSongs; i < kMaxSongs; ++i)
        m_Songs[i] = nullptr;
    m_CaroselPosition = static_cast<float>(m_HighlightedSong);
}

void Carosel::OverrideSounds(Frontend::FrontEndSounds left, Frontend::FrontEndSounds right)
{
    m_leftSound = left;
    m_rightSound = right;
}

// The effect runs from 0 to 1 at two units a second, so the flight lasts half a second.
void Carosel::Update(float dt) { m_PlaylistEffectTime += 2.0f * dt; }

int Carosel::NormaliseSongIndex(int position) const
{
    if (m_NumSongs <= 0)
        return 0;
    // The remainder keeps the sign of the position, so negatives need a second step. With 5
    // entries, 7 becomes 2 and -1 becomes 4.
    int index = position % m_NumSongs;
    return index < 0 ? index + m_NumSongs : index;
}

void Carosel::RandomiseSong()
{
    // A catalogue without songs leaves the random slot standing for nothing.
    if (m_NumSongs < 2)
    {
        m_RandomSong = 0;
        return;
    }
    const float r = static_cast<float>(Random15());
    // Scales a draw of 0 to 32767 onto 1 up to the last entry, never slot 0. With 5 entries the
    // factor is 3.99: a draw of 0 gives 1 and 32767 gives 1 + 3 = 4. A full 4 there would let the
    // top draw land past the end.
    m_RandomSong = 1 + static_cast<int>(r / 32767.0f * (static_cast<float>(m_NumSongs) - 2.0f + 0.99f));
    VANTO_ASSERT(m_Songs[m_RandomSong]);
    VANTO_ASSERT(m_RandomSong >= 1);
    VANTO_ASSERT(m_RandomSong < m_NumSongs);
}

Data::Song* Carosel::PickedSong() const
{
    const int index = GetSongIndex();
    // The random slot answers with the song dealt for it, or null when the catalogue is empty,
    // since m_RandomSong is then 0.
    return index == 0 ? m_Songs[m_RandomSong] : m_Songs[index];
}

Data::Song* Carosel::GetSong() const
{
    if (GetSongIndex() == 0 && m_NumSongs >= 2)
    {
        VANTO_ASSERT(m_Songs[m_RandomSong]);
        VANTO_ASSERT(m_RandomSong >= 1);
        VANTO_ASSERT(m_RandomSong < m_NumSongs);
    }
    return PickedSong();
}

std::string Carosel::GetSongName() const
{
    // The random slot shows its own wording, so the name of the dealt song is not given away.
    // GetSongArtistName does the same.
    if (GetSongIndex() == 0)
        return Language::GetString(kRandomSongName);
    const Data::Song* song = m_Songs[GetSongIndex()];
    return song ? song->m_name : std::string();
}

std::string Carosel::GetSongArtistName() const
{
    if (GetSongIndex() == 0)
        return Language::GetString(kRandomSongArtist);
    const Data::Song* song = m_Songs[GetSongIndex()];
    return song && song->m_artist ? song->m_artist->m_name : std::string();
}

Data::AudioVisual* Carosel::GetSongVideo() const
{
    // Slot 0 is null in the table, so the random slot has no video, although GetSong does return
    // its dealt song.
    const Data::Song* song = m_Songs[GetSongIndex()];
    return song ? song->m_av : nullptr;
}

void Carosel::AddToPlaylistEffect(float, float)
{
    const Data::Song* song = PickedSong();
    // The texture is taken now, so the flying cover stays the same if the row moves on meanwhile.
    m_PlaylistEffectTexture = song ? static_cast<unsigned int>(song->m_texture) : 0;
    m_PlaylistEffectTime = 0.0f;
}

// The area is the centre cover at full size, edges included. With the values from Init it is about
// 455 wide and 256 high: x from about 625 to 1081, y from 377 to 633.
bool Carosel::CheckCollision(float x, float y) const
{
    const float halfWidth = 0.5f * kAspect * m_Height;
    const float halfHeight = 0.5f * m_Height;
    return x >= m_CenterX - halfWidth && x <= m_CenterX + halfWidth && y >= m_CenterY - halfHeight &&
           y <= m_CenterY + halfHeight;
}

void Carosel::Step(int direction, Frontend::FrontEndSounds sound)
{
    if (Frontend::g_FE)
        Frontend::g_FE->PlaySound(sound);
    // Left unwrapped so that the glide keeps its direction: in a row of 5, stepping on from 4
    // gives 5, which shows entry 0, instead of running back through the whole row.
    m_HighlightedSong += direction;
    // Coming back onto the random slot from its neighbour deals a new pick; a full turn of the row does not.
    if (m_HighlightedSong == 0)
        RandomiseSong();
}

// A press steps once at once. After more than half a second of holding, further steps follow about
// every tenth of a second; letting go clears the hold time, so the next press waits again.
void Carosel::RepeatInput(bool held, bool& last, float& heldFor, float& repeat, int direction,
                          Frontend::FrontEndSounds sound)
{
    if (held && !last)
        Step(direction, sound);
    heldFor = held ? heldFor + kFrameStep : 0.0f;
    if (heldFor > kHoldDelay)
    {
        repeat += kFrameStep;
        if (repeat > kRepeatInterval)
        {
            repeat = 0.0f;
            Step(direction, sound);
        }
    }
    last = held;
}

void Carosel::SetInput(bool left, bool right)
{
    RepeatInput(left, m_LastLeft, m_HeldLeft, m_RepeatLeft, -1, m_leftSound);
    RepeatInput(right, m_LastRight, m_HeldRight, m_RepeatRight, 1, m_rightSound);
}

unsigned int Carosel::CoverTexture(int index) const
{
    if (index == 0)
        return m_RandomTexture;
    // A song without a thumbnail record still shows, as the texture a missing file gives.
    const Data::Song* song = m_Songs[index];
    return song && song->m_texture ? static_cast<unsigned int>(song->m_texture) : DefaultTexture();
}

void Carosel::Render()
{
    if (m_PlaylistEffectTime < 1.0f)
        RenderPlaylistEffect();

    const float target = static_cast<float>(m_HighlightedSong);
    const float distance = myABS(target - m_CaroselPosition);
    // A target one place away or more is followed gently, at 2 / 0.25 = 8, and the last stretch
    // more firmly, at 2 / 0.1 = 20.
    const float smoothing = distance < 1.0f ? 0.1f : 0.25f;
    // Close enough counts as arrived: setting the exact place and no speed ends the spring's
    // endless small approach.
    if (distance < 0.01f)
    {
        m_CaroselPosition = target;
        m_CaroselPositionVel = 0.0f;
    }
    DampedSpringStep(m_CaroselPosition, m_CaroselPositionVel, target, 2.0f / smoothing, kFrameStep);
    DampedSpringStep(m_HighlightFade, m_HighlightFadeVel, m_HighlightState ? 1.0f : 0.0f, 10.0f, kFrameStep);
    // The goal here is always 0, so any select flash dies away by itself.
    DampedSpringStep(m_SelectFade, m_SelectFadeVel, 0.0f, 10.0f, kFrameStep);

    if (m_NumSongs <= 0)
        return;
    const int whole = static_cast<int>(m_CaroselPosition);
    // Only the whole part is wrapped and the fraction is added back, which keeps the glide smooth
    // across the seam. With 5 entries, a position of 5.25 gives a centre of 0.25.
    const float centre =
        static_cast<float>(NormaliseSongIndex(whole)) + (m_CaroselPosition - static_cast<float>(whole));
    const float half = 0.5f * static_cast<float>(m_NumSongs);
    int order[kMaxSongs];
    float offsets[kMaxSongs];
    for (int i = 0; i < m_NumSongs; ++i)
    {
        // Offsets are taken the shorter way round. With 5 entries and the centre at 0, entry 4 is
        // 4 places off, more than half of 5, so it becomes -1 and appears just left of the centre.
        float offset = static_cast<float>(i) - centre;
        if (offset < -half)
            offset += static_cast<float>(m_NumSongs);
        else if (offset > half)
            offset -= static_cast<float>(m_NumSongs);
        order[i] = i;
        offsets[i] = offset;
    }
    // Farthest first, so the centre cover lands on top; a stable sort keeps equal distances in entry order.
    for (int i = 1; i < m_NumSongs; ++i)
    {
        for (int j = i; j > 0 && myABS(offsets[order[j - 1]]) < myABS(offsets[order[j]]); --j)
        {
            const int swapped = order[j];
            order[j] = order[j - 1];
            order[j - 1] = swapped;
        }
    }
    for (int i = 0; i < m_NumSongs; ++i)
        RenderSong(order[i], offsets[order[i]]);
}

void Carosel::RenderSong(int index, float offset)
{
    float distance = myABS(offset);
    if (distance > kVisibleOffset)
        return;
    const float t = distance / kVisibleOffset;
    const float side = offset < 0.0f ? -1.0f : 1.0f;
    // Places bunch up toward the sides. One place off gives t = 0.4 and k = 0.64, and two places
    // give 0.96; with the width of 800 that puts the covers 256 and 384 from the centre.
    const float k = side * (1.0f - (1.0f - t) * (1.0f - t));
    const float centreX = m_CenterX + 0.5f * k * m_Width;
    float alpha = 1.0f;
    // The outermost half entry fades out while it shrinks away quickly.
    if (distance > 2.0f)
    {
        // At 2.25 places the opacity is 0.5 and the distance used for size becomes 3.5. At 2.5
        // they reach 0 and 5, where the size below is also zero, so covers come and go without a
        // jump.
        alpha = 2.0f * (kVisibleOffset - distance);
        distance = 2.0f + 6.0f * (distance - 2.0f);
    }
    const float shrink = 1.0f - distance / 5.0f;
    // Size falls with the square: one place off gives 0.8 * 0.8, so 256 becomes about 164.
    const float h = m_Height * shrink * shrink;
    const float w = kAspect * h;
    const float baseline = m_CenterY + 0.5f * m_Height;
    const float bottom = baseline - 0.15f * m_Height * myABS(k);
    const float top = bottom - h;
    const float left = centreX - 0.5f * w;
    const float right = centreX + 0.5f * w;
    // Side covers lean toward the centre: each corner moves away from the baseline in proportion to its distance.
    const float lean = 0.1f * k;
    // Left and right corners get opposite signs and k changes sign with the side, so the edge
    // farther from the centre is always the taller one.
    auto leaned = [&](float y, float sign) { return y + (y - baseline) * sign * lean; };
    // Corners in strip order: top left, top right, bottom left, bottom right.
    const float quad[4 * 5] = {
        left, leaned(top, -1.0f),    0.0f, 0.0f, 0.0f, right, leaned(top, 1.0f),    0.0f, kCoverU, 0.0f,
        left, leaned(bottom, -1.0f), 0.0f, 0.0f, 1.0f, right, leaned(bottom, 1.0f), 0.0f, kCoverU, 1.0f,
    };
    vantoGlColor4f(1.0f, 1.0f, 1.0f, alpha);
    vantoGlSetTexture(CoverTexture(index));
    vantoGlDrawQuad(quad);
    // Only the selected entry goes on to the two overlays, which reuse its corners so that they
    // fit the cover while it glides.
    if (index != GetSongIndex())
        return;
    vantoGlColor4f(1.0f, 1.0f, 1.0f, m_HighlightFade);
    vantoGlSetTexture(m_HighlightTexture);
    vantoGlDrawQuad(quad);
    vantoGlColor4f(1.0f, 1.0f, 1.0f, m_SelectFade);
    vantoGlSetTexture(m_SelectedTexture);
    vantoGlDrawQuad(quad);
}

void Carosel::RenderPlaylistEffect()
{
    // Starts fast and slows down: at time 0.5, s is 0.75, so with Init's values the cover is at
    // about (1201, 186), three quarters of the way to the corner, and a quarter opaque. Render
    // calls this only while the time is below 1.
    const float s = 1.0f - (1.0f - m_PlaylistEffectTime) * (1.0f - m_PlaylistEffectTime);
    const float x = m_CenterX + (kPlaylistCornerX - m_CenterX) * s;
    const float y = m_CenterY + (kPlaylistCornerY - m_CenterY) * s;
    const float w = kAspect * m_Height + (kPlaylistIconSize - kAspect * m_Height) * s;
    const float h = m_Height + (kPlaylistIconSize - m_Height) * s;
    const float alpha = 1.0f - s;
    vantoGlColor4f(1.0f, 1.0f, 1.0f, alpha < 0.0f ? 0.0f : alpha);
    vantoGlSetTexture(m_PlaylistEffectTexture);
    vantoGlDrawNonRotatableSpriteCUV(x, y, 0.0f, w, h, 0.0f, 0.0f, kCoverU, 1.0f);
}
