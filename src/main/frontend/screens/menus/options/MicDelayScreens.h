#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <string>

namespace Frontend
{
// What the pages around the microphone delay measurement share: their buttons from a table, the panel's sounds on the
// way in and out, no item selected once they take input, and the menu background brought back as they leave (the
// measurement stops it).
class MicDelayPage : public TrilloGenericMenuScreen
{
public:
    struct Item
    {
        const char* node;
        const char* layer;
    };
    struct TextNode
    {
        const char* node;
        const char* layer;
    };

    // Horizontal pages step between their items by left and right, the others by up and down.
    template <int N, int M>
    MicDelayPage(const char* name, const char* script, const Item (&items)[N], const TextNode (&texts)[M],
                 bool horizontal)
        : MicDelayPage(name, script, items, N, texts, M, horizontal)
    {
    }
    MicDelayPage(const char* name, const char* script, const Item* items, int numItems, const TextNode* texts,
                 int numTexts, bool horizontal);

    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;

protected:
    // The first run's set-up is under way: the title sent the player here on a new profile.
    static bool OnFirstRun();
    // The first run's set-up ends at the title; later visits end in the options.
    void EndRoad(bool left);
    static void SetLegends(unsigned int first, unsigned int second);
};

// The first run's offer to measure the delay: Confirm goes to the instructions, Cancel or B back to the title.
class MicDelayStartUpScreen : public MicDelayPage
{
public:
    enum Item
    {
        kCancel,
        kConfirm,
        kNumItems
    };
    MicDelayStartUpScreen();
    void UpdateInput() override;
    void OnEnter() override;
};

// The options' page of the delay: Start measures, Reset asks and sets it back to 0, Back returns to the options.
class MicDelayInfoScreen : public MicDelayPage
{
public:
    enum Item
    {
        kStart,
        kReset,
        kBack,
        kNumItems
    };
    MicDelayInfoScreen();
    void UpdateInput() override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;

    static void RetryMsgBoxCallback(void* param, int choice);
    // The description of the last hovered item; Back, or none, keeps what was shown.
    void ButtonDescription();

    glScene::Text* m_DescText = nullptr;
    char m_DescTextOutput[300] = {};
};

// The instructions before the measurement. On the first run there is no way back: the road ends through the
// measurement.
class MicDelayAutoInfoScreen : public MicDelayPage
{
public:
    enum Item
    {
        kContinue,
        kBack,
        kNumItems
    };
    MicDelayAutoInfoScreen();
    void UpdateInput() override;
    void OnEnter() override;

private:
    void Back();
};

// The measured delay was stored.
class MicDelaySuccessScreen : public MicDelayPage
{
public:
    enum Item
    {
        kConfirm,
        kNumItems
    };
    MicDelaySuccessScreen();
    void UpdateInput() override;
    void OnEnter() override;
};

// Nothing was measured: Confirm tries again from the instructions, Cancel leaves the delay as it was.
class MicDelayFailedScreen : public MicDelayPage
{
public:
    enum Item
    {
        kCancel,
        kConfirm,
        kNumItems
    };
    MicDelayFailedScreen();
    void UpdateInput() override;
    void OnEnter() override;

    // The next time the page shows, it tells that the tones came back this many milliseconds late, more than the
    // judging can make up, instead of that they went unheard.
    static void TellTooLate(int milliseconds);
};
}
