#pragma once

// Set-up enumerations shared by the song logic, the players and the song view.

enum DuetMode
{
    DuetMode_Off = 0,
    DuetMode_SingleMicrophone = 1,
    DuetMode_DoubleMicrophone = 2,
};

enum AcademyMode
{
    AcademyMode_Off = 0,
    AcademyMode_Player = 1, // the pupil sings
    AcademyMode_Talent = 2, // the teacher on the video sings; nobody is scored
};

// Indexes of the song logic's lenience and score-maximum tables.
enum DifficultyLevels
{
    EASY = 0,
    MEDIUM = 1,
    HARD = 2,
    ACADEMY = 3,
    NUM_LEVELS = 4,
};
