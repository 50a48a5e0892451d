// The source kind of level files: "<name>.level.lua" becomes the level member "<name>.level".
// The source returns one table; every section is optional (missing means no records), and
// positions are in level units (the game multiplies them by 75):
//
//   return {
//     objects = { { x, y, z, boxWidth = 0, boxDepth = 0, health = 0, damageStages = 0,
//                   angle = 0, extra = 0, name = "", sprite = "", kind = 1, effect = "",
//                   effectTexture = "" } },
//     reserved2 = 0, reserved4 = 0,            -- the counts of the two record-less sections
//     meshes = { { name = "ground", flags = 0,
//                  vertices = { { x, y, z, u, v, colour }, ... },   -- colour 0xRRGGBB
//                  triangles = { { 0, 1, 2 }, ... },                -- 0-based vertex indices
//                  layers = { { layer = 2, vertices = { 0, 1 } } } } }, -- 0 = the last vertex
//     transitions = { { x, y, z, boxWidth, boxDepth, sprite = "", script } },
//     items = { { x, y, z, id } },             -- id < 0: the level-exit pickup
//     messages = { { x, y, z, squaredRadius, picture, text } },
//     dialogs = { { x, y, z, frameSet = 0, sprite = "", text, startsActive = true } },
//     collisions = { { x, z, width, depth, name = "wall", layer = -1 } },
//     spawnPoints = { { x, y, z, boxWidth = 1, boxDepth = 1, health, activationRadius,
//                       interval, intervalStep = 0, maxAlive, name = "", script,
//                       portal = false } },
//     entryPoints = { { name, x, y, z } },
//     decorations = { { animation, composition = 0, x, y, z } },
//     effects = { { particles, texture, x, y, z } },
//     shops = { { x, y, z, squaredRadius } }, -- world units squared
//     music = "", second = "", colour = { 0, 0, 0, 0 }, snow = false,
//   }
//
// Field x, y and z of a record are named fields too ({ x = 1, y = 0, z = 2 }). Unknown field
// names are refused, as are mesh indices that name no vertex, so a level that packs is one
// the game reads.
#include <stdexcept>
#include <string>

#include "tools/formats/level_writer.h"
#include "tools/pack/lua_source.h"
#include "tools/pack/source_kind.h"

