// The renderer's texts: the song title over its small scene, the plates' scores and the academy prompt.
#include "main/game/rendering/TrilloTwoRendererNew.h"

#include "base/Edition.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantogl/vantogl.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/SongViewScenes.h"
#include "main/game/skin/GameSkin.h"
#include "main/gfx/Font/Font.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveGamePropertyValues.h"
#include "main/ui/ProgressBarWidget.h"
#include "main/utils/Language.h"

namespace
{
const char kSongBugScene[] = "animesh/songbug/songbug.ams";
const float kSongBugX = 853.0f;
const float kSongBugY = 480.0f;
// Just past 3 s in single precision: the title goes once the timer is beyond it.
const float kSongBugOut = 3.0000002f;
const float kSongBugIn = 1.0f;
// Added per call and not per second: a full fade takes about ten calls of RenderSongBugText.
const float kSongBugFadeStep = 0.1f;
// The low byte is left at 0 because RenderScore puts the fade there as alpha.
const unsigned int kPlateColours[TrilloTwoRendererNew::kNumPlates] = {0xFFDE0000u, 0x00BAFF00u, 0x57FA4F00u};
const int kPlayerPromptId = 0x293DEC49;
const int kTalentPromptId = 0x2E776689;

// The title's sounds by front-end theme (0..4, anything else the last).
const Frontend::FrontEndSounds kTitleAppears[6] = {
    Frontend::kSoundSongTitleAppearsInGameTrilloSkin, Frontend::kSoundSongTitleAppearsInGameQuenSkin,
    Frontend::kSoundSongTitleAppearsInGameTaviSkin,   Frontend::kSoundSongTitleAppearsInGameBexoSkin,
    Frontend::kSoundSongTitleAppearsInGameOmraSkin,   Frontend::kSoundSongTitleAppearsInGameRudoSkin};
const Frontend::FrontEndSounds kTitleDisappears[6] = {
    Frontend::kSoundSongTitleDisappearsInGameTrilloSkin, Frontend::kSoundSongTitleDisappearsInGameQuenSkin,
    Frontend::kSoundSongTitleDisappearsInGameTaviSkin,   Frontend::kSoundSongTitleDisappearsInGameBexoSkin,
    Frontend::kSoundSongTitleDisappearsInGameOmraSkin,   Frontend::kSoundSongTitleDisappearsInGameRudoSkin};

// The name is hashed on the first call and the result kept.
unsigned int DefaultFace()
{
    static const unsigned int face = Crc32StringA("default");
    return face;
}

// Gives an index that fits the six-entry sound tables. A missing or non-integer setting counts as
// theme 0, while an integer outside 0 to 4 selects the last entry, 5.
int Theme()
{
    SaveGameManager* saves = SaveGameManager::GetInstance();
    SaveGameProperty* skin = saves ? saves->GetProperty(SaveGameManager::kSkinID) : nullptr;
    if (!skin || skin->GetType() != kInteger)
        return 0;
    const int theme = static_cast<SaveGamePropertyInt*>(skin)->m_value;
    return theme >= 0 && theme <= 4 ? theme : 5;
}

// Taking the table as an array of exactly six keeps the range of Theme() and the table size tied
// together. Without a front end no sound is played.
void PlayThemeSound(const Frontend::FrontEndSounds (&byTheme)[6])
{
    if (Frontend::g_FE)
        Frontend::g_FE->PlaySound(byTheme[Theme()]);
}

// The catalogue's song of the current match; null before the catalogue has loaded or for an unknown id.
const Data::Song* CurrentCatalogueSong()
{
    if (!Frontend::g_contentPack)
        return nullptr;
    return Frontend::g_contentPack->GetSong(g_pDataStore->matches.GetCurrentMatch()->m_songId);
}
} // namespace

