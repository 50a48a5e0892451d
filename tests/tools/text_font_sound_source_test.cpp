/*
 * Runs small Lua sources for texts, sounds and fonts through the pack tool and checks the bytes by
 * loading them with LocalizationManager, findTextIndex, SFML's SoundBuffer and RasterFont. The
 * relative path picks the source kind, the text is written under the test's TempDir, and the
 * compiled members come back keyed by name. A refused source throws a std::runtime_error, which
 * compileError turns into its message.
 */
#include <gtest/gtest.h>

#include <SFML/Audio/SoundBuffer.hpp>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/localization_manager.h"
#include "engine/render/raster_font.h"
#include "tests/support/archive_fixture.h"
#include "tools/pack/source_kind.h"

namespace {

// Compiles one source written into a temporary content folder; members by name.
std::map<std::string, std::vector<u8>> compile(const TempDir& dir, const std::string& relative,
                                               const std::string& text) {
    const dvpack::SourceKind* kind = dvpack::findSourceKind(relative);
    EXPECT_NE(kind, nullptr) << relative;
    // EXPECT_NE records the failure but does not leave the function, so a null kind has to return
    // here before it is dereferenced.
    if (!kind) return {};
    dvpack::Source source{dir.writeFile(relative, text), dir.path(), dvpack::memberNameFor(relative, *kind)};
    std::vector<dvpack::Member> out;
    kind->compile(source, out);
    std::map<std::string, std::vector<u8>> byName;
    for (auto& m : out) byName[m.name] = std::move(m.bytes);
    return byName;
}

// Each language gets its own text, so a mixed-up language file is noticed: entry("index = 3", "B")
// holds fr = "B-fr" and de = "B-de".
std::string entry(const std::string& fields, const std::string& text) {
    std::string s = "{ " + fields;
    for (const char* l : {"en", "fr", "de", "it", "es", "ja"})
        s += std::string(", ") + l + " = \"" + text + "-" + l + "\"";
    return s + " }";
}

// An empty result means the source was accepted. Exceptions other than std::runtime_error pass
// through and fail the test.
std::string compileError(const TempDir& dir, const std::string& relative, const std::string& text) {
    try {
        compile(dir, relative, text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(TextSource, TablesBecomeSixFilesAndTheIdTable) {
    TempDir dir;
    const auto members = compile(dir, "game/data/text/master_text_ids.texts.lua",
                                 "return { " + entry("id = \"first\"", "A") + ", " + entry("index = 3", "B") + ", " +
                                     entry("id = \"after\"", "C") + " }");
    ASSERT_EQ(members.size(), 7u);
    LocalizationManager store;
    const std::vector<u8>& fr = members.at("game/data/text/fr.utf8");
    store.loadTexts(fr.data(), static_cast<u32>(fr.size()));
    // The first entry takes slot 0, index = 3 leaves slots 1 and 2 as empty texts, and the entry
    // after it carries on at 4: five slots from three entries.
    ASSERT_EQ(store.getTextCount(), 5);
    EXPECT_STREQ(store.getText(0), "A-fr");
    EXPECT_STREQ(store.getText(1), "");
    EXPECT_STREQ(store.getText(3), "B-fr");
    EXPECT_STREQ(store.getText(4), "C-fr");
    const std::vector<u8>& ids = members.at("game/data/text/master_text_ids.bin");
    EXPECT_EQ(findTextIndex(ids.data(), static_cast<u32>(ids.size()), djb2Hash("after")), 4);
    EXPECT_EQ(findTextIndex(ids.data(), static_cast<u32>(ids.size()), djb2Hash("first")), 0);
}

// The colliding pair works because djb2 multiplies by 33: 69 * 33 + 122 for "Ez" and 70 * 33 + 89
// for "FY" both come to 2399. Searching an empty error for a word finds nothing, so an accepted
// source fails these checks too.
TEST(TextSource, BadTablesAreRefused) {
    TempDir dir;
    const std::string path = "game/data/text/master_text_ids.texts.lua";
    EXPECT_NE(compileError(dir, path, "return { { id = \"x\", en = \"only English\" } }").find("fr"),
              std::string::npos);
    EXPECT_NE(compileError(dir, path, "return { " + entry("id = \"x\"", "A") + ", " + entry("id = \"x\"", "B") + " }")
                  .find("twice"),
              std::string::npos);
    // Two ids of one djb2 hash could not both be found.
    EXPECT_NE(compileError(dir, path, "return { " + entry("id = \"Ez\"", "A") + ", " + entry("id = \"FY\"", "B") + " }")
                  .find("same hash"),
              std::string::npos);
    EXPECT_NE(compileError(dir, path, "return { " + entry("index = 5", "A") + ", " + entry("index = 2", "B") + " }"),
              "");
}

TEST(SoundSource, SynthesisedWavLoadsIntoASoundBuffer) {
    TempDir dir;
    const std::string source = R"(return { rate = 11025, seconds = 0.5, voices = {
        { wave = "square", from = 440, to = 220, length = 0.3 },
        { wave = "noise", start = 0.2, length = 0.2, smooth = 0.5, seed = 4 } } })";
    const auto members = compile(dir, "game/data/audio/sounds/test.wav.lua", source);
    const std::vector<u8>& wav = members.at("game/data/audio/sounds/test.wav");
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromMemory(wav.data(), wav.size()));
    EXPECT_EQ(buffer.getSampleRate(), 11025u);
    EXPECT_EQ(buffer.getChannelCount(), 1u);
    // 11025 * 0.5 is 5512.5, and the half sample is dropped.
    EXPECT_EQ(buffer.getSampleCount(), 5512u);
    // Sound where a voice plays, silence after the last one ends.
    const s16* samples = buffer.getSamples();
    int loud = 0;
    // The square voice lasts 0.3 s, to about sample 3307, so these 3000 samples all lie within it.
    // The threshold leaves room for samples that happen to be zero.
    for (int i = 0; i < 3000; ++i) loud += samples[i] != 0;
    EXPECT_GT(loud, 2000);
    // The noise voice ends at 0.4 s, sample 4410, well before this last sample.
    EXPECT_EQ(samples[5511], 0);
    // The same source gives the same bytes.
    EXPECT_EQ(compile(dir, "game/data/audio/sounds/test.wav.lua", source).at("game/data/audio/sounds/test.wav"), wav);

