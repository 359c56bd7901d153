/*
 * Turns a tree of plain spec structs into the bytes of a model file held in a string. File writes
 * the header and then walks the parts depth first: each part puts out its own header, its meshes,
 * then its children, and each mesh puts its material between its header and its vertex data. The
 * version given to the constructor picks the layout at every step. All output is appended to one
 * buffer that is not cleared, so a Writer serves for one file.
 */
#pragma once

// A small writer of model files in every version the reader takes, written from the byte layout
// alone (it shares no code with the program's writer), for fixtures of old and broken files.
#include "core/Mat4.h"
#include "core/MeshVertex.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fixture {

struct MaterialSpec
{
    std::string name;
    std::string texture;
    float color[4] = {1, 1, 1, 1};
    float pbr[3] = {0, 0.4f, 0};
    uint32_t flags = 0x2; // Pbr valid
    float uv0[4] = {1, 0, 0, 0};
    float uv1[4] = {0, 1, 0, 0};
    float shaderParm = 0;
};

struct MeshSpec
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> tangents; // written as zeros when empty (versions 105 on)
    std::vector<uint8_t> skin;      // 16 bytes per vertex
    std::vector<float> wind;        // 4 floats per vertex
    std::vector<uint32_t> hull;
    std::vector<std::vector<float>> morphs; // 3 floats per vertex each
    bool nodeTree = false;
    MaterialSpec material;
    // Header counts written in place of the real ones (broken files).
    int64_t vertexCountOverride = -1;
};

struct PartSpec
{
    std::string name;
    Mat4 matrix = kIdentityMatrix;
    uint32_t flags = 0;
    std::vector<float> inverseBind; // 16 floats; sets 0x40
    std::string boneText;
    std::vector<MeshSpec> meshes;
    std::vector<PartSpec> children;
    int64_t meshCountOverride = -1;
    int64_t childCountOverride = -1;
};

class Writer
{
public:
    explicit Writer(uint32_t version) : m_version(version) {}

    std::string File(const PartSpec& root, uint32_t magic = 0x11111111)
    {
        U32(magic);
        U32(m_version);
        if (m_version >= 103)
            U32(0);
        Part(root);
        return m_bytes;
    }

    void U32(uint32_t v) { Raw(&v, 4); }
    void F32(float v) { Raw(&v, 4); }
    // Copies the bytes as they lie in memory, so numbers take the byte order of the machine
    // running the tests.
    void Raw(const void* p, size_t n) { m_bytes.append(static_cast<const char*>(p), n); }
    void Zeros(size_t n) { m_bytes.append(n, '\0'); }
    void Utf16(const std::string& text)
    {
        for (char c : text) {
            // Going through uint8_t keeps a char above 127 from being sign-extended: byte 0xE9
            // becomes 0x00E9, not 0xFFE9. Each byte gives one unit, so UTF-8 sequences are not
            // decoded.
            const uint16_t unit = uint8_t(c);
            Raw(&unit, 2);
        }
    }

private:
    // Fixed-width text, cut or zero-filled to size: "child" in 256 bytes is 5 letters and 251
    // zeros. Text that fills the field has no closing zero.
    void Field(const std::string& text, size_t size)
    {
        std::string field = text.substr(0, size);
        field.resize(size, '\0');
        m_bytes += field;
    }

    void Part(const PartSpec& part)
    {
        U32(0x22222222);
        Field(part.name, 256);
        Raw(part.matrix.m, 64);
        U32(uint32_t(part.boneText.size()));
        U32(uint32_t(part.meshCountOverride >= 0 ? part.meshCountOverride : int64_t(part.meshes.size())));
        U32(uint32_t(part.childCountOverride >= 0 ? part.childCountOverride : int64_t(part.children.size())));
        if (m_version >= 104)
            U32(part.flags | (part.inverseBind.empty() ? 0 : 0x40));
        // Always takes 64 bytes, so a non-empty inverseBind must hold at least 16 floats.
        if (!part.inverseBind.empty())
            Raw(part.inverseBind.data(), 64);
        m_bytes += part.boneText;
        // Before version 107 a part with flag 0x20 ends here, although its header still carries
        // the mesh and child counts.
        if (m_version < 107 && (part.flags & 0x20))
            return;
        for (const MeshSpec& mesh : part.meshes)
            Mesh(mesh);
        for (const PartSpec& child : part.children)
            Part(child);
    }

