// The particle-definition source kind and the demo definitions: a source table becomes the
// .psi bytes the reader takes back, bad sources are refused naming the field, and every demo
// definition in the packed data.bin reads whole with the settings its effect needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/archive.h"
#include "engine/render/png_image.h"
#include "tools/formats/psi_writer.h"
#include "tools/pack/lua_source.h"
#include "tools/pack/psi_source.h"
#include "tools/pack/source_kind.h"
#include "world/particles/particle_system.h"

using HGE::ParticleFile;
using HGE::ParticleFileRead;

namespace {

// Runs the code as Lua and converts the table it returns. Whatever either step throws passes
// through, which is what failure() relies on.
ParticleFile compile(const std::string& code) {
    dvpack::LuaSource lua("test.psi.lua", code);
    return dvpack::particleFileFromLua(lua.root());
}

// Gives the text of the runtime_error that compile throws, or an empty string when the source is
// accepted. An exception of another type is not caught here and fails the test.
std::string failure(const std::string& code) {
    try {
        compile(code);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

// The numbers within a range differ, so a minimum and maximum that changed places would show:
// speed = { 1, 2 } must give speedMax 2, and spin = { 0, 2, 1 } must give spinEnd 2.
TEST(PsiSource, TableBecomesTheFile) {
    const ParticleFile f = compile(R"(
return { emission = 25, lifetime = -1, life = { 0.5, 1 }, direction = math.pi, spread = 0.5,
         relative = true, speed = { 1, 2 }, gravity = { 3, 4 }, radial = { 5, 6 },
         tangential = { 7, 8 }, size = { 1, 0.5, 0.25 }, spin = { 0, 2, 1 },
         colorStart = { 1, 0.5, 0.25, 1 }, colorEnd = { 0, 0, 0, 0 }, colorVariation = 0.1,
         alphaVariation = 0.2, additive = true, location = { 3, 4 },
         clip = { { 0, 0, 0 }, { 9, 0, 0 }, { 0, 9, 0 } }, path = { { 1, 2, 3 } },
         pathStepTime = 0.5, pathMode = 2 }
)");
    const HGE::ParticleSystemInfo& d = f.info;
    EXPECT_EQ(d.emission, 25);
    EXPECT_EQ(d.lifetime, -1.0f);
    EXPECT_EQ(d.particleLifeMax, 1.0f);
    EXPECT_FLOAT_EQ(d.direction, 3.14159265f);
    EXPECT_EQ(d.relative, 1);
    EXPECT_EQ(d.speedMax, 2.0f);
    EXPECT_EQ(d.gravityMin, 3.0f);
    EXPECT_EQ(d.radialAccelMax, 6.0f);
    EXPECT_EQ(d.tangentialAccelMin, 7.0f);
    EXPECT_EQ(d.sizeVariation, 0.25f);
    EXPECT_EQ(d.spinEnd, 2.0f);
    EXPECT_EQ(d.colorStart[2], 0.25f);
    EXPECT_EQ(d.alphaVariation, 0.2f);
    EXPECT_TRUE(f.additive);
    EXPECT_EQ(f.locationY, 4.0f);
    EXPECT_EQ(f.clipPoints.size(), 3u);
    EXPECT_EQ(f.pathPoints[0].z, 3.0f);
    EXPECT_EQ(f.pathMode, 2);

    // Through the writer and the reader unchanged.
    const std::vector<u8> bytes = writeParticleFile(f);
    ParticleFile back;
    ASSERT_EQ(HGE::readParticleFile(bytes.data(), bytes.size(), back), ParticleFileRead::Whole);
    // Compares the bytes of the whole struct, which also covers the fields not checked one by one
    // above, such as spread and colorVariation.
    EXPECT_EQ(std::memcmp(&back.info, &f.info, sizeof f.info), 0);
    EXPECT_EQ(back.clipPoints.size(), 3u);

    // An empty table is a definition of zeros with no chunks.
    const ParticleFile empty = compile("return {}");
    // No key is required, and 128 bytes is the fixed part alone.
    EXPECT_EQ(writeParticleFile(empty).size(), 128u);
}

// Each source breaks one rule: an unknown key, a range with one number, a fraction or a negative
// where a whole count is needed, a NaN (0/0 in Lua), a point with two coordinates, and a number
// where a boolean is needed.
TEST(PsiSource, BadSourcesAreRefused) {
    struct Case {
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"return { emmission = 5 }", "emmission"},   {"return { life = { 1 } }", "life"},
        {"return { emission = 1.5 }", "emission"},   {"return { emission = -1 }", "emission"},
        {"return { speed = { 1, 0/0 } }", "finite"}, {"return { clip = { { 1, 2 } } }", "{ x, y, z }"},
        {"return { additive = 1 }", "additive"},
    };
    for (const Case& c : cases) {
        const std::string what = failure(c.code);
        // For an accepted source `what` is empty, find returns npos and the check fails, so this
        // one line covers both the refusal and the field name in the message.
        EXPECT_NE(what.find(c.message), std::string::npos) << c.code << " -> " << what;
    }
}

TEST(PsiSource, KindIsRegistered) {
    // The kind is found from the file name, and the member name loses only .lua: fire.psi.lua is
    // packed as fire.psi.
    const dvpack::SourceKind* kind = dvpack::findSourceKind("fire.psi.lua");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(dvpack::memberNameFor("game/data/particles/fire.psi.lua", *kind), "game/data/particles/fire.psi");
}

TEST(DemoParticles, DefinitionsAndImagesArePacked) {
    setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin");
    struct Demo {
        const char* path;
        bool endless;
        bool additive;
    };
    const Demo demos[] = {
        {"game/data/particles/fire.psi", true, true},
        {"game/data/particles/spawn_hit.psi", false, true},
        {"game/data/particles/smoke.psi", false, false},
        {"game/data/particles/snow.psi", true, false},
        {"game/data/particles/portal.psi", true, true},
        {"game/data/particles/flamethrower.psi", true, true},
        {"game/data/particles/icebeam_hit.psi", false, true},
        {"game/data/particles/icebeam_mist.psi", false, false},
        {"game/data/particles/bloodNoColour.psi", false, false},
    };
    for (const Demo& d : demos) {
        u32 size = 0;
        std::unique_ptr<u8[]> data(readArchiveFile(d.path, size));
        ASSERT_NE(data, nullptr) << d.path;
        ParticleFile f;
        ASSERT_EQ(HGE::readParticleFile(data.get(), size, f), ParticleFileRead::Whole) << d.path;
        // A lifetime of exactly -1 marks an endless effect. Comparing the two truth values checks
        // both directions: fire must have -1 and smoke must not.
        EXPECT_EQ(f.info.lifetime == -1.0f, d.endless) << d.path;
        EXPECT_EQ(f.additive, d.additive) << d.path;
        EXPECT_GT(f.info.emission, 0) << d.path;
        // Blood is white: a shot tints it with its target's colour.
        if (std::string(d.path).find("bloodNoColour") != std::string::npos)
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(f.info.colorStart[i], 1.0f);
                EXPECT_EQ(f.info.colorEnd[i], 1.0f);
            }
        EXPECT_GT(f.info.particleLifeMin, 0.0f) << d.path;
        EXPECT_LE(f.info.particleLifeMin, f.info.particleLifeMax) << d.path;
        // Run it as the pool does (steps of 1/20): a burst dies out, an endless one keeps
        // a crowd of particles going.
        HGE::hgeParticleSystem e("game/data/particles/not-there.psi", "", 0);
        // The settings come from this copy of the decoded info, not from the name given to the
        // constructor, so it has to be made before fireAt starts the effect.
        e.info = f.info;
        e.fireAt(0, 0, 0);
        int most = 0;
        // At most 200 steps of 0.05 are run, ten seconds in all. A burst leaves the loop as soon
        // as it is finished.
        for (int steps = 0; steps < 200 && !e.isFinished(); ++steps) {
            e.updateStep(0.05f);
            // Keeps the highest count, because a burst may have no particles left by the time it
            // is finished.
            most = std::max(most, e.particlesAlive);
        }
        if (d.endless) {
            EXPECT_GT(e.particlesAlive, 10) << d.path;
        } else {
            EXPECT_TRUE(e.isFinished()) << d.path;
            EXPECT_GE(most, 3) << d.path;
        }
    }
    for (const char* image :
         {"game/data/images/particles/particle.png", "game/data/images/particles/particle5.png",
          "game/data/images/particles/particle15.png", "game/data/images/particles/flameparticle.png",
          "game/data/images/particles/ice_blast.png", "game/data/images/particles/ice_mist.png"}) {
        u32 size = 0;
        std::unique_ptr<u8[]> data(readArchiveFile(image, size));
        ASSERT_NE(data, nullptr) << image;
        DecodedImage decoded;
        ASSERT_TRUE(decodePngImage(data.get(), size, decoded)) << image;
        EXPECT_EQ(decoded.width, 32) << image;
        EXPECT_EQ(decoded.bitsPerPixel, 32) << image; // particles need their alpha
    }
    // The archive path is global state. The archive is closed and the default path put back so
    // that later tests do not depend on this one.
    closeArchive();
    setArchivePath("data.bin");
}
