// String tables: the start language's table read at start-up, its texts looked up by id and measured with the
// built-in face as the menus print them.
#include "fuzz/FuzzHost.h"

#include "libs/vantoFormats/Crc32.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/Font/TypeFace.h"
#include "main/utils/Language.h"

#include <algorithm>

namespace
{
const char kTable[] = "strings/LangFiles/ENGLISH_NTSC_Strings.bin";
const size_t kMostLookups = 4096;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    static const CTypeFace* const s_face = [] {
        CFontManager::ms_instance.Init();
        return CFontManager::ms_instance.FindTypeFace(Crc32StringA("default"), 20);
    }();
    fuzz::WriteDiscFile(kTable, data, size);
    Language::Init();
    // Any four bytes of the table may be a record's id.
    for (size_t pos = 0; pos + 4 <= std::min(size, kMostLookups); ++pos)
    {
        const int id = static_cast<int>(data[pos] | (data[pos + 1] << 8) | (data[pos + 2] << 16) |
                                        (static_cast<unsigned>(data[pos + 3]) << 24));
        if (Language::Exists(id))
            (void)s_face->StringWidth(Language::GetString(id));
    }
    Language::Shutdown();
    return 0;
}
