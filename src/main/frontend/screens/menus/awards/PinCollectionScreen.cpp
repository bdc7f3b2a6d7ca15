/*
 * Shows the awards as a paged grid of tiles, reveals newly won ones and can start the song of a
 * challenge not yet won. OnEnter finds the awards database among the saved properties, Populate
 * builds the tiles from it, and OnActive measures the layout before it places them page by page. A
 * tile's index, its award's index and m_hovered are the same number, which ties grid, texts and
 * database together. Opening a message box sets m_inputLocked, which holds the grid still until
 * the box's callback clears it.
 */
#include "main/frontend/screens/menus/awards/PinCollectionScreen.h"

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoPad/Pad.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/awards/AwardsDb.h"
#include "main/awards/SaferPrintf.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/frontend/screens/menus/awards/AwardCollectionItem.h"
#include "main/game/data/DataStore.h"
#include "main/io/FileHelpers.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/Language.h"

#include <cstdio>
#include <string>

using vantoMath::vector3;

namespace Frontend
{
namespace
{
typedef PinCollectionScreen P;

const char kAwardTextures[] = "frontend/common/textures/awards/";
// Indexed by grid column, which is the award's index modulo kDifficulties.
const char* const kDifficultyNames[P::kDifficulties] = {"easy", "medium", "hard", "hardest"};
// Indexed by collect type: 0 for challenge, 1 for cumulative.
const char* const kCollectNames[2] = {"challenge", "cumulative"};
const char* const kCategoryIcons[8] = {"trilloBetter", "singingSkills", "solo",  "family",
                                       "together",     "versus",        "bonus", "completionist"};
const char* const kFilmIcons[4] = {"ferrowGlen", "cobaltReed", "silkHarbour", "emberQuill"};
// Indexed by category; page p shows the names p * 3 to p * 3 + 2, one for each row of tiles.
const unsigned int kCategoryNames[P::kNumCategories] = {0xE437F8F4, 0xAFBD3925, 0x52AFE070, 0xCF766CC4,
                                                        0x1AC0391D, 0xCBA6B1CA, 0x394A656D, 0xA45B069D,
                                                        0xBCA1815C, 0x69E12F49, 0x892B60C7, 0x22C514FF};
// The lowest byte is left at 0 because UpdateAwardText puts the alpha there.
const unsigned int kAwardNameColour = 0xEED24300;
const unsigned int kAvatarUnlocked = 0xFBC277C0;
const unsigned int kThemeUnlocked = 0x67CDE8DB;
const unsigned int kAvatarAndThemeUnlocked = 0xAE71014E;
const unsigned int kOk = 0x6AA1BDF0;
const unsigned int kChallenge = 0x1BB16E76;
const unsigned int kNo = 0x6B84E00E;
const unsigned int kYes = 0x1F5B3B93;
const unsigned int kSelectPrompt = 0xC71DEAAB;
const unsigned int kBackPrompt = 0x12B24E13;
const float kBoxOverlaySize = 512.0f;

// The built-in grid, which the sample disc's layout follows: four columns and three rows inside the window in which
// tiles show (400 < x < 1200, 60 < y < 600), and inside the picture of a 4:3 set.
const float kGridLeft = 490.0f;
const float kGridTop = 100.0f;
const float kGridPitchX = 186.0f;
const float kGridPitchY = 168.0f;
const float kTileWidth = 170.0f;
const float kTileHeight = 150.0f;

// Every third category is a film: 2, 5, 8 and 11.
bool IsFilmCategory(int category) { return category % 3 == 2; }

std::string Text(unsigned int id) { return Language::GetString(static_cast<int>(id)); }

std::string AwardTexture(const std::string& name) { return kAwardTextures + name + ".tex"; }

// Non-film categories in order 0, 1, 3, 4, 6, 7, 9, 10.
int NonFilmIndex(int category) { return category - category / 3; }

// Neighbours of one menu item, as item numbers, with -1 where the cursor cannot go.
struct Link
{
    int item, up, right, down, left;
};
const Link kNavigation[] = {
    {P::kAwardsItem, P::kBackItem, P::kRightArrowItem, P::kBackItem, P::kLeftArrowItem},
    {P::kRightArrowItem, P::kBackItem, -1, P::kBackItem, P::kAwardsItem},
    {P::kLeftArrowItem, P::kBackItem, P::kAwardsItem, P::kBackItem, -1},
    {P::kBackItem, P::kAwardsItem, -1, P::kAwardsItem, -1},
};

// The row order must match the item numbers of CatalogueMenuScreen. The second name is the layout
// layer, and nullptr marks an item without one; OnActive disables those three.
const char* const kButtons[CatalogueMenuScreen::kNumItems][2] = {
    {"Awards", "active_safe_frame"}, {"LeftArrow", "Left_Arrow"}, {"RightArrow", "Right_Arrow"}, {"Confirm", nullptr},
    {"Continue", nullptr},           {"Back", "Back_Button"},     {"Cancel", nullptr},
};
}

// Slots count from 0, left to right and then down. Slot 6 is column 2 of row 1, which gives x 490
// + 2 * 186 = 862 and y 100 + 168 = 268.
vector3 PinCollectionScreen::GridSlot(int slot)
{
    return vector3(kGridLeft + kGridPitchX * static_cast<float>(slot % kDifficulties),
                   kGridTop + kGridPitchY * static_cast<float>(slot / kDifficulties), 0.0f);
}

vector3 PinCollectionScreen::GridTileSize() { return vector3(kTileWidth, kTileHeight, 0.0f); }

PinCollectionScreen::PinCollectionScreen(const std::string& name)
    : CatalogueMenuScreen(name, "scripts/pinCollection.lua")
{
    m_ROWS = 3;
    m_COLS = kDifficulties;
    m_NUMITEMS = kNumAwards;
    // Whole pages only; GetLayout works the number out again and rounds up.
    m_numberOfPages = kNumAwards / kTilesPerPage;
    for (int i = 0; i < kNumItems; ++i)
    {
        m_menu.SetButtonName(i, kButtons[i][0]);
        if (kButtons[i][1] != nullptr)
            m_menu.SetInfoLayerName(i, kButtons[i][1]);
    }
    linkTextNodeToAnimeshLayer("Cat1_Name", "Cat_Name_1");
    linkTextNodeToAnimeshLayer("Cat2_Name", "Cat_Name_02");
    linkTextNodeToAnimeshLayer("Cat3_Name", "Cat_Name_03");
    linkTextNodeToAnimeshLayer("Award_Indicator", "AwardNum_Text");
    linkTextNodeToAnimeshLayer("Award_Name", "Award_Name_Text");
    linkTextNodeToAnimeshLayer("Award_Desc", "Award_Desc_Text");
    linkTextNodeToAnimeshLayer("Award_Progress", "Award_Prog_Text");
    for (int i = 0; i < kNumCategories; ++i)
        m_categoryNames[i] = kCategoryNames[i];
}

PinCollectionScreen::~PinCollectionScreen() { Empty(); }

void PinCollectionScreen::LoadAssets()
{
    for (int type = 0; type < 2; ++type)
    {
        const std::string collect = kCollectNames[type];
        for (int column = 0; column < kDifficulties; ++column)
            m_awardBgTexs[type * kDifficulties + column] =
                LoadTexture(AwardTexture(collect + "Base_" + kDifficultyNames[column]));
        m_awardShineTexs[type] = LoadTexture(AwardTexture(collect + "_shine"));
        m_awardHoverTexs[type] = LoadTexture(AwardTexture(collect + "_over"));
        m_awardLockedTexs[type] = LoadTexture(AwardTexture(type == 0 ? "challenge_actionable" : "cumulative_locked"));
        m_awardNewTexs[type] = LoadTexture(AwardTexture(collect + "_new"));
    }
    m_awardClickTexs[0] = LoadTexture(AwardTexture("challenge_click"));
    // Cumulative awards get a transparent click picture, so both types can be handled alike.
    m_awardClickTexs[1] = LoadTexture("frontend/skins/shared/textures/transp.tex");
    for (int i = 0; i < 8; ++i)
        m_awardCategoryTexs[i] = LoadTexture(AwardTexture(std::string(kCategoryIcons[i]) + "_icon"));
    // Films have one icon per difficulty, while the other categories share one icon across all
    // four columns.
    for (int film = 0; film < 4; ++film)
        for (int column = 0; column < kDifficulties; ++column)
            m_awardFilmCategoryTexs[film][column] =
                LoadTexture(AwardTexture(std::string(kFilmIcons[film]) + "_icon_" + kDifficultyNames[column]));
    for (const Link& link : kNavigation)
        m_menu.SetButtonNavigation(link.item, link.up, link.right, link.down, link.left);
}

void PinCollectionScreen::UnloadAssets()
{
    // Setting the handle to 0 makes a second unload harmless, since 0 is skipped.
    auto release = [](unsigned int& texture) {
        if (texture != 0)
            DeleteTexture(texture);
        texture = 0;
    };
    // Both arrays in this list have eight entries, two types by four difficulties and eight
    // non-film categories; the arrays of the next loop have two, one per type. An array of another
    // length needs a loop of its own.
    for (unsigned int* list : {m_awardBgTexs, m_awardCategoryTexs})
        for (int i = 0; i < 8; ++i)
            release(list[i]);
    for (unsigned int* list : {m_awardClickTexs, m_awardHoverTexs, m_awardLockedTexs, m_awardNewTexs, m_awardShineTexs})
        for (int i = 0; i < 2; ++i)
            release(list[i]);
    for (auto& film : m_awardFilmCategoryTexs)
        for (unsigned int& texture : film)
            release(texture);
}

void PinCollectionScreen::GetLayout()
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    // The layers' corners are read below, so the animation is brought up to date first.
    if (fx != nullptr)
        fx->forceUpdateAnimesh();
    // Rounded up so that a partly filled page counts: with 12 tiles a page, 13 awards need (13 +
    // 11) / 12 = 2 pages.
    m_numberOfPages = (m_NUMITEMS + kTilesPerPage - 1) / kTilesPerPage;
    TrilFXAnimeshScene* layout = fx != nullptr ? fx->GetAnimesh(GetAnimeshName(kLayout)) : nullptr;
    // Every slot keeps its place: a slot the layout lacks (or every slot, without a layout) takes the built-in grid's.
    m_item_pos.clear();
    m_item_size = GridTileSize();
    for (int slot = 0; slot < kTilesPerPage; ++slot)
    {
        // The built-in place goes in first and is replaced only when a usable layer turns up. This
        // keeps the list at one entry per slot, which OnActive relies on when it indexes it.
        m_item_pos.push_back(GridSlot(slot));
        if (layout == nullptr)
            continue;
        char name[32];
        // The layer names count from 1, so slot 0 is Award_1.
        std::snprintf(name, sizeof name, "Award_%d", slot + 1);
        const auto layer = layout->m_pathMap.find(Crc32StringA(name));
        if (layer == layout->m_pathMap.end() || layer->second == nullptr)
            continue;
        // A layer's corners: 2 the top left, 1 the bottom right. One without an area (a mesh not yet posed) is no
        // place for a tile.
        const float(&v)[4][2] = layer->second->m_vertexPos;
        const vector3 size(v[1][0] - v[2][0], v[1][1] - v[2][1], 0.0f);
        if (size.GetX() <= 0.0f || size.GetY() <= 0.0f)
            continue;
        m_item_pos.back() = vector3(v[2][0], v[2][1], 0.0f);
        // All tiles share one size, taken from the first slot. If that slot has no usable layer,
        // the built-in size stays even when other slots have theirs.
        if (slot == 0)
            m_item_size = size;
    }
}

