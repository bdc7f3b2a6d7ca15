// The 24 functions scene scripts build worlds with. Each takes one table (EndScript nothing) and returns nothing.
// A fault in the table is reported with one line and the rest of the object is built as far as it can be; no
// object is ever reached through a name that found nothing.
#include "libs/vantoGlScene/NodeGroup.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/Script.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoGlScene/TimeCurve.h"
#include "main/io/LuaSandbox.h"
#include "main/scene/Factory.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

namespace glScene
{
namespace
{
// The call being served: the state, with the argument table alone on its stack, and the factory.
struct Call
{
    lua_State* L;
    Factory& f;
    // The name scripts call the function by; it begins each report.
    const char* function;
};

// Upvalue 1 is the factory's address as RegisterFunctions pushed it. The factory cannot be copied
// and closes the state in its destructor, so the address holds for as long as scripts can run.
Factory& GetFactory(lua_State* L) { return *static_cast<Factory*>(lua_touserdata(L, lua_upvalueindex(1))); }

// Pushes the value of the field of the table at `table`; the caller pops it. A metamethod runs protected: its error
// is logged and reads as nil.
void PushTableField(lua_State* L, int table, const char* name)
{
    // A relative index is made absolute first, because pushing the name would shift it: with two
    // values on the stack, -1 becomes 2 - 1 + 1 = 2 and still means the same table after the push.
    table = table < 0 ? lua_gettop(L) + table + 1 : table;
    lua_pushstring(L, name);
    LuaSandbox::GetTable(L, table);
}

void PushField(const Call& c, const char* name) { PushTableField(c.L, 1, name); }

// Only nil counts as missing: a field holding false, 0 or a value of the wrong type exists.
bool FieldExists(const Call& c, const char* name)
{
    PushField(c, name);
    const bool exists = !lua_isnil(c.L, -1);
    lua_pop(c.L, 1);
    return exists;
}

// Leaves out alone when there is no string, so callers can put a default in it first. Lua lets
// numbers pass as strings, so 12 reads as "12".
bool GetString(const Call& c, std::string& out, const char* name)
{
    PushField(c, name);
    const bool found = lua_isstring(c.L, -1) != 0;
    if (found)
    {
        std::size_t length = 0;
        // The text belongs to Lua and may be freed once the value is popped, so it is copied
        // before that, and by length so that zero bytes inside it are kept.
        const char* text = lua_tolstring(c.L, -1, &length);
        out.assign(text, length);
    }
    lua_pop(c.L, 1);
    return found;
}

bool GetStringField(const Call& c, std::string& out, const char* name)
{
    if (GetString(c, out, name))
        return true;
    c.f.Report("%s: Expected string while looking for field '%s'", c.function, name);
    return false;
}

// Accepts strings that spell a number, so "2.5" gives 2.5. Anything else leaves out unchanged and
// is not reported.
bool GetNumber(const Call& c, float& out, const char* name)
{
    PushField(c, name);
    const bool found = lua_isnumber(c.L, -1) != 0;
    if (found)
        out = static_cast<float>(lua_tonumber(c.L, -1));
    lua_pop(c.L, 1);
    return found;
}

float GetNumberField(const Call& c, const char* name)
{
    float value = 0.0f;
    if (!GetNumber(c, value, name))
        c.f.Report("%s: Expected a number for field '%s'", c.function, name);
    return value;
}

// A duration that is negative or not a number would never let a command or script complete.
float GetDuration(const Call& c, float value)
{
    // NaN already fails the comparison; isfinite is needed to turn away infinity as well.
    if (std::isfinite(value) && value >= 0.0f)
        return value;
    c.f.Report("%s: Bad duration %g, using 0", c.function, static_cast<double>(value));
    return 0.0f;
}

// Changes only the components the table gives as numbers: {y = 5} read onto (1, 2, 3) gives (1, 5,
// 3). True means the field was a table, even an empty one.
bool GetVector3(const Call& c, vantoMath::vector3& out, const char* name)
{
    PushField(c, name);
    const bool isTable = lua_istable(c.L, -1) != 0;
    if (isTable)
    {
        static const char* const kAxes[] = {"x", "y", "z"};
        for (int axis = 0; axis < 3; ++axis)
        {
            PushTableField(c.L, -1, kAxes[axis]);
            if (lua_isnumber(c.L, -1))
            {
                const float v = static_cast<float>(lua_tonumber(c.L, -1));
                if (axis == 0)
                    out.SetX(v);
                else if (axis == 1)
                    out.SetY(v);
                else
                    out.SetZ(v);
            }
            lua_pop(c.L, 1);
        }
    }
    lua_pop(c.L, 1);
    return isTable;
}

// Takes real Lua booleans only; 0, 1 or "true" leave out as it was, without a report.
bool GetBool(const Call& c, bool& out, const char* name)
{
    PushField(c, name);
    const bool found = lua_isboolean(c.L, -1);
    if (found)
        out = lua_toboolean(c.L, -1) != 0;
    lua_pop(c.L, 1);
    return found;
}

bool GetColor(const Call& c, unsigned int& out, const char* name)
{
    PushField(c, name);
    const bool found = lua_isnumber(c.L, -1) != 0;
    // Stays a double, since a float has 24 significant bits and would round 4294967295 up to
    // 4294967296.
    const double value = found ? lua_tonumber(c.L, -1) : 0.0;
    lua_pop(c.L, 1);
    if (!found)
        return false;
    // Written as a negation so that NaN, for which value >= 0 is false, takes this branch too.
    if (!(value >= 0.0))
    {
        c.f.Report("%s: Negative colour %g for field '%s', using 0", c.function, value, name);
        out = 0;
    }
    else
    {
        // The clamp must come before the cast, which is undefined for values beyond the unsigned
        // range. Fractions are dropped: 255.9 gives 255.
        out = value > 4294967295.0 ? 0xFFFFFFFFu : static_cast<unsigned int>(value);
    }
    return true;
}

// Commands may go unnamed, so a missing name is not reported here, unlike a component's.
void GetName(const Call& c, std::string& out) { GetString(c, out, "name"); }

// The value of a required string field, looked up across the resolve worlds; null (reported) when absent.
Component* GetComponentByName(const Call& c, const char* field, std::string& name)
{
    if (!GetStringField(c, name, field))
        return nullptr;
    // A name that matches nothing gives null without a report, but name is filled by then, so the
    // caller can word its own.
    return WorldListFindComponent(c.f.m_resolveWorlds, name);
}

Node* GetNodeByName(const Call& c, const char* field)
{
    std::string name;
    if (!GetStringField(c, name, field))
        return nullptr;
    // The cast also gives null for a component that is not a node, so both cases share one report.
    Node* n = dynamic_cast<Node*>(WorldListFindComponent(c.f.m_resolveWorlds, name));
    if (n == nullptr)
        c.f.Report("%s: Can't find node for :%s", c.function, name.c_str());
    return n;
}

Node* GetNode(const Call& c) { return GetNodeByName(c, "node"); }

// Counts components and commands together. Calls 1 to 10000 pass; call 10001 finds the count equal
// to the limit and reports it; later ones are refused silently because the count has moved past
// it.
bool MayMakeMore(const Call& c)
{
    if (c.f.m_objectsMade < Factory::kMaxObjects)
    {
        ++c.f.m_objectsMade;
        return true;
    }
    if (c.f.m_objectsMade++ == Factory::kMaxObjects)
        c.f.Report("%s: More than %d scene objects; the rest are left out", c.function, Factory::kMaxObjects);
    return false;
}

// Appended to the world as soon as the name has been read, before the other fields.
template <class T>
T* NewComponent(const Call& c)
{
    if (!MayMakeMore(c))
        return nullptr;
    std::string name;
    // A missing name is reported, yet the component is still made, with an empty name.
    GetStringField(c, name, "name");
    T* t = new T(name);
    c.f.m_world.m_components.push_back(t);
    return t;
}

// All of these fields are optional: what the table leaves out keeps the value the node was
// constructed with.
void ReadNodeFields(const Call& c, Node& n)
{
    GetVector3(c, n.m_pos, "pos");
    GetVector3(c, n.m_scale, "scale");
    GetNumber(c, n.m_rot, "rot");
    GetBool(c, n.m_visible, "visible");
    unsigned int colour = n.GetColor32();
    if (GetColor(c, colour, "color"))
        n.SetColor32(colour);
}

// Puts the command in the world and, while a script is open, in that script too. It is listed
// before the caller reads its other fields, so a fault in those leaves it in place. Null means the
// object limit was reached.
template <class T>
T* NewCommand(const Call& c)
{
    if (!MayMakeMore(c))
        return nullptr;
    T* t = new T();
    GetName(c, t->m_name);
    c.f.m_world.m_commands.push_back(t);
    if (c.f.m_openScript != nullptr)
        c.f.m_openScript->m_commands.push_back(t);
    return t;
}

// Reads what the timed commands share. A node or curve that cannot be found is reported and left
// null, and the command is returned all the same. Without a timeCurve field the lookup uses
// World::SIN_CURVE_NAME; an empty string skips the lookup and keeps the constructor's m_timeCurve.
template <class T>
T* NewDurationCommand(const Call& c)
{
    T* t = NewCommand<T>(c);
    if (t == nullptr)
        return nullptr;
    t->m_duration = GetDuration(c, GetNumberField(c, "duration"));
    t->m_node = GetNode(c);
    std::string curve = World::SIN_CURVE_NAME;
    GetString(c, curve, "timeCurve");
    if (curve.empty())
        return t;
    Component* cmp = WorldListFindComponent(c.f.m_resolveWorlds, curve);
    t->m_timeCurve = dynamic_cast<TimeCurve*>(cmp);
    // The cast gives null both for an unknown name and for another kind of component; cmp tells
    // the two apart.
    if (cmp == nullptr)
        c.f.Report("%s: Cannot find time curve '%s'", c.function, curve.c_str());
    else if (t->m_timeCurve == nullptr)
        c.f.Report("%s: Component '%s' is not a time curve", c.function, curve.c_str());
    return t;
}

bool RequireField(const Call& c, const char* name)
{
    if (FieldExists(c, name))
        return true;
    c.f.Report("%s: Missing field '%s'", c.function, name);
    return false;
}

// A present field that is not a table leaves the vector at 0.
vantoMath::vector3 RequiredVector(const Call& c, const char* name)
{
    vantoMath::vector3 v;
    if (RequireField(c, name))
        GetVector3(c, v, name);
    return v;
}

// The match is exact, so "CENTER" is not a centre word.
bool IsCentreWord(const std::string& w) { return w == "center" || w == "centre" || w == "Center" || w == "Centre"; }

// Whether target is root or below it. Walked without recursion: world scripts run on the boot loading thread,
// whose stack is small.
bool Contains(const Node* root, const Node* target)
{
    std::vector<const Node*> open{root};
    std::set<const Node*> seen;
    while (!open.empty())
    {
        const Node* n = open.back();
        open.pop_back();
        if (n == target)
            return true;
        const NodeGroup* group = dynamic_cast<const NodeGroup*>(n);
        // A group is expanded only the first time it is met, so shared children are not walked
        // again and the loop ends even if groups form a cycle.
        if (group != nullptr && seen.insert(n).second)
            open.insert(open.end(), group->m_children.begin(), group->m_children.end());
    }
    return false;
}

// --- The functions ---

void CreateTexture(const Call& c)
{
    if (Texture* t = NewComponent<Texture>(c))
        GetStringField(c, t->m_filename, "filename");
}

void CreateFont(const Call& c)
{
    // A font may lack a filename without a report, where a texture may not.
    if (Font* font = NewComponent<Font>(c))
        GetString(c, font->m_filename, "filename");
}

void CreateSprite(const Call& c)
{
    Sprite* s = NewComponent<Sprite>(c);
    if (s == nullptr)
        return;
    ReadNodeFields(c, *s);
    std::string textureName;
    if (Component* cmp = GetComponentByName(c, "texture", textureName))
    {
        s->m_texture = dynamic_cast<Texture*>(cmp);
        if (s->m_texture == nullptr)
            c.f.Report("%s: Component '%s' for sprite '%s' is not a texture", c.function, textureName.c_str(),
                       s->m_name.c_str());
    }
    else if (!textureName.empty())
    {
        // An empty name means the field was missing, which GetStringField has reported, or was
        // itself empty; neither gets a line here.
        c.f.Report("%s: Cannot find texture '%s' for sprite '%s'", c.function, textureName.c_str(), s->m_name.c_str());
    }
    if (FieldExists(c, "size"))
    {
        // Cleared first, so components the table leaves out become 0 instead of keeping the
        // constructor's: {x = 64, y = 32} gives (64, 32, 0).
        s->m_size = vantoMath::vector3();
        GetVector3(c, s->m_size, "size");
    }
    if (FieldExists(c, "scale"))
    {
        // ReadNodeFields has read the scale over the constructed values; a sprite's is read again
        // from 0, so {x = 2} gives (2, 0, 0).
        s->m_scale = vantoMath::vector3();
        GetVector3(c, s->m_scale, "scale");
    }
    std::string origin;
    // Any string that is not a centre word selects TL; without a string the constructed mode
    // stays.
    if (GetString(c, origin, "drawOrigin"))
        s->m_posMode = IsCentreWord(origin) ? Sprite::C : Sprite::TL;
}

void CreateNodeGroup(const Call& c)
{
    if (NodeGroup* g = NewComponent<NodeGroup>(c))
        ReadNodeFields(c, *g);
}

void CreateUserData(const Call& c)
{
    if (UserDataResource* u = NewComponent<UserDataResource>(c))
        GetStringField(c, u->m_filename, "filename");
}

void ConnectChild(const Call& c)
{
    std::string parentName;
    std::string childName;
    // The single & runs both calls, so a table lacking both names gets both reports; && would stop
    // at the first.
    const bool named = GetStringField(c, parentName, "parent") & GetStringField(c, childName, "child");
    if (!named)
        return;
    // Only the factory's own world is searched, unlike the lookups through m_resolveWorlds, so
    // nodes of other worlds cannot be connected.
    const ComponentList& own = c.f.m_world.m_components;
    Component* parentCmp = CmpListFindByName(own, parentName);
    Component* childCmp = CmpListFindByName(own, childName);
    NodeGroup* parent = dynamic_cast<NodeGroup*>(parentCmp);
    Node* child = dynamic_cast<Node*>(childCmp);
    // The loop check comes last because it needs both casts to have succeeded. It asks whether the
    // parent is the child or lies below it, so a group cannot become its own child either.
    if (parentCmp == nullptr || childCmp == nullptr)
        c.f.Report("%s: Can't find '%s'", c.function, parentCmp == nullptr ? parentName.c_str() : childName.c_str());
    else if (parent == nullptr)
        c.f.Report("%s: Parent '%s' is not a node group", c.function, parentName.c_str());
    else if (child == nullptr)
        c.f.Report("%s: Child '%s' is not a node", c.function, childName.c_str());
    else if (Contains(child, parent))
        c.f.Report("%s: '%s' under '%s' would make a loop", c.function, childName.c_str(), parentName.c_str());
    else
        parent->m_children.push_back(child);
}

void SetNodeCommand(const Call& c)
{
    SetNode* s = NewCommand<SetNode>(c);
    if (s == nullptr)
        return;
    s->m_node = GetNode(c);
    // Each flag records that the script gave the field, which tells an omitted position from one
    // given as 0. Omitted fields are not reported.
    if (GetVector3(c, s->m_pos, "pos"))
        s->m_flags |= SetNode::kSetPos;
    if (GetNumber(c, s->m_rot, "rot"))
        s->m_flags |= SetNode::kSetRot;
    if (GetVector3(c, s->m_scale, "scale"))
        s->m_flags |= SetNode::kSetScale;
}

// Alignment words: the start word clears both flags, the end word sets the end flag, the centre words the
// centre flag; other words change nothing.
struct AlignWords
{
    const char* start[2];
    const char* end[2];
    unsigned int centreFlag;
    unsigned int endFlag;
};

// Each axis has two bits of its own, so both alignments fit in one flags word.
const AlignWords kXAlign = {{"Left", "left"}, {"Right", "right"}, 2, 4};
const AlignWords kYAlign = {{"Top", "top"}, {"Bottom", "bottom"}, 8, 16};

// Changes one axis's bits and keeps the rest. With kXAlign and flags 20 (16 + 4), "left" gives 16,
// "center" gives 16 + 2 = 18, and an unknown word gives 20 back.
unsigned int AlignFlags(const std::string& word, unsigned int flags, const AlignWords& words)
{
    if (word == words.start[0] || word == words.start[1])
        return flags & ~(words.centreFlag | words.endFlag);
    if (word == words.end[0] || word == words.end[1])
        return (flags & ~words.centreFlag) | words.endFlag;
    if (IsCentreWord(word))
        return (flags & ~words.endFlag) | words.centreFlag;
    return flags;
}

void CreateText(const Call& c)
{
    Text* t = NewComponent<Text>(c);
    if (t == nullptr)
        return;
    ReadNodeFields(c, *t);
    // The text may be one string or an array of strings; anything else adds nothing and is not
    // reported.
    PushField(c, "text");
    if (lua_isstring(c.L, -1))
    {
        t->m_textvect.push_back(lua_tostring(c.L, -1));
    }
    else if (lua_istable(c.L, -1))
    {
        // Stops at the first entry that is not a string or number: {"a", "b", false, "d"} adds
        // two. The raw read runs no metamethod, so a metatable cannot keep the loop going.
        for (int i = 1;; ++i)
        {
            lua_rawgeti(c.L, -1, i);
            const bool isString = lua_isstring(c.L, -1) != 0;
            if (isString)
                t->m_textvect.push_back(lua_tostring(c.L, -1));
            lua_pop(c.L, 1);
            if (!isString)
                break;
        }
    }
    lua_pop(c.L, 1);
    std::string fontName;
    // Without a font name the constructed m_font stays, with no report.
    if (GetString(c, fontName, "font") && !fontName.empty())
    {
        std::printf("Font name is : %s\n", fontName.c_str());
        Component* cmp = WorldListFindComponent(c.f.m_resolveWorlds, fontName);
        t->m_font = dynamic_cast<Font*>(cmp);
        if (cmp == nullptr)
            c.f.Report("%s: Cannot find font '%s' for text '%s'", c.function, fontName.c_str(), t->m_name.c_str());
        else if (t->m_font == nullptr)
            c.f.Report("%s: Component '%s' for text '%s' is not a font", c.function, fontName.c_str(),
                       t->m_name.c_str());
    }
    GetNumber(c, t->m_fontSize, "fontSize");
    GetVector3(c, t->m_size, "size");
    std::string align;
    if (GetString(c, align, "xAlign"))
        t->m_fontFlags = AlignFlags(align, t->m_fontFlags, kXAlign);
    if (GetString(c, align, "yAlign"))
        t->m_fontFlags = AlignFlags(align, t->m_fontFlags, kYAlign);
}

void StartScript(const Call& c)
{
    // NewCommand runs while the previous script may still be open, so a nested StartScript joins
    // that script and then takes its place. Only one script is remembered: EndScript does not go
    // back to the outer one.
    if (Script* s = NewCommand<Script>(c))
        c.f.m_openScript = s;
}

void EndScript(const Call& c) { c.f.m_openScript = nullptr; }

// Move, Judder, MoveTo, Scale and ScaleTo: a duration command and the vector it requires.
template <class T>
void WithVector(const Call& c, vantoMath::vector3 T::*field, const char* name)
{
    // The command is already listed when the vector is read, so a missing one is reported and
    // leaves a command with a zero vector.
    if (T* t = NewDurationCommand<T>(c))
        t->*field = RequiredVector(c, name);
}

void Move(const Call& c) { WithVector(c, &Translation::m_trans, "translation"); }
void MoveTo(const Call& c) { WithVector(c, &TranslationTo::m_targetTrans, "translation"); }
void Scale(const Call& c) { WithVector(c, &ScaleCommand::m_scale, "scale"); }
void ScaleTo(const Call& c) { WithVector(c, &ScaleToCommand::m_targetScale, "scale"); }

void Rotate(const Call& c)
{
    RotateCommand* r = NewDurationCommand<RotateCommand>(c);
    // A missing rotation is reported; one that is not a number silently keeps the constructed
    // value.
    if (r != nullptr && RequireField(c, "rotation"))
        GetNumber(c, r->m_rotation, "rotation");
}

template <bool kShown>
void Visibility(const Call& c)
{
    // Hide and Show differ only in kShown. A node that was not found is reported and left null.
    if (SetVisibility* v = NewCommand<SetVisibility>(c))
    {
        v->m_value = kShown;
        v->m_node = GetNode(c);
    }
}

void SleepCommand(const Call& c)
{
    if (Sleep* s = NewCommand<Sleep>(c))
    {
        // Unlike in NewDurationCommand, a missing duration is not reported: the constructed value
        // stays and then passes the same check.
        GetNumber(c, s->m_duration, "duration");
        s->m_duration = GetDuration(c, s->m_duration);
    }
}

void WaitCommand(const Call& c)
{
    Wait* w = NewCommand<Wait>(c);
    std::string name;
    if (w == nullptr || !GetStringField(c, name, "command"))
        return;
    // The search runs now, so it can find only commands made before this call, or this one:
    // NewCommand has already listed w, and a Wait named like its own target may get itself back.
    w->m_waiting = WorldListFindCommand(c.f.m_resolveWorlds, name);
    if (w->m_waiting == nullptr)
        c.f.Report("%s: Can't find command '%s' to wait for", c.function, name.c_str());
    if (w->m_waiting == w)
    {
        // Waiting on itself would ask itself for ever.
        c.f.Report("%s: '%s' waits for itself", c.function, name.c_str());
        w->m_waiting = nullptr;
    }
}

// Fade reads its target; FadeIn and FadeOut override it.
template <int kTarget>
void FadeCommand(const Call& c)
{
    Fade* f = NewDurationCommand<Fade>(c);
    if (f == nullptr)
        return;
    // A negative kTarget stands for the plain Fade, whose alpha is optional; otherwise kTarget is
    // the final alpha, 1 or 0.
    if (kTarget < 0)
        GetNumber(c, f->m_targetAlpha, "alpha");
    else
        f->m_targetAlpha = static_cast<float>(kTarget);
}

void SetOriginCommand(const Call& c)
{
    if (SetOrigin* s = NewCommand<SetOrigin>(c))
    {
        s->m_node = GetNode(c);
        GetVector3(c, s->m_value, "translation");
    }
}

typedef void (*SceneFunction)(const Call& c);

struct Entry
{
    const char* name;
    SceneFunction function;
};

// Judder is bound to Move and so builds the same command, but its reports carry its own name,
// taken from the entry. The entries must stay at fixed addresses, because the closures point to
// them.
const Entry kFunctions[] = {
    {"CreateTexture", CreateTexture},
    {"CreateFont", CreateFont},
    {"CreateSprite", CreateSprite},
    {"CreateNodeGroup", CreateNodeGroup},
    {"CreateUserData", CreateUserData},
    {"ConnectChild", ConnectChild},
    {"SetNode", SetNodeCommand},
    {"CreateText", CreateText},
    {"StartScript", StartScript},
    {"EndScript", EndScript},
    {"Move", Move},
    {"MoveTo", MoveTo},
    {"Rotate", Rotate},
    {"Scale", Scale},
    {"ScaleTo", ScaleTo},
    {"Hide", Visibility<false>},
    {"Show", Visibility<true>},
    {"Sleep", SleepCommand},
    {"Wait", WaitCommand},
    {"Fade", FadeCommand<-1>},
    {"FadeIn", FadeCommand<1>},
    {"FadeOut", FadeCommand<0>},
    {"Judder", Move},
    {"SetOrigin", SetOriginCommand},
};

// Every function is a closure over its factory and its entry.
int Dispatch(lua_State* L)
{
    const Entry& entry = *static_cast<const Entry*>(lua_touserdata(L, lua_upvalueindex(2)));
    // The functions hold strings and vectors of their own, so no Lua error may reach them.
    LuaSandbox::NoRefusals noRefusals(L);
    Call c{L, GetFactory(L), entry.name};
    // EndScript alone reads no field, so it may be called with no arguments at all.
    if (entry.function != EndScript)
    {
        if (!lua_istable(L, 1))
        {
            c.f.Report("%s: Expected a table", entry.name);
            return 0;
        }
        // Drops extra arguments, leaving the table alone at index 1, where PushField looks for it.
        lua_settop(L, 1);
    }
    entry.function(c);
    return 0;
}
} // namespace

void RegisterFunctions(lua_State* L, Factory& factory)
{
    // Iterates by reference because the address of each entry is stored; a copy would be gone
    // after its turn of the loop.
    for (const Entry& entry : kFunctions)
    {
        lua_pushlightuserdata(L, &factory);
        lua_pushlightuserdata(L, const_cast<Entry*>(&entry));
        // The push order fixes the upvalue numbers: the factory is 1 for GetFactory, the entry 2
        // for Dispatch.
        lua_pushcclosure(L, Dispatch, 2);
        lua_setglobal(L, entry.name);
    }
}
} // namespace glScene
