#include "main/utils/ProfanityChecker.h"

#include <algorithm>

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "main/io/GameFile.h"
#include "main/utils/Utf8.h"

Profanity_Checker::PHashTable g_PHashTable;

namespace
{
const char* const kWordListPath = "game/BadWordsutf8.bin";
const std::size_t kByteOrderMarkSize = 3;
const std::size_t kMaxWordBytes = 255;

// The tilde stands twice on purpose: its second match tests everything after it as one piece.
const char kDelimiters[] = {' ', '.', ',', '-', '+', '"', '!', '~', '*', '|', '#', '~'};
const char kLaterDelimiter = '?';

bool IsWordSeparator(unsigned int c) { return c == '\t' || c == '\n' || c == '\r'; }

bool SpacesDroppedFromWords() { return CurrentEdition().laterCodeState; }

bool IsDelimiter(char c, std::size_t delimiterIndex)
{
    return delimiterIndex < sizeof(kDelimiters) ? kDelimiters[delimiterIndex] == c : c == kLaterDelimiter;
}
} // namespace

unsigned int Profanity_Checker::UTF8CharacterLength(const char* p)
{
    const unsigned char b = static_cast<unsigned char>(*p);
    if (b < 0x80)
    {
        return 1;
    }
    if (b >= 0xC2 && b <= 0xDF)
    {
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF)
    {
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF7)
    {
        return 4;
    }
    if (b >= 0xF8 && b <= 0xFB)
    {
        return 5;
    }
    if (b >= 0xFC && b <= 0xFD)
    {
        return 6;
    }
    // The word list and names come from disc and save data: a bad lead byte is logged, not fatal.
    vantoPrintf("Profanity checker: misformed UTF-8 lead byte 0x%02X\n", b);
    return 6;
}

unsigned int Profanity_Checker::GetNextCharacter(const unsigned char** pp) { return GetNextCharacterQuiet(pp); }

void Profanity_Checker::LowerCase(std::string& word)
{
    std::size_t i = 0;
    while (i < word.size())
    {
        const unsigned int length = UTF8CharacterLength(&word[i]);
        if (length == 1 && word[i] >= 'A' && word[i] <= 'Z')
        {
            word[i] = static_cast<char>(word[i] - 'A' + 'a');
        }
        // A bad lead byte may claim more bytes than the word has left.
        i += std::min<std::size_t>(length, word.size() - i);
    }
}

void Profanity_Checker::PHashTable::Init()
{
    std::string fileBytes;
    if (!ReadGameFile(kWordListPath, fileBytes))
    {
        vantoPrintf("Profanity list %s missing: no name will be refused\n", kWordListPath);
        return;
    }
    AddWordsFromFile(fileBytes);
}

void Profanity_Checker::PHashTable::AddWordsFromFile(const std::string& fileBytes)
{
    if (fileBytes.size() <= kByteOrderMarkSize)
    {
        return;
    }
    const bool dropSpaces = SpacesDroppedFromWords();

    // std::string keeps a NUL after its bytes, and the reader never steps over a NUL.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(fileBytes.data()) + kByteOrderMarkSize;
    const unsigned char* end = reinterpret_cast<const unsigned char*>(fileBytes.data()) + fileBytes.size();

    std::string word;
    auto finishWord = [&]() {
        if (!word.empty())
        {
            LowerCase(word);
            m_strings.push_back(word);
            word.clear();
        }
    };

    while (p < end)
    {
        const unsigned char* start = p;
        const unsigned int c = GetNextCharacter(&p);
        if (IsWordSeparator(c))
        {
            finishWord();
            continue;
        }
        if (dropSpaces && c == ' ')
        {
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(p - start);
        if (word.size() + length <= kMaxWordBytes)
        {
            word.append(reinterpret_cast<const char*>(start), length);
        }
    }
    // A last word without a line feed after it still counts; a list that lost its final newline
    // must not let that word through.
    finishWord();
}

bool Profanity_Checker::PHashTable::IsProfanity(const std::string& s) const
{
    return std::find(m_strings.begin(), m_strings.end(), s) != m_strings.end();
}

void Profanity_Checker::InitProfanityChecker() { g_PHashTable.Init(); }

bool Profanity_Checker::IsBadLanguage(std::string word)
{
    LowerCase(word);
    if (g_PHashTable.IsProfanity(word))
    {
        return true;
    }

    const std::size_t delimiterCount = sizeof(kDelimiters) + (CurrentEdition().laterCodeState ? 1 : 0);
    std::size_t start = 0;
    for (std::size_t i = 0; i < word.size(); ++i)
    {
        for (std::size_t d = 0; d < delimiterCount; ++d)
        {
            if (!IsDelimiter(word[i], d))
            {
                continue;
            }
            if (i != start)
            {
                // After the first tilde start is already past i: the piece is the rest of the name.
                const std::size_t length = i > start ? i - start : std::string::npos;
                if (g_PHashTable.IsProfanity(word.substr(start, length)))
                {
                    return true;
                }
            }
            start = i + 1;
        }
    }
    if (start < word.size() && g_PHashTable.IsProfanity(word.substr(start)))
    {
        return true;
    }
    return false;
}
