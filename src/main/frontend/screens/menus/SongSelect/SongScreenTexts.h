#pragma once

#include <string>

namespace glScene
{
class World;
}
namespace Data
{
class Song;
}
namespace Frontend
{
class TrilloGenericMenu;
}

// What the song set-up pages show of the current match: texts and pictures of their scene worlds, the singers'
// profiles and the song's chart files.
namespace songscreens
{
const unsigned int kQuitQuestion = 0x9AB6254E;
const unsigned int kQuitAwardAttempt = 0x592B0C66;
const unsigned int kAnswerNo = 0x6B84E00E;
const unsigned int kAnswerYes = 0x1F5B3B93;
const unsigned int kLegendContinue = 0xC71DEAAB;
const unsigned int kLegendBack = 0x12B24E13;

void SetText(glScene::World* world, const char* node, const std::string& text);
void SetText(glScene::World* world, const char* node, unsigned int stringId);
void SetTextSize(glScene::World* world, const char* node, float size);
// Points the picture node at a texture handle that lives as long as the front end.
void SetPicture(glScene::World* world, const char* node, unsigned int* textureHandle);

// The profile a player slot uses, and that profile's name and avatar number.
int ProfileOfSlot(unsigned int slot);
std::string ProfileName(int profile);
int ProfileAvatar(int profile);

// The catalogue song of the current match (null when the catalogue has none of its id).
Data::Song* CurrentSong();
// The chart file of part 0 (solo), 1 or 2 of that song; empty when it has none.
std::string ChartOfPart(int part);
// The song's title and its film's name into the two nodes, the title in the small size when the song asks for it.
void ShowSongTexts(glScene::World* world, const char* titleNode, const char* filmNode);
// A scene button of a page's menu: its node, its layout layer and its neighbours (-1 none; all -1: left unlinked).
struct ButtonSetUp
{
    const char* button;
    const char* layer;
    int up, right, down, left;
};
// Adds the buttons to the menu in order, named, placed and linked.
void AddButtons(Frontend::TrilloGenericMenu& menu, const ButtonSetUp* buttons, int count);

// The yes-or-no quit question through the shared message box (the award attempt's own during one); the callback
// hears 1 for yes.
void AskQuitQuestion(void (*callback)(void*, int), void* param);
void AskQuitQuestion(unsigned int question, void (*callback)(void*, int), void* param);
// The menu bar's title and its first two legends.
void SetMenuBar(unsigned int title, unsigned int legend0, unsigned int legend1);
}
