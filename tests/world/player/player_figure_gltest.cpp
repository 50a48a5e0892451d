// The heroes as the game draws them from the packed data.bin: each character, in all sixteen
// facings, with each of the six guns, walking and firing, through the player's own update and
// draw. Each part (head, torso, arm, legs, gun and, while firing, the muzzle flash) is drawn
// on its own and read back, and the parts must join where a body joins: the head on the
// torso, the legs under it, the arm at the shoulder, the gun in the hands and the flash at the
// muzzle, each within a few pixels of the other, with the feet on the player's position. In
// the whole figure the gun shows where it crosses the arm that holds it.
//
// PLAYER_FIGURE_PNG_DIR=folder also writes every figure, whole, as one sheet per hero and
// mode (a row per gun, a column per facing), to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/platform/clock.h"
#include "engine/render/anim_cache.h"
#include "engine/render/iso_view.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "save/save_data.h"
#include "tests/save/save_folder_fixture.h"
#include "tests/support/gl_window.h"
#include "tests/world/player/player_fixture.h"
#include "tools/formats/png_writer.h"
#include "world/campaign_state.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_animation_set.h"
#include "world/player/player_combat_character_entity.h"
#include "world/player/player_facing.h"

namespace {

const std::string kBuiltData = (std::filesystem::path(DRAVOLIN_BINARY_DIR) / "data.bin").string();

// The player stands here on the screen (the view is the identity, so world = screen pixels);
// the read-back square around it holds the whole figure.
constexpr float kStandX = 512, kStandY = 420;
constexpr int kBox = 200;
constexpr int kBoxX = static_cast<int>(kStandX) - kBox / 2, kBoxY = static_cast<int>(kStandY) - 140;
// Two parts join when an opaque pixel of one lies within this many pixels of the other's.
constexpr int kJoin = 3;
// The lowest opaque row of the legs lies this close to the player's position.
constexpr int kFeet = 14;

enum PartId { kHead, kTorso, kArm, kLegs, kGun, kFlash, kPartCount };
const char* const kPartNames[kPartCount] = {"head", "torso", "arm", "legs", "gun", "flash"};

// Which part a layer of the legs (0), the upper body (1) or the pose (2) belongs to.
int partOf(int sprite, const std::string& layer) {
    if (sprite == 0) return kLegs;
    if (sprite == 1) return layer == "head" ? kHead : layer == "arm" ? kArm : kTorso;
    return layer == "flash" ? kFlash : kGun;
}

// Where a body joins: each part and the parts it must lie against (any of them).
struct Joint {
    PartId part;
    std::vector<PartId> onto;
};
const Joint kJoints[] = {
    {kHead, {kTorso}}, {kLegs, {kTorso}}, {kArm, {kTorso}}, {kGun, {kArm, kTorso}}, {kFlash, {kGun}},
};

// The opaque pixels of one read-back square.
struct Mask {
    std::vector<testgl::Pixel> px;
    std::vector<u8> on = std::vector<u8>(kBox * kBox, 0);
    int count = 0;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < kBox && y < kBox && on[y * kBox + x]; }
};

Mask readMask() {
    Mask m;
    m.px = testgl::readRect(kBoxX, kBoxY, kBox, kBox);
    for (int i = 0; i < kBox * kBox; ++i) {
        const testgl::Pixel& p = m.px[static_cast<size_t>(i)];
        if (std::max({p.r, p.g, p.b}) > 12) {
            m.on[static_cast<size_t>(i)] = 1;
            ++m.count;
        }
    }
    return m;
}

