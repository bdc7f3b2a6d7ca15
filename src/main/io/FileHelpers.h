#pragma once

#include <cstdint>
#include <string>

class TiXmlDocument;

namespace vantoDisk
{
class InputSource;
class WiiFileInputSource;
}

// The game's layer over the disc file library: the one source chain (the disc behind a 64 KiB read-ahead) and the
// helpers that read whole files into XML documents and textures.
void IO_Init();
// Set by the debug program's -log. The host's log already goes to standard output, so no log file is made.
extern bool g_createlogFile;
// The registered path callback: draws a loading frame, then answers the read-ahead source for any drive.
vantoDisk::InputSource& GetInputSourceFor(const std::string& drive, const std::string& file);
vantoDisk::InputSource& GetInputSourceFor(const std::string& path);
vantoDisk::WiiFileInputSource* getGlobalInput();

// Parses a game file into `doc`. False when the file is missing (logged) or is not well-formed XML.
bool LoadXML(const std::string& path, TiXmlDocument* doc);
// The texture manager's handle for a texture file (the default texture when the file is missing).
uint32_t LoadTexture(const std::string& path);
void DeleteTexture(uint32_t id);
bool ThisPlatformHalvesTextures();
// Debug test hook: leaves an empty host file of that base name in TRILLO_HOST_DIR.
void WriteEmptyFile(const std::string& path);
