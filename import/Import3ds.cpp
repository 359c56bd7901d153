/*
 * Turns a 3DS file into a model in two stages. The first walks the nested chunks of the bytes in
 * memory: ReadChunk checks a header and calls Handle, which reads the content or goes back through
 * ReadSubChunks, and the results gather in Import3dsState as objects, materials and used material
 * names. Build3dsModel then works on that state alone, mapping names to materials, moving vertices
 * into part space, computing normals and cutting meshes by appearance. Faces hold an index into
 * usedMaterialNames after the first stage and an index into the sorted materials once the second
 * has mapped them.
 */
#include "import/Import3ds.h"

#include "catalog/Resource.h"
#include "core/Log.h"
#include "core/Plane.h"
#include "core/ProgramClock.h"
#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "document/AnsiText.h"
#include "document/FileExchange.h"
#include "document/PathUtils.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

// The most of a file the reader takes into memory: a face list holds at most 65,535 faces, so a
// real model of that size is a small fraction of it.
constexpr uint64_t kMaxFileBytes = 1ull << 30;
// Children inside children beyond this are no model any program writes: the walk stops there
// rather than exhausting the stack.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxStringChars = 4095;

} // namespace

Import3dsReader::Import3dsReader(Import3dsState& state, const uint8_t* bytes, size_t size)
    : m_state(state), m_bytes(bytes), m_size(size)
{
}

bool Import3dsReader::Read(void* out, size_t count, size_t end)
{
    // Comparing the remaining bytes, not m_pos + count, avoids an overflow for a large count. A
    // failed read moves nothing.
    if (m_pos > end || end - m_pos < count)
        return false;
    std::memcpy(out, m_bytes + m_pos, count);
    m_pos += count;
    return true;
}

bool Import3dsReader::U16(uint16_t& v, size_t end)
{
    uint8_t b[2];
    if (!Read(b, 2, end))
        return false;
    // The low byte comes first: 0x34 0x12 gives 0x1234 on a machine of either byte order.
    v = uint16_t(b[0] | (b[1] << 8));
    return true;
}

bool Import3dsReader::F32(float& v, size_t end)
{
    uint8_t b[4];
    if (!Read(b, 4, end))
        return false;
    const uint32_t bits = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    std::memcpy(&v, &bits, 4);
    return true;
}

// A string that runs to the chunk's end without its zero is a short read.
bool Import3dsReader::String(std::wstring& out, size_t end)
{
    std::string text;
    for (;;) {
        if (m_pos >= end)
            return false;
        const char c = char(m_bytes[m_pos++]);
        if (c == 0)
            break;
        // A longer string is cut, but still read to its zero so that the data after it starts at
        // the right byte.
        if (text.size() < kMaxStringChars)
            text.push_back(c);
    }
    out = AnsiToWide(text);
    return true;
}

Import3dsObject* Import3dsReader::Object()
{
    // Chunks that describe an object are nested in its 0x4000 chunk, so the newest object is the
    // one they belong to.
    return m_state.objects.empty() ? nullptr : m_state.objects.back().get();
}

Import3dsMaterial* Import3dsReader::Material()
{
    return m_state.materials.empty() ? nullptr : m_state.materials.back().get();
}


// Reads one chunk that must lie wholly before limit. The header is six bytes, a 16-bit id and a
// 32-bit length that counts the header too: at start 100 with length 20 the chunk ends at 120,
// which a limit of 110 refuses.
bool Import3dsReader::ReadChunk(size_t limit)
{
    const size_t start = m_pos;
    uint16_t id = 0;
    uint8_t b[4];
    if (!U16(id, limit) || !Read(b, 4, limit))
        return false;
    const uint32_t length = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    // A length below the header's own would never move on, one past the parent would read the
    // parent's neighbours as its own.
    if (length < 6 || length > limit - start)
        return false;
    const size_t end = start + length;
    if (m_depth >= kMaxDepth)
        return false;
    ++m_depth;
    const bool ok = Handle(id, end);
    --m_depth;
    if (!ok)
        return false;
    // Moves to the chunk's end however little Handle read, which is how unknown chunks and early
    // returns are skipped.
    m_pos = end;
    return true;
}

bool Import3dsReader::ReadSubChunks(size_t end)
{
    while (m_pos < end)
        if (!ReadChunk(end))
            return false;
    return true;
}

