/*
 * Fills the scene nodes of the song set-up pages with texts, pictures and profile data, and sets
 * up their buttons and quit question. Node and save data lookups go through two typed helpers that
 * answer null when something is missing, so the functions above them do nothing or fall back to
 * zero or an empty string. The song functions share CurrentSong, which follows the current match's
 * song id into the catalogue.
 */
#include "main/frontend/screens/menus/SongSelect/SongScreenTexts.h"

#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoGlScene/World.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/components/TrilloGenericMenu.h"
#include "main/frontend/messagebox/MessageBox.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/SaveGameLists.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/StringList.h"
#include "main/utils/Language.h"

namespace songscreens
{
namespace
{
// The dynamic cast also turns a node of another type into null, so a sprite is never written to as
// a text.
template <class T>
T* Find(glScene::World* world, const char* node)
{
    return world ? dynamic_cast<T*>(glScene::CmpListFindByName(world->m_components, node)) : nullptr;
}

template <class T>
T* Property(SaveGameManager::PropertyId id)
{
    SaveGameManager* saves = SaveGameManager::m_pInstance;
    return saves ? dynamic_cast<T*>(saves->GetProperty(id)) : nullptr;
}

int IntOf(SaveGameManager::PropertyId list, int index)
{
    // Stays 0 when the list is missing, which callers cannot tell from a stored 0.
    int value = 0;
    if (IntList* values = Property<IntList>(list))
        values->GetValue(static_cast<unsigned int>(index), value);
    return value;
}
}

void SetText(glScene::World* world, const char* node, const std::string& text)
{
    if (glScene::Text* t = Find<glScene::Text>(world, node))
        t->m_text = text;
}

void SetText(glScene::World* world, const char* node, unsigned int stringId)
{
    SetText(world, node, std::string(Language::GetString(static_cast<int>(stringId))));
}

void SetTextSize(glScene::World* world, const char* node, float size)
{
    if (glScene::Text* t = Find<glScene::Text>(world, node))
        t->m_fontSize = size;
}

void SetPicture(glScene::World* world, const char* node, unsigned int* textureHandle)
{
    if (glScene::Sprite* s = Find<glScene::Sprite>(world, node))
        s->m_textHandle = textureHandle;
}

int ProfileOfSlot(unsigned int slot) { return IntOf(SaveGameManager::kDefaultNameIds, static_cast<int>(slot)); }

std::string ProfileName(int profile)
{
    StringList* names = Property<StringList>(SaveGameManager::kPlayerNames);
    if (names == nullptr || profile < 0 || static_cast<unsigned int>(profile) >= names->GetNumNames())
        return std::string();
    // One place longer than the longest name and zeroed, to leave room for the terminator.
    char name[StringList::kNameMaxLength + 1] = {};
    names->GetName(static_cast<unsigned int>(profile), name);
    return name;
}

int ProfileAvatar(int profile) { return IntOf(SaveGameManager::kAvatarIds, profile); }

// Looked up anew at each call, so the answer follows the current match.
Data::Song* CurrentSong()
{
    Data::ContentPack* catalogue = Frontend::g_contentPack;
    return catalogue ? catalogue->GetSong(g_pDataStore->matches.GetCurrentMatch()->m_songId) : nullptr;
}

std::string ChartOfPart(int part)
{
    Data::Song* song = CurrentSong();
    // A part out of range or without data gives an empty name: a song with no data for part 1
    // answers an empty string for it.
    if (song == nullptr || part < 0 || part >= Data::Song::kNumParts || song->m_data[part] == nullptr)
        return std::string();
    return song->m_data[part]->GetFilename();
}

void ShowSongTexts(glScene::World* world, const char* titleNode, const char* filmNode)
{
    Data::Song* song = CurrentSong();
    if (song == nullptr)
        return;
    SetText(world, titleNode, song->m_name);
    // Part 0's data decides on the small title; without that data the node keeps its size.
    if (song->m_data[0] && song->m_data[0]->m_requiresSmallText)
        SetTextSize(world, titleNode, g_pDataStore->maingame.m_smallFontSize);
    if (song->m_artist)
        SetText(world, filmNode, song->m_artist->m_name);
}

// Menu item i is buttons[i], so a neighbour is an index into the same table, and the menu must be
// empty before the call.
void AddButtons(Frontend::TrilloGenericMenu& menu, const ButtonSetUp* buttons, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const ButtonSetUp& b = buttons[i];
        menu.AddItem(new Frontend::glSceneButtonMenuItem());
        menu.SetButtonName(i, b.button);
        menu.SetInfoLayerName(i, b.layer);
        if (b.up >= 0 || b.right >= 0 || b.down >= 0 || b.left >= 0)
            menu.SetButtonNavigation(i, b.up, b.right, b.down, b.left);
    }
}

void AskQuitQuestion(void (*callback)(void*, int), void* param)
{
    AskQuitQuestion(g_pDataStore->maingame.m_pinAttempt ? kQuitAwardAttempt : kQuitQuestion, callback, param);
}

void AskQuitQuestion(unsigned int question, void (*callback)(void*, int), void* param)
{
    // Without a message box nothing is asked and the callback is not called.
    if (Frontend::g_FE->m_pMessageBox == nullptr)
        return;
    // No is passed before Yes, and the callback hears the answer by number: 1 stands for yes.
    Frontend::g_FE->m_pMessageBox->Activate(Language::GetString(static_cast<int>(question)),
                                            static_cast<int>(kAnswerNo), static_cast<int>(kAnswerYes), callback, param,
                                            false);
}

void SetMenuBar(unsigned int title, unsigned int legend0, unsigned int legend1)
{
    Frontend::FrontendData& fe = Frontend::FEData();
    fe.m_tlm_title = Language::GetString(static_cast<int>(title));
    fe.m_tlm_button[0] = Language::GetString(static_cast<int>(legend0));
    fe.m_tlm_button[1] = Language::GetString(static_cast<int>(legend1));
}
}
