/*
 * Builds the screen and file names of the topic introductions from the topic number, and chooses
 * between the plain and the warm-up opening of topic 1 by edition and language.
 * ChooseFirstTopicIntro changes the file on a screen that is already there.
 */
#include "main/frontend/screens/academy/AcademyVideos.h"

#include "base/Edition.h"
#include "main/frontend/ScreenManager.h"
#include "main/frontend/screens/academy/VideoScreen.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace academyvideos
{
namespace
{
const char* const kWarmUpIntro = "songs/Academy/Topic1/T1intro_warmup";

std::string PlainIntro(int topic)
{
    char name[64];
    std::snprintf(name, sizeof name, "songs/Academy/Topic%d/T%dintro", topic, topic);
    return name;
}

bool InEnglish() { return Language::GetLanguage() == LANGUAGE_ENGLISH; }
}

std::string TopicScreenName(int topic)
{
    char name[32];
    std::snprintf(name, sizeof name, "Topic%dVideo", topic);
    return name;
}

std::string TopicIntroFile(int topic)
{
    // Topic 2, for example, fails the first test and gives "songs/Academy/Topic2/T2intro".
    if (topic == 1 && CurrentEdition().laterCodeState && InEnglish())
        return kWarmUpIntro;
    return PlainIntro(topic);
}

int NumTopicVideoScreens() { return CurrentEdition().laterCodeState ? 3 : 5; }

void ChooseFirstTopicIntro(Frontend::ScreenManager& screens)
{
    if (InEnglish())
        return;
    if (auto* video = dynamic_cast<Frontend::VideoScreen*>(screens.FindScreen(TopicScreenName(1))))
        video->SetVideoFilename(PlainIntro(1));
}
}