// A film category finds its film by dividing by three and its icon by the award's column: category
// 5 is film 1. The others skip the films before them, so category 7 uses icon 7 - 2 = 5.
unsigned int PinCollectionScreen::ForegroundTexture(int award) const
{
    const int category = AwardsDb::GetAwardCategoryID(award);
    if (IsFilmCategory(category))
        return m_awardFilmCategoryTexs[category / 3][award % kDifficulties];
    return m_awardCategoryTexs[NonFilmIndex(category)];
}

void PinCollectionScreen::Populate()
{
    // Without a database the count is 0 and the grid stays empty.
    const int count = m_pAwardsDb != nullptr ? static_cast<int>(m_pAwardsDb->GetAwardCount()) : 0;
    for (int i = 0; i < kNumAwards && i < count; ++i)
    {
        // Any collect type other than 0 is treated as cumulative, which keeps the index within the
        // two-entry arrays.
        const int type = m_pAwardsDb->GetAwardFromIndex(static_cast<unsigned int>(i))->GetCollectType() == 0 ? 0 : 1;
        const int column = i % kDifficulties;
        auto* tile = new AwardCollectionItem();
        tile->InitTextures(m_awardBgTexs[type * kDifficulties + column], ForegroundTexture(i), m_awardShineTexs[type],
                           m_awardHoverTexs[type], m_awardLockedTexs[type], m_awardNewTexs[type]);
        const bool revealed = m_pAwardsDb->IsRevealed(i);
        tile->m_revealed = revealed;
        // A revealed award counts as unlocked even if it does not report itself complete, so a
        // tile is never revealed and locked at once when built here.
        tile->m_unlocked = revealed || m_pAwardsDb->GetAwardFromIndex(static_cast<unsigned int>(i))->IsComplete();
        // Tiles are added in award order without gaps, which is what lets m_hovered serve as an
        // award index.
        m_screenItems.push_back(tile);
    }
}

