#pragma once

#include <string>

#include "main/frontend/screens/CatalogueMenuScreen.h"

class AwardsDb;

namespace glScene
{
class Text;
}

namespace Frontend
{
class AwardCollectionItem;

// The award collection: the 48 awards as 4 pages of 3 x 4 tiles, a row per award category and a column per
// difficulty. The hovered award shows its name, description and progress. Hovering a won award the first time
// reveals it (an effect, and a message when that unlocks an avatar or a theme, which saves the game); clicking a
// locked challenge award offers to play the match that earns it.
class PinCollectionScreen : public CatalogueMenuScreen
{
public:
    enum Item
    {
        kAwardsItem = 0,
        kLeftArrowItem = 1,
        kRightArrowItem = 2,
        kConfirmItem = 3,
        kContinueItem = 4,
        kBackItem = 5,
        kCancelItem = 6,
    };
    static const int kNumAwards = 48;
    static const int kNumCategories = 12;
    static const int kTilesPerPage = 12;
    static const int kDifficulties = 4;

    explicit PinCollectionScreen(const std::string& name);
    ~PinCollectionScreen() override;

    void Update(float elapsed) override;
    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;
    void LoadAssets() override;
    void UnloadAssets() override;

    void GetLayout() override;
    void UpdateItems(vantoPad::Pad* pad) override;
    void ShowActiveItems() override;
    void ClickItem(int) override {}
    void Populate() override;

    void UpdateAwardText();
    void UpdateCategoryText();
    static void SaveGame(void* param, int choice);
    static void StartSong(void* param, int choice);

    // Tile slot n (0..11) of a page: its place on the first page, from the layout or the built-in grid.
    static vantoMath::vector3 GridSlot(int slot);
    static vantoMath::vector3 GridTileSize();

    unsigned int m_awardBgTexs[2 * kDifficulties] = {};
    unsigned int m_awardClickTexs[2] = {};
    unsigned int m_awardHoverTexs[2] = {};
    unsigned int m_awardLockedTexs[2] = {};
    unsigned int m_awardNewTexs[2] = {};
    unsigned int m_awardShineTexs[2] = {};
    unsigned int m_awardCategoryTexs[8] = {};
    unsigned int m_awardFilmCategoryTexs[4][kDifficulties] = {};
    unsigned int m_msgBoxOverlay = 0;
    glScene::Text* m_CategoryLabels[3] = {};
    glScene::Text* m_AwardCounter = nullptr;
    glScene::Text* m_AwardName = nullptr;
    glScene::Text* m_AwardDesc = nullptr;
    glScene::Text* m_AwardProgress = nullptr;
    // Fetched on entry: the save data may be rebuilt while the screen is away.
    AwardsDb* m_pAwardsDb = nullptr;
    unsigned int m_categoryNames[kNumCategories] = {};
    bool m_inputLocked = false;
    bool m_twoButtonsDialog = false;

private:
    AwardCollectionItem* HoveredAward() const;
    void RevealHoveredAward();
    void AskToStartChallenge();
    void ToggleHoveredAward();
    void OpenBox(const char* text, int option1, int option2, void (*callback)(void*, int));
    void GoBack();
    unsigned int ForegroundTexture(int award) const;
    // The debug program's log names the hovered award with its texts as it changes.
    void LogAwardText(const std::string& shown);

    std::string m_loggedAward;
};
}