// How far apart two colours are: the sum of the channels' differences.
int distance(const testgl::Pixel& a, const testgl::Pixel& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// True when a pixel of `a` lies within `reach` pixels (along each axis) of a pixel of `b`.
bool within(const Mask& a, const Mask& b, int reach) {
    for (int y = 0; y < kBox; ++y)
        for (int x = 0; x < kBox; ++x) {
            if (!a.at(x, y)) continue;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (b.at(x + dx, y + dy)) return true;
        }
    return false;
}

// A ground direction (x, 0, z) that turns the upper body to composition `row`: the middle of
// the whole degrees that give it; +X for row 0, whose degrees run round 0, and for a row no
// aim gives.
vec3 aimForRow(int row) {
    std::vector<int> degrees;
    for (int d = 0; d < 360; ++d) {
        const vec3 aim{std::cos(d * kPi / 180.0f), 0.0f, std::sin(d * kPi / 180.0f)};
        if (upperBodyRow(aim) == row) degrees.push_back(d);
    }
    if (degrees.empty()) return {1, 0, 0};
    int d = degrees[degrees.size() / 2];
    if (degrees.front() == 0 && degrees.back() == 359) d = 0;
    return {std::cos(d * kPi / 180.0f), 0.0f, std::sin(d * kPi / 180.0f)};
}

class PlayerFigureGl : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        if (!testgl::hasDisplay()) GTEST_SKIP() << "no X display (DISPLAY unset)";
        testgl::activate();
        setArchivePath(kBuiltData);
        std::copy(isoViewMatrix, isoViewMatrix + 16, savedView);
        mat4Identity(isoViewMatrix);
        platform::setClock(&clock);
        batch = std::make_unique<SpriteBatch>();
        spriteBatch = batch.get();
        EntityRegistery::initGrid();
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        AdventureSaveDataC::destroyInstance();
        AchievementSaveDataC::destroyInstance();
    }
    void TearDown() override {
        if (testgl::hasDisplay()) {
            player.reset();
            EntityRegistery::ClearRegistry();
            EntityRegistery::clearPool();
            AdventureSaveDataC::destroyInstance();
            AchievementSaveDataC::destroyInstance();
            currentCampaign = 0;
            spriteBatch = nullptr;
            batch.reset();
            platform::setClock(nullptr);
            std::copy(savedView, savedView + 16, isoViewMatrix);
            purgeUnreferencedTextures();
            closeArchive();
            freeSharedFileData();
            setArchivePath("data.bin");
        }
        SaveFolderTest::TearDown();
    }

    void makePlayer(int campaign) {
        player.reset();
        currentCampaign = campaign;
        controller = new playertest::ScriptedController();
        const std::string body = std::string(kAnimFolder) + playerCharacterName(campaign) + "_walk_upper_riflepose.bin";
        player =
            std::make_unique<PlayerCombatCharacterEntity>(controller, new AESprite(body.c_str(), true, true), 0, 0, 0);
        player->placeAt({kStandX, kStandY, 0});
    }

    // The legs, the upper body and the pose the draw shows now.
    std::vector<AESprite*> drawn() const {
        PlayerAnimationSet& a = *player->animations;
        return {a.legs, player->animation(), a.fire->playing_ ? a.fire : a.pose};
    }

    // Turns the player to `row`, walking that way, holding `slot`; firing starts the fire
    // animation as a shot does. One step of the game places and turns every animation; then
    // each is set to `frame`.
    void pose(int slot, int row, bool firing, int frame) {
        PlayerAnimationSet& a = *player->animations;
        player->selectWeapon(slot, 0);
        const vec3 aim = aimForRow(row);
        controller->aim = {aim.x, aim.z, 0};
        controller->moveDir = controller->aim;
        a.fire->selectComposition(row);
        a.fire->playing_ = 0;
        if (firing) playAnimation(a.fire);
        player->update();
        // The aim cannot reach every row (the upper body's table never gives 9), so each
        // animation is turned to the row itself as well.
        for (AESprite* s : drawn()) {
            if (s->compositionIndex_ != row) s->selectComposition(row);
            playAnimation(s);
            s->setFrame(std::min(frame, s->frameCount_ - 1));
        }
    }

    // Draws the player with only the layers of `part` shown (all of them for -1).
    void drawPart(int part) {
        std::vector<std::pair<float*, float>> hidden;
        const std::vector<AESprite*> sprites = drawn();
        for (int i = 0; i < 3; ++i) {
            AnimFile* f = animCache.file(sprites[i]->cacheIndex_);
            if (!f || part < 0) continue;
            AnimComposition& c = f->compositions[static_cast<u32>(sprites[i]->compositionIndex_)];
            for (AnimLayer& layer : c.layers) {
                if (partOf(i, layer.name) == part) continue;
                for (AnimKeyframe& k : layer.keys) {
                    hidden.emplace_back(&k.opacity, k.opacity);
                    k.opacity = 0;
                }
            }
        }
        testgl::beginFrame();
        player->draw();
        spriteBatch->flush();
        for (auto& [opacity, was] : hidden) *opacity = was;
    }

    // What is wrong with the figure of the parts' masks, or "".
    static std::string figureProblem(const Mask (&parts)[kPartCount], const Mask& whole, bool firing) {
        std::ostringstream out;
        for (int p = 0; p < kPartCount; ++p)
            if (parts[p].count == 0 && (p != kFlash || firing)) out << " no " << kPartNames[p] << ";";
        for (const Joint& j : kJoints) {
            if (parts[j.part].count == 0) continue;
            const bool joined = std::any_of(j.onto.begin(), j.onto.end(),
                                            [&](PartId other) { return within(parts[j.part], parts[other], kJoin); });
            if (!joined) out << " " << kPartNames[j.part] << " apart from the figure;";
        }
        // Where the gun crosses the arm that holds it (clear of the torso and the head, which
        // may lie in front of both), the gun shows.
        int crossing = 0, armOverGun = 0;
        for (size_t i = 0; i < whole.px.size(); ++i) {
            if (!parts[kGun].on[i] || !parts[kArm].on[i] || parts[kTorso].on[i] || parts[kHead].on[i]) continue;
            const testgl::Pixel &gun = parts[kGun].px[i], &arm = parts[kArm].px[i], &seen = whole.px[i];
            if (distance(gun, arm) < 48) continue;
            ++crossing;
            if (distance(seen, arm) < distance(seen, gun)) ++armOverGun;
        }
        if (armOverGun * 10 > crossing)
            out << " the arm covers the gun (" << armOverGun << " of " << crossing << " pixels);";
        int left = kBox, right = -1, bottom = -1;
        for (int p = 0; p < kPartCount; ++p)
            for (int y = 0; y < kBox; ++y)
                for (int x = 0; x < kBox; ++x)
                    if (parts[p].at(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        if (p == kLegs) bottom = std::max(bottom, y);
                    }
        const int standX = static_cast<int>(kStandX) - kBoxX, standY = static_cast<int>(kStandY) - kBoxY;
        if (right >= 0 && (standX < left || standX > right || std::abs(bottom - standY) > kFeet))
            out << " the figure (x " << left << ".." << right << ", feet at " << bottom
                << ") does not stand on its position (" << standX << ", " << standY << ");";
        return out.str();
    }

    void checkEveryFigure(int campaign);

    float savedView[16] = {};
    platform::ManualClock clock{5000};
    std::unique_ptr<SpriteBatch> batch;
    playertest::ScriptedController* controller = nullptr;
    std::unique_ptr<PlayerCombatCharacterEntity> player;
};