// Returns null when nothing is hovered or the index is past the list, so callers must check. The
// cast holds because Populate puts nothing but AwardCollectionItem objects into the list.
AwardCollectionItem* PinCollectionScreen::HoveredAward() const
{
    if (m_hovered < 0 || m_hovered >= static_cast<int>(m_screenItems.size()))
        return nullptr;
    return static_cast<AwardCollectionItem*>(m_screenItems[static_cast<size_t>(m_hovered)]);
}

void PinCollectionScreen::OnEnter()
{
    // Cleared first, so a missing save manager or property leaves null, which the other methods
    // test for. The type is compared before the downcast, because the property list hands out base
    // pointers. All this comes before the base class enters, so a Populate called from there
    // already has the database.
    m_pAwardsDb = nullptr;
    if (SaveGameManager::m_pInstance != nullptr)
    {
        SaveGameProperty* awards = SaveGameManager::m_pInstance->GetProperty(SaveGameManager::kAwardsDb);
        if (awards != nullptr && awards->GetType() == kAwardsDb)
            m_pAwardsDb = static_cast<AwardsDb*>(awards);
    }
    m_currentPage = 0;
    m_inputLocked = false;
    CatalogueMenuScreen::OnEnter();
    glScene::World* world = m_worldHelper.m_world;
    const char* const labels[3] = {"Cat1_Name", "Cat2_Name", "Cat3_Name"};
    // The text nodes belong to the scene world of this entry, so they are looked up again each
    // time. One that is missing is skipped when the category names are written.
    for (int k = 0; k < 3; ++k)
        m_CategoryLabels[k] = FindSceneText(world, labels[k]);
    m_AwardCounter = FindSceneText(world, "Award_Indicator");
    m_AwardName = FindSceneText(world, "Award_Name");
    m_AwardDesc = FindSceneText(world, "Award_Desc");
    m_AwardProgress = FindSceneText(world, "Award_Progress");
    UpdateCategoryText();
    g_pDataStore->m_activeFrame = 0;
    g_pDataStore->m_showFEFrame = true;
}

