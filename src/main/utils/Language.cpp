#include "main/utils/Language.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/settings/Settings.h"
#include "libs/vantoFormats/StringTable.h"
#include "libs/vantoGlScene/Text.h"
#include "main/config/Config.h"
#include "main/io/GameFile.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "main/utils/BuiltInEnglish.h"

#include <strings.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace
{
S_LangData g_LangData[NUMBER_OF_LANGUAGES];
E_Language g_CurrLanguage = LANGUAGE_ENGLISH;
std::map<unsigned int, const char*> g_stringMap;
bool g_Initialised = false;
LuaWrapper* g_LuaWrapper = nullptr;

const char g_UndefString[] = "error: undefined string";
const char g_Path[] = "strings/LangFiles/";
const char g_LuaFilename[] = "strings/TextEnum/LanguageStrings.lua";

constexpr int kWideTextLength = 80;
const std::string& WideText()
{
    static const std::string text(kWideTextLength, 'W');
    return text;
}

const char* const kLanguageNames[NUMBER_OF_LANGUAGES] = {
    "ENGLISH", "FRENCH",    "SPANISH", "DUTCH",   "GERMAN", "ITALIAN",
    "DANISH",  "NORWEGIAN", "RUSSIAN", "SWEDISH", "POLISH", "BRAZILIAN",
};
const char* const kLanguageCodes[NUMBER_OF_LANGUAGES] = {
    "en", "fr", "es", "nl", "de", "it", "dk", "no", "ru", "se", "pl", "br",
};

// English, French and Spanish were translated separately for each television
// family; the other languages exist only on PAL discs.
std::string FileNameOf(E_Language lang)
{
    std::string name = kLanguageNames[lang];
    if (lang == LANGUAGE_ENGLISH || lang == LANGUAGE_FRENCH || lang == LANGUAGE_SPANISH)
    {
        name += CurrentEdition().tvFamily == TvFamily::kNtsc ? "_NTSC" : "_PAL";
    }
    return name;
}

std::string TablePath(const std::string& name) { return g_Path + name + "_Strings" + strtable::kTableExtension; }

// The texts of the English source this program was built with (the build counts them): the sample disc's tables hold
// exactly these, in every language, for every program, so a table from another build is what gets flagged.
const unsigned int kExpectedStringCount = TRILLO_EXPECTED_STRING_COUNT;

// The console setting's numbering: 1 English, 2 German, 3 French, 4 Spanish,
// 5 Italian, 6 Dutch; everything else has no table of its own.
E_Language FromConsoleSetting(int setting)
{
    switch (setting)
    {
    case 2:
        return LANGUAGE_GERMAN;
    case 3:
        return LANGUAGE_FRENCH;
    case 4:
        return LANGUAGE_SPANISH;
    case 5:
        return LANGUAGE_ITALIAN;
    case 6:
        return LANGUAGE_DUTCH;
    default:
        return LANGUAGE_ENGLISH;
    }
}

// The edition record names its languages as the console setting does ("French").
bool LanguageNamed(const char* name, E_Language& lang)
{
    for (int i = 0; i < NUMBER_OF_LANGUAGES; ++i)
    {
        if (strcasecmp(name, kLanguageNames[i]) == 0)
        {
            lang = static_cast<E_Language>(i);
            return true;
        }
    }
    return false;
}

// The edition's languages in the order their files are read.
std::vector<E_Language> EditionLanguages()
{
    std::vector<E_Language> languages;
    for (const char* const* name = CurrentEdition().languages; name != nullptr && *name != nullptr; ++name)
    {
        E_Language lang = LANGUAGE_ENGLISH;
        if (LanguageNamed(*name, lang))
        {
            languages.push_back(lang);
        }
    }
    return languages;
}

bool EditionHas(E_Language lang)
{
    for (E_Language l : EditionLanguages())
    {
        if (l == lang)
        {
            return true;
        }
    }
    return false;
}

// The debug program also starts in a language of the other programs when the console's setting names one
// (TRILLO_LANGUAGE=Swedish) and the disc has its table: a developer reads every translation in the one program that
// logs.
bool DeveloperLanguage(E_Language& lang)
{
    return CurrentEdition().debugChecks && LanguageNamed(host::Settings().language.c_str(), lang) && !EditionHas(lang);
}

bool IsLoaded(E_Language lang) { return lang >= 0 && lang < NUMBER_OF_LANGUAGES && g_LangData[lang].m_Data != nullptr; }

// The files keep line breaks as the two characters '\' 'n'; a space and a line
// feed take their place so that the text keeps its length and the map's pointers.
void RewriteLineBreaks(char* text, std::size_t length)
{
    for (std::size_t i = 0; i + 1 < length; ++i)
    {
        if (text[i] == '\\' && text[i + 1] == 'n')
        {
            text[i] = ' ';
            text[i + 1] = '\n';
            ++i;
        }
    }
}

// A text the tables lack shows as the undefined text; the log names its id once.
void ReportUndefined(unsigned int id)
{
    static std::mutex s_lock;
    static std::set<unsigned int> s_reported;
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_reported.insert(id).second)
        vantoPrintf("Language: undefined string 0x%08X\n", id);
}

