// One HUD step and one HUD frame as the level in play runs them, without GL: the update
// (meter, sticks, special, switch key, queue, counters, radar with 100 enemies) and the
// draw (flash, meter, pause, weapon button with its name, radar with 100 blips, three
// messages with text, both counters) into the sprite batch, which is emptied without drawing.
// The pictures come from an atlas record that is never uploaded and the fonts from font files
// built here, so every quad is built and batched as in the game. The goal is a small share of
// the 8 ms frame; BM_HudStep reports it as "pct_of_8ms_frame".
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/raster_font.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "flow/hud/hud.h"
#include "flow/touch/touch_region.h"
#include "tools/formats/font_writer.h"
#include "world/entity/entity.h"

namespace {

// A never-uploaded 512 x 512 texture.
struct FakeTexture {
    TextureRecord record;
    FakeTexture() {
        record.width = record.height = record.textureWidth = record.textureHeight = 512;
        record.state = 0;
        record.glTexture = 9;
    }
};

// A font laid out from files built here that batches its glyphs on a fake texture.
class BenchFont : public RasterFont {
public:
    BenchFont(const std::vector<u8>& alphabet, const std::vector<u8>& font, TextureRecord& image)
        : RasterFont(alphabet.data(), static_cast<u32>(alphabet.size()), font.data(), static_cast<u32>(font.size()),
                     512),
          texture(&image) {}

protected:
    void drawGlyph(const GlyphQuad& q, u32 state, float scale) override {
        float m[16] = {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, 1};
        currentQuadState = state;
        drawTexturedQuad(m, q.u, q.v, q.w, q.h, texture, vec3{q.x, q.y, q.z});
    }

private:
    TexturePtr texture;
};

struct FontFiles {
    std::vector<u8> alphabet;
    std::vector<u8> font;
    FontFiles() {
        std::wstring letters;
        FontMetrics m;
        m.rowHeight = 20;
        m.spaceWidth = 5;
        m.nbspWidth = 5;
        m.letterSpacing = 1;
        u32 x = 0;
        for (wchar_t c = 0x21; c <= 0x7E; ++c) letters.push_back(c);
        for (wchar_t c = 0x3041; letters.size() < 768; ++c) letters.push_back(c);
        for (size_t i = 0; i < letters.size(); ++i) {
            x = nextGlyphCell(x, 11, 512);
            m.glyphs.push_back({11, static_cast<u16>(x)});
            x += 11;
        }
        alphabet = writeFontAlphabet(letters);
        font = writeFontFile(m);
    }
};

struct BenchHud {
    FakeTexture atlas;
    FontFiles files;
    std::unique_ptr<SpriteBatch> batch = std::make_unique<SpriteBatch>();
    qor::Hud hud;
    std::vector<GameEntity> enemies = std::vector<GameEntity>(100);
    GameEntity* enemyList[100] = {};
    /// Quads of the last frame.
    int quads = 0;

    Sprite* cut(const AtlasRect& r) {
        float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        auto* s = new Sprite(TexturePtr(&atlas.record), false, identity);
        s->batched_ = 1;
        s->batchState_ = 7;
        setAtlasRect(*s, r);
        return s;
    }
    RasterFont* font() { return new BenchFont(files.alphabet, files.font, atlas.record); }

    BenchHud() {
        spriteBatch = batch.get();
        TouchRegistry::clear();
        using namespace qor;
        hud.blood = std::make_unique<hudBlood>();
        hud.compass = std::make_unique<HudCompass>();
        hud.moveStick = std::make_unique<hudAnalogStick>(cut(kAtlasStickKnob), 15.0f, 128, 128);
        hud.moveStick->setLayout(0, 518, 250, 250, -18, 710);
        hud.aimStick = std::make_unique<hudAnalogStick>(cut(kAtlasStickKnob), 10.0f, 128, 128);
        hud.aimStick->setLayout(774, 518, 250, 250, 882, 710);
        hud.healthMeter = std::make_unique<hudMeter>(cut(kAtlasMeterBar), 189, 10);
        hud.healthMeter->setRect(384, 679, 256, 16);
        hud.pauseButton = std::make_unique<hudPause>(cut(kAtlasPauseButton));
        hud.pauseButton->setLayout(0, 0, 44, 44, 16, 18);
        hud.mapButton = std::make_unique<hudMapButton>();
        hud.weaponButton = std::make_unique<hudWeapon>(cut(kAtlasWeaponStrip), cut(kAtlasWeaponArrow), font());
        hud.weaponButton->setLayout(539, 663);
        hud.weaponButton->weaponNames.assign(6, utf8ToWide("Grenade Launcher"));
        hud.weaponButton->showWeapon(3, 4);
        hud.flash = std::make_unique<hudFlash>(cut(kAtlasFlash));
        hud.radar = std::make_unique<hudRadar>(cut(kAtlasRadarDot));
        const int centre[2] = {965, 41};
        hud.radar->setCentre(centre, 45.0f);
        hud.moneyCounter = std::make_unique<hudMoneyCounter>(font(), 903, 20);
        hud.ammoCounter = std::make_unique<hudAmmoCounter>(font(), 597, 636);
        hud.messageQueue = std::make_unique<hudMessageQueue>(font());
        for (int c = 0; c < 3; ++c) {
            auto* m = new hudMessage(cut({0, 64, 0, 64}), "Achievement unlocked: Sharpshooter " + std::to_string(c),
                                     100, 100, 1000000);
            m->setRect(382, 25 + 100 * c, 300, 50, 512, 50 + 100 * c);
            m->setFade(60, 1.0f);
            m->channel = c;
            m->showBackground = m->showText = m->textShadow = 1;
            hud.messageQueue->push(m);
        }
        for (int i = 0; i < 100; ++i) {
            enemies[i].team = kTeamEnemy;
            enemies[i].health = 10;
            enemies[i].position = {static_cast<float>(i * 37 % 1500), 30, static_cast<float>(i * 91 % 1500)};
            enemyList[i] = &enemies[i];
        }
    }
    ~BenchHud() {
        hud.teardownAll();
        TouchRegistry::clear();
        spriteBatch = nullptr;
    }

    void frame(int step) {
        qor::HudStepInput in;
        in.hasPlayer = true;
        in.health = static_cast<float>(step % 100);
        in.maxHealth = 100;
        in.money = step;
        in.ammo = 250 - step % 250;
        in.radarEnemies = enemyList;
        in.radarEnemyCount = 100;
        in.playerPosition = {700, 30, 700};
        in.contextIndex = 10;
        hud.update(in);
        hud.draw(10, true);
        quads = static_cast<int>(batch->vertexCount() / 4);
        batch->discard();
    }
};

} // namespace

static void BM_HudStep(benchmark::State& state) {
    BenchHud b;
    int step = 0;
    for (auto _ : state) b.frame(step++);
    state.counters["quads"] = b.quads;
    // Time per step as a percentage of the 8 ms frame (the library prints it with an "s").
    state.counters["pct_of_8ms_frame"] =
        benchmark::Counter(8e-5, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HudStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