void PinCollectionScreen::OnActive()
{
    TrilloGenericMenuScreen::OnActive();
    for (int item : {kConfirmItem, kContinueItem, kCancelItem})
        DisableItem(item);
    // The slots must be measured before the tiles are placed below, since that loop indexes
    // m_item_pos by slot.
    GetLayout();
    Rearrange();
    FrontendData& fe = FEData();
    fe.m_tlm_button[0] = Text(kSelectPrompt);
    fe.m_tlm_button[1] = Text(kBackPrompt);
    // Position, target and motion state are reset together, so the grid does not slide in from
    // where it was left.
    m_worldTarget = m_worldPosition = vector3();
    m_worldStateX = m_worldStateY = 0.0f;
    m_currentPage = 0;
    // The page number follows the hovered tile, so the category names match it.
    if (AwardCollectionItem* hovered = HoveredAward())
        m_currentPage = hovered->m_page;
    m_nextScreen[0] = "SongSummary";
    for (size_t i = 0; i < m_screenItems.size(); ++i)
    {
        // The pages lie side by side, a page's width apart.
        const vector3& slot = m_item_pos[i % kTilesPerPage];
        // Tile 14, at 12 tiles a page, is slot 2 of page 1: it takes the third slot's place moved
        // right by one page width.
        const float page = CatalogueMenuScreen::kPageWidth * static_cast<float>(i / kTilesPerPage);
        static_cast<AwardCollectionItem*>(m_screenItems[i])
            ->Init(0, m_item_size, vector3(slot.GetX() + page, slot.GetY(), slot.GetZ()));
    }
    // Has to follow the placement, because visibility is judged from the tiles' target places.
    ShowActiveItems();
    if (AwardCollectionItem* hovered = HoveredAward())
    {
        hovered->Hover();
        hovered->m_hovered = true;
    }
}

