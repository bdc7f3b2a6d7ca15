// The text sources the disc is built from use only characters the built-in face draws: text printed small on the
// screen falls to that face, which has Latin-1 only; every language has a text of its own for every English
// one, since a missing one shows in English; and no text speaks of a games console, its remote or its television
// to a player at a computer. (Keys and printf conversions are checked by the string-table writer
// itself, see StrtableTest.)
#include "fontwriter/CharacterSets.h"
#include "main/utils/Utf8.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::filesystem::path kFolder = std::filesystem::path(TRILLO_SOURCE_DIR) / "disc" / "strings";

// Every text line of one table, or of every table (returning how many were read): `visit(where, key, text)`, where
// is "file.txt:line".
template <typename Visit>
void ForEachTextOf(const std::filesystem::path& table, Visit visit)
{
    std::ifstream file(table);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
    {
        const std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        visit(table.filename().string() + ":" + std::to_string(number), line.substr(0, tab), line.substr(tab + 1));
    }
}

template <typename Visit>
int ForEachText(Visit visit)
{
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder))
        if (entry.path().extension() == ".txt")
        {
            ++tables;
            ForEachTextOf(entry.path(), visit);
        }
    return tables;
}

std::set<std::string> Keys(const std::filesystem::path& table)
{
    std::set<std::string> keys;
    ForEachTextOf(table, [&](const std::string&, const std::string& key, const std::string&) { keys.insert(key); });
    return keys;
}
}

TEST(ShippedTextsTest, EveryTextUsesCharactersTheBuiltInFaceDraws)
{
    const std::vector<unsigned int> drawable = fontwriter::BuiltInCharacters();
    const std::set<unsigned int> builtIn(drawable.begin(), drawable.end());
    const int tables = ForEachText([&](const std::string& where, const std::string&, const std::string& text) {
        const auto* p = reinterpret_cast<const unsigned char*>(text.c_str());
        for (unsigned int c = GetNextCharacterQuiet(&p); c != 0; c = GetNextCharacterQuiet(&p))
            EXPECT_EQ(1u, builtIn.count(c)) << where << " uses U+" << std::hex << c;
    });
    EXPECT_EQ(tables, 9);
}

TEST(ShippedTextsTest, EveryLanguageHasATextForEveryEnglishOne)
{
    const std::set<std::string> english = Keys(kFolder / "english.txt");
    ASSERT_FALSE(english.empty());
    int languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder))
    {
        if (entry.path().extension() != ".txt" || entry.path().stem() == "english")
            continue;
        ++languages;
        const std::set<std::string> keys = Keys(entry.path());
        for (const std::string& key : english)
            EXPECT_EQ(1u, keys.count(key)) << entry.path().filename().string() << " has no text for " << key;
    }
    EXPECT_EQ(languages, 8);
}

namespace
{
// Stems of a games console's world, in the nine languages, lower case. A stem matches anywhere in a word, so the
// compounds of languages that join their words ("Spielkonsole", "systeemgeheugen") are found too. A stem marked
// `endsWord` must end its word, or end it but for a plural "s" ("tv", "TVs", "Farb-TV", not "två" or "tvivl").
struct ConsoleWord
{
    const char* stem;
    bool endsWord;
};
const ConsoleWord kConsoleWords[] = {
    {"wii", false},
    {"console", false}, // English, French, Italian, Dutch (consolegeheugen)
    {"consola", false}, // Spanish
    {"konsol", false},  // German, Danish, Norwegian, Swedish (Spielkonsole, spillekonsol)
    {"televis", false}, // television, televisie, televisor, televisore
    {"télévis", false},
    {"fernseh", false},
    {"fjernsyn", false},
    {"tv", true},
    {"remote", false},
    {"fernbedienung", false},
    {"afstandsbediening", false},
    {"télécommande", false},
    {"telecomando", false},
    {"fjernbetjening", false},
    {"fjernkontroll", false},
    {"fjärrkontroll", false},
    {"nunchuk", false},
    {"sensor bar", false},
    {"sensorleiste", false},
    {"barre sensit", false},
    {"barra sensor", false},
    {"sensorbalk", false},
    {"sensorbjælke", false},
    {"sensorstang", false},
    {"sensorlist", false},
    {"system memory", false},
    {"systemspeicher", false},
    {"systeemgeheugen", false},
    {"mémoire système", false},
    {"memoria del sistema", false},
    {"memoria di sistema", false},
    {"systemhukommelse", false},
    {"systemminne", false},
    {"operations manual", false},
    {"handbuch", false},
    {"bedienungsanleitung", false},
    {"mode d'emploi", false},
    {"manual de operaciones", false},
    {"manual de instrucciones", false},
    {"manuale di istruzioni", false},
    {"handleiding", false},
    {"brugsanvisning", false},
    {"bruksanvisning", false},
};

// Letters of any script count as part of a word: every byte of a UTF-8 sequence is one.
bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80) != 0; }

