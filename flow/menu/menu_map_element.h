// The campaign map on the map menus: an animation whose last layer of composition 0 is the
// map and whose other layers are the level signs, one per level, the level just above the
// map layer first. Signs of levels the player has not reached are hidden, the sign of the
// level in play pulses, the others show fully.
//
// The signs are set in the animation file itself, which the animation cache shares with
// every sprite of the same path, and only keyframes that are not hidden are visited: a sign
// hidden once stays hidden while the file stays in the cache (it is read again once the
// last sprite of the path is gone).
#pragma once

#include "flow/menu/menu_sprite_element.h"

struct AnimFile;
struct MenuSpriteRecord;

namespace qor {

/// The first level index of a campaign's map: 101 for the winter campaign, else 10.
int mapBaseLevel(int campaign);

/// The opacity of a sign for level `level` (counted from the map's first level): 0 when it
/// lies beyond `reached`, the pulse 50 + 50 sin(timer / 10) when it is `here` (never below
/// 0.01, so it is never taken for a hidden sign), else 100.
float mapSignOpacity(int level, int reached, int here, float timer);

/// Applies mapSignOpacity to every keyframe that is not hidden of each sign layer of
/// composition 0 (all layers but the last); nothing for a file without compositions.
void markMapSigns(AnimFile& file, int reached, int here, float timer);

class MenuMapElement : public MenuSpriteElement {
public:
    /// The picture element; an animation is placed at (0, 0, -0.3) and runs composition 0,
    /// looping.
    MenuMapElement(EntityMenu* menu, const MenuSpriteRecord& record);

    /// Counts the timer; for an animation, marks the signs from the player's progress and the
    /// current context's index, then updates and draws it.
    void draw() override;

    float timer = 0.0f;
};

} // namespace qor
