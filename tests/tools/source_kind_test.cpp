/*
 * Checks how a file name is matched to a source kind and how the packer turns a content folder
 * into archive members. Two kinds with overlapping suffixes are registered at namespace scope, so
 * both tests find them without any set-up. The lookup test asks for kinds by name alone, while the
 * packer test lists a real folder and compiles each listed file into one shared vector.
 */
#include "tools/pack/source_kind.h"

#include <gtest/gtest.h>

#include "tests/support/archive_fixture.h"
#include "tools/pack/packer.h"

namespace {

void emitShort(const dvpack::Source& source, std::vector<dvpack::Member>& out) {
    out.push_back({source.member, bytesOf("short"), true});
}

void emitLong(const dvpack::Source& source, std::vector<dvpack::Member>& out) {
    // One source may give several members.
    out.push_back({source.member, bytesOf("long"), true});
    out.push_back({source.member + ".extra", bytesOf("extra"), false});
}

DVPACK_SOURCE_KIND(testShort, ".b.kindtest", ".short", emitShort);
// A name ending in .a.b.kindtest also ends in .b.kindtest, so it fits both kinds and the lookup
// has to choose.
DVPACK_SOURCE_KIND(testLong, ".a.b.kindtest", ".long", emitLong);

TEST(SourceKinds, LongestSuffixWinsAndNamesTheMember) {
    const dvpack::SourceKind* k = dvpack::findSourceKind("thing.a.b.kindtest");
    ASSERT_NE(k, nullptr);
    EXPECT_STREQ(k->outputSuffix, ".long");
    k = dvpack::findSourceKind("thing.b.kindtest");
    ASSERT_NE(k, nullptr);
    EXPECT_STREQ(k->outputSuffix, ".short");
    EXPECT_EQ(dvpack::findSourceKind("thing.kindtest"), nullptr);
    // A name that is nothing but the suffix matches no kind; it would leave the member without a
    // stem.
    EXPECT_EQ(dvpack::findSourceKind(".b.kindtest"), nullptr);
    EXPECT_EQ(dvpack::memberNameFor("game/x/thing.a.b.kindtest", *dvpack::findSourceKind("thing.a.b.kindtest")),
              "game/x/thing.long");
    ASSERT_NE(dvpack::findSourceKind("cursor.png.lua"), nullptr);
}

TEST(SourceKinds, PackerCompilesSourcesAndCopiesTheRest) {
    TempDir dir;
    dir.writeFile("content/game/one.a.b.kindtest", "");
    dir.writeFile("content/game/two.b.kindtest", "");
    dir.writeFile("content/game/plain.txt", "as is");
    const auto root = dir.file("content");
    std::vector<std::string> listed;
    for (const auto& f : dvpack::contentFiles(root)) listed.push_back(f.generic_string());
    EXPECT_EQ(listed, (std::vector<std::string>{"game/one.a.b.kindtest", "game/plain.txt", "game/two.b.kindtest"}));

    std::vector<dvpack::Member> members;
    for (const auto& f : dvpack::contentFiles(root)) dvpack::compileFile(root, f, members);
    // The first source gives two members, the plain file one and the last source one, in listing
    // order.
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0].name, "game/one.long");
    EXPECT_EQ(members[1].name, "game/one.long.extra");
    EXPECT_FALSE(members[1].deflate);
    EXPECT_EQ(members[2].name, "game/plain.txt");
    EXPECT_EQ(members[2].bytes, bytesOf("as is"));
    EXPECT_EQ(members[3].name, "game/two.short");
}

} // namespace
