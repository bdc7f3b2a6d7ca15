#pragma once

#include "host/gfx/DisplayListFormat.h"

#include <cstdint>

namespace host
{
namespace gfx
{

// What a replayer does with each record of a list.
class ListSink
{
public:
    virtual ~ListSink() = default;
    virtual void ListStart(uint32_t serial) = 0;
    virtual void Viewport(const RectRecord& rect) = 0;
    virtual void Scissor(const RectRecord& rect) = 0;
    virtual void Projection(const ProjectionRecord& projection) = 0;
    virtual void Modelview(const ModelviewRecord& modelview) = 0;
    virtual void Blend(uint32_t mode) = 0;
    virtual void ColorWrite(bool enabled) = 0;
    virtual void ClearColor(uint32_t rgba) = 0;
    virtual void Texture(const TextureRecord& texture) = 0;
    virtual void Draw(const DrawRecord& draw, const ListVertex* vertices) = 0;
};

// Walks a list and hands every record to the sink. A record whose size does not match its kind, or that runs
// past the list, ends the walk; the result says whether the whole list was well formed.
bool ReplayList(const void* list, uint32_t size, ListSink& sink);

} // namespace gfx
} // namespace host