void PinCollectionScreen::ShowActiveItems()
{
    for (CatalogueItem* tile : m_screenItems)
    {
        // Targets are compared, not current places, so the tiles of a new page start to fade in
        // while the grid is still sliding. In the built-in grid the first page runs from x 490 to
        // 1048 and y 100 to 436, inside the window on all sides.
        const float x = tile->m_targetpos.GetX() - m_worldTarget.GetX();
        const float y = tile->m_targetpos.GetY() - m_worldTarget.GetY();
        if (x > 400.0f && x < 1200.0f && y > 60.0f && y < 600.0f)
        {
            tile->m_active = true;
            tile->AlphaTo(1.0f);
            if (tile->m_hovered)
                tile->Hover();
            continue;
        }
        // A tile that leaves the window gives up its hover and the rumble that goes with it;
        // otherwise the pad could go on shaking for a tile nobody sees.
        if (tile->m_hovered)
        {
            tile->Unhover();
            tile->m_hovered = false;
            StopRumble();
        }
        tile->m_active = false;
        tile->AlphaTo(0.0f);
    }
}

void PinCollectionScreen::UpdateAwardText()
{
    AwardCollectionItem* hovered = HoveredAward();
    // With no award under the cursor the texts are emptied, so they do not go on describing the
    // last one.
    if (m_pAwardsDb == nullptr || hovered == nullptr)
    {
        for (glScene::Text* text : {m_AwardName, m_AwardDesc, m_AwardProgress})
            SetSceneText(text, "");
        return;
    }
    const Award* award = m_pAwardsDb->GetAwardFromIndex(static_cast<unsigned int>(m_hovered));
    SetSceneText(m_AwardName, award->GetName());
    // The alpha is rounded into the low byte: 0.5 gives 128, or 0x80, and the colour 0xEED24380.
    // The fade value must stay within 0 to 1, or its bits would spill into the colour.
    if (m_AwardName != nullptr)
        m_AwardName->SetColor32(kAwardNameColour | static_cast<unsigned int>(255.0f * m_textAlpha + 0.5f));
    SetSceneText(m_AwardDesc, award->GetDesc());
    const std::string progress = m_pAwardsDb->GetAwardProgress(m_hovered);
    SetSceneText(m_AwardProgress, progress);
    if (CurrentEdition().debugChecks)
        LogAwardText(std::to_string(m_hovered) + ": " + award->GetName() + " | " + award->GetDesc() + " | " + progress);
}

// UpdateAwardText calls this on each refresh, so the last line is kept and a repeat is dropped;
// the log gets one line per change.
void PinCollectionScreen::LogAwardText(const std::string& shown)
{
    if (shown == m_loggedAward)
        return;
    m_loggedAward = shown;
    vantoPrintf("Award collection shows award %s\n", shown.c_str());
}

void PinCollectionScreen::UpdateCategoryText()
{
    const size_t firstTile = static_cast<size_t>(m_currentPage * kTilesPerPage);
    // The names fade along with the first tile of the page, and are invisible when the page has no
    // tiles.
    const float alpha = firstTile < m_screenItems.size() ? m_screenItems[firstTile]->m_alpha : 0.0f;
    for (int k = 0; k < 3; ++k)
    {
        // Page 2 shows categories 6, 7 and 8. A number outside the table leaves that label as it
        // was.
        const int category = m_currentPage * 3 + k;
        if (m_CategoryLabels[k] == nullptr || category < 0 || category >= kNumCategories)
            continue;
        SetSceneText(m_CategoryLabels[k], Text(m_categoryNames[category]));
        m_CategoryLabels[k]->SetColorChannel(glScene::Node::COLOR_CHANNEL_A, alpha);
    }
    SetSceneText(m_AwardCounter, "");
}

void PinCollectionScreen::OpenBox(const char* text, int option1, int option2, void (*callback)(void*, int))
{
    // Without a box the method leaves before m_inputLocked is set. Locking anyway would freeze the
    // page, as no callback would come to unlock it.
    MessageBox* box = g_FE->m_pMessageBox;
    if (box == nullptr)
        return;
    // The screen itself is the callback's parameter, so the callbacks must cast the pointer back
    // to this class.
    box->Activate(text, option1, option2, callback, this, true);
    MessageBox::DrawBackplate(true);
    box->m_overlayTexture = m_msgBoxOverlay;
    box->m_overlayWidth = kBoxOverlaySize;
    box->m_overlayHeight = kBoxOverlaySize;
    box->m_DiscCheckEnabled = false;
    // Each callback given to OpenBox has to clear this again, as SaveGame and StartSong do.
    m_inputLocked = true;
    m_twoButtonsDialog = true;
}

