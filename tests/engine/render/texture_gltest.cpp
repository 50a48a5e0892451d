/*
 * Tests the table that loads pictures by name, shares them through counted handles and frees their
 * GL textures. Most tests write PNG members into a temporary archive, ask for them with
 * getTexture, and compare the record and the bytes read back from GL. A record goes from free
 * (state -1) to loaded (state 0). It stays loaded when its count falls to zero, until a purge or a
 * later allocation frees it. The last tests cover pictures decoded ahead of their load. The table
 * is shared by the whole process, so the fixture purges it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SFML/OpenGL.hpp>
#include <png.h>

#include "engine/render/texture.h"
#include "engine/render/texture_decode_ahead.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/png_writer.h"

namespace {

std::vector<u8> solidRgba(u32 w, u32 h, u8 r, u8 g, u8 b, u8 a) {
    std::vector<u8> pixels;
    for (u32 i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {r, g, b, a});
    return encodeRgbaPng(w, h, pixels);
}

GLint levelParameter(GLuint texture, GLenum what) {
    // The query works on the bound texture, so this helper changes the binding and leaves it
    // changed.
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &value);
    return value;
}

// The uploaded texture's bytes as `format`, rows packed tightly.
std::vector<u8> textureBytes(const TextureRecord& record, GLenum format, int channels) {
    // GL returns the whole texture level, padding included, so the buffer is sized by the texture
    // and not by the image.
    std::vector<u8> bytes(static_cast<size_t>(record.textureWidth) * record.textureHeight * channels);
    glBindTexture(GL_TEXTURE_2D, record.glTexture);
    // The default alignment of 4 would pad short rows, and GL would then write past the end of
    // this buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

class TextureTable : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base only leaves the base method, so it must be asked for here: without a
        // GL context the purge must not run.
        if (IsSkipped()) return;
        // Every test starts from a table without leftovers of earlier tests in this process.
        purgeUnreferencedTextures();
    }
    void TearDown() override {
        // Handles held in a test body are gone by now, so their records are uncounted and the
        // purge can free them.
        if (!IsSkipped()) purgeUnreferencedTextures();
    }
    ArchiveFixture archive;
};

} // namespace

// The hash is built left to right. An ordinary character gives hash * 33 + code, so "ab" is 97 *
// 33 + 98 = 3299. A slash of either kind gives hash * 32 + 95 instead, so "a/" is 3199. Case
// counts in the hash.
TEST(TextureNames, HashAndCut) {
    EXPECT_EQ(hashTextureName(""), 0u);
    EXPECT_EQ(hashTextureName("a"), 97u);
    EXPECT_EQ(hashTextureName("ab"), 97u * 33u + 98u);
    EXPECT_EQ(hashTextureName("a/"), 97u * 32u + 95u);
    EXPECT_EQ(hashTextureName("a/b"), hashTextureName("a\\b"));
    EXPECT_EQ(hashTextureName("a.b"), hashTextureName("a_b"));
    EXPECT_NE(hashTextureName("Ab"), hashTextureName("ab"));
    // Only a final ".png" is cut, in either case; other endings stay part of the name.
    const struct {
        const char* in;
        const char* out;
    } cuts[] = {{"x.png", "x"}, {"dir/x.PNG", "dir/x"}, {".png", ""}, {"x.jpeg", "x.jpeg"},
                {"abc", "abc"}, {"a.b", "a.b"},         {"", ""}};
    for (const auto& c : cuts) EXPECT_EQ(cutTextureName(c.in), c.out) << c.in;
}

TEST(TextureNames, FormatsForUpload) {
    const struct {
        s32 bits;
        const char* name;
        GLint internal;
        GLenum format;
    } cases[] = {
        {24, "game/data/images/font/x", GL_RGB, GL_RGB},
        {32, "game/data/images/font/x", GL_RGB5_A1, GL_RGBA},
        {32, "fontish", GL_RGBA, GL_RGBA}, // "font" only at the very start
        {32, "game/data/images/hud", GL_RGBA, GL_RGBA},
        {8, "grey", GL_LUMINANCE, GL_LUMINANCE},
    };
    // The font folder matters only for 32-bit pictures: a 24-bit one from the same place stays
    // plain RGB.
    for (const auto& c : cases) {
        GLint internal = 0;
        GLenum format = 0;
        textureFormats(c.bits, c.name, internal, format);
        EXPECT_EQ(internal, c.internal) << c.name;
        EXPECT_EQ(format, c.format) << c.name;
    }
}

// The lookup works on the cut name, and both kinds of slash match, so three spellings reach one
// record.
TEST_F(TextureTable, ExtensionAndSlashesShareOneRecordLoadedOnce) {
    archive.add("game/img/a.png", solidRgba(4, 4, 255, 0, 0, 255));
    archive.write();
    TexturePtr first = getTexture("game/img/a.png");
    ASSERT_EQ(first->state, 0);
    EXPECT_EQ(first->name, "game/img/a");
    EXPECT_EQ(first->width, 4);

    // The member changes; the table must not read it again.
    archive.add("game/img/a.png", solidRgba(8, 8, 0, 255, 0, 255));
    archive.write();
    TexturePtr second = getTexture("game/img/a");
    TexturePtr third = getTexture("game\\img\\a");
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(third.get(), first.get());
    // A second read would have made the width 8.
    EXPECT_EQ(first->width, 4);
    EXPECT_EQ(first->refcount, 3);
}

TEST_F(TextureTable, CountsFallToZeroAndThePurgeFreesOnlyUncounted) {
    archive.add("a.png", solidRgba(2, 2, 1, 2, 3, 255));
    archive.add("b.png", solidRgba(2, 2, 4, 5, 6, 255));
    archive.write();
    // Loaded first: a later load's allocation would already free the uncounted "a".
    TexturePtr b = getTexture("b");
    // A plain pointer adds nothing to the count, so the test can watch the record after its last
    // handle is gone.
    TextureRecord* a = nullptr;
    GLuint aTexture = 0;
    {
        TexturePtr handle = getTexture("a");
        a = handle.get();
        aTexture = a->glTexture;
        TexturePtr copy1 = handle;
        TexturePtr copy2;
        // Assignment must count like copying: the original and two copies make 3.
        copy2 = copy1;
        EXPECT_EQ(a->refcount, 3);
    }
    // A count of zero alone frees nothing, so the same picture can be picked up again without a
    // new upload.
    EXPECT_EQ(a->refcount, 0);
    EXPECT_EQ(a->state, 0);
    {
        TexturePtr again = getTexture("a");
        EXPECT_EQ(again.get(), a);
        EXPECT_EQ(again->glTexture, aTexture);
    }

    purgeUnreferencedTextures();
    EXPECT_EQ(a->state, -1);
    // Replacing the hash is what hides the record from lookups, since its old name is still there.
    EXPECT_EQ(a->nameHash, hashTextureName("INVALID_NAME"));
    EXPECT_EQ(a->name, "a"); // the old name stays in place
    EXPECT_EQ(glIsTexture(aTexture), GL_FALSE);
    EXPECT_EQ(b->state, 0);
    EXPECT_EQ(b->refcount, 1);
    EXPECT_EQ(glIsTexture(b->glTexture), GL_TRUE);

    // Found by name no longer: it loads again.
    TexturePtr reloaded = getTexture("a");
    EXPECT_EQ(reloaded->state, 0);
    EXPECT_NE(reloaded.get(), b.get());
    EXPECT_EQ(reloaded->width, 2);
}

TEST_F(TextureTable, AllocationFreesUncountedRecordsOnTheWay) {
    archive.add("a.png", solidRgba(2, 2, 1, 2, 3, 255));
    archive.add("b.png", solidRgba(2, 2, 4, 5, 6, 255));
    archive.write();
    TextureRecord* a = getTexture("a").get(); // the handle dies at once
    EXPECT_EQ(a->state, 0);
    TexturePtr b = getTexture("b");
    // The record now belongs to "b" and carries that hash.
    EXPECT_EQ(a->nameHash == hashTextureName("a"), false);
    EXPECT_EQ(b.get(), a); // the freed record was the first free one
}

// A missing picture still yields a usable 64 by 64 texture. It is kept under the cut name, so the
// second request finds it and prints nothing.
TEST_F(TextureTable, MissingImageGivesStripesAndOneMessagePerLoad) {
    archive.write();
    testing::internal::CaptureStdout();
    TexturePtr missing = getTexture("no/such/image.png");
    TexturePtr again = getTexture("no/such/image");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string line = "sigh.. file(no/such/image) doesn't exist as png OR pvr\n";
    ASSERT_NE(out.find(line), std::string::npos) << out;
    EXPECT_EQ(out.find(line), out.rfind(line)) << "printed more than once: " << out;

    EXPECT_EQ(missing.get(), again.get());
    EXPECT_EQ(missing->bitsPerPixel, 24);
    EXPECT_EQ(missing->width, 64);
    EXPECT_EQ(missing->textureHeight, 64);
    EXPECT_TRUE(missing->pixels.empty()); // freed after the upload
    EXPECT_EQ(levelParameter(missing->glTexture, GL_TEXTURE_WIDTH), 64);
    const std::vector<u8> bytes = textureBytes(*missing, GL_RGB, 3);
    // 64 * 64 pixels of 3 bytes make 12288.
    ASSERT_EQ(bytes.size(), 12288u);
    // The bytes climb by 4 and wrap after 64 of them. A row has 192 bytes, three full runs, so all
    // rows are alike and the stripes stand upright.
    for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], static_cast<u8>((4 * i) % 256)) << i;
}

TEST_F(TextureTable, UndecodableImageIsEmptyAndSilent) {
    // A member that exists but does not decode is an empty image, not a missing one.
    std::vector<u8> truncated = solidRgba(16, 16, 9, 9, 9, 255);
    // Half the bytes keep the PNG signature but lose the end of the picture data.
    truncated.resize(truncated.size() / 2);
    const std::string text = "not an image at all";
    // This one is a valid PNG whose colour type, grey with alpha, the loader does not take.
    const PngImage greyAlpha{1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {9, 9}, {}, {}};
    archive.add("broken.png", truncated);
    archive.add("foreign.png", std::vector<u8>(text.begin(), text.end()));
    archive.add("grey_alpha.png", encodePng(greyAlpha));
    archive.add("empty.png", std::vector<u8>{});
    archive.write();
    for (const char* name : {"broken", "foreign", "grey_alpha", "empty"}) {
        testing::internal::CaptureStdout();
        TexturePtr image = getTexture(name);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;
        // The image size is 0 by 0, but the texture is padded to one black 8-bit pixel, so there
        // is still a real GL texture to bind.
        EXPECT_EQ(image->width, 0) << name;
        EXPECT_EQ(image->height, 0) << name;
        EXPECT_EQ(image->bitsPerPixel, 8) << name;
        EXPECT_EQ(image->textureWidth, 1) << name;
        EXPECT_EQ(image->textureHeight, 1) << name;
        EXPECT_EQ(image->state, 0) << name;
        EXPECT_TRUE(image->pixels.empty()) << name;
        ASSERT_NE(image->glTexture, 0u) << name;
        EXPECT_EQ(levelParameter(image->glTexture, GL_TEXTURE_WIDTH), 1) << name;
        EXPECT_EQ(textureBytes(*image, GL_LUMINANCE, 1), std::vector<u8>{0}) << name;
    }
}

TEST_F(TextureTable, EmptyNameNeverMatchesAFreeRecord) {
    archive.write();
    testing::internal::CaptureStdout();
    // ".png" cuts to "", whose hash is that of a never-used record.
    TexturePtr empty = getTexture(".png");
    ASSERT_EQ(empty->state, 0);
    EXPECT_NE(empty->glTexture, 0u);
    TexturePtr other = getTexture("other");
    // Were "" taken for a free record, the second load could be given the same one.
    EXPECT_NE(other.get(), empty.get());
    EXPECT_EQ(getTexture("").get(), empty.get());

    // A purged record carries the hash of "INVALID_NAME": that name must load, not match it.
    TextureRecord* purged = getTexture("short-lived").get();
    purgeUnreferencedTextures();
    ASSERT_EQ(purged->state, -1);
    TexturePtr invalid = getTexture("INVALID_NAME");
    EXPECT_EQ(invalid->state, 0);
    EXPECT_EQ(invalid->name, "INVALID_NAME");

    // A record that lost its texture while still held is never handed to another image.
    TexturePtr held = getTexture("held");
    // This releases textures whatever their count, so a record can be free by its state and still
    // have a handle. An allocation has to look at both.
    releaseAllTextures();
    EXPECT_EQ(held->state, -1);
    TexturePtr next = getTexture("next");
    EXPECT_NE(next.get(), held.get());
    EXPECT_EQ(held->refcount, 1);
    testing::internal::GetCapturedStdout();
}

// Handles and callers keep plain addresses of records, so the table may grow but must not move
// what it already holds.
TEST_F(TextureTable, FullTableAppendsWithoutMovingRecords) {
    archive.write();
    testing::internal::CaptureStdout();
    std::vector<TexturePtr> live;
    std::vector<TextureRecord*> where;
    const size_t before = textureTableSize();
    ASSERT_GE(before, 1024u);
    // Hold every record, then one more.
    for (size_t i = 0; textureTableSize() == before; ++i) {
        // Keeping each handle stops the allocation from reusing the record, which forces the table
        // to grow.
        live.push_back(getTexture("t" + std::to_string(i)));
        where.push_back(live.back().get());
        // Bounds the loop: with every record free at the start, load number `before`, counted from
        // 0, is the one that must grow the table.
        ASSERT_LE(i, before);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(textureTableSize(), before + 1);
    EXPECT_EQ(live.back().get(), &textureRecordAt(before));
    for (size_t i = 0; i < live.size(); ++i) {
        ASSERT_EQ(live[i].get(), where[i]);
        ASSERT_EQ(live[i]->refcount, 1);
        ASSERT_EQ(live[i]->name, "t" + std::to_string(i));
    }
}

TEST_F(TextureTable, FontImagesUploadAsRgb5A1) {
    archive.add("game/data/images/font/main.png", solidRgba(8, 8, 255, 255, 255, 255));
    archive.add("game/data/images/hud/bar.png", solidRgba(8, 8, 255, 255, 255, 255));
    archive.write();
    TexturePtr font = getTexture("game/data/images/font/main");
    TexturePtr hud = getTexture("game/data/images/hud/bar");
    EXPECT_EQ(levelParameter(font->glTexture, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB5_A1);
    // A driver may report a sized format such as GL_RGBA8 for GL_RGBA, so the test rules out the
    // font format and then asks for the alpha depth.
    EXPECT_NE(levelParameter(hud->glTexture, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB5_A1);
    EXPECT_EQ(levelParameter(hud->glTexture, GL_TEXTURE_ALPHA_SIZE), 8);
}

TEST_F(TextureTable, PaddedRgbaKeepsZerosOutsideTheImage) {
    std::vector<u8> rgba(100 * 50 * 4, 0xC8);
    archive.add("wide.png", encodeRgbaPng(100, 50, rgba));
    archive.write();
    TexturePtr t = getTexture("wide");
    // Sides are rounded up to powers of two: 100 to 128 and 50 to 64.
    EXPECT_EQ(t->textureWidth, 128);
    EXPECT_EQ(t->textureHeight, 64);
    const std::vector<u8> bytes = textureBytes(*t, GL_RGBA, 4);
    // Column 99 of row 49 is the last image pixel; the next column and the next row are padding. A
    // row is 128 pixels long here, not 100.
    EXPECT_EQ(bytes[(49 * 128 + 99) * 4], 0xC8);
    EXPECT_EQ(bytes[(49 * 128 + 100) * 4], 0);
    EXPECT_EQ(bytes[(50 * 128 + 0) * 4 + 3], 0);
}

TEST_F(TextureTable, NarrowRgbAndGreyRowsUploadTightly) {
    // One pixel wide: RGB rows of 3 bytes, grey rows of 1, neither a multiple of 4.
    PngImage rgb{1, 2, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}, {}, {}};
    PngImage grey{2, 2, PNG_COLOR_TYPE_GRAY, 8, {1, 2, 3, 4}, {}, {}};
    archive.add("rgb.png", encodePng(rgb));
    archive.add("grey.png", encodePng(grey));
    archive.write();
    TexturePtr r = getTexture("rgb");
    // With 4-byte row alignment the upload would start the second row at byte 4 and read 50 where
    // 40 belongs.
    EXPECT_EQ(textureBytes(*r, GL_RGB, 3), (std::vector<u8>{10, 20, 30, 40, 50, 60}));
    TexturePtr g = getTexture("grey");
    EXPECT_EQ(g->bitsPerPixel, 8);
    EXPECT_EQ(levelParameter(g->glTexture, GL_TEXTURE_LUMINANCE_SIZE), 8);
    EXPECT_EQ(textureBytes(*g, GL_LUMINANCE, 1), (std::vector<u8>{1, 2, 3, 4}));
}

TEST_F(TextureTable, ShutdownReleasesEveryTextureWhileHandlesMayOutliveIt) {
    archive.add("kept.png", solidRgba(2, 2, 7, 7, 7, 255));
    archive.write();
    TexturePtr kept = getTexture("kept");
    const GLuint name = kept->glTexture;
    ASSERT_EQ(glIsTexture(name), GL_TRUE);
    shutdownTextures();
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
    EXPECT_EQ(kept->state, -1);
    // The GL name is cleared as well, so nothing can delete it a second time through this record.
    EXPECT_EQ(kept->glTexture, 0u);
    // The table keeps its records after the shutdown; only their textures go.
    for (size_t i = 0; i < textureTableSize(); ++i) ASSERT_EQ(textureRecordAt(i).state, -1) << i;
    // The handle still points at a live record: letting go later touches no GL object.
    EXPECT_EQ(kept->refcount, 1);
    kept.reset();
    // A later load starts afresh.
    TexturePtr again = getTexture("kept");
    EXPECT_EQ(again->state, 0);
    EXPECT_EQ(glIsTexture(again->glTexture), GL_TRUE);
}

// Pictures decoded ahead on the worker load exactly as if decoded on the spot: same size,
// depth and texture bytes; the batch leaves out what the table holds uploaded already and
// what the archive lacks, and a member that changed after it was read ahead is decoded anew.
TEST_F(TextureTable, PicturesDecodedAheadLoadAsDecodedOnTheSpot) {
    std::vector<u8> rgba;
    // Red and green together hold the pixel number, so all 6000 pixels differ and a shifted or
    // swapped row would show.
    for (u32 i = 0; i < 100 * 60; ++i) rgba.insert(rgba.end(), {u8(i), u8(i >> 8), 7, u8(255 - i % 200)});
    archive.add("pics/wide.png", encodeRgbaPng(100, 60, rgba));
    archive.add("pics/held.png", solidRgba(4, 4, 1, 2, 3, 255));
    archive.add("pics/changed.png", solidRgba(2, 2, 10, 20, 30, 255));
    archive.write();
    // This picture is loaded before the batch, so decoding it ahead would be wasted work.
    TexturePtr held = getTexture("pics/held");

    decodeTexturesAhead({"pics/wide.png", "pics/held", "pics/missing", "pics/changed", "pics/wide"});
    EXPECT_EQ(decodedAheadCount(), 2u); // wide once, changed; held and missing left out

    archive.add("pics/changed.png", solidRgba(8, 4, 40, 50, 60, 255));
    archive.write();
    TexturePtr wide = getTexture("pics/wide");
    TexturePtr changed = getTexture("pics/changed");
    // Loading takes a picture out of the waiting set, and the outdated copy of "changed" goes too.
    EXPECT_EQ(decodedAheadCount(), 0u);
    EXPECT_EQ(changed->width, 8);
    EXPECT_EQ(textureBytes(*changed, GL_RGBA, 4)[0], 40);

    ASSERT_EQ(wide->width, 100);
    ASSERT_EQ(wide->height, 60);
    EXPECT_EQ(wide->bitsPerPixel, 32);
    EXPECT_TRUE(wide->pixels.empty());
    const std::vector<u8> ahead = textureBytes(*wide, GL_RGBA, 4);
    // The handle must go first, since the purge spares counted records. With nothing left waiting,
    // the next load has to decode the picture itself.
    wide.reset();
    purgeUnreferencedTextures();
    TexturePtr onTheSpot = getTexture("pics/wide");
    EXPECT_EQ(textureBytes(*onTheSpot, GL_RGBA, 4), ahead);
}

TEST_F(TextureTable, PicturesDecodedAheadAndNotLoadedGoAtThePurge) {
    archive.add("a.png", solidRgba(2, 2, 1, 2, 3, 255));
    archive.write();
    decodeTexturesAhead({"a"});
    EXPECT_EQ(decodedAheadCount(), 1u);
    purgeUnreferencedTextures();
    EXPECT_EQ(decodedAheadCount(), 0u);
    decodeTexturesAhead({"a"});
    decodeTexturesAhead({});
    EXPECT_EQ(decodedAheadCount(), 0u); // a new batch drops the old one
}
