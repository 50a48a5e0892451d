// One baked mesh as the level file stores it and the static geometry reads it: a named list of
// vertices (positions in level units, texture coordinates, a colour), triangles over them, and
// the vertices that belong to each optional level layer. The level file reader fills it; the
// static geometry turns it into a ready-to-draw triangle list.
#pragma once

#include <string>

#include "engine/core/area_array.h"
#include "engine/core/types.h"

/// One mesh vertex: position in level units, texture coordinates, colour 0x00RRGGBB.
struct LevelVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    u32 colour = 0;
};
static_assert(sizeof(LevelVertex) == 24, "a level vertex is stored as 24 bytes");

/// Three vertex indices of one mesh triangle.
struct LevelTriangle {
    u32 index[3] = {0, 0, 0};
};
static_assert(sizeof(LevelTriangle) == 12, "a level triangle is stored as 12 bytes");

/// The vertices of a mesh that belong to optional level layer `layer`. Entry k names
/// vertex (vertexCount - 1 - k), counted from the end of the vertex array.
struct LevelLayerList {
    u32 layer = 0;
    AreaArray<u32> vertices;
};

/// One baked mesh (section 3 of the level file). `flags` non-zero: the mesh is blended.
struct LevelMeshRecord {
    std::string name;
    u32 flags = 0;
    AreaArray<LevelVertex> vertices;
    AreaArray<LevelTriangle> triangles;
    AreaArray<LevelLayerList> layerLists;
};
