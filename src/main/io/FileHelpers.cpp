#include "main/io/FileHelpers.h"

#include "libs/Platform/vantoAssert.h"
#include "main/io/GameFile.h"

#include <tinyxml.h>

bool LoadXML(const std::string& path, TiXmlDocument* doc)
{
    VANTO_ASSERT(doc);
    std::string text;
    if (!ReadGameFile(path, text))
        return false;
    doc->Parse(text.c_str());
    return !doc->Error();
}
