#pragma once

#include <string>

// Lets a tool read game files from a folder on the host through the same file chain the game uses. The host
// services it needs live as long as this object.
class FolderDisc
{
public:
    explicit FolderDisc(const std::string& root);
    ~FolderDisc();
    FolderDisc(const FolderDisc&) = delete;
    FolderDisc& operator=(const FolderDisc&) = delete;
};
