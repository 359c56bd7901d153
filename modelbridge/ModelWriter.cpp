/*
 * Writes a node tree as a binary model file. After the file header each part is stored as a fixed
 * record, its meshes, then its children by recursion. A mesh is a header, a material block, two
 * texts, and the vertex, tangent and index arrays. Counts and lengths come before the data they
 * describe, so they must agree with what follows. The first failed write ends the whole walk with
 * false, leaving an incomplete file to the caller.
 */
#include "modelbridge/ModelWriter.h"

#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "modelbridge/MaterialEntry.h"
#include "modelbridge/ModelNode.h"
#include "modelbridge/OutFile.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace modelbridge {

namespace {

constexpr uint32_t kFileMagic = 0x11111111;
constexpr uint32_t kFileVersion = 107;
constexpr uint32_t kPartMagic = 0x22222222;
constexpr uint32_t kMeshMagic = 0x42424242;
constexpr uint32_t kMaterialMagic = 0x32443244;

// Goes to the file as it lies in memory, so changing a field's order or size changes the format.
struct PartRecord
{
    uint32_t magic;
    char name[256];
    float matrix[16];
    uint32_t boneTextSize;
    int32_t meshCount;
    int32_t childCount;
    uint32_t flags;
};
static_assert(sizeof(PartRecord) == 340, "stored byte for byte");

struct MaterialBlock
{
    uint32_t magic;
    uint32_t nameLength;
    uint32_t reserved0;
    float color[4];
    float pbr[3];
    uint32_t reserved1;
    uint32_t textureNameLength;
    uint32_t flags;
    float uvMat0[4];
    float uvMat1[4];
    uint32_t shaderParm;
    uint32_t reserved2[9];
};
static_assert(sizeof(MaterialBlock) == 124, "stored byte for byte");

bool WriteText(OutFile& file, const std::wstring& text)
{
    // The terminator is stored too, which is why the lengths in the material block add 1: "Red"
    // has length 4 and takes 8 bytes. The conversion keeps units at two bytes whatever the size of
    // wchar_t.
    const std::u16string units = WideToUtf16(text) + u'\0';
    return WriteInPieces(file, units.data(), units.size() * 2);
}

} // namespace

bool WriteModelHeader(OutFile& file)
{
    const uint32_t header[3] = {kFileMagic, kFileVersion, 0};
    return WriteInPieces(file, header, sizeof header);
}

bool WriteModelPart(const ModelNode& node, OutFile& file, const std::vector<MaterialEntry>& materials)
{
    PartRecord record;
    // Fields not set below, such as boneTextSize and flags, are stored as 0, as are the bytes
    // after a short name.
    std::memset(&record, 0, sizeof record);
    record.magic = kPartMagic;
    // The first 255 units of the name in at most 255 bytes: a name of characters of several
    // bytes each is cut between characters, never past the field.
    const std::wstring name(Utf16Prefix(node.name, 255));
    ToNarrow(record.name, name.c_str(), sizeof record.name);
    std::memcpy(record.matrix, node.matrix.m, sizeof record.matrix);
    record.meshCount = static_cast<int32_t>(node.meshes.size());
    record.childCount = static_cast<int32_t>(node.children.size());
    if (!WriteInPieces(file, &record, sizeof record))
        return false;
    // The record holds just the counts, so the order of meshes before children is part of the
    // format.
    for (const NodeMesh& mesh : node.meshes)
        if (!WriteModelMesh(mesh, file, materials))
            return false;
    for (const auto& child : node.children)
        if (!WriteModelPart(*child, file, materials))
            return false;
    return true;
}

bool WriteModelMesh(const NodeMesh& mesh, OutFile& file, const std::vector<MaterialEntry>& materials)
{
    // 52 bytes; the ten words after the triangle count stay 0.
    uint32_t header[13] = {};
    header[0] = kMeshMagic;
    header[1] = static_cast<uint32_t>(mesh.vertices.size());
    header[2] = static_cast<uint32_t>(mesh.indices.size() / 3);
    if (!WriteInPieces(file, header, sizeof header))
        return false;

    static const MaterialEntry kNone;
    // An index outside the list gets the default entry: no name, no texture, opaque white.
    const MaterialEntry& entry = mesh.material < materials.size() ? materials[mesh.material] : kNone;
    MaterialBlock block;
    std::memset(&block, 0, sizeof block);
    block.magic = kMaterialMagic;
    block.nameLength = static_cast<uint32_t>(Utf16Length(entry.name) + 1);
    const bool textured = !entry.textureReference.empty();
    // A textured material is stored white but keeps its alpha. Otherwise 0x80FF4000 gives red 1,
    // green 64/255 and blue 0, with alpha 128/255.
    for (int c = 0; c < 3; ++c)
        block.color[c] = textured ? 1.0f : float((entry.colour >> (16 - 8 * c)) & 0xFF) / 255.0f;
    block.color[3] = float(entry.colour >> 24) / 255.0f;
    block.textureNameLength = static_cast<uint32_t>(Utf16Length(entry.textureReference) + 1);
    // The rows become (1, 0, 0, 0) and (0, 1, 0, 0).
    block.uvMat0[0] = 1;
    block.uvMat1[1] = 1;
    if (!WriteInPieces(file, &block, sizeof block) || !WriteText(file, entry.name) ||
        !WriteText(file, entry.textureReference))
        return false;
    // Only whole triangles are stored: the header counts them.
    const size_t indexCount = mesh.indices.size() / 3 * 3;
    // The format has a four-byte tangent for each vertex between vertices and indices; zeros fill
    // that place.
    const std::vector<uint32_t> tangents(mesh.vertices.size(), 0);
    return WriteInPieces(file, mesh.vertices.data(), mesh.vertices.size() * sizeof(MeshVertex)) &&
           WriteInPieces(file, tangents.data(), tangents.size() * 4) &&
           WriteInPieces(file, mesh.indices.data(), indexCount * 4);
}

} // namespace modelbridge
