/*
 * Builds the bytes of 3D Studio files in memory. A Writer appends to one byte string, and nested
 * calls of its Chunk method turn that string into a tree, since each body writes to the same
 * Writer between its chunk's header and the filling in of its length. The free functions write
 * whole branches and belong inside the function handed to File, which wraps them in the two outer
 * chunks and returns the finished bytes.
 */
#pragma once

// 3D Studio files written chunk by chunk for the reader's tests, fuzz seeds and benchmarks.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace t3ds {

class Writer
{
public:
    // A chunk whose body the function writes; the length is filled in afterwards.
    Writer& Chunk(uint16_t id, const std::function<void(Writer&)>& body)
    {
        // Kept as an offset, since the body may grow the string and move its storage.
        const size_t start = bytes.size();
        U16(id);
        U32(0);
        body(*this);
        // The length counts the six header bytes and all nested chunks: an empty body gives 6, one
        // holding Str("ab") gives 9.
        const uint32_t length = uint32_t(bytes.size() - start);
        std::memcpy(&bytes[start + 2], &length, 4);
        return *this;
    }
    // A chunk with a length of our own choosing (hostile files).
    Writer& RawChunk(uint16_t id, uint32_t length, const std::string& body = {})
    {
        // The length goes out as given and is not matched to the body: length 100 with body "ab"
        // still makes 8 bytes.
        U16(id);
        U32(length);
        bytes += body;
        return *this;
    }
    Writer& U16(uint16_t v)
    {
        // The bytes go out in the host's order, which fits the little-endian format on a
        // little-endian machine.
        bytes.append(reinterpret_cast<const char*>(&v), 2);
        return *this;
    }
    Writer& U32(uint32_t v)
    {
        bytes.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Writer& F32(float v)
    {
        bytes.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Writer& Str(const std::string& s)
    {
        bytes += s;
        bytes.push_back('\0');
        return *this;
    }

    std::string bytes;
};

struct Face
{
    uint16_t a, b, c;
};

struct Group
{
    std::string material;
    // Positions in the face list, not vertex numbers.
    std::vector<uint16_t> faces;
};

inline void Vertices(Writer& w, const std::vector<float>& xyz)
{
    w.Chunk(0x4110, [&](Writer& c) {
        // The count is of points, not floats: 9 floats give 3. It has 16 bits, so 65,535 points
        // are the most it can state.
        c.U16(uint16_t(xyz.size() / 3));
        for (float v : xyz)
            c.F32(v);
    });
}

inline void Faces(Writer& w, const std::vector<Face>& faces, const std::vector<Group>& groups = {})
{
    w.Chunk(0x4120, [&](Writer& c) {
        c.U16(uint16_t(faces.size()));
        for (const Face& f : faces)
            c.U16(f.a).U16(f.b).U16(f.c).U16(0);
        // The groups go inside the face chunk, behind the face list, so its length covers them
        // too.
        for (const Group& g : groups)
            c.Chunk(0x4130, [&](Writer& m) {
                m.Str(g.material).U16(uint16_t(g.faces.size()));
                for (uint16_t i : g.faces)
                    m.U16(i);
            });
    });
}

inline void Material(Writer& w, const std::string& name, uint8_t r, uint8_t g, uint8_t b,
                     const std::string& texture = {})
{
    w.Chunk(0xAFFF, [&](Writer& m) {
        m.Chunk(0xA000, [&](Writer& c) { c.Str(name); });
        m.Chunk(0xA020, [&](Writer& d) {
            d.Chunk(0x0011, [&](Writer& c) {
                c.bytes.push_back(char(r));
                c.bytes.push_back(char(g));
                c.bytes.push_back(char(b));
            });
        });
        // Without a texture name the whole map chunk is left out, rather than written with an
        // empty name.
        if (!texture.empty())
            m.Chunk(0xA200, [&](Writer& t) { t.Chunk(0xA300, [&](Writer& c) { c.Str(texture); }); });
    });
}

// A whole file: main chunk, editor data, whatever the function puts into it.
inline std::string File(const std::function<void(Writer&)>& editor)
{
    Writer w;
    w.Chunk(0x4D4D, [&](Writer& main) { main.Chunk(0x3D3D, editor); });
    return w.bytes;
}

// One object of a mesh: name, vertices, faces with groups, optional texture coordinates.
inline void Object(Writer& w, const std::string& name, const std::vector<float>& xyz, const std::vector<Face>& faces,
                   const std::vector<Group>& groups = {}, const std::vector<float>& uv = {})
{
    w.Chunk(0x4000, [&](Writer& o) {
        o.Str(name);
        o.Chunk(0x4100, [&](Writer& mesh) {
            Vertices(mesh, xyz);
            if (!uv.empty())
                mesh.Chunk(0x4140, [&](Writer& c) {
                    c.U16(uint16_t(uv.size() / 2));
                    for (float v : uv)
                        c.F32(v);
                });
            Faces(mesh, faces, groups);
        });
    });
}

} // namespace t3ds
