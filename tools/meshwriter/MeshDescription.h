#pragma once
// The layout-mesh writer's text description of animated-mesh scenes, one command per line; a line whose first word
// begins with '#' is a comment:
//
//   define NAME ... end      keeps the lines between; "use NAME a b ..." replays them with $1, $2 ...
//                            replaced
//   scene PATH.ams [long] [variant]   starts a scene (written to PATH up to ".ams" followed by ".tas"); long: long
//                            header; variant: a file the game reads in place of a catalogued scene (a language's
//                            title), left out of the catalogue
//   anchor N X Y Z           anchor point N (long header)
//   event N FRAME            event N fires at that frame of every layer (long header)
//   layer [NAME [GROUP]]     starts a layer; names go through the game's name hash, "#1a2b3c4d" is a hash as it
//                            stands; no name: an unnamed block
//   spline linear|cardinal [TIGHTNESS]
//   frames COUNT SECONDS     frame count and seconds per frame
//   texture PATH             address U V        uv U0 V0 U1 V1 U2 V2 U3 V3 (v grows upwards; named layers only,
//                            an unnamed one shows the whole texture)
//   tile K                   the texture coordinates of tile K (0..15) of the 4 x 4 effects atlas
//   blend MODE               the renderer blend mode; 0 hides the layer
//   alpha V ...              opacity values, one per frame (the last one repeats to the frame count)
//   fade FROM TO             opacity from FROM to TO over the frames
//   corner C X Y T ...       keys of corner C's track
//   rect T X Y W H           a key on each corner at time T: the rectangle X, Y (top left), W, H
//   curve NAME PRE POST [SHAPE T V TENSION CONTINUITY BIAS P1 P2 P3 P4] ...   an attribute curve
//
// Positions are screen units as the layer shows them at the default centre.

#include <string>
#include <vector>

#include "libs/vantoFormats/TasFile.h"

namespace meshwriter
{

struct Scene
{
    std::string name; // the catalogue name, "....ams"
    bool catalogued = true;
    tas::File file;
};

// Path of the scene file for a catalogue name.
std::string SceneFilePath(const std::string& name);
// False with "line N: reason" in `error` on the first line that cannot be understood.
bool ParseDescription(const std::string& text, std::vector<Scene>* out, std::string* error);
// A scene file as description text that parses back to the same bytes.
std::string Describe(const Scene& scene);
// The Lua catalogue listing the catalogued scenes in order.
std::string CatalogueText(const std::vector<Scene>& scenes);

} // namespace meshwriter
