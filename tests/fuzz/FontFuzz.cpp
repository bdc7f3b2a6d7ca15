// Font descriptors: a face read with its page textures as start-up loads the score font, then the same text merged
// as button pictures into a sample face, and strings measured with both.
#include "fuzz/FuzzHost.h"

#include "main/gfx/Font/FontManager.h"
#include "main/gfx/Font/TypeFace.h"

namespace
{
const char kFace[] = "fonts/score";
const char kButtons[] = "fonts/Expressway_buttons_small";
const char kText[] = "AV To\xC3\xA9\xE2\x82\xAC \xEE\x80\x80\xEE\x80\x87 \xF0\x9F\x8E\xA4";

void Measure(const CTypeFace* face)
{
    if (face == nullptr)
        return;
    (void)face->StringWidth(kText);
    for (unsigned long page = 0; page < face->m_nrTexturePages; ++page)
        (void)face->TexturePage(static_cast<int>(page));
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    fuzz::WriteDiscFile(std::string(kFace) + ".fnt", data, size);
    fuzz::WriteDiscFile(std::string(kButtons) + ".fnt", data, size);
    CFontManager manager;
    Measure(manager.LoadTypeFace("score font", kFace));

    // The sample face and its page are read once; each merge that took is rolled back as a failed one would be.
    static CFontManager* sampleManager = new CFontManager;
    static CTypeFace* sample = sampleManager->LoadTypeFace("default", "fonts/expressway_small");
    if (sample == nullptr)
        return 0;
    static const CTypeFace::Checkpoint pristine = sample->MakeCheckpoint();
    if (CFontManager::InsertTypeFace(sample, kButtons))
    {
        Measure(sample);
        CTypeFace::Checkpoint before = pristine;
        sample->RollBack(before);
    }
    return 0;
}
