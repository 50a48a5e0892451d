/*
 * Turns level mesh records into indexed triangle lists and packs the images of suitable overlay
 * meshes into one shared atlas. beginAtlasBake comes first, since it sets atlasInUse, which build
 * tests before it tries placeInAtlas. A successful placement marks grid cells, leaves its offsets
 * in atlasOffsetU and atlasOffsetV, and queues a quad; build then rewrites the mesh's texture
 * coordinates with those offsets. endAtlasBake flushes the queued quads into the target and clears
 * the flag. A mesh that was not placed keeps its own texture and is drawn by draw.
 */
#include "engine/render/static_geometry.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/platform/gl_entry.h"
#include "engine/platform/window_services.h"
#include "engine/render/gl_state.h"
#include "engine/render/offscreen_target.h"

u8 atlasCells[kAtlasCells][kAtlasCells] = {};
float atlasOffsetU = 0.0f;
float atlasOffsetV = 0.0f;
bool atlasInUse = false;

namespace {

u64 drawCalls = 0;

// A bake that found no target leaves the framebuffer alone at its end too.
bool bakeBoundTarget = false;

} // namespace

void clearAtlasCells() { std::memset(atlasCells, 0, sizeof atlasCells); }

AtlasBlock findAtlasBlock(int textureWidth, int textureHeight) {
    AtlasBlock block;
    // Integer division: a 256 x 64 texture gives 2 cells wide and, since 64 / 128 is 0, the
    // minimum of 1 cell high.
    block.cellsWide = textureWidth / kAtlasCellSize > 1 ? textureWidth / kAtlasCellSize : 1;
    block.cellsHigh = textureHeight / kAtlasCellSize > 1 ? textureHeight / kAtlasCellSize : 1;
    if (block.cellsWide > kAtlasCells || block.cellsHigh > kAtlasCells) return block;
    for (int r = 0; r + block.cellsHigh <= kAtlasCells; ++r) {
        for (int c = 0; c + block.cellsWide <= kAtlasCells; ++c) {
            bool free = true;
            // Both loops test `free`, so the scan of a block stops at its first taken cell.
            for (int rr = r; free && rr < r + block.cellsHigh; ++rr)
                for (int cc = c; free && cc < c + block.cellsWide; ++cc) free = atlasCells[rr][cc] == 0;
            if (!free) continue;
            block.fits = true;
            block.row = r;
            block.column = c;
            return block;
        }
    }
    return block;
}

bool placeInAtlas(TexturePtr& texture) {
    if (!texture) return false;
    const AtlasBlock block = findAtlasBlock(texture->textureWidth, texture->textureHeight);
    if (!block.fits) return false;
    for (int r = block.row; r < block.row + block.cellsHigh; ++r)
        for (int c = block.column; c < block.column + block.cellsWide; ++c) atlasCells[r][c] = 1;
    // 0.125 is one cell's share of the atlas, 128 / 1024; column 3 gives 0.375.
    atlasOffsetU = static_cast<float>(block.column) * 0.125f;
    atlasOffsetV = static_cast<float>(block.row) * 0.125f;

    const float white[4] = {1, 1, 1, 1};
    setColor(white);
    currentQuadState = kQuadIdentity | kQuadNoDepthTest | kQuadNoAlphaTest;
    float matrix[16];
    mat4Identity(matrix);
    // One pixel short of the texture (127 for 128), so the quad never samples past its edge.
    const int w = static_cast<int>(static_cast<float>(texture->textureWidth) * 0.99999f);
    const int h = static_cast<int>(static_cast<float>(texture->textureHeight) * 0.99999f);
    // The quad is positioned by its centre, hence the half size: a 128-pixel image in column 2 is
    // centred at x = 256 + 64 = 320.
    const vec3 centre{static_cast<float>(kAtlasCellSize * block.column) + texture->textureWidth * 0.5f,
                      static_cast<float>(kAtlasCellSize * block.row) + texture->textureHeight * 0.5f, 0.0f};
    drawTexturedQuad(matrix, 0, 0, w, h, texture, centre);
    return true;
}

void beginAtlasBake(bool useAtlas) {
    // Remembered for the whole bake, so that endAtlasBake unbinds exactly when this function has
    // bound.
    bakeBoundTarget = platform::hasFramebufferEntryPoints() && offscreenFramebuffer != 0;
    atlasInUse = useAtlas && bakeBoundTarget;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    GLState::enable(GL_BLEND);
    if (bakeBoundTarget) glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, offscreenFramebuffer);
    glViewport(0, 0, kAtlasSize, kAtlasSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is 1024 and top is 0, so y grows downwards and row 0 lands at the top of the target,
    // which is texture coordinate v = 1. atlasV relies on this.
    glOrtho(0, kAtlasSize, kAtlasSize, 0, -10000, 10000);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0, 0, 0, 0);
    clearFrameBuffers();
    // The clear colour is GL state that outlives the bake, so later clears get opaque black again.
    glClearColor(0, 0, 0, 1);
}

