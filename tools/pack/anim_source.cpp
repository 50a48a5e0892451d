/*
 * Converts the table a Lua animation script returns into animation records and, for the packer,
 * into the bytes of the compiled file. compileAnimation and animFileFromLuaText each run a script
 * and hand its root table to animFileFromLua, which reads the sources and then descends through
 * compositions, layers and keys. The small typed readers at the top check a field's type and range
 * before it is cast, and report a bad one through the table's fail. Name lists passed down the
 * calls turn references into indices, so sources must be read before compositions, and a layer's
 * parent before the layer. A last check judges the finished records as a whole.
 */
#include "tools/pack/anim_source.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tools/formats/anim_writer.h"
#include "tools/pack/source_kind.h"

namespace dvpack {
namespace {

// Sources and layers are named by s16 indices, and no animation needs more keys than this.
constexpr size_t kMaxEntries = 0xFFFF;

std::string quoted(const char* name) { return std::string("'") + name + "'"; }

// A number field or `fallback` when it is missing; it must be finite.
double number(const LuaTable& t, const char* name, double fallback) {
    // Testing the type first keeps a missing field (nil, which takes the fallback) apart from one
    // of the wrong type, which is refused rather than replaced by the default.
    const std::string type = t.typeOf(name);
    double v = fallback;
    if (type == "number") {
        v = t.number(name);
    } else if (type != "nil") {
        t.fail(quoted(name) + " must be a number");
    }
    // Lua arithmetic can yield infinity or NaN, for example 1/0 or 0/0, so a field of number type
    // still needs this test.
    if (!std::isfinite(v)) t.fail(quoted(name) + " must be finite");
    return v;
}

// A whole number in the s16 range. Nothing is rounded: 2.5 is refused because its floor is 2, and
// 40000 is refused rather than wrapped.
s16 smallInt(const LuaTable& t, const char* name, s16 fallback) {
    const double v = number(t, name, fallback);
    // The range must be tested on the double, since casting a value that s16 cannot hold is
    // undefined.
    if (v != std::floor(v) || v < std::numeric_limits<s16>::min() || v > std::numeric_limits<s16>::max())
        t.fail(quoted(name) + " must be a whole number from -32768 to 32767");
    return static_cast<s16>(v);
}

float real(const LuaTable& t, const char* name, float fallback) {
    return static_cast<float>(number(t, name, fallback));
}

// An unsigned 32-bit whole number, 0 when missing. A double holds each such value exactly, so
// 4294967295 passes and 4294967296 is refused.
u32 word(const LuaTable& t, const char* name) {
    const double v = number(t, name, 0);
    if (v < 0 || v > 0xFFFFFFFFu || v != std::floor(v)) t.fail(quoted(name) + " must fit 32 bits");
    return static_cast<u32>(v);
}

// True or false, or a number (non-zero is true); false when missing.
bool flag(const LuaTable& t, const char* name) {
    const std::string type = t.typeOf(name);
    if (type == "boolean") return t.boolean(name);
    if (type == "number") return t.number(name) != 0;
    if (type != "nil") t.fail(quoted(name) + " must be true or false");
    return false;
}

// A missing field gives the same result as an empty text, so callers cannot tell the two apart.
std::string text(const LuaTable& t, const char* name) {
    const std::string type = t.typeOf(name);
    if (type == "string") return t.string(name);
    if (type != "nil") t.fail(quoted(name) + " must be a text");
    return "";
}

// A 1-based index or a name, looked up in `names`; -1 when absent.
s16 reference(const LuaTable& t, const char* name, const std::vector<std::string>& names) {
    const std::string type = t.typeOf(name);
    if (type == "number") {
        const double v = t.number(name);
        if (v != std::floor(v) || v < 1 || v > static_cast<double>(names.size()))
            t.fail(quoted(name) + " " + std::to_string(v) + " is not an entry of the list");
        // Scripts count from 1 and the records from 0: in a list of three names, 3 becomes index
        // 2, while 0 and 4 were refused above.
        return static_cast<s16>(v - 1);
    }
    if (type == "string") {
        const std::string wanted = t.string(name);
        // The first match wins when a name occurs twice; a later entry of that name can be reached
        // only by its number.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == wanted) return static_cast<s16>(i);
        t.fail(quoted(name) + " names no entry '" + wanted + "'");
    }
    if (type != "nil") t.fail(quoted(name) + " must be a number or a name");
    return -1;
}

// The list in field `name` of `t`, which must be there and hold at most kMaxEntries entries.
LuaTable list(const LuaTable& t, const char* name, const char* what) {
    // A missing list is refused here like any other wrong type, while a list that is present but
    // empty passes this function.
    if (t.typeOf(name) != "table") t.fail(quoted(name) + " must be a list of " + what);
    LuaTable l = t.table(name);
    if (l.listLength() > kMaxEntries) l.fail("too many entries");
    return l;
}

void readKey(const LuaTable& t, AnimKeyframe& k) {
    t.onlyNamedFields(
        {"frame", "x", "y", "z", "scale", "scaleX", "scaleY", "rotation", "opacity", "anchorX", "anchorY"});
    // Resetting the record first leaves its other fields at their defaults, whatever it held
    // before.
    k = AnimKeyframe{};
    k.frame = smallInt(t, "frame", 0);
    k.x = real(t, "x", 0);
    k.y = real(t, "y", 0);
    k.z = real(t, "z", 0);
    // "scale" is read first because it is the fallback of both axes: scale = 50 with scaleX = 80
    // gives 80 across and 50 down.
    const float scale = real(t, "scale", 100);
    k.scaleX = real(t, "scaleX", scale);
    k.scaleY = real(t, "scaleY", scale);
    k.rotation = real(t, "rotation", 0);
    k.opacity = real(t, "opacity", 100);
    k.anchorX = real(t, "anchorX", 0);
    k.anchorY = real(t, "anchorY", 0);
}

// True when `anchor`, truncated to whole pixels as the game does, lies on the span of `size`
// pixels from `source` (both edges included); a span taken from each key's anchor (-1)
// starts at the anchor itself.
bool anchorOnSpan(float anchor, s16 source, s16 size) {
    if (source == -1) return true;
    // For a span of 32 pixels from 64, an anchor of 96.9 truncates to 96 and is on the span, while
    // 97 is off it. Truncation goes towards zero, so -0.5 counts as 0.
    const double a = std::trunc(static_cast<double>(anchor));
    return a >= source && a <= static_cast<double>(source) + size;
}

// A coordinate for a message, with the digits it needs.
std::string pixels(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A layer that draws keeps every key's anchor in its source rectangle unless it says that
// its pivot lies outside (and then one key at least must lie outside). `where` names the
// member, the composition and the layer.
void checkAnchors(const LuaTable& t, const AnimLayer& layer, bool anchorOutside, const std::string& where) {
    // A negative source is what reference returns for an absent field; such a layer has no
    // rectangle to test against.
    if (layer.source < 0) {
        if (anchorOutside) t.fail(where + ": 'anchorOutside' is set on a layer that draws nothing");
        return;
    }
    for (size_t k = 0; k < layer.keys.count(); ++k) {
        const AnimKeyframe& key = layer.keys[static_cast<u32>(k)];
        const bool inside = anchorOnSpan(key.anchorX, layer.sourceX, layer.width) &&
                            anchorOnSpan(key.anchorY, layer.sourceY, layer.height);
        // One key outside is enough to justify the flag, so the remaining keys need no look.
        // Without the flag, the first key outside is an error instead.
        if (anchorOutside && !inside) return;
        if (anchorOutside || inside) continue;
        t.fail(where + " key " + std::to_string(k + 1) + " (frame " + std::to_string(key.frame) + "): anchor (" +
               pixels(key.anchorX) + ", " + pixels(key.anchorY) + ") lies outside the layer's source rectangle at (" +
               std::to_string(layer.sourceX) + ", " + std::to_string(layer.sourceY) + "), " +
               std::to_string(layer.width) + " x " + std::to_string(layer.height) +
               "; an anchor is a point of the source image in its own pixels (a layer whose pivot lies "
               "outside its picture says 'anchorOutside = true')");
    }
    // Reached with the flag set only if no key lay outside, which includes a layer without keys.
    if (anchorOutside)
        t.fail(where + ": 'anchorOutside' is set but every key's anchor lies inside the source rectangle");
}

// Reads one layer. `earlierLayers` holds just the layers before it in the same composition, so a
// parent can be neither the layer itself nor a later one, and parent chains cannot form a loop.
void readLayer(const LuaTable& t, AnimLayer& layer, const std::vector<std::string>& sources,
               const std::vector<std::string>& earlierLayers, const std::string& where) {
    t.onlyNamedFields(
        {"name", "source", "parent", "additive", "sourceX", "sourceY", "width", "height", "anchorOutside", "keys"});
    layer.name = text(t, "name");
    // Unnamed layers all get this name, so parent = "layer" finds the first of them; the others
    // need a number.
    if (layer.name.empty()) layer.name = "layer";
    layer.source = reference(t, "source", sources);
    layer.parent = reference(t, "parent", earlierLayers);
    layer.additive = flag(t, "additive") ? 1 : 0;
    layer.sourceX = smallInt(t, "sourceX", 0);
    layer.sourceY = smallInt(t, "sourceY", 0);
    layer.width = smallInt(t, "width", 0);
    layer.height = smallInt(t, "height", 0);
    readList(list(t, "keys", "keys"), layer.keys,
             [](const LuaTable& keys, size_t i, AnimKeyframe& key) { readKey(keys.tableAt(i), key); });
    const bool anchorOutside = flag(t, "anchorOutside");
    // This check needs the source index, the rectangle and the keys, so it has to follow all the
    // reads above. The file mark is set only once the flag has proved justified.
    checkAnchors(t, layer, anchorOutside, where + " '" + layer.name + "'");
    if (anchorOutside) layer.unused9 = kAnimLayerAnchorOutside;
}

void readComposition(const LuaTable& t, AnimComposition& c, const std::vector<std::string>& sources,
                     const std::string& where) {
    t.onlyNamedFields({"loop", "fps", "width", "height", "layers"});
    // true loops (0), false plays once (-1); a number is stored as it is.
    c.loop = t.typeOf("loop") == "boolean" ? (t.boolean("loop") ? 0 : -1) : smallInt(t, "loop", 0);
    c.fps = smallInt(t, "fps", 0);
    c.width = smallInt(t, "width", 0);
    c.height = smallInt(t, "height", 0);
    // Names of the layers read so far, in list order, so that a name's position is also the
    // layer's index.
    std::vector<std::string> earlier;
    readList(list(t, "layers", "layers"), c.layers, [&](const LuaTable& layers, size_t i, AnimLayer& layer) {
        readLayer(layers.tableAt(i), layer, sources, earlier, where + " layer " + std::to_string(i));
        // Added only after the layer has been read; adding it sooner would let a layer name itself
        // as its parent.
        earlier.push_back(layer.name);
    });
}

// Reads one source, given as a plain name or as a table. Both forms end up in the same record, and
// a table without "value" stores 0.
void readSource(const LuaTable& sources, size_t i, NamedValue& source) {
    const std::string type = sources.typeAt(i);
    if (type == "string") {
        source.name = sources.stringAt(i);
    } else if (type == "table") {
        const LuaTable s = sources.tableAt(i);
        s.onlyNamedFields({"name", "value"});
        source.name = text(s, "name");
        source.value = word(s, "value");
    } else {
        sources.fail("entry " + std::to_string(i) + " must be an image name");
    }
}

void compileAnimation(const Source& source, std::vector<Member>& out) {
    LuaSource lua(source.file);
    // The bytes are complete before anything is appended, so a script that fails leaves `out` as
    // it was.
    out.push_back({source.member, writeAnimFile(animFileFromLua(lua.root(), source.member)), true});
}

} // namespace

AnimFile animFileFromLua(const LuaTable& root, const std::string& member) {
    root.onlyNamedFields({"header", "sources", "compositions"});
    AnimFile file;
    file.header = word(root, "header");

    readList(list(root, "sources", "image names"), file.sources, readSource);
    // Copied in file order, so a position found in `names` is the index that the layer records
    // store.
    std::vector<std::string> names;
    for (const NamedValue& s : file.sources) names.push_back(s.name);

    readList(list(root, "compositions", "compositions"), file.compositions,
             [&](const LuaTable& compositions, size_t i, AnimComposition& composition) {
                 readComposition(compositions.tableAt(i), composition, names,
                                 "member '" + member + "' composition " + std::to_string(i));
             });

    // Run last because it judges the whole file rather than single fields; an empty text means
    // that it found no problem.
    const std::string problem = animFileProblem(file);
    if (!problem.empty()) root.fail(problem);
    return file;
}

// Works like the packer's path but takes the script from memory and stops at the records, without
// writing file bytes.
AnimFile animFileFromLuaText(const std::string& chunk, const std::string& chunkName, const std::string& member) {
    LuaSource lua(chunkName, chunk);
    return animFileFromLua(lua.root(), member);
}

} // namespace dvpack

DVPACK_SOURCE_KIND(animation, ".anim.lua", ".bin", dvpack::compileAnimation);