// Starts the title scene, stores the two text boxes that RenderSongBugText prints into, plays the
// opening sound and sets the timer flag. If the scene is missing nothing is started, and the null
// pointer also keeps the text from being drawn.
void TrilloTwoRendererNew::StartSongBug()
{
    m_songBugAnimesh = songviewscenes::GetAnimesh(kSongBugScene);
    if (!m_songBugAnimesh)
        return;
    songviewscenes::PlayAnimesh(kSongBugScene, kSongBugX, kSongBugY, 0.0f, songviewscenes::kPlayAndEnd);
    float song[8];
    float movie[8];
    if (songviewscenes::FindSceneLayer(kSongBugScene, "SongName", song) &&
        songviewscenes::FindSceneLayer(kSongBugScene, "MovieName", movie))
    {
        // The third corner is the box's origin and the second is the corner opposite, so their
        // differences give width and height.
        m_songBugSongNameTextX = song[4];
        m_songBugSongNameTextY = song[5];
        m_songBugSongNameTextW = song[2] - song[4];
        m_songBugSongNameTextH = song[3] - song[5];
        m_songBugMovieNameTextX = movie[4];
        m_songBugMovieNameTextY = movie[5];
        m_songBugMovieNameTextW = movie[2] - movie[4];
        m_songBugMovieNameTextH = movie[3] - movie[5];
    }
    else
    {
        // Unless both layers are found, the two texts share the box between the scene's anchor
        // points. The anchors are relative to the scene, so its position is added to the origin
        // but not to the sizes, where it would cancel out.
        float anchors[4];
        songviewscenes::AnchorPoints(kSongBugScene, anchors);
        m_songBugSongNameTextX = m_songBugMovieNameTextX = anchors[0] + kSongBugX;
        m_songBugSongNameTextY = m_songBugMovieNameTextY = anchors[1] + kSongBugY;
        m_songBugSongNameTextW = m_songBugMovieNameTextW = anchors[2] - anchors[0];
        m_songBugSongNameTextH = m_songBugMovieNameTextH = anchors[3] - anchors[1];
    }
    PlayThemeSound(kTitleAppears);
    m_startSongBugTimer = true;
}

// Fades the title in and out. The timer sets a target opacity, each call moves the opacity one
// step towards it, and size, alpha and offsets all follow from the opacity. Up to 1 on the timer
// the target keeps its earlier value.
void TrilloTwoRendererNew::RenderSongBugText()
{
    if (!m_songBugAnimesh)
        return;
    MainGameData& game = g_pDataStore->maingame;
    if (m_songBugTimer > kSongBugOut)
    {
        m_songBugTextOpacityTarget = 0.0f;
        // The timer stays past the limit on later calls, so this flag is cleared to play the
        // closing sound once.
        if (m_songBugPlaySoundTitleDisappear)
        {
            PlayThemeSound(kTitleDisappears);
            m_songBugPlaySoundTitleDisappear = false;
        }
    }
    else if (m_songBugTimer > kSongBugIn)
    {
        m_songBugTextOpacityTarget = 1.0f;
    }
    // The limits make the last step land on the target: 0.95 plus 0.1 gives 1. Without them the
    // opacity would swing around it.
    if (m_songBugTextOpacity < m_songBugTextOpacityTarget)
        m_songBugTextOpacity = std::min(m_songBugTextOpacity + kSongBugFadeStep, m_songBugTextOpacityTarget);
    else if (m_songBugTextOpacity > m_songBugTextOpacityTarget)
        m_songBugTextOpacity = std::max(m_songBugTextOpacity - kSongBugFadeStep, m_songBugTextOpacityTarget);
    m_songBugTextOpacity = std::min(std::max(m_songBugTextOpacity, 0.0f), 1.0f);

    if (m_songBugTextOpacity <= 0.0f)
    {
        // The later code state leaves the flag up once the title has shown.
        if (!CurrentEdition().laterCodeState)
            game.m_songBugIsIn = false;
        return;
    }
    game.m_songBugIsIn = true;
    // The text grows from half to full size as it fades in. At opacity 0.5, s is 0.75, so the
    // artist is printed at size 37 (37.5 cut down) with alpha 63.
    const float s = 0.5f + 0.5f * m_songBugTextOpacity;
    const Data::Song* song = CurrentCatalogueSong();
    if (!song)
        return;
    const char* artistName = song->m_artist ? song->m_artist->m_name.c_str() : "";
    const bool smallText = song->m_data[0] && song->m_data[0]->m_requiresSmallText;
    // Squaring the opacity keeps the alpha low while the text is still small.
    const unsigned int alpha = static_cast<unsigned int>(255.0f * m_songBugTextOpacity * m_songBugTextOpacity) & 0xFFu;

    CFont artist(DefaultFace(), static_cast<int>(50.0f * s));
    artist.m_colour = 0xFFFFFF00u | alpha;
    // The artist goes in the upper half of its box. It starts up to 75 units to the left and
    // slides into place as s reaches 1.
    Print(artist, kPrintCentreX, static_cast<int>(m_songBugMovieNameTextX - 150.0f * (1.0f - s)),
          static_cast<int>(m_songBugMovieNameTextY), static_cast<int>(m_songBugMovieNameTextW),
          static_cast<int>(m_songBugMovieNameTextH / 2.0f), artistName);

    // The song's first data entry decides whether the small size applies; without that entry the
    // normal 45 is used.
    const float nameSize = smallText ? game.m_smallFontSize * s : 45.0f * s;
    CFont name(DefaultFace(), static_cast<int>(nameSize));
    name.m_colour = 0xFFFF0000u | alpha;
    // The name uses the lower half of its box, raised by 15. Its box is wider while s is below 1,
    // which moves the centred text to the right, opposite to the artist's offset.
    Print(name, kPrintCentreX, static_cast<int>(m_songBugSongNameTextX),
          static_cast<int>(m_songBugSongNameTextY + m_songBugSongNameTextH / 2.0f - 15.0f),
          static_cast<int>(m_songBugSongNameTextW + 150.0f * (1.0f - s)),
          static_cast<int>(m_songBugSongNameTextH / 2.0f), song->m_name.c_str());
}