void endAtlasBake() {
    // The flush must precede the unbinding; quads still queued would otherwise be drawn into the
    // window's framebuffer.
    if (spriteBatch) spriteBatch->flush();
    if (bakeBoundTarget) glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    bakeBoundTarget = false;
    atlasInUse = false;
    glMatrixMode(GL_MODELVIEW);
    // Pairs with the push in beginAtlasBake. The projection was overwritten there without a push,
    // so it has to be set up anew.
    glPopMatrix();
    if (windowServices) windowServices->setupProjection();
}

Rgba8 meshVertexColour(u32 recordColour) {
    Rgba8 c;
    c.red = static_cast<u8>(recordColour >> 16);
    c.green = static_cast<u8>(recordColour >> 8);
    c.blue = static_cast<u8>(recordColour);
    c.alpha = 255;
    return c;
}

// A coordinate such as 2.0, which repeats the image, fails this test. Repeating cannot work inside
// the atlas, where the neighbouring cells would show instead.
bool nearTextureEdge(float t) { return std::fabs(t) < 0.01f || std::fabs(t - 1.0f) < 0.01f; }

float atlasU(float u, int textureWidth, float offsetU) {
    return u * static_cast<float>(textureWidth) / kAtlasSize + offsetU;
}

float atlasV(float v, int textureHeight, float offsetV) {
    // With height 128 and offset 0.25 (row 2), v = 0 gives 0.75, the top of the block, and v = 1
    // gives 0.625, its bottom.
    return 1.0f - v * static_cast<float>(textureHeight) / kAtlasSize - offsetV;
}

// The modulo keeps the shift below 32, so layers 1 and 33 share a bit.
s64 meshLayerBit(u32 layer) { return static_cast<s64>(static_cast<s32>(1u << (layer % 32))); }

StaticGeometry::StaticGeometry(const LevelMeshRecord& record, bool merged) : merged_(merged ? 1 : 0) {
    build(record, nullptr);
}

StaticGeometry::StaticGeometry(const LevelMeshRecord& record, bool merged, const TexturePtr& image)
    : merged_(merged ? 1 : 0) {
    build(record, &image);
}

StaticGeometry::~StaticGeometry() = default;

