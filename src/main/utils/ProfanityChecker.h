#pragma once

#include <string>
#include <vector>

// Refuses player names that are, or hold as a delimited piece, a word of the disc's bad-word list.
class Profanity_Checker
{
public:
    // The loaded word list. Lookup is a plain linear search: the list is short and only typed
    // names are checked.
    class PHashTable
    {
    public:
        // Appends the words of the list file to m_strings; an unreadable file adds nothing.
        void Init();
        // Appends the words held in a list file's bytes (the 3-byte mark at the start included).
        void AddWordsFromFile(const std::string& fileBytes);
        bool IsProfanity(const std::string& s) const;

        std::vector<std::string> m_strings; // lower-cased, in file order
    };

    static void InitProfanityChecker();
    static bool IsBadLanguage(std::string word);

    static unsigned int UTF8CharacterLength(const char* p);
    static unsigned int GetNextCharacter(const unsigned char** pp);

private:
    // Folds A-Z to a-z in place, stepping over multi-byte characters untouched.
    static void LowerCase(std::string& word);
};

extern Profanity_Checker::PHashTable g_PHashTable;
