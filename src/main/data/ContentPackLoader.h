#pragma once

class TiXmlElement;
class TiXmlNode;

// Fills the catalogue from "game/content.xml" and the current language's
// "game/content_<code>.xml". Every reader returns false when it refuses
// damaged data; the refusal is logged with the file and the fault.
namespace Data
{

class ContentPack;

extern const char* const kContentFile;

// On refusal the pack is left empty.
bool LoadAllContentPacks(ContentPack& pack);

bool LoadContentPack(ContentPack& pack, const TiXmlNode& root);
bool LoadContentLanguagePack(ContentPack& pack, const TiXmlNode& root);

bool LoadFrontendSkinList(const TiXmlElement& table, ContentPack& pack);
bool LoadFrontendSkin(const TiXmlElement& record, ContentPack& pack);
bool LoadGameSkinList(const TiXmlElement& table, ContentPack& pack);
bool LoadGameSkin(const TiXmlElement& record, ContentPack& pack);
bool LoadGameSettings(const TiXmlElement& table, ContentPack& pack);
bool LoadGameSetting(const TiXmlElement& record, ContentPack& pack);
bool LoadArtists(const TiXmlElement& table, ContentPack& pack);
bool LoadArtist(const TiXmlElement& record, ContentPack& pack);
bool LoadSongDataList(const TiXmlElement& table, ContentPack& pack);
bool LoadSongData(const TiXmlElement& record, ContentPack& pack);
bool LoadAVList(const TiXmlElement& table, ContentPack& pack);
bool LoadAV(const TiXmlElement& record, ContentPack& pack);
bool LoadSongList(const TiXmlElement& table, ContentPack& pack);
bool LoadSong(const TiXmlElement& record, ContentPack& pack);
bool LoadLeaderboardDataList(const TiXmlElement& table, ContentPack& pack);
bool LoadLeaderboardDataMappings(const TiXmlElement& mappings, ContentPack& pack);
bool LoadLeaderboardDataMapping(const TiXmlElement& map, ContentPack& pack);

bool ArtistExists(const ContentPack& pack, const char* id);
// Authoring slips are mended with one logged line in every program: a later song that repeats an
// id is left out; a selected front-end skin that is not listed falls back to the one differing
// only in case, else to the first (a file with no skin at all is refused).
void AssertNoDuplicateSongIds(ContentPack& pack);
bool AssertFESkinExists(ContentPack& pack, const TiXmlElement& setting, const char* id);

// Thumbnails, loaded when the song selection screen loads its assets.
void LoadSongTextures(ContentPack& pack);

} // namespace Data
