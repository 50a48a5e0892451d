/*
 * Checks the binary level format from three sides: bytes assembled by hand, a filled level sent
 * through writeLevel and back, and damaged input. The helper readLevel turns the outcome of
 * LevelFile::read into one string, so a test compares a single value for success, a thrown text or
 * leftover bytes. The helper fullLevel supplies the level that the round trip, truncation, index
 * and archive tests start from. The hand-built bytes pin the layout itself, which a round trip
 * cannot do, since a reader and a writer sharing one mistake would still agree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/reader.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/level_writer.h"
#include "world/level/level_file.h"

namespace {

// What the reader threw, or "" when it read the whole file.
std::string readLevel(const std::vector<u8>& bytes, LevelData& data) {
    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    // The reader reports failure by throwing a C string, and only that type is caught. Any other
    // exception leaves the helper and fails the test.
    try {
        LevelFile::read(reader, data);
    } catch (const char* text) {
        // Returned as a std::string, so callers compare the characters and not the addresses of
        // two texts.
        return text;
    }
    // Not throwing is not enough: a reader that skipped the end of the file would stop short of
    // its size and be caught here.
    return reader.tell() == reader.size() ? "" : "bytes left over";
}

// Appends the lowest byte first by shifting, so the result does not depend on the host's byte
// order: 0x00A0B0C0 becomes C0, B0, A0, 00.
void putU32(std::vector<u8>& out, u32 v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}

// Every section filled, with texts of every padding length.
LevelData fullLevel() {
    LevelData d;
    d.objects.allocate(2);
    // The angle is negative so that the round trip shows its sign survives.
    d.objects[0] = LevelObjectRecord{
        1.5f, 2, 3, 4, 5, 100, 3, -135, 9, "gravestone", "game/data/compress/xml_bin/grave.bin", 10, "fx", "tex"};
    d.objects[1].name = "ab";
    d.objects[1].kind = 3;
    // Carried as a bare number with no array filled to match. It is nonzero so that a lost or
    // misplaced word would show.
    d.reserved2Count = 7;
    d.meshes.allocate(2);
    LevelMeshRecord& m = d.meshes[0];
    m.name = "ground";
    m.flags = 1;
    m.vertices.allocate(4);
    // Position and colour change with i, running from 0x00112233 to 0x00112236, so vertices stored
    // in the wrong order would not compare equal.
    for (u32 i = 0; i < 4; ++i) m.vertices[i] = LevelVertex{float(i), 0.5f, -float(i), 0.25f, 0.75f, 0x00112233u + i};
    m.triangles.allocate(2);
    m.triangles[0] = LevelTriangle{{0, 1, 2}};
    // Index 3 is the highest one that four vertices allow, so the largest valid index is part of
    // the fixture.
    m.triangles[1] = LevelTriangle{{2, 3, 0}};
    m.layerLists.allocate(2);
    m.layerLists[0].layer = 2;
    m.layerLists[0].vertices.allocate(3);
    for (u32 i = 0; i < 3; ++i) m.layerLists[0].vertices[i] = i;
    // This list has a layer but no entries, which covers the empty list. Its layer lies beyond 31,
    // where the layer bit wraps.
    m.layerLists[1].layer = 35;
    // A mesh with a name and nothing else: its vertices, triangles and layer lists all stay at
    // count zero.
    d.meshes[1].name = "empty mesh";
    d.reserved4Count = 0;
    d.transitions.allocate(1);
    d.transitions[0] = TransitionRecord{10, 0, 20, 2, 3, "", "game/data/luascripts/exit.lua"};
    d.items.allocate(2);
    // One item with id -1 and one with a positive id, so a reader that lost the sign would be
    // noticed.
    d.items[0] = ItemRecord{1, 2, 3, -1};
    d.items[1] = ItemRecord{4, 5, 6, 17};
    d.messageTriggers.allocate(1);
    d.messageTriggers[0] = MessageTriggerRecord{7, 8, 9, 2.25f, "game/data/images/hint", "Mind the gap"};
    d.dialogTriggers.allocate(1);
    d.dialogTriggers[0] = DialogTriggerRecord{3, 0, 4, 2, "game/data/compress/xml_bin/book.bin", "dialog text", 1};
    d.collisions.allocate(2);
    d.collisions[0] = CollisionRecord{5, 6, 2, 1, "FLOOR", 2};
    d.collisions[1] = CollisionRecord{9, 9, 1, 1, "wall", -1};
    d.spawnPoints.allocate(1);
    d.spawnPoints[0] = SpawnPointRecord{1,
                                        0,
                                        2,
                                        1,
                                        1,
                                        50,
                                        8,
                                        120,
                                        -5,
                                        4,
                                        "game/data/compress/xml_bin/grave.bin",
                                        "game/data/luascripts/zombie_spawn.lua",
                                        77,
                                        1};
    d.entryPoints.allocate(2);
    d.entryPoints[0] = EntryPointRecord{"start", 1, 0, 1};
    d.entryPoints[1] = EntryPointRecord{"from_crypt", 20, 0, 30};
    d.decorations.allocate(1);
    d.decorations[0] = DecorationRecord{"game/data/compress/xml_bin/torch.bin", 1, 4, 0, 4};
    d.effects.allocate(1);
    d.effects[0] = EffectRecord{"game/data/particles/fire.psi", "game/data/images/particles/particle", 5, 1, 5};
    d.shops.allocate(1);
    d.shops[0] = ShopRecord{6, 0, 6, 90000};
    d.trailer = LevelTrailer{"game/data/audio/music/crypt.ogg", "unused", 1, 2, 3, 4, 1};
    return d;
}

} // namespace

// The smallest file there is: 14 counts take 56 bytes, two empty texts 8 each and five words 20,
// which makes the 92 checked below.
TEST(LevelFile, EmptyLevelFromHandAssembledBytes) {
    std::vector<u8> bytes;
    // An empty section is nothing but its zero count.
    for (int section = 0; section < 14; ++section) putU32(bytes, 0);
    for (int text = 0; text < 2; ++text) {
        putU32(bytes, 1); // just the terminating zero, then three bytes of padding
        putU32(bytes, 0);
    }
    // The numbers of the trailer, red first and snow last.
    for (int word = 0; word < 5; ++word) putU32(bytes, 0);
    ASSERT_EQ(bytes.size(), 92u);

    LevelData data;
    EXPECT_EQ(readLevel(bytes, data), "");
    EXPECT_EQ(data.objects.count(), 0u);
    EXPECT_EQ(data.meshes.count(), 0u);
    EXPECT_EQ(data.shops.count(), 0u);
    EXPECT_EQ(data.trailer.musicName, "");
    EXPECT_EQ(data.trailer.snow, 0u);

    // Comparing with the hand-made bytes holds the writer to the same layout as the reader.
    EXPECT_EQ(writeLevel(LevelData{}), bytes);
}

TEST(LevelFile, HandAssembledMeshAndTrailerFields) {
    std::vector<u8> bytes;
    putU32(bytes, 0); // objects
    putU32(bytes, 0); // reserved
    putU32(bytes, 1); // one mesh
    // A text's length includes its terminating zero, so the one letter counts 2, and the bytes are
    // then padded to a multiple of four.
    putU32(bytes, 2);
    bytes.insert(bytes.end(), {'m', 0, 0, 0});
    putU32(bytes, 0); // flags
    putU32(bytes, 2); // two vertices
    // Each row is x, y, z, u, v; the colour word follows separately after each vertex.
    const float v[2][5] = {{1, 2, 3, 0.5f, 0.25f}, {4, 5, 6, 1, 0}};
    for (int i = 0; i < 2; ++i) {
        for (float f : v[i]) {
            u32 bits;
            // Copying the bytes takes the float's bit pattern without breaking the aliasing rules,
            // and putU32 then fixes the byte order.
            std::memcpy(&bits, &f, 4);
            putU32(bytes, bits);
        }
        putU32(bytes, 0x00A0B0C0u);
    }
    putU32(bytes, 0); // no triangles
    putU32(bytes, 1); // one layer list
    // Layer 3, then one entry, then the entry itself, which is 0.
    putU32(bytes, 3);
    putU32(bytes, 1);
    putU32(bytes, 0);
    // Objects, reserved and meshes are already written, so 11 of the 14 sections remain, all
    // empty.
    for (int section = 0; section < 11; ++section) putU32(bytes, 0);
    // Three letters and the zero fill four bytes exactly, so this text needs no padding.
    putU32(bytes, 4);
    bytes.insert(bytes.end(), {'o', 'g', 'g', 0});
    putU32(bytes, 1);
    putU32(bytes, 0);
    for (u32 word : {10u, 20u, 30u, 40u, 1u}) putU32(bytes, word);

    LevelData data;
    // Stops the test on failure, since the checks below index into arrays that would not have been
    // filled.
    ASSERT_EQ(readLevel(bytes, data), "");
    ASSERT_EQ(data.meshes.count(), 1u);
    const LevelMeshRecord& m = data.meshes[0];
    EXPECT_EQ(m.name, "m");
    ASSERT_EQ(m.vertices.count(), 2u);
    EXPECT_EQ(m.vertices[1].y, 5.0f);
    EXPECT_EQ(m.vertices[0].u, 0.5f);
    EXPECT_EQ(m.vertices[0].colour, 0x00A0B0C0u);
    ASSERT_EQ(m.layerLists.count(), 1u);
    EXPECT_EQ(m.layerLists[0].layer, 3u);
    // Entry 0 names the last vertex.
    EXPECT_EQ(layerListVertex(m.vertices.count(), m.layerLists[0].vertices[0]), 1u);
    EXPECT_EQ(data.trailer.musicName, "ogg");
    EXPECT_EQ(data.trailer.red, 10u);
    EXPECT_EQ(data.trailer.snow, 1u);
    EXPECT_EQ(writeLevel(data), bytes);
}

// Writing the level a second time and comparing bytes covers everything the writer emits. The
// checks by name then catch what bytes cannot show, such as two fields swapped alike in reader and
// writer.
TEST(LevelFile, WriterRoundTripsEverySection) {
    const LevelData original = fullLevel();
    const std::vector<u8> bytes = writeLevel(original);
    LevelData back;
    ASSERT_EQ(readLevel(bytes, back), "");
    EXPECT_EQ(writeLevel(back), bytes);

    EXPECT_EQ(back.objects[0].angle, -135);
    EXPECT_EQ(back.objects[0].spritePath, "game/data/compress/xml_bin/grave.bin");
    EXPECT_EQ(back.objects[0].effectTexturePath, "tex");
    EXPECT_EQ(back.objects[1].name, "ab");
    EXPECT_EQ(back.reserved2Count, 7u);
    EXPECT_EQ(back.meshes[0].triangles[1].index[1], 3u);
    EXPECT_EQ(back.meshes[0].layerLists[0].vertices[2], 2u);
    EXPECT_EQ(back.meshes[0].layerLists[1].layer, 35u);
    EXPECT_EQ(back.meshes[1].name, "empty mesh");
    EXPECT_EQ(back.transitions[0].scriptPath, "game/data/luascripts/exit.lua");
    EXPECT_EQ(back.items[0].id, -1);
    EXPECT_EQ(back.messageTriggers[0].squaredRadius, 2.25f);
    EXPECT_EQ(back.dialogTriggers[0].startsActive, 1u);
    EXPECT_EQ(back.collisions[0].name, "FLOOR");
    EXPECT_EQ(back.collisions[1].layer, -1);
    EXPECT_EQ(back.spawnPoints[0].intervalStep, -5);
    EXPECT_EQ(back.spawnPoints[0].portal, 1u);
    EXPECT_EQ(back.entryPoints[1].name, "from_crypt");
    EXPECT_EQ(back.entryPoints[1].z, 30.0f);
    EXPECT_EQ(back.decorations[0].animation, 1);
    EXPECT_EQ(back.effects[0].particlePath, "game/data/particles/fire.psi");
    EXPECT_EQ(back.shops[0].squaredRadius, 90000);
    EXPECT_EQ(back.trailer.musicName, "game/data/audio/music/crypt.ogg");
    EXPECT_EQ(back.trailer.alpha, 4u);
}

TEST(LevelFile, EveryTruncationThrowsDataDoesNotExist) {
    const std::vector<u8> bytes = writeLevel(fullLevel());
    // Runs from an empty file to one byte short of the whole. The full length is left out because
    // it is valid.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // Each cut gets a vector of its own, so a read past the end leaves the buffer instead of
        // quietly finding the rest of the file.
        const std::vector<u8> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        LevelData data;
        EXPECT_EQ(readLevel(cut, data), FS::kDataDoesNotExist) << "cut at " << n;
    }
}

TEST(LevelFile, CountsThatCannotFitAreRefusedBeforeAllocating) {
    std::vector<u8> bytes = writeLevel(LevelData{});
    // Each section's count in turn claims four billion records.
    for (size_t section : {0u, 2u, 4u, 5u, 8u, 13u}) {
        std::vector<u8> bad = bytes;
        // With every section empty, the count at index n starts at byte n * 4, so index 5 occupies
        // bytes 20 to 23.
        for (int i = 0; i < 4; ++i) bad[section * 4 + i] = 0xFF;
        LevelData data;
        EXPECT_EQ(readLevel(bad, data), FS::kDataDoesNotExist) << "section " << section + 1;
    }
}

// The mesh has four vertices, so 3 is the last index accepted and 4 the first one refused, in
// triangles and in layer entries alike.
TEST(LevelFile, MeshIndicesOutsideTheVerticesAreRefused) {
    struct Case {
        const char* what;
        u32 triangleIndex;
        u32 layerEntry;
        const char* expected;
    } cases[] = {
        {"valid", 3, 3, ""},
        {"triangle index = vertex count", 4, 0, FS::kInvalidData},
        {"huge triangle index", 0xFFFFFFFFu, 0, FS::kInvalidData},
        {"layer entry = vertex count", 0, 4, FS::kInvalidData},
    };
    for (const Case& c : cases) {
        LevelData level = fullLevel();
        // Both values are set in every case. A case that tests one of them gives the other a valid
        // 0, so the refusal has a single cause.
        level.meshes[0].triangles[0].index[2] = c.triangleIndex;
        level.meshes[0].layerLists[0].vertices[0] = c.layerEntry;
        LevelData data;
        // The writer lets the bad index through, so it is the reader that has to refuse it.
        EXPECT_EQ(readLevel(writeLevel(level), data), c.expected) << c.what;
    }
}

TEST(LevelFile, LayerBitWrapsAtThirtyTwo) {
    struct Case {
        // The bit is 1 shifted by the layer modulo 32: layer 35 leaves 3, which gives 8. The wrap
        // must be explicit, because shifting a 32-bit value by 32 or more is undefined in C++.
        u32 layer, bit;
    } cases[] = {{0, 1}, {2, 4}, {31, 0x80000000u}, {32, 1}, {35, 8}, {0xFFFFFFFFu, 0x80000000u}};
    for (const Case& c : cases) EXPECT_EQ(levelLayerBit(c.layer), c.bit) << c.layer;
}

TEST(LevelFile, ReadsFromTheArchiveAndFailsOnAMissingMember) {
    ArchiveFixture archive;
    archive.add("game/data/levels/test.level", writeLevel(fullLevel()));
    archive.write();
    {
        // The inner scope ends this reader before the absent member is opened.
        FS::ReaderFile reader("game/data/levels/test.level");
        LevelData data;
        LevelFile::read(reader, data);
        EXPECT_EQ(data.entryPoints[0].name, "start");
    }
    // Opened outside the try block: constructing a reader on an absent name is expected to pass,
    // and the error to come from the read.
    FS::ReaderFile missing("game/data/levels/absent.level");
    LevelData data;
    try {
        LevelFile::read(missing, data);
        FAIL() << "a missing level read without error";
    } catch (const char* text) {
        EXPECT_STREQ(text, FS::kDataDoesNotExist);
    }
}