// A text the current table lacks but the program's own English has: shown in English; the log names its id once.
void ReportShownInEnglish(unsigned int id)
{
    static std::mutex s_lock;
    static std::set<unsigned int> s_reported;
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_reported.insert(id).second)
        vantoPrintf("Language: string 0x%08X is not in the table; its built-in English text is shown\n", id);
}

// A text the table lacks never crashes here: it shows in the built-in English (GetString), and the banner says so.
void WarnCountMismatch(std::size_t count)
{
    vantoPrintf("\n\n\n");
    vantoPrintf("==================================\n");
    vantoPrintf("= !!ACHTUNG!!                    =\n");
    vantoPrintf("= Executable is not in sync with =\n");
    vantoPrintf("= language.lua. A text the table =\n");
    vantoPrintf("= lacks shows in the built-in    =\n");
    vantoPrintf("= English.                       =\n");
    vantoPrintf("==================================\n");
    vantoPrintf("The table of language %d holds %zu texts; the program has %u\n", static_cast<int>(g_CurrLanguage),
                count, kExpectedStringCount);
    vantoPrintf("\n\n");
}

// Builds the map from one image. Only whole records count: a record cut short,
// a text without its NUL or an empty text is skipped, and the scan never reads
// outside the image.
void BuildStringMap(const S_LangData& data)
{
    g_stringMap.clear();
    char* image = data.m_Data;
    const std::size_t size = data.m_DataSize;
    std::size_t pos = 0;
    bool damaged = false;
    strtable::Record record;
    strtable::RecordRead read;
    while ((read = strtable::ReadRecord(image, size, pos, &record)) != strtable::RecordRead::kNoRoom)
    {
        if (read == strtable::RecordRead::kUnfinished)
        {
            damaged = true;
            pos = size;
            break;
        }
        char* text = image + record.textOffset;
        if (record.textLength == 0)
        {
            damaged = true;
        }
        else
        {
            RewriteLineBreaks(text, record.textLength);
            g_stringMap.emplace(record.id, text);
        }
        pos = record.textOffset + record.textLength + 1;
    }
    if (damaged || pos != size)
    {
        vantoPrintf("Language file of language %d is damaged; its whole records are used\n",
                    static_cast<int>(g_CurrLanguage));
    }
    if (g_stringMap.size() != kExpectedStringCount)
    {
        WarnCountMismatch(g_stringMap.size());
    }
}
} // namespace

void Language::Init()
{
    VANTO_ASSERT_MSG(!g_Initialised, "!g_Initialised");
    LoadLanguages();
    g_CurrLanguage = GetSystemLanguage();
    // A disc without the start language's file still starts, in English when it can.
    if (!IsLoaded(g_CurrLanguage) && g_CurrLanguage != LANGUAGE_ENGLISH)
    {
        vantoPrintf("Language %d is not on the disc; trying English\n", static_cast<int>(g_CurrLanguage));
        g_CurrLanguage = LANGUAGE_ENGLISH;
    }
    if (IsLoaded(g_CurrLanguage))
    {
        SetLanguage(g_CurrLanguage);
    }
    else
    {
        vantoPrintf("The English table could not be read; the texts show in the program's built-in English\n");
        g_stringMap.clear();
    }
    g_LuaWrapper = new LuaWrapper();
    LoadLua(g_LuaWrapper, g_LuaFilename);
    g_Initialised = true;
}

void Language::LoadLanguages()
{
    for (E_Language lang : EditionLanguages())
    {
        LoadLang(FileNameOf(lang), lang);
    }
    E_Language extra = LANGUAGE_ENGLISH;
    if (DeveloperLanguage(extra))
    {
        LoadLang(FileNameOf(extra), extra);
    }
}

bool Language::LoadLang(const std::string& name, E_Language lang)
{
    VANTO_ASSERT_MSG((lang >= 0) && (lang < NUMBER_OF_LANGUAGES), "(lang >= 0) && (lang < NUMBER_OF_LANGUAGES)");
    if (lang < 0 || lang >= NUMBER_OF_LANGUAGES)
    {
        return false;
    }
    const std::string path = TablePath(name);
    std::string file;
    if (!ReadGameFile(path, file) || file.empty())
    {
        vantoPrintf("Language file '%s' is missing or empty\n", path.c_str());
        return false;
    }
    // One byte more than the file, always 0: no text can run past the image.
    char* image = new char[file.size() + 1];
    std::memcpy(image, file.data(), file.size());
    image[file.size()] = '\0';
    // An image already loaded stays alive: texts handed out may point into it.
    g_LangData[lang].m_Data = image;
    g_LangData[lang].m_DataSize = static_cast<unsigned int>(file.size());
    return true;
}