// One sheet of whole figures: a row per gun, a column per facing.
struct Sheet {
    static constexpr int kCell = 160;
    std::vector<u8> rgba = std::vector<u8>(static_cast<size_t>(16 * kCell) * 6 * kCell * 4, 0);
    void put(int slot, int row) {
        const std::vector<testgl::Pixel> px =
            testgl::readRect(static_cast<int>(kStandX) - kCell / 2, static_cast<int>(kStandY) - 120, kCell, kCell);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const testgl::Pixel& p = px[static_cast<size_t>(y * kCell + x)];
                const size_t at = ((static_cast<size_t>(slot * kCell + y) * 16 * kCell) + row * kCell + x) * 4;
                const bool stand = (x == kCell / 2 && y > 112 && y < 128) || (y == 120 && x > 72 && x < 88);
                rgba[at] = stand ? 0 : p.r;
                rgba[at + 1] = stand ? 255 : p.g;
                rgba[at + 2] = stand ? 0 : p.b;
                rgba[at + 3] = 255;
            }
    }
    void write(const std::filesystem::path& file) const {
        const std::vector<u8> png = encodeRgbaPng(16 * kCell, 6 * kCell, rgba);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};

// Every figure of the hero of `campaign`: each gun, each facing, walking and firing.
void PlayerFigureGl::checkEveryFigure(int campaign) {
    const char* pngDir = std::getenv("PLAYER_FIGURE_PNG_DIR");
    int figures = 0, broken = 0;
    makePlayer(campaign);
    // Walking at the strides' widest both ways; firing at the kick and at the flash's last frame.
    struct Mode {
        const char* name;
        bool firing;
        int frame;
    };
    const Mode modes[] = {{"walk", false, 2}, {"walk", false, 6}, {"fire", true, 0}, {"fire", true, 2}};
    for (const Mode& mode : modes) {
        Sheet sheet;
        for (int slot = 0; slot < PlayerAnimationSet::kSlots; ++slot) {
            for (int row = 0; row < 16; ++row) {
                pose(slot, row, mode.firing, mode.frame);
                Mask parts[kPartCount];
                for (int p = 0; p < kPartCount; ++p) {
                    drawPart(p);
                    parts[p] = readMask();
                }
                ++figures;
                drawPart(-1);
                const Mask whole = readMask();
                const std::string problem = figureProblem(parts, whole, mode.firing);
                if (!problem.empty() && ++broken <= 12)
                    ADD_FAILURE() << playerCharacterName(campaign) << " " << mode.name << " frame " << mode.frame
                                  << ", gun " << slot << ", facing " << row << ":" << problem;
                if (pngDir) sheet.put(slot, row);
            }
        }
        if (pngDir)
            sheet.write(std::filesystem::path(pngDir) /
                        (playerCharacterName(campaign) + "_" + mode.name + "_" + std::to_string(mode.frame) + ".png"));
    }
    EXPECT_EQ(broken, 0) << "of " << figures << " figures";
}

} // namespace

TEST_F(PlayerFigureGl, TheHeroIsOneFigureInEveryFacingWithEveryGunWalkingAndFiring) { checkEveryFigure(0); }

TEST_F(PlayerFigureGl, TheWinterHeroineIsOneFigureInEveryFacingWithEveryGunWalkingAndFiring) { checkEveryFigure(1); }