bool Import3dsReader::Handle(uint16_t id, size_t end)
{
    switch (id) {
    case 0x4D4D:
    case 0x3D3D:
    case 0x4100:
    case 0xA200:
        return ReadSubChunks(end);
    case 0x4000: {
        // Added before its children are read, because their handlers find it through Object().
        m_state.objects.push_back(std::make_unique<Import3dsObject>());
        return String(m_state.objects.back()->name, end) && ReadSubChunks(end);
    }
    case 0x4110: {
        Import3dsObject* object = Object();
        if (!object)
            return false;
        if (!object->vertices.empty())
            return true;
        uint16_t count = 0;
        // With room for count times three floats checked here, the reads below cannot run short.
        if (!U16(count, end) || end - m_pos < size_t(count) * 12)
            return false;
        object->vertices.resize(count);
        for (MeshVertex& v : object->vertices) {
            float x = 0, y = 0, z = 0;
            F32(x, end), F32(y, end), F32(z, end);
            // The file's z is up and becomes y here: (1, 2, 3) turns into (1, 3, 2).
            v.position = {x, z, y};
            v.normal = {0, 1, 0};
            v.u = v.v = 0;
        }
        return true;
    }
    case 0x4120: {
        Import3dsObject* object = Object();
        if (!object)
            return false;
        if (!object->faces.empty())
            return true;
        uint16_t count = 0;
        if (!U16(count, end) || end - m_pos < size_t(count) * 8)
            return false;
        object->faces.resize(count);
        for (Import3dsFace& f : object->faces) {
            uint16_t a = 0, b = 0, c = 0, flags = 0;
            U16(a, end), U16(b, end), U16(c, end), U16(flags, end);
            // Reversed: swapping y and z mirrors the mesh.
            f.index[0] = c;
            f.index[1] = b;
            f.index[2] = a;
            f.material = 0;
        }
        // Material groups are children of the face list and refer to its faces, so they are read
        // once the faces exist.
        return ReadSubChunks(end);
    }
    case 0x4130: {
        Import3dsObject* object = Object();
        if (!object)
            return false;
        std::wstring name;
        uint16_t count = 0;
        if (!String(name, end) || !U16(count, end) || end - m_pos < size_t(count) * 2)
            return false;
        // The list is shared by all objects, and a group's place in it is what its faces store. A
        // name that differs only in case reuses the earlier entry.
        auto& used = m_state.usedMaterialNames;
        auto found = std::find_if(used.begin(), used.end(), [&](const std::wstring& n) { return EqualNoCase(n, name); });
        const int32_t index = int32_t(found - used.begin());
        if (found == used.end())
            used.push_back(name);
        for (uint16_t i = 0; i < count; ++i) {
            uint16_t face = 0;
            U16(face, end);
            // A group may name faces the list does not have; those numbers are skipped.
            if (face < object->faces.size())
                object->faces[face].material = index;
        }
        return true;
    }
    case 0x4140: {
        Import3dsObject* object = Object();
        if (!object)
            return false;
        uint16_t count = 0;
        if (!U16(count, end))
            return false;
        // Texture coordinates are taken only when there is one pair per vertex, which also means
        // the vertex list must come first.
        if (count == 0 || count != object->vertices.size())
            return true;
        if (end - m_pos < size_t(count) * 8)
            return false;
        for (MeshVertex& v : object->vertices) {
            float u = 0, w = 0;
            F32(u, end), F32(w, end);
            v.u = u;
            // The file counts v from the other edge, so 0.25 becomes 0.75.
            v.v = 1.0f - w;
        }
        return true;
    }
    case 0x4160: {
        Import3dsObject* object = Object();
        if (!object)
            return false;
        float m[12];
        for (float& value : m)
            if (!F32(value, end))
                return false;
        Mat4 matrix = kIdentityMatrix;
        // The file gives three axis rows and the origin. Swapping y and z takes place both within
        // each row and between the second and third row, to match the swapped vertices; an origin
        // of (5, 6, 7) becomes (5, 7, 6).
        const float rows[4][3] = {{m[0], m[2], m[1]}, {m[6], m[8], m[7]}, {m[3], m[5], m[4]}, {m[9], m[11], m[10]}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                matrix.m[r * 4 + c] = rows[r][c];
        object->matrix = matrix;
        return true;
    }
    case 0xAFFF:
        m_state.materials.push_back(std::make_unique<Import3dsMaterial>());
        return ReadSubChunks(end);
    case 0xA000: {
        Import3dsMaterial* material = Material();
        return material && String(material->name, end);
    }
    case 0xA020: {
        if (!Material())
            return false;
        // The colour chunk 0x0011 can stand under other parents too; this flag makes it count just
        // for the diffuse colour.
        m_state.readingDiffuse = true;
        const bool ok = ReadSubChunks(end);
        m_state.readingDiffuse = false;
        return ok;
    }
    case 0x0011: {
        Import3dsMaterial* material = Material();
        if (!m_state.readingDiffuse || !material)
            return true;
        uint8_t rgb[3];
        if (!Read(rgb, 3, end))
            return false;
        // Red goes in the lowest byte and alpha is full: 255, 128, 0 gives 0xFF0080FF.
        material->colour = 0xFF000000u + uint32_t(rgb[2]) * 65536u + uint32_t(rgb[1]) * 256u + rgb[0];
        return true;
    }
    case 0xA300: {
        Import3dsMaterial* material = Material();
        if (!material || !String(material->textureName, end))
            return false;
        if (m_state.importTextures) {
            if (Texture* texture = ImportTextureFile(material->textureName, m_state.sourceFolder,
                                                     m_state.destinationFolder, m_state.texturePrefix))
                material->textureName = texture->name;
        }
        return true;
    }
    default:
        return true;
    }
}

namespace {

bool ReadSourceBytes(const std::wstring& path, std::string& bytes)
{
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || uint64_t(size) > kMaxFileBytes)
        return false;
    in.seekg(0);
    bytes.resize(size_t(size));
    return in.read(bytes.data(), size) && true;
}

bool DiffersFromIdentity(const Mat4& m)
{
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m.m[i] - kIdentityMatrix.m[i]) > 1e-5f)
            return true;
    return false;
}

