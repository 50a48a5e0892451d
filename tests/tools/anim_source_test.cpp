/*
 * Compiles Lua animation sources held in strings and checks either the records that come out or
 * the text of the refusal. The accepted path reads the compiled file's fields directly; the
 * refused path goes through one helper that turns the thrown error into a string, with an empty
 * string for success. Tables of small layer snippets are set into a fixed frame of Lua text, so
 * that each case differs from a valid source in one respect. The checks match parts of messages,
 * so rewording an error in the compiler can fail them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/formats/anim_writer.h"
#include "tools/pack/anim_source.h"

namespace {

using dvpack::animFileFromLuaText;

// Both layers of the first composition share one key list: frames 0 to 9, x from 0 to 18, rotation
// from 0 to 324. The sources use both accepted forms, a plain name and a table with a value, and
// the layers refer to them both by name and by number.
const char* kRig = R"(
local keys = {}
for f = 0, 9 do keys[#keys + 1] = { frame = f, x = f * 2, rotation = f * 36 } end
return {
  header = 5,
  sources = { "game/data/images/anim/a", { name = "game/data/images/anim/b", value = 3 } },
  compositions = {
    { loop = false, fps = 12, width = 64, height = 32,
      layers = {
        { name = "root", width = 16, height = 16, keys = keys },
        { name = "arm", source = "game/data/images/anim/b", parent = "root", additive = true,
          sourceX = -1, sourceY = -1, width = 8, height = 4, keys = keys },
      } },
    { fps = 5, layers = { { source = 1, width = 4, height = 4,
        keys = { { frame = 0, scale = 50, opacity = 30, anchorX = 2, anchorY = 3, z = 1 } } } } },
  },
}
)";

// The message of the refusal, or an empty string when the text compiles. Only std::runtime_error
// is caught; another kind of exception fails the calling test.
std::string errorOf(const std::string& text) {
    try {
        animFileFromLuaText(text, "test.anim.lua", "test.bin");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(AnimSource, TableBecomesRecords) {
    const AnimFile f = animFileFromLuaText(kRig, "rig.anim.lua", "rig.bin");

    EXPECT_EQ(f.header, 5u);
    ASSERT_EQ(f.sources.count(), 2u);
    EXPECT_EQ(f.sources[1].name, "game/data/images/anim/b");
    EXPECT_EQ(f.sources[1].value, 3u);
    ASSERT_EQ(f.compositions.count(), 2u);
    const AnimComposition& c = f.compositions[0];
    // The source's loop = false is stored as -1, while 0 stands for looping.
    EXPECT_EQ(c.loop, -1);
    EXPECT_EQ(c.fps, 12);
    EXPECT_EQ(c.frameCount(), 10);
    ASSERT_EQ(c.layers.count(), 2u);
    EXPECT_EQ(c.layers[0].name, "root");
    // A layer that names no source gets -1 and draws nothing itself.
    EXPECT_EQ(c.layers[0].source, -1);
    // The name matches the second source, stored with its 0-based index. Numbers in Lua count from
    // 1, so source = 1 in the second composition becomes 0.
    EXPECT_EQ(c.layers[1].source, 1);
    // The parent's name is likewise turned into the index of its layer.
    EXPECT_EQ(c.layers[1].parent, 0);
    EXPECT_EQ(c.layers[1].additive, 1);
    EXPECT_EQ(c.layers[1].sourceX, -1);
    EXPECT_FLOAT_EQ(c.layers[1].keys[9].x, 18);
    EXPECT_FLOAT_EQ(c.layers[1].keys[9].rotation, 324);
    // The keys give no scale, so it takes the default of 100.
    EXPECT_FLOAT_EQ(c.layers[1].keys[9].scaleX, 100);

    const AnimComposition& d = f.compositions[1];
    EXPECT_EQ(d.loop, 0) << "compositions loop unless told otherwise";
    EXPECT_EQ(d.layers[0].source, 0);
    EXPECT_EQ(d.layers[0].parent, -1);
    const AnimKeyframe& k = d.layers[0].keys[0];
    // A single scale in the source sets both axes.
    EXPECT_FLOAT_EQ(k.scaleX, 50);
    EXPECT_FLOAT_EQ(k.scaleY, 50);
    EXPECT_FLOAT_EQ(k.opacity, 30);
    EXPECT_FLOAT_EQ(k.anchorY, 3);
    EXPECT_FLOAT_EQ(k.z, 1);
}

TEST(AnimSource, RefusesWhatThePlayerCannotUse) {
    // One source and one composition, so 1 is the only valid source number in the cases.
    const std::string head = "return { sources = { 'img' }, compositions = { { fps = 10, layers = { ";
    const std::string tail = " } } } }";
    struct Case {
        const char* layers;
        const char* expected;
    };
    // Parents are looked up among the layers already listed, so a layer cannot name itself or one
    // that follows it. Frame 40000 is whole but exceeds 32767, the largest signed 16-bit value. In
    // Lua 1/0 yields infinity rather than an error, and keys 1 and 3 without 2 leave a hole, so
    // that table is no list.
    const Case cases[] = {
        {"{ source = 2, keys = { {} } }", "'source' 2"},
        {"{ source = 'nope', keys = { {} } }", "names no entry 'nope'"},
        {"{ source = 1, keys = { { frame = 3 }, { frame = 1 } } }", "ascending"},
        {"{ keys = { {} } }, { source = 1, keys = {} }", "needs a key"},
        {"{ name = 'a', parent = 'a', keys = { {} } }", "names no entry 'a'"},
        {"{ name = 'c', parent = 'p', keys = { {} } }, { name = 'p', keys = { {} } }", "names no entry 'p'"},
        {"{ source = 1, keys = { { frame = 0.5 } } }", "whole number"},
        {"{ source = 1, keys = { { frame = 40000 } } }", "whole number"},
        {"{ source = 1, keys = { { fram = 0 } } }", "unknown field 'fram'"},
        {"{ source = 1, keys = { { x = 'left' } } }", "'x' must be a number"},
        {"{ source = 1, keys = { { x = 1/0 } } }", "finite"},
        {"{ source = 1, keys = { [1] = {}, [3] = {} } }", "must be a list"},
        {"{ source = 1 }", "'keys' must be a list"},
    };
    for (const Case& c : cases) {
        const std::string e = errorOf(head + c.layers + tail);
        EXPECT_NE(e.find(c.expected), std::string::npos) << c.layers << " gave: " << e;
    }
    // These failures concern the whole text rather than a layer: a wrong result type, a syntax
    // error, an error raised while running, a library call and empty lists.
    EXPECT_NE(errorOf("return 5").find("must return a table"), std::string::npos);
    EXPECT_NE(errorOf("return {").find("test.anim.lua"), std::string::npos);
    EXPECT_NE(errorOf("error('boom')").find("boom"), std::string::npos);
    EXPECT_NE(errorOf("return io.open('x')").find("io"), std::string::npos) << "no file access";
    EXPECT_NE(errorOf("return { sources = {}, compositions = {} }").find("no composition"), std::string::npos);
}

// A key's anchor is a point of the source image: the layer's source rectangle holds it (edges
// included), unless the layer says its pivot lies outside; an axis taken from the anchor
// (-1) is the rectangle's own corner.
TEST(AnimSource, AnchorsStayInTheSourceRectangle) {
    // Puts a valid composition before the one under test, so messages must say composition 2 and a
    // wrong index would show.
    const auto file = [](const std::string& layers) {
        return "return { sources = { 'img' }, compositions = { { fps = 10, layers = { { keys = { {} } } } }, "
               "{ fps = 10, layers = { " +
               layers + " } } } }";
    };
    // The rectangle spans x 32 to 64 and y 16 to 32. The text leaves the layer's brace open for
    // each case to add its keys and close it.
    const std::string cell = "{ name = 'torso', source = 1, sourceX = 32, sourceY = 16, width = 32, height = 16, ";
    struct Case {
        const char* rest;
        const char* expected; // "" when the layer packs
    };
    // The far edges allow a fraction of a pixel: 64.9 and 32.5 pass, 65 does not. The near edges
    // allow none, as 15.5 against 16 is refused. Setting anchorOutside needs at least one key that
    // really lies outside, so a needless mark is refused too.
    const Case cases[] = {
        {"keys = { { anchorX = 48, anchorY = 24 } } }", ""},
        {"keys = { { anchorX = 32, anchorY = 16 }, { frame = 1, anchorX = 64, anchorY = 32 } } }", ""},
        {"keys = { { anchorX = 64.9, anchorY = 32.5 } } }", ""},
        {"keys = { { anchorX = 16, anchorY = 8 } } }",
         "member 'test.bin' composition 2 layer 1 'torso' key 1 (frame 0): anchor (16, 8) lies outside"},
        {"keys = { { anchorX = 48, anchorY = 24 }, { frame = 1, anchorX = 65, anchorY = 24 } } }",
         "composition 2 layer 1 'torso' key 2 (frame 1): anchor (65, 24)"},
        {"keys = { { anchorX = 48, anchorY = 15.5 } } }", "key 1 (frame 0): anchor (48, 15.5) lies outside"},
        {"anchorOutside = true, keys = { { anchorX = 48, anchorY = 24 }, { frame = 1, anchorX = 0, anchorY = 0 } } }",
         ""},
        {"anchorOutside = true, keys = { { anchorX = 48, anchorY = 24 } } }",
         "'anchorOutside' is set but every key's anchor lies inside"},
        {"anchorOutside = 'yes', keys = { { anchorX = 48, anchorY = 24 } } }", "'anchorOutside' must be true or false"},
    };
    for (const Case& c : cases) {
        const std::string e = errorOf(file(cell + c.rest));
        // An empty expectation demands success; searching for an empty string would match any
        // message and prove nothing.
        if (*c.expected == 0) EXPECT_EQ(e, "") << c.rest;
        else EXPECT_NE(e.find(c.expected), std::string::npos) << c.rest << " gave: " << e;
    }
    // The message names the source file and the field as every refusal does.
    EXPECT_NE(errorOf(file(cell + cases[3].rest)).find("test.anim.lua: field 'compositions[2].layers[1]'"),
              std::string::npos);

    // On an axis whose source position is -1 the rectangle starts at the anchor.
    const std::string perKey = "{ source = 1, sourceX = -1, sourceY = 16, width = 8, height = 8, ";
    // x starts at the anchor itself, so 500 fits; y is still checked against 16 to 24, which holds
    // 20 but not the 2 below.
    EXPECT_EQ(errorOf(file(perKey + "keys = { { anchorX = 500, anchorY = 20 } } }")), "");
    EXPECT_NE(errorOf(file(perKey + "keys = { { anchorX = 500, anchorY = 2 } } }")).find("lies outside"),
              std::string::npos);
    // With both axes taken from the anchor no key can lie outside, so the mark is refused as
    // needless.
    EXPECT_NE(errorOf(file("{ source = 1, sourceX = -1, sourceY = -1, width = 8, height = 8, anchorOutside = true, "
                           "keys = { { anchorX = 500, anchorY = 2 } } }"))
                  .find("every key's anchor lies inside"),
              std::string::npos);
    // A pure parent draws nothing: its anchor is no point of a picture.
    EXPECT_EQ(errorOf(file("{ width = 4, height = 4, keys = { { anchorX = 90, anchorY = 90 } } }")), "");
    // The mark has no meaning on a layer without a source, so it is refused rather than ignored.
    EXPECT_NE(errorOf(file("{ anchorOutside = true, keys = { { anchorX = 90 } } }")).find("draws nothing"),
              std::string::npos);

    // The mark of a layer that keeps its anchors outside on purpose is stored; others keep 0.
    const AnimFile marked =
        animFileFromLuaText(file(cell + "anchorOutside = true, keys = { { anchorX = 0, anchorY = 0 } } }, " + cell +
                                 "keys = { { anchorX = 40, anchorY = 20 } } }"),
                            "marked.anim.lua", "marked.bin");
    // Index 1 is the composition under test; index 0 is the one the helper puts in front.
    EXPECT_EQ(marked.compositions[1].layers[0].unused9, kAnimLayerAnchorOutside);
    EXPECT_EQ(marked.compositions[1].layers[1].unused9, 0);
}
