// Static level geometry: one baked level mesh turned into a ready-to-draw indexed triangle
// list (world-scaled positions, flipped texture coordinates, byte colours, per-vertex level
// layer bits) with the image the mesh names. While it builds, a geometry sets the two flags
// by which the level's three ground passes sort the meshes (blended, overlay), and it can
// move an overlay mesh's whole image into a block of cells of the 1024 x 1024 atlas, so the
// level draws all such meshes as one merged geometry with one texture and one draw call.
//
// The atlas is the off-screen target (engine/render/offscreen_target.h), bound between
// beginAtlasBake and endAtlasBake while the level build makes its geometries. Outside a bake,
// or in a bake that does not use the atlas (survival, no context being loaded, no framebuffer
// entry points), no geometry goes to the atlas. The packer is an 8 x 8 grid of 128-pixel
// cells filled first-fit.
//
// Indices are 32-bit: a merged level mesh easily passes 65536 vertices, where 16-bit indices
// would wrap onto the wrong vertices. Main thread only.
#pragma once

#include <vector>

#include <SFML/OpenGL.hpp>

#include "engine/core/math.h"
#include "engine/core/types.h"
#include "engine/render/drawable.h"
#include "engine/render/mesh_record.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"

/// Level units to world units: every position of a level file is multiplied by it.
inline constexpr float kLevelUnitScale = 75.0f;

/// Side of the atlas in pixels, of one cell, and the cells per row and column.
inline constexpr int kAtlasSize = 1024;
inline constexpr int kAtlasCellSize = 128;
inline constexpr int kAtlasCells = 8;

/// The atlas occupancy: 1 = the 128 x 128 cell at [row][column] is taken. All 0 at start;
/// every level clears it (clearAtlasCells) before it builds.
extern u8 atlasCells[kAtlasCells][kAtlasCells];
/// The texture-coordinate offset of the last cell block placed (column / 8, row / 8).
extern float atlasOffsetU;
extern float atlasOffsetV;
/// True between beginAtlasBake(true) and endAtlasBake when the off-screen target is bound:
/// geometries made meanwhile place their overlay images in the atlas. False otherwise.
extern bool atlasInUse;

/// Marks every atlas cell free.
void clearAtlasCells();

/// Where a block of cells goes in the atlas.
struct AtlasBlock {
    bool fits = false;
    int row = 0, column = 0;
    int cellsWide = 1, cellsHigh = 1;
};

/// The first free block, rows then columns from the top-left, for a texture of the given
/// power-of-two size: textureWidth / 128 by textureHeight / 128 cells, at least one each.
/// Does not mark anything.
AtlasBlock findAtlasBlock(int textureWidth, int textureHeight);

/// Places the image in the atlas: marks its block taken, sets atlasOffsetU and atlasOffsetV,
/// and emits its quad into the sprite batch at the block's pixel position (state 7, white).
/// The caller has the target bound and flushes the batch. False (nothing changes) when the
/// image fits nowhere.
bool placeInAtlas(TexturePtr& texture);

/// Starts the bake of one level's geometries: saves the modelview matrix, enables blending,
/// binds the off-screen target (when there is one), sets the 1024 x 1024 viewport and its
/// orthographic projection (y down) and clears the target to transparent black.
/// `useAtlas` says whether the level may use the atlas; atlasInUse becomes true only when
/// it may and the target exists.
void beginAtlasBake(bool useAtlas);
/// Ends the bake: flushes the sprite batch (the placed images reach the target), binds the
/// window's framebuffer again, restores the modelview matrix and the screen projection, and
/// clears atlasInUse.
void endAtlasBake();

/// The record colour 0x00RRGGBB as vertex bytes red, green, blue, 255.
Rgba8 meshVertexColour(u32 recordColour);
/// True when the texture coordinate lies within 0.01 of 0 or of 1.
bool nearTextureEdge(float t);
/// A texture coordinate of an image of `textureSize` pixels moved into the atlas block at
/// `offset`: u * size / 1024 + offset.
float atlasU(float u, int textureWidth, float offsetU);
/// v moved into the atlas, whose rows run bottom-up in the target: 1 - v * size / 1024 - offset.
float atlasV(float v, int textureHeight, float offsetV);
/// The layer mask bit of level layer `layer`: 1 << (layer mod 32) as a signed 32-bit value,
/// widened with its sign (layer 31 sets the upper half too).
s64 meshLayerBit(u32 layer);

class StaticGeometry : public Drawable {
public:
    /// Builds the geometry of `record`; a `merged` geometry takes no image of its own (its
    /// owner gives it glTexture_) and is always blended and an overlay.
    StaticGeometry(const LevelMeshRecord& record, bool merged);
    /// The same over an image the caller already holds instead of the one the record names.
    StaticGeometry(const LevelMeshRecord& record, bool merged, const TexturePtr& image);
    ~StaticGeometry() override;
    StaticGeometry(const StaticGeometry&) = delete;
    StaticGeometry& operator=(const StaticGeometry&) = delete;

    /// Draws the triangles with the geometry's texture and blend flag; an atlas-placed
    /// geometry draws nothing (the merged geometry draws its image).
    void draw() override;

    /// Copies the source's vertices over this geometry's, starting at appendCursor_, and
    /// advances the cursor; what would pass the end of this geometry is left out.
    void append(const StaticGeometry& source);

    /// glDrawElements calls made by all geometries so far (tests and the bench compare passes).
    static u64 drawCallCount();

    std::vector<TexturedVertex> vertices_;
    std::vector<u32> indices_;
    s32 indexCount_ = 0;
    TexturePtr texture_;
    /// 2 |z0 - z1| and 2 |x0 - x2| over the scaled positions; 0 for fewer than 3 vertices.
    float boxWidth_ = 0.0f;
    float boxDepth_ = 0.0f;
    /// When set, draw translates by position_.
    u8 translate_ = 0;
    s32 vertexCount_ = 0;
    /// Unit normal of the record's first three vertices; (0, 0, 0) for fewer than three.
    vec3 normal_{};
    /// The level-layer bits of the mesh, and of each vertex.
    s64 layerMask_ = 0;
    std::vector<u32> vertexLayerMasks_;
    /// Blended (the record's flags are not 0).
    u8 blend_ = 0;
    /// An overlay: a face leaning away from every axis, or a mesh named "...Fence...".
    u8 overlay_ = 0;
    /// The image went to the atlas; the geometry then draws nothing itself.
    u8 atlasPlaced_ = 0;
    GLuint glTexture_ = 0;
    u8 merged_ = 0;
    s32 appendCursor_ = 0;

private:
    void build(const LevelMeshRecord& record, const TexturePtr* image);
};
