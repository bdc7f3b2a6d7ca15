/*
 * Reads tab-separated text sources into entries with numeric ids, and extracts the printf
 * conversions of a text so that two texts can be compared. A line is split at its first tab, its
 * key becomes an id, and its text has its escapes decoded before the entry is kept. A bad line is
 * reported and dropped while reading goes on, so one run shows the errors of the whole file.
 */
#include "StringSource.h"

#include "libs/vantoFormats/StringTable.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <set>

namespace
{
// Exactly "0x" and eight hex digits count as a raw id; "0x1234" is too short and is hashed as a
// label. With the digits checked first, stoul cannot throw and the value fits 32 bits.
bool ParseRawId(const std::string& key, unsigned int& id)
{
    if (key.size() != 10 || key[0] != '0' || (key[1] != 'x' && key[1] != 'X'))
    {
        return false;
    }
    for (std::size_t i = 2; i < key.size(); ++i)
    {
        if (!std::isxdigit(static_cast<unsigned char>(key[i])))
        {
            return false;
        }
    }
    id = static_cast<unsigned int>(std::stoul(key.substr(2), nullptr, 16));
    return true;
}

// \u and four hex digits stand for that character (the button pictures of the private use area have no key to
// type them with); the text keeps the character in UTF-8. False on an escape without its four digits.
bool DecodeEscapes(std::string& text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text.compare(i, 2, "\\u") != 0)
        {
            decoded += text[i];
            continue;
        }
        if (i + 6 > text.size())
            return false;
        unsigned int c = 0;
        for (std::size_t k = i + 2; k < i + 6; ++k)
        {
            if (!std::isxdigit(static_cast<unsigned char>(text[k])))
                return false;
            c = c * 16 + static_cast<unsigned int>(std::stoul(text.substr(k, 1), nullptr, 16));
        }
        if (c < 0x80)
            decoded += static_cast<char>(c);
        else if (c < 0x800)
        {
            decoded += static_cast<char>(0xC0 | (c >> 6));
            decoded += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            decoded += static_cast<char>(0xE0 | (c >> 12));
            decoded += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            decoded += static_cast<char>(0x80 | (c & 0x3F));
        }
        // Five here and one from the loop step over the six characters of the escape.
        i += 5;
    }
    text = decoded;
    return true;
}

void AddError(std::string& errors, const std::string& path, int line, const std::string& what)
{
    errors += path + ":" + std::to_string(line) + ": " + what + "\n";
}
} // namespace

bool ReadStringSource(const std::string& path, StringSource& source, std::string& errors)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        errors += path + ": cannot be read\n";
        return false;
    }
    source.path = path;
    source.entries.clear();
    // The caller may pass errors already collected from another file, so success is judged by
    // growth, not by emptiness.
    const std::size_t errorsBefore = errors.size();
    std::set<unsigned int> seen;
    std::string line;
    int number = 0;
    while (std::getline(file, line))
    {
        ++number;
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
        {
            line.erase(0, 3);
        }
        // The file is opened in binary, so the carriage return of a CRLF ending is still there and
        // has to be removed by hand.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        // Later tabs stay in the text; a tab in first place means an empty key.
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
        {
            AddError(errors, path, number, "expected a key, a tab and the text");
            continue;
        }
        StringEntry entry;
        entry.key = line.substr(0, tab);
        entry.text = line.substr(tab + 1);
        entry.line = number;
        entry.rawId = ParseRawId(entry.key, entry.id);
        if (!entry.rawId)
        {
            entry.id = strtable::IdOf(entry.key.c_str());
        }
        if (entry.text.empty())
        {
            AddError(errors, path, number, "empty text for " + entry.key);
            continue;
        }
        if (!DecodeEscapes(entry.text))
        {
            AddError(errors, path, number, "\\u needs four hex digits in " + entry.key);
            continue;
        }
        if (entry.id == strtable::kNoLabel)
        {
            AddError(errors, path, number, "key " + entry.key + " hashes to 0xFFFFFFFF");
            continue;
        }
        // Labels and raw ids share this set, so a raw id equal to a label's hash is caught too.
        // Lines refused above never reach it and do not claim their id.
        if (!seen.insert(entry.id).second)
        {
            AddError(errors, path, number, "id of " + entry.key + " is given twice");
            continue;
        }
        source.entries.push_back(entry);
    }
    return errors.size() == errorsBefore;
}

// "%-5d of %s, 100%%" gives "ds": flags, widths and length modifiers are skipped, and a doubled
// percent sign adds nothing. A space counts as a flag, so "5% done" gives "d". An unfinished
// conversion at the end is ignored.
std::string ConversionsOf(const std::string& text)
{
    std::string conversions;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && std::strchr("-+ #0123456789.hlLzjt", text[j]) != nullptr)
        {
            ++j;
        }
        if (j >= text.size())
        {
            break;
        }
        if (text[j] != '%')
        {
            conversions += text[j];
        }
        i = j;
    }
    return conversions;
}