void PinCollectionScreen::RevealHoveredAward()
{
    AwardCollectionItem* tile = HoveredAward();
    // Runs on every update, so this test is what makes a reveal happen once: the tile is marked
    // revealed below and the next call stops here. A locked tile stops here as well.
    if (tile == nullptr || m_pAwardsDb == nullptr || !tile->m_unlocked || tile->m_revealed)
        return;
    const int award = m_hovered;
    // The grid is laid out once the screen is on: until then the tile has no place for the effect, and its reveal
    // waits.
    if (m_item_pos.size() <= static_cast<size_t>(award % kTilesPerPage))
        return;
    tile->m_unlocked = tile->m_revealed = true;
    m_pAwardsDb->SetAwardRevealed(award, true);
    if (TrilFXManager* fx = TRIL_TrilFXManager())
    {
        char effect[64];
        // The effects are numbered 1 to 4 by column: award 6 is in column 2 and plays
        // AwardUnlock3.
        std::snprintf(effect, sizeof effect, "fx/award/AwardUnlock%d.vfx", award % kDifficulties + 1);
        const vector3& place = m_item_pos[static_cast<size_t>(award % kTilesPerPage)];
        // The effect sits at the middle of the slot. The slot is the award's place on its own
        // page, without the page offset that the tiles carry.
        fx->CreateParticleEffect(
            effect, vector3(place.GetX() + m_item_size.GetX() * 0.5f, place.GetY() + m_item_size.GetY() * 0.5f, 0.0f));
    }
    const int category = AwardsDb::GetAwardCategoryID(award);
    const AwardsDb::UnlockableType unlocked = m_pAwardsDb->CheckForUnlockables(award, category);
    // With nothing unlocked a sound is enough, and no box interrupts the grid.
    if (unlocked == AwardsDb::kNoUnlock)
    {
        g_FE->PlaySound(kSoundAwardWon);
        return;
    }
    char text[512];
    if (unlocked == AwardsDb::kAvatar)
        // The message is a translated format: checked before the category's name goes in.
        SaferPrintf(text, sizeof text, "%s", Text(kAvatarUnlocked).c_str(), Text(m_categoryNames[category]).c_str());
    else
        std::snprintf(text, sizeof text, "%s",
                      Text(unlocked == AwardsDb::kTheme ? kThemeUnlocked : kAvatarAndThemeUnlocked).c_str());
    // -1 stands for no second button. The save waits until the player has answered the box.
    OpenBox(text, static_cast<int>(kOk), -1, &PinCollectionScreen::SaveGame);
    g_FE->PlaySound(kSoundAvatarThemeUnlocked);
}

void PinCollectionScreen::Update(float elapsed)
{
    // While a box is open, the tiles and the texts stay as they are behind it.
    if (!m_inputLocked)
    {
        CatalogueMenuScreen::Update(elapsed);
        UpdateAwardText();
        UpdateCategoryText();
    }
    RevealHoveredAward();
}

void PinCollectionScreen::UpdateActive(float elapsed)
{
    if (!m_inputLocked)
        CatalogueMenuScreen::UpdateActive(elapsed);
}

void PinCollectionScreen::UpdateItems(vantoPad::Pad* pad)
{
    if (!m_inputLocked)
        CatalogueMenuScreen::UpdateItems(pad);
}

void PinCollectionScreen::GoBack()
{
    g_FE->PlaySound(kSoundGoBack);
    TransitionTo("AchievementsMenu", true);
}

void PinCollectionScreen::AskToStartChallenge()
{
    AwardCollectionItem* tile = HoveredAward();
    // The offer needs a tile that is under the cursor and still locked, and an award that carries
    // a match to play; cumulative or already won awards without one are passed over silently.
    if (tile == nullptr || !tile->m_hovered || m_pAwardsDb == nullptr || tile->m_unlocked ||
        !m_pAwardsDb->HasGameData(m_hovered))
        return;
    // A challenge whose song this game lacks has no match to offer.
    if (g_contentPack == nullptr || g_contentPack->FindSong(m_pAwardsDb->GetGameData(m_hovered).m_songId) == nullptr)
        return;
    // The question names the award: a translated format, checked before the name goes in.
    char text[512];
    SaferPrintf(text, sizeof text, "%s", Text(kChallenge).c_str(),
                m_pAwardsDb->GetAwardFromIndex(static_cast<unsigned int>(m_hovered))->GetName().c_str());
    // No is the first option and Yes the second, so Yes reaches StartSong as choice 1.
    OpenBox(text, static_cast<int>(kNo), static_cast<int>(kYes), &PinCollectionScreen::StartSong);
    g_FE->m_pMessageBox->m_backOption = 1;
}

