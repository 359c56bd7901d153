#pragma once

// 3D Studio files read into a model in memory: one part per mesh object, one mesh per run of
// faces that share a texture and a diffuse colour, textures copied next to the destination.
#include "core/Mat4.h"
#include "core/MeshVertex.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;

struct Import3dsFace
{
    // Three vertex indices and a material index (first into usedMaterialNames, later into
    // materials).
    int32_t index[3] = {0, 0, 0};
    int32_t material = 0;
};

struct Import3dsObject
{
    std::wstring name;
    std::vector<MeshVertex> vertices;
    std::vector<Import3dsFace> faces;
    Mat4 matrix = kIdentityMatrix;
};

struct Import3dsMaterial
{
    std::wstring name;
    std::wstring textureName;
    uint32_t colour = 0xFFFFFFFF; // red in the low byte, alpha in the high one
};

struct Import3dsState
{
    std::vector<std::unique_ptr<Import3dsObject>> objects;
    bool ownsObjects = true;
    std::vector<std::wstring> usedMaterialNames;
    std::vector<std::unique_ptr<Import3dsMaterial>> materials;
    bool ownsMaterials = true;
    bool readingDiffuse = false;
    std::wstring sourceFolder;
    std::wstring destinationFolder;
    std::wstring texturePrefix;
    // Off for a walk of the chunks alone (fuzzing, measuring): map file names are then kept as
    // the file spells them, no picture is looked for or copied.
    bool importTextures = true;
};

// The chunk walk over a file's bytes into the state: every chunk is read as its id says, and a
// chunk must lie wholly inside its parent.
class Import3dsReader
{
public:
    Import3dsReader(Import3dsState& state, const uint8_t* bytes, size_t size);

    // One chunk at the position, which must lie wholly before limit; the position then is the
    // chunk's end. False on a short read or a failed child.
    bool ReadChunk(size_t limit);
    // Chunks until the position reaches end.
    bool ReadSubChunks(size_t end);

private:
    bool Read(void* out, size_t count, size_t end);
    bool U16(uint16_t& v, size_t end);
    bool F32(float& v, size_t end);
    // A zero-ended 8-bit string.
    bool String(std::wstring& out, size_t end);
    Import3dsObject* Object();
    Import3dsMaterial* Material();
    bool Handle(uint16_t id, size_t end);

    Import3dsState& m_state;
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_pos = 0;
    int m_depth = 0;
};

// Reads the file (full paths) into a model the caller owns; none after a logged failure.
Model* Import3ds(Import3dsState& state, const std::wstring& sourcePath, const std::wstring& destinationPath);

// The model of a state the walk filled (faces cleaned, materials sorted and merged into meshes,
// centred on its footprint); none, logged, when nothing makes a triangle.
Model* Build3dsModel(Import3dsState& state);

// The walk of the first top-level chunk of the bytes into the state; false on a short read, a
// chunk that does not fit its parent, or a chunk with nothing before it to belong to.
bool Read3dsChunks(Import3dsState& state, const uint8_t* bytes, size_t size);
