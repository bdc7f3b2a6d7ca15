#pragma once

#include <list>
#include <string>
#include <vector>

namespace glScene
{
class Component;
class Text;
} // namespace glScene

enum E_Language
{
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_FRENCH = 1,
    LANGUAGE_SPANISH = 2,
    LANGUAGE_DUTCH = 3,
    LANGUAGE_GERMAN = 4,
    LANGUAGE_ITALIAN = 5,
    LANGUAGE_DANISH = 6,
    LANGUAGE_NORWEGIAN = 7,
    LANGUAGE_RUSSIAN = 8,
    LANGUAGE_SWEDISH = 9,
    LANGUAGE_POLISH = 10,
    LANGUAGE_BRAZILIAN = 11,
    NUMBER_OF_LANGUAGES = 12
};

// One language file image: records of a little-endian 32-bit string id followed
// by a NUL-terminated UTF-8 text, back to back.
struct S_LangData
{
    char* m_Data;
    unsigned int m_DataSize;

    S_LangData() : m_Data(nullptr), m_DataSize(0) {}
};

// Localised texts by string id. Every language of the program is read at start-up
// and kept; the current table points into its image, so texts handed out stay
// valid after a language switch.
class Language
{
public:
    static void Init();
    static void LoadLanguages();
    // False when the table is missing or empty; the slot then keeps what it had.
    static bool LoadLang(const std::string& name, E_Language lang);
    static void SetLanguage(E_Language lang);

    static E_Language GetLanguage();
    static std::string GetLanguageCode();
    static E_Language GetSystemLanguage();
    // The languages the program starts in when the console's setting names one ("French"): its own, and in the debug
    // program the other programs' too.
    static std::vector<std::string> StartLanguageNames();
    // The files every disc of the program holds: the string tables of its own languages and the text enumeration.
    static std::vector<std::string> DiscFiles();

    // For an id the current table lacks: the program's built-in English text, or "error: undefined string" when the
    // English source has none either.
    static const char* GetString(int id);
    static bool Exists(int id);
    static int GetStringId(const char* label);
    static const char* GetPlatformPostfix();
    static const char* GetStringPlatform(const char* label);

    static void SetupComponentsString(std::list<glScene::Component*>& components);
    static void ConvertText(glScene::Text* text);

    // The program never calls this; tests use it to start each case afresh.
    static void Shutdown();
};