// Prints a plate's score in that plate's colour. In a one-microphone duet the score and its box
// are those of player 0 whichever plate is asked for, while the colour still follows the plate.
void TrilloTwoRendererNew::RenderScore(unsigned int plate, unsigned int fade) const
{
    if (plate >= kNumPlates)
        return;
    const u32 saved = vantoGlGetColor();
    vantoGlColor(kPlateColours[plate] | (fade & 0xFFu));
    const bool singleMic = g_pDataStore->maingame.m_duetMode == DuetMode_SingleMicrophone;
    const unsigned int singer = singleMic ? 0 : plate;
    const unsigned int record = singleMic ? 0 : plate;
    const Player* player = singer < kNumSingers ? g_pDataStore->maingame.m_players[singer] : nullptr;
    const unsigned int score = player && player->GetScoreKeeper() ? player->GetScoreKeeper()->GetScore() : 0;
    // A score of 0 prints nothing, and so does a missing player or score keeper. The saved colour
    // is put back in either case.
    if (score != 0)
    {
        const GameSkin::ScoreComponents& box = InGameSkin().GetScore(record);
        ScoreWidget::Render(static_cast<float>(score), box.m_textX, box.m_textY, box.m_textW, box.m_textH);
    }
    vantoGlColor(saved);
}

// Prints the academy prompt. Once player one's song components have been shown,
// m_allowedToRenderTRBText keeps the prompt up even while they are hidden, until the song is
// finished.
void TrilloTwoRendererNew::RenderTRP()
{
    MainGameData& game = g_pDataStore->maingame;
    if (game.m_academyMode == AcademyMode_Off)
        return;
    CFont font(DefaultFace(), 75);
    font.m_colour = 0xFFFFFFFFu;
    // Cleared before the test below, so that after the song the prompt depends on the components
    // alone.
    if (game.m_songFinished)
        game.m_allowedToRenderTRBText = false;
    if (game.m_shouldRenderPlayerOneSongComponents || game.m_allowedToRenderTRBText)
    {
        game.m_allowedToRenderTRBText = true;
        // The translation is printed as it stands, never used as a format.
        const char* text =
            Language::GetString(game.m_academyMode == AcademyMode_Talent ? kTalentPromptId : kPlayerPromptId);
        Print(font, kPrintCentreX, 0, 440, 1707, 300, text);
    }
    // The swap flag is cleared at the end of the call, so in academy mode it does not outlast this
    // method.
    if (game.m_academySwap)
        game.m_academySwap = false;
}
