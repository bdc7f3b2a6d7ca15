#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

class AcademyInfo;

namespace glScene
{
class Text;
}

namespace Frontend
{
// The singing academy's entry: three topics and Back. The highlighted topic is the academy's current one and its
// description shows below; choosing it plays the topic's introduction, which leads on to the topic's lessons. The
// academy music plays while the menu is up.
class AcademyMenuScreen : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kTopic1Item,
        kTopic2Item,
        kTopic3Item,
        kBackItem,
        kNumItems
    };
    static constexpr int kNumTopics = 3;

    AcademyMenuScreen();

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;

    AcademyInfo* pAcademyInfo = nullptr;
    glScene::Text* m_descriptionText = nullptr;

private:
    void ShowTopic(int item);
    void ChooseTopic(int item);
    void GoBack();
};
}
