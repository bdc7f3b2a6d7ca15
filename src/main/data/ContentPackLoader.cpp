/*
 * Walks two XML documents and appends their records to a ContentPack. LoadAllContentPacks takes
 * skins and settings from the main file, then artists, charts, videos, songs and leaderboards from
 * the language file. For each table a list reader passes a record reader to ForEachRecord. A
 * refusal travels up as false through all these calls until LoadAllContentPacks clears the pack.
 * The order of the tables matters, because settings look up skins and songs look up the three
 * tables before them.
 */
#include "main/data/ContentPackLoader.h"

#include <strings.h>
#include <cstring>
#include <string>

#include <tinyxml.h>

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "main/data/ContentPack.h"
#include "main/io/FileHelpers.h"
#include "main/utils/Language.h"

namespace Data
{

const char* const kContentFile = "game/content.xml";

namespace
{

// The document's value holds its file name (set when it is read), so every
// message can name the file and the line.
const char* FileOf(const TiXmlNode& where)
{
    const TiXmlDocument* doc = where.GetDocument();
    return doc ? doc->Value() : "?";
}

// Answers false so that a reader can log the fault and give up in a single return statement.
bool Refuse(const TiXmlNode& where, const std::string& fault)
{
    vantoPrintf("Catalogue '%s' refused, line %d: %s\n", FileOf(where), where.Row(), fault.c_str());
    return false;
}

// Authoring slips the loader mends: one line, in every program, and loading goes on.
void Repaired(const TiXmlNode& where, const std::string& fault)
{
    vantoPrintf("Catalogue '%s', line %d: %s\n", FileOf(where), where.Row(), fault.c_str());
}

// Only an absent attribute is refused; an empty one passes. The value points into the element's
// own text, so it must be copied before the document goes away.
bool RequireAttribute(const TiXmlElement& record, const char* name, const char*& value)
{
    value = record.Attribute(name);
    if (value)
        return true;
    return Refuse(record, std::string(record.Value()) + " has no '" + name + "' attribute");
}

// Attributes the catalogue never checks read as empty text when absent.
std::string OptionalAttribute(const TiXmlElement& record, const char* name)
{
    const char* value = record.Attribute(name);
    return value ? value : "";
}

// Searches the direct children only. The table pointer is null after a refusal and must not be
// followed then.
bool FindTable(const TiXmlNode& root, const char* name, const TiXmlElement*& table)
{
    table = root.FirstChildElement(name);
    if (table)
        return true;
    return Refuse(root, std::string("no ") + name + " table");
}

// Stops at the first refused record, leaving the earlier ones in the pack for the outermost caller
// to clear. Children with another name are passed over, and a table without records succeeds.
bool ForEachRecord(const TiXmlElement& table, const char* recordName,
                   bool (*loadRecord)(const TiXmlElement&, ContentPack&), ContentPack& pack)
{
    for (const TiXmlElement* record = table.FirstChildElement(recordName); record;
         record = record->NextSiblingElement(recordName))
    {
        if (!loadRecord(*record, pack))
            return false;
    }
    return true;
}

// Only the exact texts count: anything else is an authoring slip, read as false.
bool ReadTrueFalse(const TiXmlElement& record, const char* name)
{
    const char* value = record.Attribute(name);
    // Absent and "false" are read silently; texts such as "True" or "1" reach the logged line
    // below.
    if (!value || std::strcmp(value, "false") == 0)
        return false;
    if (std::strcmp(value, "true") == 0)
        return true;
    Repaired(record, std::string(name) + " '" + value + "' is neither true nor false: read as false");
    return false;
}

// The root belongs to the document, so the caller must keep doc alive for as long as it reads from
// root.
bool ReadDocument(const std::string& filename, TiXmlDocument& doc, const TiXmlElement*& root)
{
    LoadXML(filename, &doc);
    doc.SetValue(filename);
    if (doc.Error())
    {
        // Logged directly rather than through Refuse, because the line number comes from the
        // parser's error and not from a node.
        vantoPrintf("Catalogue '%s' refused, line %d: %s\n", filename.c_str(), doc.ErrorRow(), doc.ErrorDesc());
        return false;
    }
    root = doc.RootElement();
    if (!root)
    {
        vantoPrintf("Catalogue '%s' refused: no root element (missing or empty file)\n", filename.c_str());
        return false;
    }
    return true;
}

} // namespace

// All three attributes are checked before the skin is built, so a refused record adds nothing to
// the pack.
bool LoadFrontendSkin(const TiXmlElement& record, ContentPack& pack)
{
    const char *id, *root, *name;
    if (!RequireAttribute(record, "id", id) || !RequireAttribute(record, "root", root) ||
        !RequireAttribute(record, "name", name))
        return false;
    FrontendSkin skin;
    skin.m_id = id;
    skin.m_root = root;
    skin.m_name = name;
    pack.m_feSkins.push_back(skin);
    return true;
}

bool LoadFrontendSkinList(const TiXmlElement& table, ContentPack& pack)
{
    return ForEachRecord(table, "Skin", LoadFrontendSkin, pack);
}

// An absent id is stored as empty text. No check ties these ids to the game_skin setting.
bool LoadGameSkin(const TiXmlElement& record, ContentPack& pack)
{
    GameSkin skin;
    skin.m_id = OptionalAttribute(record, "id");
    pack.m_gameSkins.push_back(skin);
    return true;
}

bool LoadGameSkinList(const TiXmlElement& table, ContentPack& pack)
{
    return ForEachRecord(table, "Skin", LoadGameSkin, pack);
}

bool LoadGameSetting(const TiXmlElement& record, ContentPack& pack)
{
    const char* name;
    if (!RequireAttribute(record, "name", name))
        return false;

    // The names must match exactly, including the capital in "frontend_Skin". An unknown setting
    // is accepted and ignored before its value is asked for, so it needs no value attribute.
    std::string* target = nullptr;
    if (std::strcmp(name, "game_name") == 0)
        target = &pack.m_gameName;
    else if (std::strcmp(name, "frontend_Skin") == 0)
        target = &pack.m_selectedFrontendSkinID;
    else if (std::strcmp(name, "game_skin") == 0)
        target = &pack.m_selectedGameSkinID;
    else
        return true;

    const char* value;
    if (!RequireAttribute(record, "value", value))
        return false;
    // The front-end skin is the one setting checked against loaded records. AssertFESkinExists
    // stores the id itself, since it may choose another than the one given.
    if (target == &pack.m_selectedFrontendSkinID)
        return AssertFESkinExists(pack, record, value);
    *target = value;
    return true;
}

bool LoadGameSettings(const TiXmlElement& table, ContentPack& pack)
{
    return ForEachRecord(table, "Setting", LoadGameSetting, pack);
}

bool ArtistExists(const ContentPack& pack, const char* id)
{
    for (const Artist& artist : pack.m_artists)
        if (artist.m_id == id)
            return true;
    return false;
}

bool LoadArtist(const TiXmlElement& record, ContentPack& pack)
{
    const char* name;
    if (!RequireAttribute(record, "name", name))
        return false;
    // Artists without an id share the empty one, so only the first of them is kept. The name is
    // required even of a record that is then dropped as a repeat.
    const std::string id = OptionalAttribute(record, "id");
    if (ArtistExists(pack, id.c_str()))
        return true; // the first record of an id wins
    Artist artist;
    artist.m_id = id;
    artist.m_name = name;
    // Only the exact text "male" gives 0; "female", "Male" and an absent attribute all give 1.
    artist.m_gender = OptionalAttribute(record, "gender") == "male" ? 0 : 1;
    pack.m_artists.push_back(artist);
    return true;
}

bool LoadArtists(const TiXmlElement& table, ContentPack& pack)
{
    return ForEachRecord(table, "Artist", LoadArtist, pack);
}

// Repeated ids are not filtered here: both records are stored, and look-ups find the first.
bool LoadSongData(const TiXmlElement& record, ContentPack& pack)
{
    const char* filename;
    if (!RequireAttribute(record, "filename", filename))
        return false;
    SongData data;
    data.m_id = OptionalAttribute(record, "id");
    data.m_name = OptionalAttribute(record, "name");
    data.m_filename = filename;
    data.m_hasHiddenHarmonies = ReadTrueFalse(record, "hidden_harmonies");
    data.m_requiresSmallText = ReadTrueFalse(record, "requires_small_text");
    pack.m_songData.push_back(data);
    return true;
}

bool LoadSongDataList(const TiXmlElement& table, ContentPack& pack)
{
    return ForEachRecord(table, "SongData", LoadSongData, pack);
}

bool LoadAV(const TiXmlElement& record, ContentPack& pack)
{
    const char *id, *video, *thumb;
    if (!RequireAttribute(record, "id", id) || !RequireAttribute(record, "video_filename", video) ||
        !RequireAttribute(record, "thumb_filename", thumb))
        return false;
    AudioVisual av;
    av.m_id = id;
    av.m_video_filename = video;
    av.m_thumb_filename = thumb;
    pack.m_audioVisual.push_back(av);
    return true;
}

bool LoadAVList(const TiXmlElement& table, ContentPack& pack) { return ForEachRecord(table, "AV", LoadAV, pack); }

// Builds a song whose links are addresses of elements in the pack's vectors, so artists, charts
// and videos must be complete beforehand. Nothing returns between the allocation and the
// push_back, which hands the song to the pack.
bool LoadSong(const TiXmlElement& record, ContentPack& pack)
{
    Song* song = new Song;
    song->m_id = OptionalAttribute(record, "id");
    song->m_name = OptionalAttribute(record, "name");
    // An unknown id is logged by the look-up but does not refuse the song, so m_av and m_artist
    // can be null in a loaded catalogue.
    song->m_av = pack.GetAudioVisual(OptionalAttribute(record, "av_id"));
    song->m_artist = pack.GetArtist(OptionalAttribute(record, "artist_id"));

    for (const TiXmlElement* part = record.FirstChildElement("SongData"); part;
         part = part->NextSiblingElement("SongData"))
    {
        const std::string partName = OptionalAttribute(*part, "part");
        int slot;
        if (partName == "solo")
            slot = Song::kSolo;
        else if (partName == "part1")
            slot = Song::kPart1;
        else if (partName == "part2")
            slot = Song::kPart2;
        else
        {
            // Guessing a slot could put a chart where another part's belongs.
            Repaired(*part, "song '" + song->m_id + "' names an unknown part '" + partName + "': left out");
            continue;
        }
        // If a part is named twice, the later entry replaces the earlier one. An unknown chart id
        // leaves null in the slot.
        song->m_data[slot] = pack.GetSongData(OptionalAttribute(*part, "id"));
    }
    pack.m_songs.push_back(song);
    return true;
}

bool LoadSongList(const TiXmlElement& table, ContentPack& pack)
{
    if (!ForEachRecord(table, "Song", LoadSong, pack))
        return false;
    AssertNoDuplicateSongIds(pack);
    return true;
}

void AssertNoDuplicateSongIds(ContentPack& pack)
{
    // Look-ups by id only ever find the first song of an id, so a later one could never be sung.
    for (size_t i = 0; i < pack.m_songs.size(); ++i)
    {
        // The index advances only when nothing is removed, because erase moves the next song into
        // place j. With ids A, B, A, A, the song at 2 goes, the last one slides to 2 and goes as
        // well, leaving A, B.
        for (size_t j = i + 1; j < pack.m_songs.size();)
        {
            if (pack.m_songs[i]->m_id != pack.m_songs[j]->m_id)
            {
                ++j;
                continue;
            }
            vantoPrintf("Duplicate song ids: '%s' and '%s' are both '%s'; the second is left out\n",
                        pack.m_songs[i]->m_name.c_str(), pack.m_songs[j]->m_name.c_str(),
                        pack.m_songs[i]->m_id.c_str());
            // Deleted only after the message has used its name; erase drops the pointer but would
            // not free the song.
            delete pack.m_songs[j];
            pack.m_songs.erase(pack.m_songs.begin() + static_cast<long>(j));
        }
    }
}

bool AssertFESkinExists(ContentPack& pack, const TiXmlElement& setting, const char* id)
{
    if (pack.m_feSkins.empty())
        return Refuse(setting, std::string("no Frontend Skin to select as '") + id + "'");
    // Remembers the first skin that differs only in case, while the loop goes on looking for an
    // exact match. With "Blue", "RED" and "Red" listed, "Red" selects the third, "red" selects
    // "RED" and "green" selects "Blue".
    const FrontendSkin* sameButCase = nullptr;
    for (const FrontendSkin& skin : pack.m_feSkins)
    {
        if (skin.m_id == id)
        {
            pack.m_selectedFrontendSkinID = id;
            return true;
        }
        if (!sameButCase && strcasecmp(skin.m_id.c_str(), id) == 0)
            sameButCase = &skin;
    }
    const std::string& chosen = (sameButCase ? *sameButCase : pack.m_feSkins.front()).m_id;
    Repaired(setting, std::string("could not find a Frontend Skin called '") + id +
                          "' (check your capitalisation): using '" + chosen + "'");
    pack.m_selectedFrontendSkinID = chosen;
    return true;
}

// The song id is not compared with the loaded songs, so a mapping may name a song the catalogue
// lacks.
bool LoadLeaderboardDataMapping(const TiXmlElement& map, ContentPack& pack)
{
    const char *song, *leaderboard;
    if (!RequireAttribute(map, "song", song) || !RequireAttribute(map, "leaderboard", leaderboard))
        return false;
    pack.m_leaderboardData.AddSongMapping(song, leaderboard);
    return true;
}

bool LoadLeaderboardDataMappings(const TiXmlElement& mappings, ContentPack& pack)
{
    return ForEachRecord(mappings, "Map", LoadLeaderboardDataMapping, pack);
}

// The records lie one level deeper than in the other tables, inside a Mappings element.
bool LoadLeaderboardDataList(const TiXmlElement& table, ContentPack& pack)
{
    const TiXmlElement* mappings;
    return FindTable(table, "Mappings", mappings) && LoadLeaderboardDataMappings(*mappings, pack);
}

bool LoadContentPack(ContentPack& pack, const TiXmlNode& root)
{
    const TiXmlElement *feSkins, *gameSkins, *settings;
    // Each && guarantees that a table was found before it is dereferenced. Skins come before
    // settings because the skin selection is checked against m_feSkins, and an empty list is
    // refused.
    return FindTable(root, "Frontend_skins", feSkins) && LoadFrontendSkinList(*feSkins, pack) &&
           FindTable(root, "Game_skins", gameSkins) && LoadGameSkinList(*gameSkins, pack) &&
           FindTable(root, "Game_settings", settings) && LoadGameSettings(*settings, pack);
}

bool LoadContentLanguagePack(ContentPack& pack, const TiXmlNode& root)
{
    const TiXmlElement *artists, *songData, *avs, *songs;
    // Songs are read last of these four: growing one of the earlier vectors afterwards could move
    // its elements and leave the songs' pointers dangling.
    if (!FindTable(root, "Artist_table", artists) || !LoadArtists(*artists, pack) ||
        !FindTable(root, "SongData_table", songData) || !LoadSongDataList(*songData, pack) ||
        !FindTable(root, "AV_table", avs) || !LoadAVList(*avs, pack) || !FindTable(root, "Song_table", songs) ||
        !LoadSongList(*songs, pack))
        return false;

    // The later code state compares song ids directly and keeps no leaderboard table.
    if (CurrentEdition().laterCodeState)
        return true;
    const TiXmlElement* leaderboards;
    return FindTable(root, "Leaderboard_table", leaderboards) && LoadLeaderboardDataList(*leaderboards, pack);
}

// Records are appended without clearing first, so the pack should be empty on entry.
bool LoadAllContentPacks(ContentPack& pack)
{
    TiXmlDocument mainDoc;
    const TiXmlElement* root = nullptr;
    if (!ReadDocument(kContentFile, mainDoc, root) || !LoadContentPack(pack, *root))
    {
        pack.Clear();
        return false;
    }

    // The code is read at this point, so the language must be settled before loading; a code of
    // "en" would give "game/content_en.xml".
    const std::string languageFile = std::string("game/content_") + Language::GetLanguageCode() + ".xml";
    TiXmlDocument languageDoc;
    const TiXmlElement* localRoot = nullptr;
    if (!ReadDocument(languageFile, languageDoc, localRoot) || !LoadContentLanguagePack(pack, *localRoot))
    {
        // Also discards the skins and settings already taken from the main file, so no half-filled
        // catalogue remains.
        pack.Clear();
        return false;
    }
    return true;
}

} // namespace Data
