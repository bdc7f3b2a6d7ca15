#pragma once

#include <string>
#include <vector>

#include "main/awards/AwardMessageSystem.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/savegame/SaveGameManager.h"

namespace awardtest
{
// A catalogue of songs by id, each named "Song <id>", and the artists the award texts name.
struct Catalogue
{
    explicit Catalogue(const std::vector<std::string>& ids);
    Data::ContentPack pack;
};

// The save manager, the banner and the front end the awards reach, installed for one test.
class World
{
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    SaveGameManager save;
    Frontend::Frontend frontend;
};
} // namespace awardtest