void FinishMesh(Mesh& mesh, const Import3dsMaterial& source, std::vector<ModelMesh*>& meshes)
{
    if (mesh.indices.size() >= 3 && mesh.Vertices().size() > 2) {
        ::Material material;
        const uint32_t c = source.colour;
        material.SetColor(float(c & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float((c >> 16) & 0xFF) / 255.0f,
                          float(c >> 24) / 255.0f);
        // No texture of that name: the default white one stands in.
        material.SetColorTexture(LoadMaterialTexture(source.textureName, 0));
        mesh.Finish(meshes, material);
    } else {
        // Too little for one triangle: cleared so that nothing is carried into the next material's
        // mesh.
        mesh.indices.clear();
        mesh.Vertices().clear();
    }
}

} // namespace

bool Read3dsChunks(Import3dsState& state, const uint8_t* bytes, size_t size)
{
    Import3dsReader reader(state, bytes, size);
    // The whole file is one root chunk; bytes after its end are not looked at.
    return reader.ReadChunk(size);
}

Model* Import3ds(Import3dsState& state, const std::wstring& sourcePath, const std::wstring& destinationPath)
{
    WaitCursor wait;
    // Folders and prefix are set before reading, since the texture chunk uses them.
    state.sourceFolder = GetFolderOfPath(sourcePath);
    state.destinationFolder = GetFolderOfPath(destinationPath);
    Log("Importing %s to %s", WideToUtf8(ShownPath(sourcePath)).c_str(), WideToUtf8(ShownPath(destinationPath)).c_str());
    CreateFolderTree(state.destinationFolder);
    state.texturePrefix = GetFileTitle(destinationPath) + L"_";

    std::string bytes;
    if (!ReadSourceBytes(sourcePath, bytes) ||
        !Read3dsChunks(state, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        Log("3DS Import failed - error reading file");
        return nullptr;
    }
    return Build3dsModel(state);
}

Model* Build3dsModel(Import3dsState& state)
{
    for (auto& object : state.objects) {
        const int32_t count = int32_t(object->vertices.size());
        // Checked here and not while reading, as the vertex list may follow the face list in the
        // file. The loops below index vertices with no further check.
        std::erase_if(object->faces, [&](const Import3dsFace& f) {
            return f.index[0] >= count || f.index[1] >= count || f.index[2] >= count;
        });
    }
    if (state.materials.empty()) {
        state.materials.push_back(std::make_unique<Import3dsMaterial>());
        state.usedMaterialNames = {L"Default"};
    }
    // Puts materials that look alike next to each other, so faces sorted by material index form
    // one run per look. It must come before the lookup, which stores positions in this order.
    std::stable_sort(state.materials.begin(), state.materials.end(), [](const auto& a, const auto& b) {
        if (a->colour != b->colour)
            return a->colour < b->colour;
        return CompareNoCase(a->textureName, b->textureName) < 0;
    });

    Model* model = new Model(L"Import3DS" + std::to_wstring(++ProgramRunningCounter));
    model->ResetParts();
    std::vector<int32_t> lookup;
    // lookup[i] is the material index for usedMaterialNames[i]; a name no material has gets 0.
    for (const std::wstring& used : state.usedMaterialNames) {
        int32_t index = 0;
        for (size_t i = 0; i < state.materials.size(); ++i)
            if (EqualNoCase(state.materials[i]->name, used)) {
                index = int32_t(i);
                break;
            }
        lookup.push_back(index);
    }

    bool anyMesh = false;
    for (auto& object : state.objects) {
        if (object->vertices.empty() || object->faces.empty())
            continue;
        Part* part = new Part(object->name, model);
        if (DiffersFromIdentity(object->matrix)) {
            part->local = object->matrix;
            model->MarkChanged();
        }
        // The file keeps vertices in world space; the part's matrix places them again.
        Mat4 inverse = object->matrix;
        Mat4Invert(inverse);
        for (MeshVertex& v : object->vertices)
            Mat4TransformPoints(inverse, &v.position, 1);
        for (Import3dsFace& f : object->faces)
            // A face of a group past the lookup takes material 0, like a name no material has.
            f.material = f.material >= 0 && size_t(f.material) < lookup.size() ? lookup[size_t(f.material)] : 0;
        std::stable_sort(object->faces.begin(), object->faces.end(),
                         [](const Import3dsFace& a, const Import3dsFace& b) { return a.material < b.material; });

        // Adds up the normals of the faces round each vertex, so a shared vertex gets a smooth
        // mean direction.
        std::vector<Vec3> sums(object->vertices.size(), Vec3{0, 0, 0});
        for (const Import3dsFace& f : object->faces) {
            Plane plane;
            PlaneFromPoints(plane, object->vertices[size_t(f.index[0])].position,
                            object->vertices[size_t(f.index[1])].position, object->vertices[size_t(f.index[2])].position);
            for (int k = 0; k < 3; ++k)
                sums[size_t(f.index[k])] = sums[size_t(f.index[k])] + plane.normal;
        }
        for (size_t i = 0; i < sums.size(); ++i) {
            Vec3 n = sums[i];
            // Shared corners carry one normal, so the welding joins them; unit length is what the
            // renderer expects of a finished mesh.
            if (Vec3Normalize(n) < 1e-5f)
                n = {0, 1, 0};
            object->vertices[i].normal = n;
        }

        std::vector<ModelMesh*> meshes;
        Mesh mesh(true);
        const Import3dsMaterial* current = state.materials[size_t(object->faces.front().material)].get();
        for (const Import3dsFace& f : object->faces) {
            if (f.index[0] == f.index[1] && f.index[1] == f.index[2])
                continue;
            const Import3dsMaterial* material = state.materials[size_t(f.material)].get();
            // Compares looks and not identity, so materials that differ in name alone share a
            // mesh.
            if (!EqualNoCase(material->textureName, current->textureName) || material->colour != current->colour) {
                FinishMesh(mesh, *current, meshes);
                current = material;
            }
            mesh.AddTriangle(object->vertices[size_t(f.index[0])], object->vertices[size_t(f.index[1])],
                             object->vertices[size_t(f.index[2])]);
        }
        // The last run has no change of material after it to close it.
        FinishMesh(mesh, *current, meshes);
        if (meshes.empty()) {
            DeletePart(part);
            continue;
        }
        part->AddMeshes(meshes);
        model->Root()->AddChild(part);
        anyMesh = true;
    }
    if (!anyMesh) {
        Log("3DS Import failed - model is empty");
        delete model;
        return nullptr;
    }
    model->MarkChanged();
    // The bounds are read after this update, so that they take in the parts just added.
    model->UpdateIfDirty();
    const Box3 box = model->GetBounds();
    // Moves the model so its base stands at y = 0 and its middle at x = z = 0: a box from 2 to 6
    // in x and from 1 up in y is moved by -4 and -1.
    Mat4 centre = kIdentityMatrix;
    Mat4Translate(centre, -(box.minX + box.maxX) / 2, -box.minY, -(box.minZ + box.maxZ) / 2);
    model->Root()->local = centre;
    model->MarkChanged();
    model->UpdateIfDirty();
    Log("3DS Import successful");
    return model;
}
