#pragma once

// What the song view shows of an academy lesson from its start: the first topic brings its parts in one lesson at a
// time (the caret alone first, the flair meter in the third lesson, the bonus dock in the fourth and fifth); every
// other lesson sings with the caret and plates only.
namespace academylesson
{
// Topic and lesson count from 1. Sets the game state's render switches and the effects manager's flair.
void ApplyRenderSwitches(int topicNumber, int lessonNumber);
// Sets the current match and the video up for the lesson: one pupil singing the lesson's chart to its video.
void SetUpMatch(int topicNumber, int lessonNumber);
}
