/*
 * Loads the demo animations from the built data.bin and checks them as the game would receive
 * them, so the archive has to be built before these tests run. The fixture points the global
 * archive path at that file and restores it afterwards. Each load records its path and slot in the
 * fixture, and the test passes both back to release the entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/archive.h"
#include "engine/render/anim_cache.h"
#include "tools/formats/anim_writer.h"

namespace {

// The demo game's animations as the build packed them into data.bin.
class DemoAnimations : public ::testing::Test {
protected:
    void SetUp() override { setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin"); }
    // Archive path and shared file data outlive the fixture, so they are reset for whatever test
    // runs next in the same process.
    void TearDown() override {
        closeArchive();
        freeSharedFileData();
        setArchivePath("data.bin");
    }

    const AnimFile& load(const std::string& name) {
        path = "game/data/compress/xml_bin/" + name + ".bin";
        index = cache.acquire(path.c_str());
        // Returned by reference when loading fails, so it must outlive the call; the caller's
        // check on the composition count then stops the test.
        static const AnimFile empty;
        EXPECT_GE(index, 0) << path;
        return index >= 0 ? *cache.file(index) : empty;
    }

    void expectImagesPacked(const AnimFile& f) {
        // Source names carry no extension; the image is looked up as the name plus ".png".
        for (const NamedValue& source : f.sources) {
            u32 size = 0;
            u8* bytes = readArchiveFile(source.name + ".png", size);
            EXPECT_NE(bytes, nullptr) << source.name;
            // The caller owns the returned buffer; deleting a null one after a failed lookup is
            // harmless.
            delete[] bytes;
        }
    }

    AnimCache cache;
    std::string path;
    int index = -1;
};

} // namespace

TEST_F(DemoAnimations, EachKeepsThePlayersInvariantsAndItsImages) {
    struct Case {
        const char* name;
        int compositions;
        bool loops;
        int minLayers;
    };
    const Case cases[] = {
        {"demo_orb", 1, true, 3},
        {"demo_burst", 1, false, 2},
        {"demo_rig", 2, true, 3},
        {"loading", 1, true, 2},
    };
    for (const Case& c : cases) {
        const AnimFile& f = load(c.name);
        ASSERT_EQ(static_cast<int>(f.compositions.count()), c.compositions) << c.name;
        EXPECT_EQ(animFileProblem(f), "") << c.name;
        for (const AnimComposition& comp : f.compositions) {
            EXPECT_EQ(comp.loop >= 0, c.loops) << c.name;
            EXPECT_GE(comp.frameCount(), 2) << c.name;
            EXPECT_GE(static_cast<int>(comp.layers.count()), c.minLayers) << c.name;
        }
        expectImagesPacked(f);
        cache.release(index, path.c_str());
    }
}

TEST_F(DemoAnimations, RigChainsChildrenThroughParents) {
    const AnimFile& f = load("demo_rig");
    ASSERT_EQ(f.compositions.count(), 2u);
    const AnimComposition& c = f.compositions[1];
    bool grandchild = false;
    bool pureParent = false;
    for (const AnimLayer& layer : c.layers) {
        if (layer.source == -1) pureParent = true;
        const AnimLayer* parent = c.layers.at(layer.parent);
        // A parent of -1 makes at() return null, so the flag is set only when a layer's parent has
        // a parent of its own.
        if (parent && c.layers.at(parent->parent)) grandchild = true;
    }
    EXPECT_TRUE(pureParent);
    EXPECT_TRUE(grandchild);
    cache.release(index, path.c_str());
}
