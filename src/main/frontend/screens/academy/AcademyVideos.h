#pragma once

#include <string>

namespace Frontend
{
class ScreenManager;
}

// The academy's full-screen videos: each topic's introduction and their screens.
namespace academyvideos
{
// "Topic<n>Video", the screen that plays topic n's introduction.
std::string TopicScreenName(int topic);
// The introduction of topic n, without its extension. The NTSC release opens its first topic with a warm-up in
// English.
std::string TopicIntroFile(int topic);
// How many topic introductions have a screen: three in the NTSC release, five elsewhere.
int NumTopicVideoScreens();
// Leaving the academy menu in the NTSC release: the first topic's screen goes back to the plain introduction in
// every language but English.
void ChooseFirstTopicIntro(Frontend::ScreenManager& screens);
}
