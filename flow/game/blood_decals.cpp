/*
 * Reuses a fixed ring of floor sprites, so laying blood makes no new ones. A caller takes a slot
 * number, places that slot, then fades it by the same number. Nothing reserves a slot: the
 * thirtieth take after it hands out the same one again.
 */
#include "flow/game/blood_decals.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace qor {

BloodDecals::BloodDecals() {
    float identity[16];
    mat4Identity(identity);
    const TexturePtr blood = getTexture(kBloodDecalImage);
    for (Sprite*& decal : slots_) {
        decal = new Sprite(blood, false, identity);
        // Multiplying first keeps the integer division useful: a roll of 10000 gives 70000 / 32767
        // = 2, so left is 128 and top 0.
        const int c = rand15() * 7 / 32767;
        const float left = 64.0f * static_cast<float>(bloodCellColumn(c));
        const float top = 64.0f * static_cast<float>(bloodCellRow(c));
        decal->sourceRect_[0] = top;
        decal->sourceRect_[1] = top + 64.0f;
        decal->sourceRect_[2] = left + 64.0f;
        decal->sourceRect_[3] = left;
        decal->setPosition({0, 25, 0});
        decal->batched_ = 1;
        decal->rotateX(90.0f);
        // A dying enemy lays its slot clear and fades it in; one not laid yet stays clear.
        decal->colour_[3] = 0;
    }
}

BloodDecals::~BloodDecals() {
    for (Sprite*& decal : slots_) {
        delete decal;
        decal = nullptr;
    }
}

int BloodDecals::take() {
    const int slot = next_;
    next_ = (next_ + 1) % kBloodDecalCount;
    return slot;
}

void BloodDecals::place(int index, int distance, const vec3& position, const vec3& viewer, int red, int green,
                        int blue) {
    if (index < 0) return;
    const int i = index % kBloodDecalCount;
    Sprite* decal = slots_[i];
    const vec3 d = vec3Sub(viewer, position);
    // atan covers half a circle, so a negative z adds the other half: d = (1, 0, -1) gives -45 +
    // 180 = 135 degrees, and a turn of -45. With z at zero no turn is made.
    if (d.z != 0.0f) {
        float a = std::atan(d.x / d.z);
        if (d.z < 0.0f) a += kPi;
        decal->rotateY(-a * 180.0f / kPi + 90.0f);
    }
    decal->colour_[0] = red;
    decal->colour_[1] = green;
    decal->colour_[2] = blue;
    decal->colour_[3] = 0;
    decal->dirty_ = 1;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A viewer exactly at the position gives a zero direction, not a division by zero. Height
    // counts in the length: 3 across and 4 up with distance 10 shifts the decal only 6.
    const vec3 n = length > 0.0f ? vec3{d.x / length, d.y / length, d.z / length} : vec3{};
    decal->setPosition({position.x - static_cast<float>(distance) * n.x, static_cast<float>(i) * 0.01f + 15.0f,
                        position.z - static_cast<float>(distance) * n.z});
}

void BloodDecals::fade(int index, int delta) {
    // Unlike place, an index past the ring is ignored, not wrapped.
    if (index < 0 || index >= kBloodDecalCount) return;
    int& alpha = slots_[index]->colour_[3];
    alpha = std::clamp(alpha + delta, 0, 255);
    slots_[index]->dirty_ = 1;
}

void BloodDecals::draw() {
    for (Sprite* decal : slots_) decal->draw();
}

} // namespace qor
