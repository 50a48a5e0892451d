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
#include <set>
#include <stdexcept>
#include <string>

#include "tools/formats/level_writer.h"
#include "tools/pack/lua_source.h"
#include "tools/pack/source_kind.h"

namespace dvpack {
namespace {

void onlyFields(const LuaTable& t, std::initializer_list<const char*> allowed) {
    const std::set<std::string> names(allowed.begin(), allowed.end());
    for (const std::string& key : t.keys())
        if (!names.count(key)) t.fail("unknown field '" + key + "'");
}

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

template <class T, class Fill>
void section(const LuaTable& root, const char* key, AreaArray<T>& out, Fill fill) {
    if (!root.has(key)) return;
    const LuaTable list = root.table(key);
    out.allocate(static_cast<u32>(list.length()));
    for (u32 i = 0; i < out.count(); ++i) fill(list.tableAt(i + 1), out[i]);
}

void readMesh(const LuaTable& t, LevelMeshRecord& m) {
    onlyFields(t, {"name", "flags", "vertices", "triangles", "layers"});
    m.name = t.string("name");
    m.flags = u32Field(t, "flags", 0);
    const LuaTable vertices = t.table("vertices");
    m.vertices.allocate(static_cast<u32>(vertices.length()));
    for (u32 i = 0; i < m.vertices.count(); ++i) {
        const LuaTable v = vertices.tableAt(i + 1);
        if (v.length() != 6) v.fail("a vertex is { x, y, z, u, v, colour }");
        m.vertices[i] = LevelVertex{float(v.numberAt(1)), float(v.numberAt(2)), float(v.numberAt(3)),
            float(v.numberAt(4)), float(v.numberAt(5)), static_cast<u32>(v.integerAt(6) & 0x00FFFFFF)};
    }
    const u32 n = m.vertices.count();
    if (t.has("triangles")) {
        const LuaTable triangles = t.table("triangles");
        m.triangles.allocate(static_cast<u32>(triangles.length()));
        for (u32 i = 0; i < m.triangles.count(); ++i) {
            const LuaTable tri = triangles.tableAt(i + 1);
            if (tri.length() != 3) tri.fail("a triangle is three vertex indices");
            for (int k = 0; k < 3; ++k) {
                const s64 index = tri.integerAt(static_cast<size_t>(k) + 1);
                if (index < 0 || index >= n) tri.fail("vertex index " + std::to_string(index) + " is not in the mesh");
                m.triangles[i].index[k] = static_cast<u32>(index);
            }
        }
    }
    if (t.has("layers")) {
        const LuaTable layers = t.table("layers");
        m.layerLists.allocate(static_cast<u32>(layers.length()));
        for (u32 i = 0; i < m.layerLists.count(); ++i) {
            const LuaTable l = layers.tableAt(i + 1);
            onlyFields(l, {"layer", "vertices"});
            LevelLayerList& list = m.layerLists[i];
            list.layer = static_cast<u32>(l.integerIn("layer", 0, UINT32_MAX));
            const LuaTable entries = l.table("vertices");
            list.vertices.allocate(static_cast<u32>(entries.length()));
            for (u32 k = 0; k < list.vertices.count(); ++k) {
                const s64 entry = entries.integerAt(k + 1);
                if (entry < 0 || entry >= n) l.fail("layer entry " + std::to_string(entry) + " names no vertex");
                list.vertices[k] = static_cast<u32>(entry);
            }
        }
    }
}

LevelData levelFromLua(const LuaTable& root) {
    onlyFields(root, {"objects", "reserved2", "meshes", "reserved4", "transitions", "items", "messages", "dialogs",
        "collisions", "spawnPoints", "entryPoints", "decorations", "effects", "shops", "music", "second", "colour",
        "snow"});
    LevelData d;
    section(root, "objects", d.objects, [](const LuaTable& t, LevelObjectRecord& r) {
        onlyFields(t, {"x", "y", "z", "boxWidth", "boxDepth", "health", "damageStages", "angle", "extra", "name",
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
    section(root, "meshes", d.meshes, readMesh);
    d.reserved4Count = u32Field(root, "reserved4", 0);
    section(root, "transitions", d.transitions, [](const LuaTable& t, TransitionRecord& r) {
        onlyFields(t, {"x", "y", "z", "boxWidth", "boxDepth", "sprite", "script"});
        r = TransitionRecord{f32(t, "x"), f32(t, "y", 0), f32(t, "z"), f32(t, "boxWidth"), f32(t, "boxDepth"),
            t.string("sprite", ""), t.string("script")};
    });
    section(root, "items", d.items, [](const LuaTable& t, ItemRecord& r) {
        onlyFields(t, {"x", "y", "z", "id"});
        r = ItemRecord{f32(t, "x"), f32(t, "y", 0), f32(t, "z"), i32(t, "id")};
    });
    section(root, "messages", d.messageTriggers, [](const LuaTable& t, MessageTriggerRecord& r) {
        onlyFields(t, {"x", "y", "z", "squaredRadius", "picture", "text"});
        r = MessageTriggerRecord{f32(t, "x"), f32(t, "y", 0), f32(t, "z"), f32(t, "squaredRadius"),
            t.string("picture"), t.string("text")};
    });
    section(root, "dialogs", d.dialogTriggers, [](const LuaTable& t, DialogTriggerRecord& r) {
        onlyFields(t, {"x", "y", "z", "frameSet", "sprite", "text", "startsActive"});
        r = DialogTriggerRecord{f32(t, "x"), f32(t, "y", 0), f32(t, "z"), i32(t, "frameSet", 0),
            t.string("sprite", ""), t.string("text"), flag(t, "startsActive", true)};
    });
    section(root, "collisions", d.collisions, [](const LuaTable& t, CollisionRecord& r) {
        onlyFields(t, {"x", "z", "width", "depth", "name", "layer"});
        r = CollisionRecord{f32(t, "x"), f32(t, "z"), f32(t, "width"), f32(t, "depth"), t.string("name", "wall"),
            i32(t, "layer", -1)};
    });
    section(root, "spawnPoints", d.spawnPoints, [](const LuaTable& t, SpawnPointRecord& r) {
        onlyFields(t, {"x", "y", "z", "boxWidth", "boxDepth", "health", "activationRadius", "interval",
            "intervalStep", "maxAlive", "name", "script", "unused", "portal"});
        r = SpawnPointRecord{f32(t, "x"), f32(t, "y", 0), f32(t, "z"), f32(t, "boxWidth", 1), f32(t, "boxDepth", 1),
            i32(t, "health"), i32(t, "activationRadius"), i32(t, "interval"), i32(t, "intervalStep", 0),
            i32(t, "maxAlive"), t.string("name", ""), t.string("script"), u32Field(t, "unused", 0),
            flag(t, "portal", false)};
    });
    section(root, "entryPoints", d.entryPoints, [](const LuaTable& t, EntryPointRecord& r) {
        onlyFields(t, {"name", "x", "y", "z"});
        r = EntryPointRecord{t.string("name"), f32(t, "x"), f32(t, "y", 0), f32(t, "z")};
    });
    section(root, "decorations", d.decorations, [](const LuaTable& t, DecorationRecord& r) {
        onlyFields(t, {"animation", "composition", "x", "y", "z"});
        r = DecorationRecord{t.string("animation"), i32(t, "composition", 0), f32(t, "x"), f32(t, "y", 0), f32(t, "z")};
    });
    section(root, "effects", d.effects, [](const LuaTable& t, EffectRecord& r) {
        onlyFields(t, {"particles", "texture", "x", "y", "z"});
        r = EffectRecord{t.string("particles"), t.string("texture"), f32(t, "x"), f32(t, "y", 0), f32(t, "z")};
    });
    section(root, "shops", d.shops, [](const LuaTable& t, ShopRecord& r) {
        onlyFields(t, {"x", "y", "z", "squaredRadius"});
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