namespace dvpack {
namespace {

float f32(const LuaTable& t, const char* key) { return static_cast<float>(t.number(key)); }
float f32(const LuaTable& t, const char* key, double fallback) { return static_cast<float>(t.number(key, fallback)); }
s32 i32(const LuaTable& t, const char* key) { return static_cast<s32>(t.integerIn(key, INT32_MIN, INT32_MAX)); }
s32 i32(const LuaTable& t, const char* key, s32 fallback) {
    return static_cast<s32>(t.integerIn(key, INT32_MIN, INT32_MAX, fallback));
}
u32 u32Field(const LuaTable& t, const char* key, u32 fallback) {
    return static_cast<u32>(t.integerIn(key, 0, UINT32_MAX, fallback));
}
u32 flag(const LuaTable& t, const char* key, bool fallback) { return t.boolean(key, fallback) ? 1u : 0u; }

void readMesh(const LuaTable& t, LevelMeshRecord& m) {
    t.onlyFields({"name", "flags", "vertices", "triangles", "layers"});
    m.name = t.string("name");
    m.flags = u32Field(t, "flags", 0);
    readList(t.table("vertices"), m.vertices, [](const LuaTable& list, size_t i, LevelVertex& vertex) {
        const LuaTable v = list.tableAt(i);
        if (v.length() != 6) v.fail("a vertex is { x, y, z, u, v, colour }");
        vertex = LevelVertex{float(v.numberAt(1)), float(v.numberAt(2)), float(v.numberAt(3)),
                             float(v.numberAt(4)), float(v.numberAt(5)), static_cast<u32>(v.integerAt(6) & 0x00FFFFFF)};
    });
    const u32 n = m.vertices.count();
    readTableList(t, "triangles", m.triangles, [n](const LuaTable& tri, LevelTriangle& triangle) {
        if (tri.length() != 3) tri.fail("a triangle is three vertex indices");
        for (int k = 0; k < 3; ++k) {
            const s64 index = tri.integerAt(static_cast<size_t>(k) + 1);
            if (index < 0 || index >= n) tri.fail("vertex index " + std::to_string(index) + " is not in the mesh");
            triangle.index[k] = static_cast<u32>(index);
        }
    });
    readTableList(t, "layers", m.layerLists, [n](const LuaTable& l, LevelLayerList& list) {
        l.onlyFields({"layer", "vertices"});
        list.layer = static_cast<u32>(l.integerIn("layer", 0, UINT32_MAX));
        readList(l.table("vertices"), list.vertices, [&l, n](const LuaTable& entries, size_t k, u32& vertex) {
            const s64 entry = entries.integerAt(k);
            if (entry < 0 || entry >= n) l.fail("layer entry " + std::to_string(entry) + " names no vertex");
            vertex = static_cast<u32>(entry);
        });
    });
}

LevelData levelFromLua(const LuaTable& root) {
    root.onlyFields({"objects", "reserved2", "meshes", "reserved4", "transitions", "items", "messages", "dialogs",
                     "collisions", "spawnPoints", "entryPoints", "decorations", "effects", "shops", "music", "second",
                     "colour", "snow"});
    LevelData d;
    readTableList(root, "objects", d.objects, [](const LuaTable& t, LevelObjectRecord& r) {
        t.onlyFields({"x", "y", "z", "boxWidth", "boxDepth", "health", "damageStages", "angle", "extra", "name",
                      "sprite", "kind", "effect", "effectTexture"});
        r.x = f32(t, "x");
        r.y = f32(t, "y", 0);
        r.z = f32(t, "z");
        r.boxWidth = f32(t, "boxWidth", 0);
        r.boxDepth = f32(t, "boxDepth", 0);
        r.health = i32(t, "health", 0);
        r.damageStages = i32(t, "damageStages", 0);
        r.angle = i32(t, "angle", 0);
        r.extra = i32(t, "extra", 0);
        r.name = t.string("name", "");
        r.spritePath = t.string("sprite", "");
        r.kind = u32Field(t, "kind", 1);
        r.effectPath = t.string("effect", "");
        r.effectTexturePath = t.string("effectTexture", "");
    });
    d.reserved2Count = u32Field(root, "reserved2", 0);
    readTableList(root, "meshes", d.meshes, readMesh);
    d.reserved4Count = u32Field(root, "reserved4", 0);
    readTableList(root, "transitions", d.transitions, [](const LuaTable& t, TransitionRecord& r) {
        t.onlyFields({"x", "y", "z", "boxWidth", "boxDepth", "sprite", "script"});
        r = TransitionRecord{f32(t, "x"),        f32(t, "y", 0),         f32(t, "z"),       f32(t, "boxWidth"),
                             f32(t, "boxDepth"), t.string("sprite", ""), t.string("script")};
    });
    readTableList(root, "items", d.items, [](const LuaTable& t, ItemRecord& r) {
        t.onlyFields({"x", "y", "z", "id"});
        r = ItemRecord{f32(t, "x"), f32(t, "y", 0), f32(t, "z"), i32(t, "id")};
    });
    readTableList(root, "messages", d.messageTriggers, [](const LuaTable& t, MessageTriggerRecord& r) {
        t.onlyFields({"x", "y", "z", "squaredRadius", "picture", "text"});
        r = MessageTriggerRecord{f32(t, "x"),         f32(t, "y", 0),  f32(t, "z"), f32(t, "squaredRadius"),
                                 t.string("picture"), t.string("text")};
    });
    readTableList(root, "dialogs", d.dialogTriggers, [](const LuaTable& t, DialogTriggerRecord& r) {
        t.onlyFields({"x", "y", "z", "frameSet", "sprite", "text", "startsActive"});
        r = DialogTriggerRecord{f32(t, "x"),
                                f32(t, "y", 0),
                                f32(t, "z"),
                                i32(t, "frameSet", 0),
                                t.string("sprite", ""),
                                t.string("text"),
                                flag(t, "startsActive", true)};
    });
    readTableList(root, "collisions", d.collisions, [](const LuaTable& t, CollisionRecord& r) {
        t.onlyFields({"x", "z", "width", "depth", "name", "layer"});
        r = CollisionRecord{f32(t, "x"),        f32(t, "z"), f32(t, "width"), f32(t, "depth"), t.string("name", "wall"),
                            i32(t, "layer", -1)};
    });
    readTableList(root, "spawnPoints", d.spawnPoints, [](const LuaTable& t, SpawnPointRecord& r) {
        t.onlyFields({"x", "y", "z", "boxWidth", "boxDepth", "health", "activationRadius", "interval", "intervalStep",
                      "maxAlive", "name", "script", "unused", "portal"});
        r = SpawnPointRecord{f32(t, "x"),
                             f32(t, "y", 0),
                             f32(t, "z"),
                             f32(t, "boxWidth", 1),
                             f32(t, "boxDepth", 1),
                             i32(t, "health"),
                             i32(t, "activationRadius"),
                             i32(t, "interval"),
                             i32(t, "intervalStep", 0),
                             i32(t, "maxAlive"),
                             t.string("name", ""),
                             t.string("script"),
                             u32Field(t, "unused", 0),
                             flag(t, "portal", false)};
    });
    readTableList(root, "entryPoints", d.entryPoints, [](const LuaTable& t, EntryPointRecord& r) {
        t.onlyFields({"name", "x", "y", "z"});
        r = EntryPointRecord{t.string("name"), f32(t, "x"), f32(t, "y", 0), f32(t, "z")};
    });
    readTableList(root, "decorations", d.decorations, [](const LuaTable& t, DecorationRecord& r) {
        t.onlyFields({"animation", "composition", "x", "y", "z"});
        r = DecorationRecord{t.string("animation"), i32(t, "composition", 0), f32(t, "x"), f32(t, "y", 0), f32(t, "z")};
    });
    readTableList(root, "effects", d.effects, [](const LuaTable& t, EffectRecord& r) {
        t.onlyFields({"particles", "texture", "x", "y", "z"});
        r = EffectRecord{t.string("particles"), t.string("texture"), f32(t, "x"), f32(t, "y", 0), f32(t, "z")};
    });
    readTableList(root, "shops", d.shops, [](const LuaTable& t, ShopRecord& r) {
        t.onlyFields({"x", "y", "z", "squaredRadius"});
        r = ShopRecord{f32(t, "x"), f32(t, "y", 0), f32(t, "z"), i32(t, "squaredRadius")};
    });
    LevelTrailer& tr = d.trailer;
    tr.musicName = root.string("music", "");
    tr.secondName = root.string("second", "");
    if (root.has("colour")) {
        const LuaTable c = root.table("colour");
        if (c.length() != 4) c.fail("the colour is { red, green, blue, alpha }");
        tr.red = static_cast<u32>(c.integerAt(1));
        tr.green = static_cast<u32>(c.integerAt(2));
        tr.blue = static_cast<u32>(c.integerAt(3));
        tr.alpha = static_cast<u32>(c.integerAt(4));
    }
    tr.snow = flag(root, "snow", false);
    return d;
}

void compileLevel(const Source& source, std::vector<Member>& out) {
    LuaSource lua(source.file);
    out.push_back(Member{source.member, writeLevel(levelFromLua(lua.root())), true});
}

} // namespace

} // namespace dvpack

DVPACK_SOURCE_KIND(level, ".level.lua", ".level", dvpack::compileLevel);