void Language::SetLanguage(E_Language lang)
{
    VANTO_ASSERT_MSG((lang >= 0) && (lang < NUMBER_OF_LANGUAGES), "(lang >= 0) && (lang < NUMBER_OF_LANGUAGES)");
    VANTO_ASSERT_MSG(IsLoaded(lang), "g_LangData[lang].m_Data != NULL");
    if (!IsLoaded(lang))
    {
        return;
    }
    g_CurrLanguage = lang;
    BuildStringMap(g_LangData[lang]);
}

E_Language Language::GetLanguage()
{
    VANTO_ASSERT_MSG(g_Initialised, "g_Initialised");
    return g_CurrLanguage;
}

std::string Language::GetLanguageCode()
{
    if (g_CurrLanguage < 0 || g_CurrLanguage >= NUMBER_OF_LANGUAGES)
    {
        return std::string();
    }
    return kLanguageCodes[g_CurrLanguage];
}

E_Language Language::GetSystemLanguage()
{
    E_Language extra = LANGUAGE_ENGLISH;
    if (DeveloperLanguage(extra))
    {
        return extra;
    }
    const E_Language console = FromConsoleSetting(host::Settings().languageCode);
    // The Nordic program asks the player on its first screen instead.
    if (CurrentEdition().languageSelectScreen)
    {
        return LANGUAGE_ENGLISH;
    }
    return EditionHas(console) ? console : LANGUAGE_ENGLISH;
}

std::vector<std::string> Language::StartLanguageNames()
{
    std::vector<const Edition*> editions = {&CurrentEdition()};
    // The debug program reads every translation (see DeveloperLanguage).
    if (CurrentEdition().debugChecks)
        editions = {&kDebugEdition, &kNtscEdition, &kNordicEdition, &kEuropeEdition};
    std::vector<std::string> names;
    for (const Edition* edition : editions)
    {
        for (const char* const* name = edition->languages; name != nullptr && *name != nullptr; ++name)
        {
            if (std::find(names.begin(), names.end(), *name) == names.end())
                names.push_back(*name);
        }
    }
    return names;
}

std::vector<std::string> Language::DiscFiles()
{
    std::vector<std::string> files;
    for (E_Language lang : EditionLanguages())
        files.push_back(TablePath(FileNameOf(lang)));
    files.push_back(g_LuaFilename);
    return files;
}

const char* Language::GetString(int id)
{
    if (g_AllStringsW)
    {
        return WideText().c_str();
    }
    VANTO_ASSERT_MSG(g_Initialised, "g_Initialised");
    const auto it = g_stringMap.find(static_cast<unsigned int>(id));
    if (it != g_stringMap.end())
        return it->second;
    if (const char* english = BuiltInEnglishText(static_cast<unsigned int>(id)))
    {
        ReportShownInEnglish(static_cast<unsigned int>(id));
        return english;
    }
    ReportUndefined(static_cast<unsigned int>(id));
    return g_UndefString;
}

bool Language::Exists(int id) { return g_stringMap.count(static_cast<unsigned int>(id)) != 0; }

int Language::GetStringId(const char* label) { return static_cast<int>(strtable::IdOf(label)); }

const char* Language::GetPlatformPostfix() { return "_WII"; }

const char* Language::GetStringPlatform(const char* label)
{
    VANTO_ASSERT(label != nullptr);
    if (label == nullptr)
    {
        return g_UndefString;
    }
    const std::string platformLabel = std::string(label) + GetPlatformPostfix();
    return GetString(GetStringId(platformLabel.c_str()));
}

void Language::SetupComponentsString(std::list<glScene::Component*>& components)
{
    for (glScene::Component* component : components)
    {
        if (glScene::Text* text = dynamic_cast<glScene::Text*>(component))
        {
            ConvertText(text);
        }
    }
}

void Language::ConvertText(glScene::Text* text)
{
    if (text == nullptr)
    {
        return;
    }
    if (g_AllStringsW)
    {
        text->m_text = WideText();
        return;
    }
    if (!text->m_textvect.empty())
    {
        const std::size_t count = text->m_textvect.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            const std::string& label = text->m_textvect[i];
            const int id = GetStringId(label.c_str());
            const bool keep = label.empty() || static_cast<unsigned int>(id) == strtable::kNoLabel;
            text->m_text += keep ? label.c_str() : GetString(id);
            if (i + 1 < count)
            {
                text->m_text += ' ';
            }
        }
        return;
    }
    // An empty text names no string (its hash, 0, is no id): it stays empty until the screen fills it.
    const int id = GetStringId(text->m_text.c_str());
    if (!text->m_text.empty() && static_cast<unsigned int>(id) < strtable::kNoLabel)
    {
        text->m_text = GetString(id);
    }
}

void Language::Shutdown()
{
    delete g_LuaWrapper;
    g_LuaWrapper = nullptr;
    for (S_LangData& data : g_LangData)
    {
        delete[] data.m_Data;
        data = S_LangData();
    }
    g_stringMap.clear();
    g_CurrLanguage = LANGUAGE_ENGLISH;
    g_Initialised = false;
}
