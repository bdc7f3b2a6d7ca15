#pragma once

// Bounded reading of text font descriptors. Files from the disc carry no terminating NUL, so every search and
// number read here stays inside the span it is given.

namespace fontdesc
{

struct TextSpan
{
    const char* begin;
    const char* end;
};

// The line at `cursor` without its line feed (a carriage return before it is dropped too); `cursor` moves past the
// line feed. An empty span once `cursor` reaches `end`.
TextSpan NextLine(const char*& cursor, const char* end);

bool StartsWith(TextSpan text, const char* prefix);

// First occurrence of `key` in the span, or null.
const char* FindKey(TextSpan text, const char* key);

// The number written right after the first `key` of the span; 0 when the key is missing or no number follows.
// Integers are clamped to +-1e9 so that damaged files cannot overflow the sums made from them.
int ReadIntAfter(TextSpan text, const char* key);
float ReadFloatAfter(TextSpan text, const char* key);
// Whether the key is there at all.
bool HasKey(TextSpan text, const char* key);

} // namespace fontdesc
