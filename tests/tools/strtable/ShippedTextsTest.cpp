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
// Words of a games console's world, in the nine languages, lower case. A word matches where a word starts; one
// marked whole must also end there ("tv", not "tvivl").
struct ConsoleWord
{
    const char* word;
    bool whole;
};
const ConsoleWord kConsoleWords[] = {
    {"wii", false},
    {"console", false}, // English, French, Italian, Dutch (consolegeheugen)
    {"consola", false}, // Spanish
    {"konsol", false},  // German, Danish, Norwegian, Swedish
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
    {"system memory", false},
    {"operations manual", false},
    {"mode d'emploi", false},
    {"manual de operaciones", false},
    {"manuale di istruzioni", false},
    {"bedienungsanleitung", false},
    {"handleiding", false},
    {"brugsanvisning", false},
    {"bruksanvisning", false},
};

// Letters of any script count as part of a word: every byte of a UTF-8 sequence is one.
bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80) != 0; }

// The console words of a text, lower-cased in ASCII.
std::vector<std::string> ConsoleWordsIn(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<std::string> found;
    for (const ConsoleWord& word : kConsoleWords)
    {
        const std::string needle = word.word;
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        {
            const std::size_t end = at + needle.size();
            const bool starts = at == 0 || !IsWordByte(text[at - 1]);
            const bool ends = end == text.size() || !IsWordByte(text[end]);
            if (starts && (ends || !word.whole))
            {
                found.push_back(needle);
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
        {"Anslut två mikrofoner till datorn.", false}, // "två" is no television
        {"Sing a song with the TVs off", false},
        {"Accessing save data. Do not turn off the computer.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!ConsoleWordsIn(c.text).empty(), c.console) << c.text;
}

// A player at a computer reads of the computer, its keyboard, mouse and controllers and its sound, never of a console.
TEST(ShippedTextsTest, NoTextSpeaksOfAGamesConsole)
{
    const int tables = ForEachText([](const std::string& where, const std::string&, const std::string& text) {
        for (const std::string& word : ConsoleWordsIn(text))
            ADD_FAILURE() << where << " speaks of \"" << word << "\": " << text;
    });
    EXPECT_EQ(tables, 9);
}
