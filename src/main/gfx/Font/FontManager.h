#pragma once

#include <list>
#include <map>
#include <vector>

class CTypeFace;

// The registry of loaded faces: by name id, each name's faces sorted by size, largest first, one per size.
class CFontManager
{
public:
    CFontManager();
    ~CFontManager();
    CFontManager(const CFontManager&) = delete;
    CFontManager& operator=(const CFontManager&) = delete;

    // Registers the built-in face as "default".
    void Init();

    CTypeFace* LoadTypeFaceFromMemory(const char* pName, const void* pFntData, unsigned long fntSize,
                                      const void* pTexData, unsigned long texSize);
    // Loads path + ".fnt" and its page textures from the disc and registers the face. Null when a file is missing
    // or damaged; the face is then not registered.
    CTypeFace* LoadTypeFace(const char* pName, const char* pFileName);
    void AddTypeFace(CTypeFace* pNewTF, const char* pName);
    CTypeFace* FindTypeFace(unsigned int name, int idealSize) const;
    // Merges a button-picture font into a loaded face. On failure the face is as it was before.
    static bool InsertTypeFace(CTypeFace* pTF, const char* pFileName);

    // Changes whenever a face is registered, so a font knows its cached face may no longer be the best fit.
    unsigned int Generation() const { return m_generation; }
    // Drops every face (tests start from an empty registry; the game never calls it).
    void Clear();

    static CFontManager ms_instance;

    std::map<unsigned int, std::list<CTypeFace*>> m_typeFaceMap;

private:
    // A face replaced by one of the same name and size stays alive: fonts may still hold it.
    std::vector<CTypeFace*> m_replacedFaces;
    unsigned int m_generation;
};

// Start-up: the built-in face, the three disc sizes of "default" with their button pictures, and "score font".
void InitFonts();
// Called by the boot loading thread; the button pictures already came with the fonts.
void LoadButtonGraphics();
