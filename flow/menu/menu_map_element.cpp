/*
 * Each draw turns the player's progress and the current context's index into levels counted from
 * the campaign's first one, then writes the matching opacities into the animation file. The
 * opacities go in before the sprite's own update and draw of the same call. The timer advances by
 * 1 per draw, so the pulse follows the drawing rate.
 */
#include "flow/menu/menu_map_element.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ae_sprite.h"
#include "engine/render/anim_cache.h"
#include "engine/render/anim_file.h"
#include "flow/menu/menu_player_data.h"
#include "world/campaign_state.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

namespace qor {

namespace {

// The faintest the current level's sign gets while it pulses.
constexpr float kLowestPulse = 0.01f;

} // namespace

int mapBaseLevel(int campaign) { return campaign == kCampaignWinter ? 101 : 10; }

// The reached test comes first, so even the level in play stays hidden when it lies beyond
// `reached`. One pulse takes about 63 draws (20 pi).
float mapSignOpacity(int level, int reached, int here, float timer) {
    if (level > reached) return 0.0f;
    if (level == here) {
        // Never exactly 0 (sin reaches -1.0f at some timers): a sign at 0 counts as hidden
        // and would never be marked again.
        return std::max(50.0f + 50.0f * std::sin(timer / 10.0f), kLowestPulse);
    }
    return 100.0f;
}

void markMapSigns(AnimFile& file, int reached, int here, float timer) {
    if (file.compositions.count() == 0) return;
    AnimComposition& composition = file.compositions[0];
    const int layers = static_cast<int>(composition.layers.count());
    // Signed on purpose: with fewer than two layers the start is negative and nothing runs. With 5
    // layers, index 4 is the map, index 3 is level 0 and index 0 is level 3.
    for (int layer = layers - 2; layer >= 0; --layer) {
        const int level = layers - 2 - layer;
        AreaArray<AnimKeyframe>& keys = composition.layers[static_cast<u32>(layer)].keys;
        for (u32 k = 0; k < keys.count(); ++k)
            if (keys[k].opacity != 0.0f) keys[k].opacity = mapSignOpacity(level, reached, here, timer);
    }
}

MenuMapElement::MenuMapElement(EntityMenu* menu, const MenuSpriteRecord& record) : MenuSpriteElement(menu, record) {
    // Null for a still picture and for a record without an image; draw() repeats the test.
    auto* animation = dynamic_cast<AESprite*>(picture);
    if (!animation) return;
    animation->setPosition(vec3{0.0f, 0.0f, -0.3f});
    animation->setBatchState(7);
    animation->selectComposition(0);
    animation->setLooping(true);
    animation->update();
    animation->play();
}

void MenuMapElement::draw() {
    timer += 1.0f;
    auto* animation = dynamic_cast<AESprite*>(picture);
    if (!animation) return;
    const int base = mapBaseLevel(currentCampaign);
    // Progress 13 on base 10 gives 3, so levels 0 to 3 count as reached. Without a player only
    // level 0 does.
    const int reached = thePlayer ? thePlayer->progress - base : 0;
    int here = -1; // no sign pulses without a current context
    int index = 0;
    if (currentContextIndex(index)) here = index - base;
    if (AnimFile* file = animCache.file(animation->cacheIndex_)) markMapSigns(*file, reached, here, timer);
    animation->update();
    animation->draw();
}

} // namespace qor