// Fills the geometry in one pass at construction. merged_ must already be set, which the
// constructors' initialisers do. A null `image` means the texture is looked up by the record's
// name; a record without vertices leaves every field at its default.
void StaticGeometry::build(const LevelMeshRecord& record, const TexturePtr* image) {
    const u32 n = record.vertices.count();
    if (n == 0) return;
    vertexLayerMasks_.assign(n, 0);
    vertices_.resize(n);

    const LevelVertex& first = record.vertices[0];
    // The height is kept here on purpose of the loop's strict comparison: a first vertex at (3, 4,
    // 0) has squared length 25, so its own ground point, with 9, replaces it.
    position_ = {first.x * kLevelUnitScale, first.y * kLevelUnitScale, first.z * kLevelUnitScale};
    blend_ = record.flags != 0 ? 1 : 0;
    vertexCount_ = static_cast<s32>(n);
    normal_ = {0, 0, 0};
    bool allCorners = true;

    if (n > 2) {
        const LevelVertex& p1 = record.vertices[1];
        const LevelVertex& p2 = record.vertices[2];
        const vec3 a{p1.x - first.x, p1.y - first.y, p1.z - first.z};
        const vec3 b{p2.x - first.x, p2.y - first.y, p2.z - first.z};
        // Cross product of the two edges from the first vertex. Unscaled positions will do,
        // because a uniform scale does not change the direction.
        normal_ = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        vec3Normalize(normal_);
    }

    for (u32 i = 0; i < n; ++i) {
        const LevelVertex& in = record.vertices[i];
        TexturedVertex& out = vertices_[i];
        out.x = in.x * kLevelUnitScale;
        out.y = in.y * kLevelUnitScale;
        out.z = in.z * kLevelUnitScale;
        // position_ ends as the first vertex nearest to the vertical axis, on the ground.
        if (out.x * out.x + out.z * out.z < vec3LengthSq(position_)) position_ = {out.x, 0.0f, out.z};
        out.u = in.u;
        out.v = 1.0f - in.v;
        allCorners = allCorners && nearTextureEdge(out.u) && nearTextureEdge(out.v);
        const Rgba8 c = meshVertexColour(in.colour);
        out.red = c.red;
        out.green = c.green;
        out.blue = c.blue;
        out.alpha = c.alpha;
    }
    if (n >= 3) {
        boxWidth_ = 2.0f * std::fabs(vertices_[0].z - vertices_[1].z);
        boxDepth_ = 2.0f * std::fabs(vertices_[0].x - vertices_[2].x);
    }

    // A triangle naming a vertex the mesh does not have is left out (the level reader refuses
    // such files; merged records are assembled in code).
    indices_.reserve(static_cast<size_t>(record.triangles.count()) * 3);
    for (const LevelTriangle& t : record.triangles) {
        if (t.index[0] >= n || t.index[1] >= n || t.index[2] >= n) continue;
        indices_.insert(indices_.end(), {t.index[0], t.index[1], t.index[2]});
    }
    indexCount_ = static_cast<s32>(indices_.size());

    for (const LevelLayerList& list : record.layerLists) {
        const s64 bit = meshLayerBit(list.layer);
        layerMask_ |= bit;
        for (u32 k : list.vertices) {
            if (k >= n) continue;
            // Layer lists count vertices from the end: with n = 4, entry 0 means vertex 3. The
            // check above keeps this unsigned subtraction from wrapping.
            const u32 j = n - 1 - k;
            // The cast drops the sign-extended upper half that layer 31 carries in layerMask_.
            vertexLayerMasks_[j] |= static_cast<u32>(bit);
            // A vertex of an optional layer starts transparent; the build shows the chosen layers.
            vertices_[j].alpha = 0;
        }
    }

    // A 45-degree face, with normal (0.71, 0.71, 0), passes; an axis-aligned one has a component
    // of 1 and does not. A blended mesh of one or two vertices passes too, its normal being zero.
    if (blend_ && std::fabs(normal_.y) < 0.9f && std::fabs(normal_.z) < 0.9f && std::fabs(normal_.x) < 0.9f)
        overlay_ = 1;
    if (record.name.find("Fence") != std::string::npos) overlay_ = 1;

    // Returns before the texture lookup, so glTexture_ stays 0 until the owner assigns it.
    if (merged_) {
        blend_ = 1;
        overlay_ = 1;
        return;
    }

    texture_ = image ? *image : getTexture(record.name);
    if (allCorners && overlay_ && atlasInUse && texture_) {
        // The offsets are globals that the next placement overwrites, so the coordinates are
        // converted right away. If no block is free, the mesh keeps its coordinates and draws with
        // its own texture.
        atlasPlaced_ = placeInAtlas(texture_) ? 1 : 0;
        if (atlasPlaced_) {
            for (TexturedVertex& v : vertices_) {
                v.u = atlasU(v.u, texture_->textureWidth, atlasOffsetU);
                v.v = atlasV(v.v, texture_->textureHeight, atlasOffsetV);
            }
        }
    }
    glTexture_ = texture_ ? texture_->glTexture : 0;
}

// Indices and layer masks are not copied, so this geometry's indices must already match the order
// in which sources are appended.
void StaticGeometry::append(const StaticGeometry& source) {
    const s32 room = vertexCount_ - appendCursor_;
    const s32 count = source.vertexCount_ < room ? source.vertexCount_ : (room > 0 ? room : 0);
    for (s32 i = 0; i < count; ++i)
        vertices_[static_cast<size_t>(appendCursor_ + i)] = source.vertices_[static_cast<size_t>(i)];
    // Advances by the full source count even when the copy was cut short: with 100 vertices and
    // the cursor at 90, a source of 20 copies 10 and moves the cursor to 110, after which nothing
    // more is copied.
    appendCursor_ += source.vertexCount_;
}

u64 StaticGeometry::drawCallCount() { return drawCalls; }

void StaticGeometry::draw() {
    glDepthRange(0, 1);
    if (blend_) GLState::enable(GL_BLEND);
    else GLState::disable(GL_BLEND);
    GLState::enable(GL_ALPHA_TEST);
    // The depth range, blend and alpha-test state above are set even for a placed mesh; the matrix
    // and texture binding are not touched.
    if (atlasPlaced_) return;
    if (translate_) glTranslatef(position_.x, position_.y, position_.z);
    glBindTexture(GL_TEXTURE_2D, glTexture_);
    if (!indices_.empty()) {
        const GLsizei stride = sizeof(TexturedVertex);
        const TexturedVertex* v = vertices_.data();
        // Points GL into the interleaved vertices_ array, which is read during the draw call, so
        // changes made to it show in the next draw. The client arrays must already be enabled, as
        // only their pointers are set here.
        glVertexPointer(3, GL_FLOAT, stride, &v->x);
        glTexCoordPointer(2, GL_FLOAT, stride, &v->u);
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, &v->red);
        glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, indices_.data());
        ++drawCalls;
    }
    // Undoes the translation by its opposite instead of using the matrix stack.
    if (translate_) glTranslatef(-position_.x, -position_.y, -position_.z);
    glDepthRange(0, 1);
}
