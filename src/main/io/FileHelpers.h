#pragma once

#include <string>

class TiXmlDocument;

// Parses a game file into `doc`. False when the file is missing or is not well-formed XML.
bool LoadXML(const std::string& path, TiXmlDocument* doc);