// Lower case for ASCII and for the Latin-1 capitals, whose UTF-8 form is 0xC3 followed by 0x80..0x9E.
std::string Lower(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97)
            text[++i] = static_cast<char>(next + 0x20);
        else
            text[i] = static_cast<char>(std::tolower(c));
    }
    return text;
}

// The console words of a text.
std::vector<std::string> ConsoleWordsIn(const std::string& original)
{
    const std::string text = Lower(original);
    std::vector<std::string> found;
    for (const ConsoleWord& word : kConsoleWords)
    {
        const std::string stem = word.stem;
        for (std::size_t at = text.find(stem); at != std::string::npos; at = text.find(stem, at + 1))
        {
            std::size_t end = at + stem.size();
            if (word.endsWord && end < text.size() && text[end] == 's')
                ++end;
            if (!word.endsWord || end == text.size() || !IsWordByte(text[end]))
            {
                found.push_back(stem);
                break;
            }
        }
    }
    return found;
}
}

TEST(ShippedTextsTest, ConsoleWordsAreFoundInEveryLanguage)
{
    const struct
    {
        const char* text;
        bool console;
    } cases[] = {
        {"Refer to the Wii Operations Manual for details.", true},
        {"Die Verbindung zur Wii-Fernbedienung wurde getrennt.", true},
        {"Zet de console niet uit.", true},
        {"Stäng inte av konsolen.", true},
        {"Tilpass bildet til TV-en din.", true},
        {"Adaptez l'image à votre téléviseur.", true},
        {"ADAPTEZ L'IMAGE À VOTRE TÉLÉVISEUR.", true},
        // Inside compounds.
        {"Schalte die Spielkonsole nicht aus.", true},
        {"Nicht genug Platz im Systemspeicher.", true},
        {"Niet genoeg ruimte in het systeemgeheugen.", true},
        {"Lies das Handbuch.", true},
        {"Sing a song with the TVs off", true},
        {"Sæt farve-tv'et på.", true},
        {"Anslut två mikrofoner till datorn.", false}, // "två" is no television
        {"Jeg er i tvivl.", false},
        {"Accessing save data. Do not turn off the computer.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!ConsoleWordsIn(c.text).empty(), c.console) << c.text;
}

// A player at a computer reads of the computer, its keyboard, mouse and controllers and its sound, never of a console:
// neither in the string tables nor in the words drawn into the disc's pictures (the health-and-safety notices).
TEST(ShippedTextsTest, NoTextSpeaksOfAGamesConsole)
{
    const auto check = [](const std::string& where, const std::string& text) {
        for (const std::string& word : ConsoleWordsIn(text))
            ADD_FAILURE() << where << " speaks of \"" << word << "\": " << text;
    };
    const int tables =
        ForEachText([&](const std::string& where, const std::string&, const std::string& text) { check(where, text); });
    EXPECT_EQ(tables, 9);

    int pictureTexts = 0;
    const std::filesystem::path pictures = std::filesystem::path(TRILLO_SOURCE_DIR) / "disc" / "textures";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(pictures))
    {
        if (entry.path().extension() != ".txt")
            continue;
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number)
        {
            // "text x y size colour words" and "bold ...": the words are the line after its fifth field.
            std::istringstream fields(line);
            std::string command, x, y, size, colour, words;
            fields >> command >> x >> y >> size >> colour;
            if ((command != "text" && command != "bold") || !std::getline(fields >> std::ws, words))
                continue;
            ++pictureTexts;
            check(entry.path().lexically_relative(pictures).string() + ":" + std::to_string(number), words);
        }
    }
    EXPECT_GT(pictureTexts, 0);
}
