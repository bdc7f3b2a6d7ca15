#pragma once

#include <string>

struct LostProgress;
namespace Data
{
class ContentPack;
}

// The box of a start whose last save could not be read and the one before it was loaded: what went with the last
// save, by the titles of its songs when the damaged file still names them (a few, then an ellipsis).
namespace Frontend
{
std::string EarlierSaveNotice(const LostProgress& lost, const Data::ContentPack* catalogue);
}
