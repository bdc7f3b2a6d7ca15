/*
 * Turns a chart XML and its optional curve file into a Song. Load has ChartReader walk the
 * document from pages down to notes and then through the beats, filling a working song; a failure
 * at any level returns false up the whole chain. Curves are then read into the same working song,
 * and only after that is the caller's song touched. Microphone parts depend on the duet settings
 * in the data store at the time of loading, so those must be set beforehand.
 */
#include "main/game/loading/SongLoader.h"

#include <cstring>
#include <string>

#include <tinyxml.h>

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/loading/XmlNumbers.h"
#include "main/io/FileHelpers.h"

namespace SongData
{

namespace
{

// Applies to the melody and the harmony line separately, so one page may hold up to 5000 of each.
const unsigned int kMaxNotesPerPage = 5000;
const int kLowestChartPitch = 21;
const int kHighestChartPitch = 127;
const float kMarkerLength = 0.017f;
const float kBeatLead = 0.075f;

// Walks one chart document; every refusal names the file, the place and the fault.
class ChartReader
{
public:
    explicit ChartReader(const std::string& filename) : m_filename(filename) {}

    bool Read(const TiXmlDocument& doc, Song& song);

private:
    bool ReadPage(const TiXmlElement& pageElem, unsigned int pageIdx, bool& stickyAllSing, Song& song);
    bool ReadMelody(const TiXmlElement& notesElem, unsigned int pageIdx, Page& page);
    bool ReadHarmonies(const TiXmlElement& harmoniesElem, unsigned int pageIdx, Page& page);
    bool ReadBeats(const TiXmlElement& beatsElem, Song& song);

    bool ReadPitch(const TiXmlElement& elem, signed char& pitch);
    bool ReadRequiredInt(const TiXmlElement& elem, const char* name, int& out);
    bool ReadOptionalInt(const TiXmlElement& elem, const char* name, int& out);
    bool ReadRequiredFloat(const TiXmlElement& elem, const char* name, float& out);

    bool Refuse(const TiXmlNode* where, const std::string& fault);

