#pragma once

#include <string>
#include <vector>

#include "main/data/LeaderboardData.h"

// The content catalogue: what can be sung and the skins the game can wear,
// read once at boot and looked up by string id.
namespace Data
{

struct Artist
{
    Artist() : m_gender(1) {}

    std::string m_id;
    std::string m_name;
    int m_gender; // 0 male, 1 anything else
};

// One chart file of one singing part.
struct SongData
{
    SongData() : m_hasHiddenHarmonies(false), m_requiresSmallText(false) {}

    std::string GetID() const { return m_id; }
    std::string GetFilename() const { return m_filename; }

    std::string m_id;
    std::string m_name;
    std::string m_filename;
    bool m_hasHiddenHarmonies;
    bool m_requiresSmallText;
};

struct AudioVisual
{
    std::string m_id;
    std::string m_video_filename;
    std::string m_thumb_filename;
};

class Song
{
public:
    enum Part
    {
        kSolo = 0,
        kPart1 = 1,
        kPart2 = 2,
        kNumParts = 3
    };

    Song();

    void LoadTexture();

    std::string m_id;
    std::string m_name;
    AudioVisual* m_av;
    Artist* m_artist;
    SongData* m_data[kNumParts];
    int m_texture;
    int m_texture_tb;
};

struct FrontendSkin
{
    // The skin's folder on the disc: "frontend/" and its root.
    std::string GetRoot() const { return "frontend/" + m_root; }

    std::string m_id;
    std::string m_root;
    std::string m_name;
    std::string m_icon;
    std::string m_banner;
};

struct GameSkin
{
    std::string m_id;
};

class ContentPack
{
public:
    ContentPack();
    ~ContentPack();

    Artist* GetArtist(const std::string& id);
    SongData* GetSongData(const std::string& id);
    AudioVisual* GetAudioVisual(const std::string& id);
    Song* GetSong(const std::string& id);
    // As GetSong and GetArtist, for callers to whom a missing id is no error (texts that fall back to the id).
    Song* FindSong(const std::string& id);
    Artist* FindArtist(const std::string& id);
    FrontendSkin* GetFESkin(const std::string& id);

    // Back to the empty state, for a catalogue that was refused part way through.
    void Clear();

    // Songs point into m_artists, m_songData and m_audioVisual: those three
    // must not grow once songs are built.
    std::vector<Artist> m_artists;
    std::vector<SongData> m_songData;
    std::vector<AudioVisual> m_audioVisual;
    std::vector<Song*> m_songs;
    std::vector<FrontendSkin> m_feSkins;
    std::vector<GameSkin> m_gameSkins;
    LeaderboardData m_leaderboardData;
    std::string m_gameName;
    std::string m_selectedFrontendSkinID;
    std::string m_selectedGameSkinID;

private:
    ContentPack(const ContentPack&);
    ContentPack& operator=(const ContentPack&);
};

// Songs 900 to 999 are the PAL discs' language songs, five per language in language order: a program offers only
// those of its current language, and the NTSC programs none.
bool IsLanguageSong(int numericId);
bool IsLanguageSongOffered(int numericId);

} // namespace Data