void PinCollectionScreen::ToggleHoveredAward()
{
    AwardCollectionItem* tile = HoveredAward();
    if (tile == nullptr || m_pAwardsDb == nullptr)
        return;
    // Switches an award between won and locked. In the winning direction the tile is left unlocked
    // but not revealed, so the next Update finds it through RevealHoveredAward and plays the full
    // reveal. In the other direction both flags end up false and the tile shows as locked.
    if (m_pAwardsDb->IsRevealed(m_hovered))
    {
        m_pAwardsDb->SetAwardRevealed(m_hovered, false);
        tile->m_unlocked = false;
    }
    else
    {
        m_pAwardsDb->GetAwardFromIndex(static_cast<unsigned int>(m_hovered))->Unlock();
        m_pAwardsDb->CountUnlockedAwards(5);
        tile->m_unlocked = true;
    }
    tile->m_revealed = false;
}

void PinCollectionScreen::UpdateInput()
{
    // The press that answers an open box must not move the cursor or leave the page as well.
    if (m_inputLocked)
        return;
    CatalogueMenuScreen::UpdateInput();
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    const int selected = m_menu.GetSelectedItemNum();
    if (pad->IsReleased(vantoPad::Pad::kGo))
    {
        if (selected == kBackItem)
            GoBack();
        else if (selected == kAwardsItem)
            AskToStartChallenge();
    }
    else if (pad->IsReleased(vantoPad::Pad::kBack))
    {
        // The pad's back button leaves from any item, while Go leaves only from the Back button.
        GoBack();
    }
    else if (!CurrentEdition().laterCodeState && pad->IsReleased(vantoPad::Pad::kTwo) && selected == kAwardsItem)
    {
        ToggleHoveredAward();
    }
}

void PinCollectionScreen::SaveGame(void* param, int)
{
    // Input is released before saving, so the page is usable again whatever the save does.
    static_cast<PinCollectionScreen*>(param)->m_inputLocked = false;
    AutoSave::Save();
}

void PinCollectionScreen::StartSong(void* param, int choice)
{
    auto* self = static_cast<PinCollectionScreen*>(param);
    if (!self->m_twoButtonsDialog)
        return;
    // Cleared ahead of the returns below, so that answering No, or having no database, does not
    // leave the page frozen.
    self->m_inputLocked = false;
    if (choice != 1)
    {
        // The press that closed the box does not act on the grid.
        if (vantoPad::Pad* pad = GetController())
            pad->ClearPressedFlag(vantoPad::Pad::kGo | vantoPad::Pad::kBack);
        return;
    }
    if (self->m_pAwardsDb == nullptr)
        return;
    // A copy, held on the stack, so that clearing the data store on the next line cannot affect
    // it.
    const GameInitData setup = self->m_pAwardsDb->GetGameData(self->m_hovered);
    g_pDataStore->Clear();
    g_pDataStore->m_activeFrame = 0;
    g_pDataStore->m_showFEFrame = true;
    // The challenge becomes the first match, the one the following screens read as the current
    // match.
    g_pDataStore->matches.m_currentMatchIdx = 0;
    g_pDataStore->matches.m_matches[0] = setup;
    // A duet has to choose its parts first; other modes go straight to the summary page.
    const bool duet = setup.m_gameMode == GameInitData::kDuet || setup.m_gameMode == GameInitData::kSingleMicDuet;
    self->TransitionTo(duet ? "PartSelect" : "SongSummary", false);
}

void PinCollectionScreen::OnDeactive()
{
    CatalogueMenuScreen::OnDeactive();
    g_FE->PlaySound(kSoundBoxExitAwardsToBonus);
}

void PinCollectionScreen::OnExit()
{
    CatalogueMenuScreen::OnExit();
    // The pointer is borrowed from the save manager and looked up again in OnEnter. While it is
    // null, the award methods return without touching a database.
    m_pAwardsDb = nullptr;
}
}
