/*
 * Turns an AnimFile into bytes in one forward pass and, separately, checks it for content the
 * player would misplay. writeAnimFile goes down the tree of compositions, layers and keys; each
 * level writes its fixed fields, then a count, then its children into one shared ByteWriter. The
 * order of those writes is the file layout. Neither public function calls the other, so a caller
 * that wants the check must run animFileProblem itself.
 */
#include "tools/formats/anim_writer.h"

#include <cstring>

#include "tools/formats/byte_writer.h"

namespace {

// Goes through u16 so that the shift works on the plain bit pattern: -2 becomes 0xFFFE and is
// written as FE FF.
void s16le(ByteWriter& w, s16 v) {
    const u16 bits = static_cast<u16>(v);
    w.u8(static_cast<u8>(bits & 0xFF));
    w.u8(static_cast<u8>(bits >> 8));
}

// A key takes 40 bytes, two s16 and nine floats, so a list of keys stays on a multiple of 4
// without padding between them.
void writeKey(ByteWriter& w, const AnimKeyframe& k) {
    s16le(w, k.frame);
    s16le(w, k.unused);
    for (float f : {k.x, k.y, k.z, k.scaleX, k.scaleY, k.rotation, k.opacity, k.anchorX, k.anchorY}) w.f32le(f);
}

void writeLayer(ByteWriter& w, const AnimLayer& layer) {
    w.alignedString(layer.name);
    w.u32le(layer.unused0);
    for (s16 v : {layer.source, layer.parent, layer.additive, layer.sourceX, layer.sourceY, layer.width, layer.height,
                  layer.unused9})
        s16le(w, v);
    w.u32le(layer.keys.count());
    for (const AnimKeyframe& k : layer.keys) writeKey(w, k);
    w.padTo(4);
}

void writeComposition(ByteWriter& w, const AnimComposition& c) {
    for (s16 v : {c.unused0, c.loop, c.fps, c.width, c.height, c.unused5}) s16le(w, v);
    w.u32le(c.layers.count());
    for (const AnimLayer& layer : c.layers) writeLayer(w, layer);
    w.padTo(4);
}

// Messages count compositions, layers, keys and sources from 1, as the sources list them.
std::string where(u32 composition, u32 layer) {
    return "composition " + std::to_string(composition + 1) + " layer " + std::to_string(layer + 1);
}

} // namespace

std::vector<u8> writeAnimFile(const AnimFile& file) {
    ByteWriter w;
    w.u32le(file.header);
    w.u32le(file.sources.count());
    for (const NamedValue& source : file.sources) {
        w.alignedString(source.name);
        w.u32le(source.value);
    }
    w.padTo(4);
    w.u32le(file.compositions.count());
    for (const AnimComposition& c : file.compositions) writeComposition(w, c);
    return w.take();
}

// Returns the first problem found, so later checks may rest on earlier ones.
std::string animFileProblem(const AnimFile& file) {
    for (u32 s = 0; s < file.sources.count(); ++s) {
        if (file.sources[s].name.empty()) return "source " + std::to_string(s + 1) + " has no image name";
    }
    if (file.compositions.empty()) return "no composition";
    for (u32 c = 0; c < file.compositions.count(); ++c) {
        const AnimComposition& comp = file.compositions[c];
        const std::string at = "composition " + std::to_string(c + 1);
        if (comp.fps <= 0) return at + ": frames per second must be above 0";
        if (comp.width < 0 || comp.height < 0) return at + ": negative size";
        if (comp.layers.empty()) return at + ": no layer";
        if (comp.layers[0].keys.empty()) return at + ": the first layer has no key";
        for (u32 l = 0; l < comp.layers.count(); ++l) {
            const AnimLayer& layer = comp.layers[l];
            // -1 passes, and the key check below skips it. The count is widened to s64 because
            // comparing with the unsigned count itself would turn -1 into a huge number and refuse
            // it.
            if (layer.source < -1 || layer.source >= static_cast<s64>(file.sources.count()))
                return where(c, l) + ": source index " + std::to_string(layer.source) + " out of range";
            if (layer.source >= 0 && layer.keys.empty()) return where(c, l) + ": a layer that draws needs a key";
            if (layer.width < 0 || layer.height < 0) return where(c, l) + ": negative size";
            if (layer.sourceX < -1 || layer.sourceY < -1) return where(c, l) + ": source position below -1";
            if (layer.parent >= 0) {
                // Layer 2 may name parent 0 or 1 but not itself, which rules out cycles and keeps
                // the index below in range.
                if (static_cast<u32>(layer.parent) >= l)
                    return where(c, l) + ": parent index " + std::to_string(layer.parent) +
                           " must come before its child";
                if (comp.layers[layer.parent].keys.count() < layer.keys.count())
                    return where(c, l) + ": parent has fewer keys than its child";
            }
            for (u32 k = 0; k < layer.keys.count(); ++k) {
                const s16 frame = layer.keys[k].frame;
                if (frame < 0) return where(c, l) + ": key " + std::to_string(k + 1) + " before frame 0";
                // Equal frames fail too: keys at 0, 5, 5 are refused at the third.
                if (k > 0 && frame <= layer.keys[k - 1].frame)
                    return where(c, l) + ": keys must be in ascending frame order";
            }
        }
    }
    return "";
}
