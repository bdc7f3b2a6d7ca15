#pragma once

// UTF-8 for the name entry: encoding typed code points and reading stored names back.

// Writes u to buf as UTF-8 (no terminator) and answers the byte count, 1 to 4; 0 when u is past
// U+10FFFF. The euro sign is stored as U+0404, where our fonts keep its glyph.
unsigned int UTF8Encode(unsigned int u, unsigned char* buf);

// Reads one character at *pp and advances *pp past it. A NUL answers 0 (the end of the text).
// A byte that cannot start a sequence is logged, skips up to 4 bytes and answers 0. The reader
// never steps over a NUL, so a sequence cut short by the terminator stays inside the text.
unsigned int GetNextCharacter(const unsigned char** pp);

// The same reader without the log line, for callers that read untrusted lists in bulk.
unsigned int GetNextCharacterQuiet(const unsigned char** pp);

// The encoding steps.
unsigned int BytesRequiredFor(unsigned int u);
unsigned int BitsRequiredFor(unsigned int u);
void WriteFirstByteHeader(unsigned int n, unsigned char* p);
void WriteSecondaryByteHeader(unsigned char* p);
void WriteBitsInChar(unsigned char* p, unsigned int bits, unsigned int v);
void Simple(unsigned int u, unsigned char* p);