    // This is a reference, so the string given to the constructor must outlive the reader.
    const std::string& m_filename;
};

Player::PlayerMicHolder MicHolderFromText(const char* text)
{
    // A missing attribute or an unknown word gives NOP instead of refusing the chart. The words
    // must match exactly, including case, and "both" is not affected by the swap.
    if (!text)
        return Player::PlayerMicHolder_NOP;

    // In a one-microphone duet where the second singer starts, the parts trade pages.
    const bool swapParts = g_pDataStore && g_pDataStore->maingame.m_duetMode == DuetMode_SingleMicrophone &&
                           g_pDataStore->maingame.m_firstPlayerToSing == 1;

    if (std::strcmp(text, "both") == 0)
        return Player::PlayerMicHolder_Together;
    if (std::strcmp(text, "player1") == 0)
        return swapParts ? Player::PlayerMicHolder_Player2 : Player::PlayerMicHolder_Player1;
    if (std::strcmp(text, "player2") == 0)
        return swapParts ? Player::PlayerMicHolder_Player1 : Player::PlayerMicHolder_Player2;
    return Player::PlayerMicHolder_NOP;
}

// Always returns false, so a caller can log the fault and fail in a single return statement. Pass
// null for where when there is no node to point at; the message then has no line number of its
// own.
bool ChartReader::Refuse(const TiXmlNode* where, const std::string& fault)
{
    if (where)
        vantoPrintf("Chart '%s' refused, line %d: %s\n", m_filename.c_str(), where->Row(), fault.c_str());
    else
        vantoPrintf("Chart '%s' refused: %s\n", m_filename.c_str(), fault.c_str());
    return false;
}

bool ChartReader::ReadRequiredInt(const TiXmlElement& elem, const char* name, int& out)
{
    const char* text = elem.Attribute(name);
    if (!text)
        return Refuse(&elem, std::string("attribute '") + name + "' is missing");
    if (!ParseXmlInt(text, out))
        return Refuse(&elem, std::string("attribute '") + name + "' is not a whole number: '" + text + "'");
    return true;
}

bool ChartReader::ReadOptionalInt(const TiXmlElement& elem, const char* name, int& out)
{
    // An absent attribute counts as success with the value 0, but one that is present and
    // malformed still refuses the chart.
    out = 0;
    return !elem.Attribute(name) || ReadRequiredInt(elem, name, out);
}

bool ChartReader::ReadRequiredFloat(const TiXmlElement& elem, const char* name, float& out)
{
    const char* text = elem.Attribute(name);
    if (!text)
        return Refuse(&elem, std::string("attribute '") + name + "' is missing");
    if (!ParseXmlFloat(text, out))
        return Refuse(&elem, std::string("attribute '") + name + "' is not a number: '" + text + "'");
    return true;
}

bool ChartReader::ReadPitch(const TiXmlElement& elem, signed char& pitch)
{
    // The value is read as an int first, so that 300, for example, is refused instead of being cut
    // down to fit. The upper limit of 127 is also the largest signed char, so the cast below keeps
    // every accepted pitch intact.
    int value = 0;
    if (!ReadRequiredInt(elem, "midi_note", value))
        return false;
    // The pitch tables only cover the piano's range.
    if (value < kLowestChartPitch || value > kHighestChartPitch)
        return Refuse(&elem, "midi_note " + std::to_string(value) + " is outside " + std::to_string(kLowestChartPitch) +
                                 ".." + std::to_string(kHighestChartPitch));
    pitch = static_cast<signed char>(value);
    return true;
}

// Fills m_notes and m_syllables in step, so one index fits both lists. Each child element is taken
// as a note, whatever its tag name.
bool ChartReader::ReadMelody(const TiXmlElement& notesElem, unsigned int pageIdx, Page& page)
{
    bool previousWasCurve = false;
    float previousEnd = 0.0f;
    unsigned int count = 0;

    for (const TiXmlElement* noteElem = notesElem.FirstChildElement(); noteElem;
         noteElem = noteElem->NextSiblingElement())
    {
        if (++count > kMaxNotesPerPage)
            return Refuse(noteElem, "page " + std::to_string(pageIdx) + " has more than " +
                                        std::to_string(kMaxNotesPerPage) + " notes");

        Note note;
        int spoken = 0, rap = 0, curve = 0, feedback = 0;
        // The chain stops at the first failure, so one bad note logs one fault. A marker also
        // needs a valid end here, although that value is then replaced.
        if (!ReadPitch(*noteElem, note.m_note) || !ReadRequiredFloat(*noteElem, "start", note.m_startTime) ||
            !ReadRequiredFloat(*noteElem, "end", note.m_endTime) || !ReadOptionalInt(*noteElem, "spoken", spoken) ||
            !ReadOptionalInt(*noteElem, "rap", rap) || !ReadOptionalInt(*noteElem, "curve", curve) ||
            !ReadOptionalInt(*noteElem, "feedback", feedback))
            return false;

        const bool isMarker = note.m_note == kPageEndMarker;
        if (isMarker)
        {
            // A marker becomes a short stretch that finishes at its given start: a start of 10.0
            // gives 9.983 to 10.0. The end has to be set first, while m_startTime still holds the
            // value from the chart.
            note.m_endTime = note.m_startTime;
            note.m_startTime -= kMarkerLength;
        }
        note.m_spoken = spoken != 0;
        note.m_rap = rap != 0;
        note.m_curve = curve != 0;
        note.m_feedback = feedback != 0;

        // A run of curved notes is sung as one gesture: close the gaps between them.
        if (previousWasCurve && note.m_curve)
            note.m_startTime = previousEnd;

        // TinyXML returns null unless the element's first child is text, so an empty note is
        // refused. Markers need some text too, even though it is not kept.
        const char* text = noteElem->GetText();
        if (!text)
        {
            vantoPrintf("\n\n Error\n Found note with no text\n");
            // Pages and notes are numbered from 0 in these messages, while count is already one
            // ahead.
            return Refuse(noteElem,
                          "page " + std::to_string(pageIdx) + " note " + std::to_string(count - 1) + " has no text");
        }

        page.m_notes.push_back(note);
        // A marker gets an empty syllable, not none, because skipping it would shift the lyrics of
        // the notes after it against m_notes.
        page.m_syllables.push_back(Syllable(isMarker ? std::string() : std::string(text)));
        // These remember the note after its adjustments. With curved notes at 1.0 to 1.5 and 1.6
        // to 2.0, the second is moved to start at 1.5; a plain note between them breaks the run.
        previousWasCurve = note.m_curve;
        previousEnd = note.m_endTime;
    }

    // Page start and end times read the first and last note, so a page without notes can't be
    // accepted. A marker alone is enough to pass.
    if (page.m_notes.empty())
        return Refuse(&notesElem, "page " + std::to_string(pageIdx) + " has no notes");
    return true;
}

bool ChartReader::ReadHarmonies(const TiXmlElement& harmoniesElem, unsigned int pageIdx, Page& page)
{
    unsigned int count = 0;
    for (const TiXmlElement* noteElem = harmoniesElem.FirstChildElement(); noteElem;
         noteElem = noteElem->NextSiblingElement())
    {
        if (++count > kMaxNotesPerPage)
            return Refuse(noteElem, "page " + std::to_string(pageIdx) + " has more than " +
                                        std::to_string(kMaxNotesPerPage) + " harmony notes");
        // Harmony notes give only pitch and times: their flags keep the defaults, no text is
        // needed, and a marker pitch gets no special timing.
        Note harmony;
        if (!ReadPitch(*noteElem, harmony.m_note) || !ReadRequiredFloat(*noteElem, "start", harmony.m_startTime) ||
            !ReadRequiredFloat(*noteElem, "end", harmony.m_endTime))
            return false;
        page.m_harmonies.push_back(harmony);
    }
    return true;
}

bool ChartReader::ReadPage(const TiXmlElement& pageElem, unsigned int pageIdx, bool& stickyAllSing, Song& song)
{
    // id is the page's own number from the chart and is stored, while pageIdx is its position in
    // the document and serves only the messages.
    int id = 0, bonus = 0, switchPlayers = 0;
    if (!ReadRequiredInt(pageElem, "id", id) || !ReadOptionalInt(pageElem, "bonus", bonus) ||
        !ReadOptionalInt(pageElem, "switchplayers", switchPlayers))
        return false;
    // This has to come before the cast to unsigned, which would turn -1 into a huge id.
    if (id < 0)
        return Refuse(&pageElem, "page id " + std::to_string(id) + " is negative");
    // The check also guards the enum cast further down, which would accept any number.
    if (switchPlayers < FamilySingNoChange || switchPlayers >= FamilySingMax)
        return Refuse(&pageElem, "switchplayers " + std::to_string(switchPlayers) + " is not 0, 1 or 2");

    Page page(static_cast<unsigned int>(id), MicHolderFromText(pageElem.Attribute("microphone")));
    page.m_bonusPage = bonus != 0;

    // An all-sing stretch carries over to the following pages until a page changes singer.
    if (switchPlayers == FamilySingAllSing)
        stickyAllSing = true;
    else if (switchPlayers == FamilySingChangeSinger)
        stickyAllSing = false;
    // Pages with the values 2, 0, 1, 0 come out as all sing, all sing, change singer and no
    // change.
    page.m_familySinging = stickyAllSing ? FamilySingAllSing : static_cast<FamilySingingPart>(switchPlayers);

    const TiXmlElement* notesElem = pageElem.FirstChildElement("Notes");
    if (!notesElem)
        return Refuse(&pageElem, "page " + std::to_string(pageIdx) + " has no Notes element");
    // The Harmonies element must be present on each page, but it may be empty.
    const TiXmlElement* harmoniesElem = pageElem.FirstChildElement("Harmonies");
    if (!harmoniesElem)
        return Refuse(&pageElem, "page " + std::to_string(pageIdx) + " has no Harmonies element");

    if (!ReadMelody(*notesElem, pageIdx, page) || !ReadHarmonies(*harmoniesElem, pageIdx, page))
        return false;

    // The range needs both note lists filled, and it must be set before push_back, which stores a
    // copy of the page.
    page.CalculateNoteRange();
    song.m_pages.push_back(page);
    return true;
}

bool ChartReader::ReadBeats(const TiXmlElement& beatsElem, Song& song)
{
    for (const TiXmlElement* beatElem = beatsElem.FirstChildElement(); beatElem;
         beatElem = beatElem->NextSiblingElement())
    {
        float start = 0.0f;
        if (!ReadRequiredFloat(*beatElem, "start", start))
            return false;
        // Beats are shown slightly early so the pulse lands on the beat.
        float t = start - kBeatLead;
        // An early beat is held at the start of the song: 0.05 would become -0.025 and is set to
        // 0, while 1.0 becomes 0.925.
        if (t < 0.0f)
            t = 0.0f;
        // Beats keep their order from the chart without sorting, and BeatHasOccurred needs them
        // ascending.
        song.m_beats.push_back(t);
    }
    return true;
}

bool ChartReader::Read(const TiXmlDocument& doc, Song& song)
{
    if (doc.Error())
        return Refuse(nullptr,
                      std::string("XML error at line ") + std::to_string(doc.ErrorRow()) + ": " + doc.ErrorDesc());
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        return Refuse(nullptr, "no root element (missing or empty file)");
    const TiXmlElement* pagesElem = root->FirstChildElement("Pages");
    if (!pagesElem)
        return Refuse(root, "no Pages element");

    // Lives outside the loop because the all-sing state passes from one page to the next.
    bool stickyAllSing = false;
    unsigned int pageIdx = 0;
    for (const TiXmlElement* pageElem = pagesElem->FirstChildElement(); pageElem;
         pageElem = pageElem->NextSiblingElement(), ++pageIdx)
    {
        if (!ReadPage(*pageElem, pageIdx, stickyAllSing, song))
            return false;
    }
    if (song.m_pages.empty())
        return Refuse(pagesElem, "no pages");

    const TiXmlElement* beatsElem = root->FirstChildElement("Beats");
    // A chart without a Beats element loads with no beats, but a bad beat inside one refuses the
    // whole chart.
    return !beatsElem || ReadBeats(*beatsElem, song);
}

// Curve files are optional; any damage drops the curves with a log line.
bool ReadCurves(const std::string& curveFile, const TiXmlElement& definitions, Song& song)
{
    BezierMath shape; // deliberately carried across groups: a group may give only the points that change
    for (const TiXmlElement* curveElem = definitions.FirstChildElement(); curveElem;
         curveElem = curveElem->NextSiblingElement())
    {
        int curveId = 0, pageId = 0;
        // ParseXmlInt refuses null, so a missing attribute and a malformed one are caught by the
        // same test.
        if (!ParseXmlInt(curveElem->Attribute("curveId"), curveId) ||
            !ParseXmlInt(curveElem->Attribute("pageId"), pageId))
        {
            vantoPrintf("Curve file '%s', line %d: curveId or pageId missing or not a number; no curves\n",
                        curveFile.c_str(), curveElem->Row());
            // Curves added before the damage are still in the song at this point; LoadCurveData
            // clears them.
            return false;
        }

        // Only elements are point groups: a comment inside a curve must not add a phantom copy.
        for (const TiXmlElement* groupElem = curveElem->FirstChildElement(); groupElem;
             groupElem = groupElem->NextSiblingElement())
        {
            for (const TiXmlElement* pointElem = groupElem->FirstChildElement(); pointElem;
                 pointElem = pointElem->NextSiblingElement())
            {
                int type = 0;
                float x = 0.0f, y = 0.0f;
                if (!ParseXmlInt(pointElem->Attribute("type"), type) || !ParseXmlFloat(pointElem->Attribute("x"), x) ||
                    !ParseXmlFloat(pointElem->Attribute("y"), y))
                {
                    vantoPrintf("Curve file '%s', line %d: point type, x or y missing or not a number; no curves\n",
                                curveFile.c_str(), pointElem->Row());
                    return false;
                }
                const vantoMath::vector3 point(x, y, 0.0f);
                switch (type)
                {
                case 0:
                    shape.m_vEndPoint1 = point;
                    break;
                case 1:
                    shape.m_vControlPoint1 = point;
                    break;
                case 2:
                    shape.m_vControlPoint2 = point;
                    break;
                case 3:
                    shape.m_vEndPoint2 = point;
                    break;
                default:
                    // An unknown type changes no point, and the group still produces its curve.
                    vantoPrintf("Curve file '%s', line %d: point type %d ignored\n", curveFile.c_str(),
                                pointElem->Row(), type);
                    break;
                }
            }
            // Each group adds one definition under the ids of its parent element, so three groups
            // give three entries with the same curveId. If the second group sets only type 3, it
            // shares its other three points with the first.
            Song::CurveDef def;
            def.curveShape = shape;
            def.curveId = curveId;
            def.pageId = pageId;
            song.m_CurveDefinitions.push_back(def);
        }
    }
    return true;
}

} // namespace

std::string SongLoader::CurveFileName(const std::string& chartFilename)
{
    // Only what follows the last dot is replaced: "Topic1Lesson1.xml" gives "Topic1Lesson1.bzd". A
    // name without a dot just gains the suffix.
    const std::string::size_type dot = chartFilename.rfind('.');
    const std::string stem = dot == std::string::npos ? chartFilename : chartFilename.substr(0, dot);
    return stem + ".bzd";
}

void SongLoader::LoadCurveData(const std::string& filename, Song* song)
{
    VANTO_ASSERT_MSG(song, "song_data");
    if (!song)
        return;
    // The old curves go before anything can fail, so each early return below leaves the song with
    // none.
    song->m_CurveDefinitions.clear();

    const std::string curveFile = CurveFileName(filename);
    TiXmlDocument doc;
    LoadXML(curveFile, &doc);
    if (doc.Error())
    {
        vantoPrintf("Curve file '%s': XML error at line %d: %s; no curves\n", curveFile.c_str(), doc.ErrorRow(),
                    doc.ErrorDesc());
        return;
    }
    const TiXmlElement* root = doc.RootElement();
    const TiXmlElement* definitions = root ? root->FirstChildElement("CurveDefinitions") : nullptr;
    // A readable file with no CurveDefinitions element means no curves and is not logged.
    if (!definitions)
        return;
    // Curves are kept all or none, since ReadCurves may have added some before it failed.
    if (!ReadCurves(curveFile, *definitions, *song))
        song->m_CurveDefinitions.clear();
}

bool SongLoader::Load(const std::string& filename, Song* song)
{
    VANTO_ASSERT_MSG(song, "song");
    if (!song)
        return false;

    TiXmlDocument doc;
    LoadXML(filename, &doc);

    // Everything is read into this local song, so a refusal at any point leaves the caller's song
    // unchanged.
    Song working;
    ChartReader reader(filename);
    if (!reader.Read(doc, working))
        return false;
    // Runs only once the chart is accepted, and returns nothing, so curve trouble can't fail the
    // load.
    LoadCurveData(filename, &working);

    // Swap the finished chart in at once; the song logic only reads it after loading reports done.
    song->m_pages.swap(working.m_pages);
    // After the swaps the previous chart's contents sit in working and are freed when it goes out
    // of scope.
    song->m_beats.swap(working.m_beats);
    song->m_CurveDefinitions.swap(working.m_CurveDefinitions);
    // Loading works out ranges for the pages only, so these are still the constructor's 80 and 0.
    // UpdateRanges must run after a load to give the song its real range.
    song->m_LowestNote = working.m_LowestNote;
    song->m_HighestNote = working.m_HighestNote;
    // The beat memory goes back to zero with the new beats, because an old index could lie beyond
    // the end of the new list.
    song->m_lastBeatIdx = working.m_lastBeatIdx;
    song->m_lastBeatTime = working.m_lastBeatTime;
    return true;
}

} // namespace SongData
