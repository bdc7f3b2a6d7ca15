#pragma once

#include "libs/vantoGlScene/Resource.h"

#include <string>

namespace glScene
{
class World;

// Reads every file the world's resources ask for from the folder `dir`, sorted by file name.
void LoadWorldResources(World& world, const std::string& dir);

void LoadListResources(const ComponentList& components, const std::string& dir);
void PopulateList(const ComponentList& components, Resource::LoadRequestList& requests);
bool cmp(const Resource::LoadRequest& a, const Resource::LoadRequest& b);
void SortList(Resource::LoadRequestList& requests);
void LoadList(Resource::LoadRequestList& requests, const std::string& dir);
void LoadOneRequest(Resource::LoadRequest& request, const std::string& dir, unsigned long& total);
// Only the exact extension "tex" counts.
bool IsTextureResource(const Resource::LoadRequest& request);
} // namespace glScene