    EXPECT_NE(compileError(dir, "game/data/audio/sounds/bad.wav.lua",
                           "return { seconds = 1, voices = { { wave = \"buzz\" } } }"),
              "");
    EXPECT_NE(compileError(dir, "game/data/audio/sounds/bad.wav.lua", "return { seconds = 0, voices = {} }"), "");
}

TEST(FontSource, RasterisesTheAlphabetAndTheTextsCharacters) {
    TempDir dir;
    dir.writeFile(
        "game/data/text/t.texts.lua",
        "return { { en = \"x\", fr = \"é\", de = \"ß\", it = \"à\", es = \"ñ\", ja = \"\xE6\x9C\x88\xE6\x9B\x9C\" } }");
    const auto members = compile(dir, "game/data/images/font/font_t.font.lua",
                                 "return { size = 12, color = {255, 0, 0}, texts = \"game/data/text/t.texts.lua\" }");
    ASSERT_EQ(members.size(), 3u);
    const std::vector<u8>& alphabet = members.at("game/data/images/font/font_t.alphabet");
    const std::vector<u8>& font = members.at("game/data/images/font/font_t.font");
    ASSERT_TRUE(members.count("game/data/images/font/font_t.png"));
    // The glyph count's high byte is 3 and it matches the alphabet.
    ASSERT_GE(font.size(), 6u);
    EXPECT_EQ(font[0], 3);
    // The count is stored high byte first: bytes 3 and 32 would mean 800 glyphs, an alphabet of
    // 1604 bytes and a font of 2406.
    const u32 glyphs = (u32{font[0]} << 8) | font[1];
    EXPECT_EQ(alphabet.size(), 2 + 2 * glyphs + 2);
    EXPECT_EQ(font.size(), 6 + 3 * glyphs);

    RasterFont f(alphabet.data(), static_cast<u32>(alphabet.size()), font.data(), static_cast<u32>(font.size()), 512);
    // The accented letters and the two kanji are in the texts file written above. The ASCII
    // characters and the kana U+3042 and U+30A2 are not, so they must come from the alphabet that
    // the font gets whatever its texts hold.
    for (wchar_t c : std::wstring(L"Az09!?éßàñ\u6708\u66DC\u3042\u30A2")) {
        const int g = f.findGlyph(c);
        ASSERT_GE(g, 0) << static_cast<int>(c);
        EXPECT_GT(f.glyphAdvance(g), 0) << static_cast<int>(c);
        EXPECT_GE(f.glyphPositionX(g), 0);
    }
    EXPECT_GT(f.getRowHeight(), 12);
}
