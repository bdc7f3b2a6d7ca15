/*
 * Starts and stops the academy's music through the front end, with m_playing making repeated
 * calls, or calls without a front end, do nothing.
 */
#include "main/awards/AcademyMusic.h"

#include "main/frontend/Frontend.h"

bool AcademyMusic::m_playing = false;

void AcademyMusic::Start()
{
    if (m_playing || Frontend::g_FE == nullptr)
    {
        return;
    }
    Frontend::g_FE->PlaySound(Frontend::kSoundMusicVocalCoachStart);
    m_playing = true;
}

void AcademyMusic::Stop()
{
    if (!m_playing || Frontend::g_FE == nullptr)
    {
        return;
    }
    Frontend::g_FE->StopAllSoundEvents();
    m_playing = false;
}
