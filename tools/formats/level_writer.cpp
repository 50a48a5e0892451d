/*
 * Flattens a LevelData into one byte buffer, section after section in a fixed order. Nothing in
 * the output names a section or a field, so a reader can only find them by position: moving,
 * adding or dropping one write shifts everything behind it. Each list is led by its count, and an
 * empty one is just a 0. Strings are aligned records and everything else here takes four bytes, so
 * the buffer stays on a multiple of 4 throughout.
 */
#include "tools/formats/level_writer.h"

#include "tools/formats/byte_writer.h"

namespace {

// Writes name and flags, then vertices, triangles and layer lists, each with its own count. A
// vertex takes 24 bytes: five floats and the colour.
void writeMesh(ByteWriter& w, const LevelMeshRecord& mesh) {
    w.alignedString(mesh.name);
    w.u32le(mesh.flags);
    w.u32le(mesh.vertices.count());
    for (const LevelVertex& v : mesh.vertices) {
        w.f32le(v.x);
        w.f32le(v.y);
        w.f32le(v.z);
        w.f32le(v.u);
        w.f32le(v.v);
        w.u32le(v.colour);
    }
    w.u32le(mesh.triangles.count());
    // The count above is in triangles, not in indices.
    for (const LevelTriangle& t : mesh.triangles)
        for (u32 index : t.index) w.u32le(index);
    // Adds nothing while all writes before it are multiples of 4, but it keeps the alignment step
    // of the format in place should a shorter field ever be added.
    w.padTo(4);
    w.u32le(mesh.layerLists.count());
    // A nested list: each entry carries its layer number and a count of its own before its vertex
    // numbers.
    for (const LevelLayerList& list : mesh.layerLists) {
        w.u32le(list.layer);
        w.u32le(list.vertices.count());
        for (u32 k : list.vertices) w.u32le(k);
        w.padTo(4);
    }
}

} // namespace

std::vector<u8> writeLevel(const LevelData& level) {
    ByteWriter w;

    w.u32le(level.objects.count());
    for (const LevelObjectRecord& r : level.objects) {
        w.f32le(r.x);
        w.f32le(r.y);
        w.f32le(r.z);
        w.f32le(r.boxWidth);
        w.f32le(r.boxDepth);
        // The cast keeps the bits of a negative number, so -1 is stored as FF FF FF FF and comes
        // back as -1 when read as signed.
        w.u32le(static_cast<u32>(r.health));
        w.u32le(static_cast<u32>(r.damageStages));
        w.u32le(static_cast<u32>(r.angle));
        w.u32le(static_cast<u32>(r.extra));
        w.alignedString(r.name);
        w.alignedString(r.spritePath);
        w.u32le(r.kind);
        w.alignedString(r.effectPath);
        w.alignedString(r.effectTexturePath);
    }

    // Only the count is written for this section, with no records behind it, and the same goes for
    // the other reserved count below.
    w.u32le(level.reserved2Count);

    w.u32le(level.meshes.count());
    for (const LevelMeshRecord& mesh : level.meshes) writeMesh(w, mesh);
    w.padTo(4);

    w.u32le(level.reserved4Count);

    w.u32le(level.transitions.count());
    for (const TransitionRecord& r : level.transitions) {
        w.f32le(r.x);
        w.f32le(r.y);
        w.f32le(r.z);
        w.f32le(r.boxWidth);
        w.f32le(r.boxDepth);
        w.alignedString(r.spritePath);
        w.alignedString(r.scriptPath);
    }
    w.padTo(4);

    w.u32le(level.items.count());
    for (const ItemRecord& r : level.items) {
        w.f32le(r.x);
        w.f32le(r.y);
        w.f32le(r.z);
        w.u32le(static_cast<u32>(r.id));
    }

    w.u32le(level.messageTriggers.count());
    for (const MessageTriggerRecord& r : level.messageTriggers) {
        w.f32le(r.x);
        w.f32le(r.y);
        w.f32le(r.z);
        // Stored as a float here, whereas the shop section stores its squaredRadius as an integer.
        w.f32le(r.squaredRadius);
        w.alignedString(r.picturePath);
        w.alignedString(r.scriptPath);
    }

    w.u32le(level.dialogTriggers.count());
    for (const DialogTriggerRecord& r : level.dialogTriggers) {
        w.f32le(r.x);
        w.f32le(r.y);
        w.f32le(r.z);
        w.u32le(static_cast<u32>(r.frameSet));
        w.alignedString(r.spritePath);
        w.alignedString(r.scriptPath);
        // Takes a full 32-bit word, like the other numbers, which keeps the next record aligned.
        w.u32le(r.startsActive);
    }
    w.padTo(4);

    w.u32le(level.collisions.count());
    for (const CollisionRecord& r : level.collisions) {
        w.f32le(r.centreX);
        w.f32le(r.centreZ);
        w.f32le(r.width);
        w.f32le(r.depth);
        w.alignedString(r.name);
        w.u32le(static_cast<u32>(r.layer));
    }

    w.u32le(level.spawnPoints.count());
    for (const SpawnPointRecord& r : level.spawnPoints) {
        w.f32le(r.x);
        w.f32le(r.y);
        w.f32le(r.z);
        w.f32le(r.boxWidth);
        w.f32le(r.boxDepth);
        w.u32le(static_cast<u32>(r.health));
        w.u32le(static_cast<u32>(r.activationRadius));
        w.u32le(static_cast<u32>(r.interval));
        w.u32le(static_cast<u32>(r.intervalStep));
        w.u32le(static_cast<u32>(r.maxAlive));
        w.alignedString(r.name);
        w.alignedString(r.scriptPath);
        // Written although unused, since `portal` is found by its position after it.
        w.u32le(r.unused);
        w.u32le(r.portal);
    }

    w.u32le(level.entryPoints.count());
    for (const EntryPointRecord& r : level.entryPoints) {
        w.alignedString(r.name);
        w.f32le(r.x);
        w.f32le(r.y);
        w.f32le(r.z);
    }

    w.u32le(level.decorations.count());
    for (const DecorationRecord& r : level.decorations) {
        w.alignedString(r.animationPath);
        w.u32le(static_cast<u32>(r.animation));
        w.f32le(r.x);
        w.f32le(r.y);
        w.f32le(r.z);
    }
    w.padTo(4);

    w.u32le(level.effects.count());
    for (const EffectRecord& r : level.effects) {
        w.alignedString(r.particlePath);
        w.alignedString(r.texturePath);
        w.f32le(r.x);
        w.f32le(r.y);
        w.f32le(r.z);
    }
    w.padTo(4);

    w.u32le(level.shops.count());
    for (const ShopRecord& r : level.shops) {
        w.f32le(r.x);
        w.f32le(r.y);
        w.f32le(r.z);
        w.u32le(static_cast<u32>(r.squaredRadius));
    }

    // The trailer occurs once, so no count comes before it.
    const LevelTrailer& t = level.trailer;
    w.alignedString(t.musicName);
    w.alignedString(t.secondName);
    w.u32le(t.red);
    w.u32le(t.green);
    w.u32le(t.blue);
    w.u32le(t.alpha);
    w.u32le(t.snow);
    return w.take();
}
