// Writes the game's language string tables from text sources.
//
//   strtable table OUT.bin ENGLISH.txt [LANGUAGE.txt]
//       One language file: the records of the language's texts, with the English
//       text for every key the language lacks, so no text reads as undefined.
//   strtable enum OUT.lua ENGLISH.txt
//       strings/TextEnum/LanguageStrings.lua: every label with its string id.
//   strtable builtin OUT.cpp ENGLISH.txt
//       The English texts compiled into the game, sorted by id, as the game shows
//       them (a line break is a space and a line feed, as in a loaded table).
#include "StringSource.h"

#include "libs/vantoFormats/StringTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace
{
// The message must bring its own line feed, as collected errors and the usage text do. The result
// is the exit status.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "strtable: %s", message.c_str());
    return 1;
}

// Escapes the two characters that would end or alter a Lua string. Keys come from single lines, so
// they hold no line feed.
std::string LuaQuoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
        {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Creates missing parent directories first. Their error code is not looked at, because opening the
// file then fails and the stream reports it.
bool WriteFile(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    // A bare file name has no parent, and there is nothing to create.
    if (!parent.empty())
    {
        std::filesystem::create_directories(parent, error);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// Writes records in the order of the English source, followed by the texts that only the language
// has. Without a language file the second source stays empty and every record is English.
int WriteTable(const std::string& outPath, const std::string& englishPath, const std::string& languagePath)
{
    std::string errors;
    StringSource english;
    StringSource language;
    // Both sources are read before the errors are tested, so one run reports the mistakes of both
    // files.
    ReadStringSource(englishPath, english, errors);
    if (!languagePath.empty())
    {
        ReadStringSource(languagePath, language, errors);
    }
    if (!errors.empty())
    {
        return Fail(errors);
    }

    // Points into language.entries, which must not change while the map is in use.
    std::map<unsigned int, const StringEntry*> translated;
    for (const StringEntry& entry : language.entries)
    {
        translated[entry.id] = &entry;
    }
    std::string out;
    for (const StringEntry& entry : english.entries)
    {
        const auto it = translated.find(entry.id);
        if (it == translated.end())
        {
            strtable::AppendRecord(out, entry.id, entry.text);
            continue;
        }
        const StringEntry& translation = *it->second;
        // The game refuses a format whose conversions differ; English is shown then.
        if (ConversionsOf(translation.text) != ConversionsOf(entry.text))
        {
            // This is a warning only: the translation is still written and the exit status is not
            // affected.
            std::fprintf(stderr, "strtable: %s:%d: %s has other printf conversions than in English\n",
                         language.path.c_str(), translation.line, translation.key.c_str());
        }
        strtable::AppendRecord(out, entry.id, translation.text);
        // What remains in the map after this loop are the language's texts without an English
        // entry. The translation reference outlives the erase, as it refers to the entry and not
        // to the map's node.
        translated.erase(it);
    }
    // Goes through the entries rather than the map, so the extra records keep the order of their
    // source file instead of being sorted by id.
    for (const StringEntry& entry : language.entries)
    {
        if (translated.count(entry.id) != 0)
        {
            std::fprintf(stderr, "strtable: %s:%d: %s has no English text\n", language.path.c_str(), entry.line,
                         entry.key.c_str());
            strtable::AppendRecord(out, entry.id, entry.text);
        }
    }
    if (!WriteFile(outPath, out))
    {
        return Fail("cannot write " + outPath + "\n");
    }
    return 0;
}

// Raw ids are left out, since they have no label to list. An entry comes out as ["KEY"] =
// 0x0000002A, with the id always padded to eight digits.
int WriteEnumeration(const std::string& outPath, const std::string& englishPath)
{
    std::string errors;
    StringSource english;
    if (!ReadStringSource(englishPath, english, errors))
    {
        return Fail(errors);
    }
    std::string out = "-- Generated from the English string source: every label with its string id.\n"
                      "LanguageStrings = {\n";
    char id[16];
    for (const StringEntry& entry : english.entries)
    {
        if (entry.rawId)
        {
            continue;
        }
        std::snprintf(id, sizeof(id), "0x%08X", entry.id);
        out += "    [" + LuaQuoted(entry.key) + "] = " + id + ",\n";
    }
    out += "}\n";
    if (!WriteFile(outPath, out))
    {
        return Fail("cannot write " + outPath + "\n");
    }
    return 0;
}
// A C string literal of the text; octal escapes, so no following character can join one.
std::string CQuoted(const std::string& text)
{
    std::string quoted = "\"";
    char escape[8];
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The source keeps a line break as a backslash and an n, which ReadStringSource leaves
        // alone. "One\nTwo" gets a space before the break, and the second character is skipped so
        // that it is not printed as a letter.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n')
        {
            quoted += " \\n";
            ++i;
        }
        else if (c == '"' || c == '\\' || c == '?' || c < 0x20 || c >= 0x7F)
        {
            std::snprintf(escape, sizeof(escape), "\\%03o", c);
            quoted += escape;
        }
        else
        {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

// Includes raw ids as well as labels, unlike the enumeration.
int WriteBuiltIn(const std::string& outPath, const std::string& englishPath)
{
    std::string errors;
    StringSource english;
    if (!ReadStringSource(englishPath, english, errors))
    {
        return Fail(errors);
    }
    // The map puts the ids in ascending order. ReadStringSource has already refused repeated ids,
    // so emplace drops nothing and the count below matches the rows.
    std::map<unsigned int, std::string> sorted;
    for (const StringEntry& entry : english.entries)
    {
        sorted.emplace(entry.id, entry.text);
    }
    std::string out = "// Generated by strtable from the English string source.\n"
                      "#include \"main/utils/BuiltInEnglish.h\"\n\n"
                      "const BuiltInText kBuiltInEnglish[] = {\n";
    char id[16];
    for (const auto& [key, text] : sorted)
    {
        std::snprintf(id, sizeof(id), "0x%08Xu", key);
        out += std::string("    {") + id + ", " + CQuoted(text) + "},\n";
    }
    out += "};\nconst unsigned int kBuiltInEnglishCount = " + std::to_string(sorted.size()) + ";\n";
    if (!WriteFile(outPath, out))
    {
        return Fail("cannot write " + outPath + "\n");
    }
    return 0;
}
} // namespace

// Arguments are counted with the program name, so "table" takes 4 or 5 and the other commands
// exactly 4. An unknown command or a wrong count prints the usage and returns 1.
int main(int argc, char** argv)
{
    const std::string usage = "usage: strtable table OUT.bin ENGLISH.txt [LANGUAGE.txt]\n"
                              "       strtable enum OUT.lua ENGLISH.txt\n"
                              "       strtable builtin OUT.cpp ENGLISH.txt\n";
    if (argc < 4)
    {
        return Fail(usage);
    }
    const std::string command = argv[1];
    if (command == "table" && argc <= 5)
    {
        return WriteTable(argv[2], argv[3], argc == 5 ? argv[4] : "");
    }
    if (command == "enum" && argc == 4)
    {
        return WriteEnumeration(argv[2], argv[3]);
    }
    if (command == "builtin" && argc == 4)
    {
        return WriteBuiltIn(argv[2], argv[3]);
    }
    return Fail(usage);
}