    void Material(const MaterialSpec& m)
    {
        if (m_version <= 104) {
            U32(0x33333333);
            Field(m.name, 256);
            Field(m.texture, 256);
            Raw(m.color, 16);
            return;
        }
        // Lengths count UTF-16 units with the closing zero, not bytes: "oak" gives 4 and takes 8
        // bytes below. An empty name gives 1.
        const uint32_t nameLength = uint32_t(m.name.size() + 1), pathLength = uint32_t(m.texture.size() + 1);
        if (m_version <= 106) {
            U32(0x32323232);
            U32(nameLength);
            U32(0);
            Raw(m.color, 16);
            Raw(m.pbr, 12);
            U32(pathLength);
            U32(m.flags);
            Zeros(28);
        } else {
            U32(0x32443244);
            U32(nameLength);
            U32(0);
            Raw(m.color, 16);
            Raw(m.pbr, 12);
            U32(0);
            U32(pathLength);
            U32(m.flags);
            Raw(m.uv0, 16);
            Raw(m.uv1, 16);
            F32(m.shaderParm);
            Zeros(36);
        }
        Utf16(m.name);
        Zeros(2);
        Utf16(m.texture);
        Zeros(2);
    }

    void Mesh(const MeshSpec& mesh)
    {
        // The override changes only numbers in the header, here and in the wind count. With 1000
        // set on a Quad, the header says 1000 and 4 vertices follow.
        const uint32_t v = uint32_t(mesh.vertexCountOverride >= 0 ? mesh.vertexCountOverride : int64_t(mesh.vertices.size()));
        const uint32_t t = uint32_t(mesh.indices.size() / 3);
        if (m_version >= 105) {
            U32(0x42424242);
            U32(v);
            U32(t);
            U32(mesh.skin.empty() ? 0 : 1);
            U32(mesh.nodeTree ? 1 : 0);
            U32(uint32_t(mesh.hull.size()));
            U32(uint32_t(mesh.morphs.size()));
            U32(mesh.wind.empty() ? 0 : v);
            Zeros(20);
        } else {
            U32(0x44444444);
            U32(v);
            U32(t);
            U32(mesh.skin.empty() ? 0 : 1);
        }
        Material(mesh.material);
        // The in-memory layout of MeshVertex is the file's vertex record, so a change to that
        // struct changes every fixture.
        Raw(mesh.vertices.data(), mesh.vertices.size() * sizeof(MeshVertex));
        if (m_version >= 105) {
            if (mesh.tangents.empty())
                Zeros(mesh.vertices.size() * 4);
            else
                Raw(mesh.tangents.data(), mesh.tangents.size() * 4);
            Raw(mesh.indices.data(), mesh.indices.size() * 4);
        } else {
            for (uint32_t i : mesh.indices) {
                // Versions before 105 store 16-bit indices, so they must stay below 65536; 65536
                // itself would come out as 0.
                const uint16_t narrow = uint16_t(i);
                Raw(&narrow, 2);
            }
        }
        Raw(mesh.skin.data(), mesh.skin.size());
        if (m_version >= 105) {
            if (mesh.nodeTree) {
                // One node with one item and two absent children, then the closing marker.
                U32(1);
                Zeros(24);
                F32(2.5f);
                // A single byte with no padding after it; the whole tree takes 73 bytes.
                const uint8_t axis = 1;
                Raw(&axis, 1);
                Zeros(28);
                U32(0xFFFFFFFF);
                U32(0xFFFFFFFF);
                U32(0xFFFFFFFF);
            }
            Raw(mesh.hull.data(), mesh.hull.size() * 4);
            for (const auto& target : mesh.morphs) {
                U32(0x15824374);
                Zeros(20);
                Raw(target.data(), target.size() * 4);
            }
            Raw(mesh.wind.data(), mesh.wind.size() * 4);
        }
    }

    uint32_t m_version;
    std::string m_bytes;
};

// A unit quad in the x-y plane at height z, two triangles.
inline MeshSpec Quad(float z = 0, float size = 1)
{
    MeshSpec mesh;
    const float p[4][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
    // Dividing by size keeps the texture coordinates between 0 and 1 for any size but zero.
    for (const auto& q : p)
        mesh.vertices.push_back({{q[0], q[1], z}, {0, 0, 1}, q[0] / size, q[1] / size});
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

} // namespace fixture
