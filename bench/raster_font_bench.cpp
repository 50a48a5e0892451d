// Laying out text with a font of the size the game ships (768 glyphs, so every glyph lookup is
// a linear search of a long alphabet): measuring a line, wrapping a dialog paragraph into
// pages, and a whole draw pass of wrapped text without GL (the glyph quads are built, the
// font has no image to batch them into).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/raster_font.h"
#include "tools/formats/font_writer.h"

namespace {

struct BenchFont {
    std::vector<u8> alphabet;
    std::vector<u8> font;
    BenchFont() {
        std::wstring letters;
        FontMetrics m;
        m.rowHeight = 22;
        m.spaceWidth = 6;
        m.nbspWidth = 6;
        u32 x = 0;
        // Kana first and Latin last, as the demo fonts sort them the other way round: the
        // search then walks most of the alphabet for every Latin letter.
        for (wchar_t c = 0x3041; letters.size() < 768 - 94; ++c) letters.push_back(c);
        for (wchar_t c = 0x21; c <= 0x7E; ++c) letters.push_back(c);
        for (size_t i = 0; i < letters.size(); ++i) {
            const u8 advance = static_cast<u8>(8 + i % 7);
            x = nextGlyphCell(x, advance, 512);
            m.glyphs.push_back({advance, static_cast<u16>(x)});
            x += advance;
        }
        alphabet = writeFontAlphabet(letters);
        font = writeFontFile(m);
    }
    RasterFont make() const {
        return RasterFont(alphabet.data(), static_cast<u32>(alphabet.size()), font.data(),
                          static_cast<u32>(font.size()), 512);
    }
};

const char* kParagraph = "The gates of the old cemetery creak open. Something moves between the graves, and the "
                         "lanterns of the carnival glow on the hill beyond. Keep your crossbow ready and your "
                         "pockets full: the shopkeeper only takes money.";

} // namespace

static void BM_LineWidth(benchmark::State& state) {
    const BenchFont b;
    RasterFont font = b.make();
    const std::wstring text = utf8ToWide("Upgrade Shop: Machine Gun");
    for (auto _ : state) benchmark::DoNotOptimize(font.getLineWidth(text));
}
BENCHMARK(BM_LineWidth);

static void BM_PaginateParagraph(benchmark::State& state) {
    const BenchFont b;
    RasterFont font = b.make();
    const std::wstring text = utf8ToWide(kParagraph);
    for (auto _ : state) benchmark::DoNotOptimize(font.paginate(text, 300, 4, 0));
}
BENCHMARK(BM_PaginateParagraph);

static void BM_DrawWrappedParagraph(benchmark::State& state) {
    const BenchFont b;
    RasterFont font = b.make();
    const std::string text = kParagraph;
    for (auto _ : state) font.drawWrapped(100, 100, 300, text, 0);
}
BENCHMARK(BM_DrawWrappedParagraph);

BENCHMARK_MAIN();
