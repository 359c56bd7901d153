// The model file (".bfm"): a header, then the root part record followed depth first by its
// mesh records and child part records. Read in every version from 102 on, written as 107.
#include "render/Model.h"

#include "core/Log.h"
#include "core/Mat4.h"
#include "core/MeshBuild.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/AnsiText.h"
#include "render/DefaultTextures.h"
#include "platform/gpu/GpuBuffer.h"
#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/ModelFileIo.h"
#include "render/Part.h"

#include <cmath>
#include <cstring>

using namespace modelfile;

namespace {

// Heeded in files older than version 107 and not written back: Part::Write stores just the level
// bit and the inverse bind bit.
constexpr uint32_t kFilePlaceholder = 0x20;
constexpr uint32_t kFileInverseBind = 0x40;
// Indexed by detail level. The reader stops at the first bit that is set, so a record holding
// 0x300 counts as level 1, not 2.
constexpr uint32_t kFileLevelBits[3] = {0x80, 0x100, 0x200};

// Deepest node tree and part tree the reader follows; deeper ones are refused rather than
// recursed into (every later walk of the tree recurses as deep).
constexpr int kMaxNodeDepth = 256;
constexpr int kMaxPartDepth = 256;
// Counted per thread, so models read on different threads do not add to each other's depth.
thread_local int t_partDepth = 0;

// Counts one level of Part::Read for as long as it lives, so each early return there gives the
// level back. A copy would count down twice, hence no copying.
struct PartDepth
{
    PartDepth() { ++t_partDepth; }
    ~PartDepth() { --t_partDepth; }
    PartDepth(const PartDepth&) = delete;
    PartDepth& operator=(const PartDepth&) = delete;
};

// The flags stand last on purpose: records before version 104 are the same without them, 336 bytes
// instead of 340 (4 + 256 + 64 + 4 * 4), and can be read into the front of this struct.
struct PartRecord
{
    uint32_t magic;
    char name[256];
    float matrix[16];
    uint32_t boneTextSize;
    uint32_t meshCount;
    uint32_t childCount;
    uint32_t flags;
};
static_assert(sizeof(PartRecord) == 340, "stored byte for byte");

#pragma pack(push, 1)
// Packed because the file holds 4 + 24 + 4 + 1 = 33 bytes; natural alignment would pad the struct
// to 36 and shift everything read after it.
struct NodeHeader
{
    uint32_t itemCount;
    uint8_t unused[24];
    float split;
    uint8_t axis;
};
#pragma pack(pop)
static_assert(sizeof(NodeHeader) == 33, "stored byte for byte");

// The node tree some files carry after the skin data; nothing of it is kept.
bool SkipSpatialTree(DataStream& s, int depth = 0)
{
    if (depth > kMaxNodeDepth)
        return false;
    const uint64_t at = s.Tell();
    uint32_t marker = 0;
    if (!ReadU32(s, marker))
        return false;
    // An end marker stands where a node's item count would be, so four bytes are enough to tell an
    // absent node from a real one. For a real one the stream goes back and reads them again as
    // part of the header.
    if (marker == kNodeEnd)
        return true;
    s.Seek(at);
    NodeHeader node;
    // The comparison is written as a negation so that a NaN split is refused as well; "> 9999999"
    // would let it pass.
    if (!ReadBytes(s, &node, sizeof node) || !(std::fabs(node.split) <= 9999999.0f) || node.axis > 2)
        return false;
    if (!Fits(s, node.itemCount, 28))
        return false;
    // Items are 28 bytes each and are stepped over unread: a node with 3 items moves the stream 84
    // bytes past its header. The check above keeps the target inside the stream.
    s.Seek(s.Tell() + uint64_t(node.itemCount) * 28);
    // Both branches follow their node, first one whole and then the other, each closed by end
    // markers. The order matters only for the stream position, which must end just past the tree.
    return SkipSpatialTree(s, depth + 1) && SkipSpatialTree(s, depth + 1);
}

// The part's bone names: carriage-return separated, each trimmed; an empty last piece counts.
std::vector<std::wstring> SplitBoneNames(const std::wstring& text)
{
    // The result is never empty: a text without a carriage return gives one name, and "a\rb\r"
    // gives three, the last of them empty. Part::Write joins names the same way.
    std::vector<std::wstring> names;
    size_t start = 0;
    for (;;) {
        const size_t cr = text.find(L'\r', start);
        names.emplace_back(TrimWide(std::wstring_view(text).substr(start, cr == std::wstring::npos ? std::wstring::npos : cr - start)));
        if (cr == std::wstring::npos)
            break;
        start = cr + 1;
    }
    return names;
}

// Makes the shader agree with the vertex data actually read, whatever the stored material says.
// Skin data needs one of the three skinned shaders, wind data takes the plant shader even over a
// skinned one, and a skinned shader without skin data falls back to the plain mesh shader with
// default textures.
void FixShader(ModelMesh& mesh)
{
    Material& m = mesh.material;
    const MeshData& d = *mesh.data;
    const int32_t slot = m.GetShader();
    if (d.HasSkin()) {
        if (slot != SkinShader && slot != Fur0Shader && slot != Hair0Shader)
            m.SetShader(SkinShader);
        if (slot == Hair0Shader)
            m.Cull = 0;
    }
    if (d.HasWind()) {
        m.SetShader(HDPlantShader);
        m.Pbr[0] = 0;
        m.Pbr[1] = 0.2f;
        m.Pbr[2] = 0;
    }
    // Asked again because the wind step may have changed the shader: a mesh just given the plant
    // shader must not be turned into a plain one by the test below.
    const int32_t now = m.GetShader();
    if (!d.HasSkin() && (now == SkinShader || now == Fur0Shader || now == Hair0Shader)) {
        m.SetShader(MeshShader);
        m.SetBumpTexture(DefaultTextures::Get(DefaultTextures::kBump));
        m.SetDetailTexture(DefaultTextures::Get(DefaultTextures::kWhite));
        m.Pbr[0] = 0;
        m.Pbr[1] = 0.4f;
        m.Pbr[2] = 0;
    }
}

} // namespace

// Reads one mesh record in file order: header, material, vertices, tangents, indices, skin, node
// tree, hull, morphs, wind. Optional blocks are present only when the header says so, so each must
// be consumed exactly or the next is misread. The mesh receives its data only after the whole
// record has been read; on failure the caller deletes it.
bool ModelMesh::Read(DataStream& s, uint32_t version, uint32_t, uint32_t, bool mirrored, PersistStream* document,
                     bool deferGeometry)
{
    uint32_t header[13] = {};
    const bool newHeader = version >= 105;
    // The old header is the first 4 of these 13 words. The rest stay zero, and the flags and
    // counts they would hold are also tied to newHeader.
    if (!ReadBytes(s, header, newHeader ? 52 : 16) || header[0] != (newHeader ? kMeshMagic : kOldMeshMagic))
        return false;
    const uint64_t vertexCount = header[1];
    // Widened before multiplying: 0x60000000 triangles make 4831838208 indices, which would wrap
    // to 536870912 in 32 bits and slip past the limit below.
    const uint64_t indexCount = uint64_t(header[2]) * 3;
    const bool hasSkin = header[3] != 0;
    const bool hasNodeTree = newHeader && header[4] != 0;
    const uint64_t hullCount = newHeader ? header[5] : 0;
    const uint64_t morphCount = newHeader ? header[6] : 0;
    const bool hasWind = newHeader && header[7] != 0;

    Material material;
    if (!material.ReadBinary(s, version, document))
        return false;
    // Counts the rest of the stream cannot hold fail here, before anything is allocated for them.
    const uint64_t indexSize = newHeader ? 4 : 2;
    // Bytes each vertex takes across all its arrays: 32 for an old mesh without skin, 68 for a new
    // one with tangents, skin and wind.
    const uint64_t perVertex = 32 + (newHeader ? 4 : 0) + (hasSkin ? 16 : 0) + (hasWind ? 16 : 0);
    // The counts are passed on as int further down, hence the INT32_MAX limit. Vertices and
    // indices are tested apart and then together, since each could fit alone while both do not.
    if (vertexCount > uint64_t(INT32_MAX) || indexCount > uint64_t(INT32_MAX) || !Fits(s, vertexCount, perVertex) ||
        !Fits(s, indexCount, indexSize) || vertexCount * perVertex + indexCount * indexSize > Remaining(s))
        return false;

    // Held here until the record is complete, so every early return frees the partly filled
    // geometry.
    auto owned = std::make_unique<MeshData>();
    MeshData& d = *owned;
    if (!ReadArray(s, d.vertices, vertexCount))
        return false;
    if (newHeader) {
        if (!ReadArray(s, d.tangents, vertexCount) || !ReadArray(s, d.indices, indexCount))
            return false;
    } else {
        // Old files store 16-bit indices and no tangents. The indices are widened, and the
        // tangents are zeros until they can be computed below.
        std::vector<uint16_t> narrow;
        if (!ReadArray(s, narrow, indexCount))
            return false;
        d.indices.assign(narrow.begin(), narrow.end());
        d.tangents.assign(size_t(vertexCount), 0u);
    }
    // Checked before the indices are used: the tangent computation looks vertices up through them.
    for (uint32_t index : d.indices)
        if (index >= vertexCount)
            return false;
    if (hasSkin && !ReadArray(s, d.skin, vertexCount * 16))
        return false;
    // Swapping the first and third corner turns (0, 1, 2) into (2, 1, 0). A mirroring matrix
    // reverses the winding once more, so the triangle faces the intended way when placed. This
    // comes before the tangent step, which therefore sees the turned triangles.
    if (mirrored)
        for (size_t i = 0; i + 2 < d.indices.size(); i += 3)
            std::swap(d.indices[i], d.indices[i + 2]);
    if (!newHeader && vertexCount > 0)
        ComputePackedTangents(d.tangents.data(), d.vertices.data(), d.indices.data(), int(vertexCount),
                              int(indexCount), material.TextureRows());
    // The tree has its own end markers; one more must follow it, which confirms that the skipping
    // stopped at the right byte.
    if (hasNodeTree) {
        uint32_t end = 0;
        if (!SkipSpatialTree(s) || !ReadU32(s, end) || end != kNodeEnd)
            return false;
    }
    if (hullCount) {
        if (!ReadArray(s, d.hull, hullCount))
            return false;
        // Hull entries are vertex numbers stored signed, so negative ones have to be refused too.
        for (int32_t index : d.hull)
            if (index < 0 || uint64_t(index) >= vertexCount)
                return false;
    }
    for (uint64_t k = 0; k < morphCount; ++k) {
        uint32_t morphHeader[6];
        if (!ReadBytes(s, morphHeader, sizeof morphHeader) || morphHeader[0] != kMorphMagic)
            return false;
        std::vector<Vec3> offsets;
        if (!ReadArray(s, offsets, vertexCount))
            return false;
        // Morphs beyond the limit are still read and then dropped, because the wind data comes
        // after them in the stream.
        if (k < uint64_t(MeshData::kMaxMorphs))
            d.morphs[size_t(k)] = std::move(offsets);
    }
    if (hasWind && !ReadArray(s, d.wind, vertexCount * 4))
        return false;

    // Ownership passes to the mesh. The material read above reaches it through Create, so
    // FixShader, which looks at both data and material, has to come last.
    data = owned.release();
    MeshData::Create(*this, int(vertexCount), int(indexCount), material, deferGeometry);
    FixShader(*this);
    return true;
}

// Reads this part, its meshes and then its children, depth first. The parent matrix is carried
// down only to know whether the part ends up mirrored. A failure leaves what was read so far
// hanging on the part; Model::Read then drops the whole tree.
bool Part::Read(const Mat4& parentWorld, DataStream& s, uint32_t version, uint32_t reserved, uint32_t,
                PersistStream* document, bool deferGeometry)
{
    // Counted before the test, so the root is at depth 1, 256 nested parts are accepted and the
    // next one is refused.
    const PartDepth depth;
    if (t_partDepth > kMaxPartDepth)
        return false;
    PartRecord record{};
    const uint64_t recordSize = version < 104 ? 336 : 340;
    if (!ReadBytes(s, &record, recordSize) || record.magic != kPartMagic)
        return false;
    const uint32_t fileFlags = version < 104 ? 0 : record.flags;
    if (version < 107 && (fileFlags & kFilePlaceholder))
        flags |= Placeholder;
    for (int level = 0; level < 3; ++level) {
        if (fileFlags & kFileLevelBits[level]) {
            // Relies on the three level flags of Part being consecutive bits, starting at Level0.
            flags |= uint32_t(Level0) << level;
            break;
        }
    }
    // A stored name may fill all 256 bytes without a terminating zero, so the scan is bounded by
    // the field.
    size_t nameLength = 0;
    while (nameLength < sizeof record.name && record.name[nameLength])
        ++nameLength;
    name = AnsiToWide(std::string_view(record.name, nameLength));
    // Must come before the "fx_" test: a part named "fx_glass_2" becomes "glass" and stays
    // visible, while other "fx_" parts are hidden.
    if (StrStrNoCase(name.c_str(), L"fx_glass"))
        name = L"glass";
    if (PartNameStartsWith(name, L"fx_"))
        flags &= ~Visible;
    std::memcpy(local.m, record.matrix, sizeof local.m);

    if (fileFlags & kFileInverseBind) {
        inverseBind = std::make_unique<Mat4>();
        if (!ReadBytes(s, inverseBind->m, 64))
            return false;
    }
    if (record.boneTextSize) {
        // Tested before the string is made, so a damaged size cannot ask for a huge allocation.
        if (!Fits(s, record.boneTextSize, 1))
            return false;
        std::string text(record.boneTextSize, '\0');
        if (!ReadBytes(s, text.data(), text.size()))
            return false;
        std::vector<std::wstring> names = SplitBoneNames(AnsiToWide(text));
        // More bones than the shaders hold is a file this program cannot draw: the read fails
        // and the caller falls back to the default model.
        if (names.size() + 1 > size_t(PartSkin::kMaxMatrices)) {
            Log("Model %s: %d bones exceeds max of %d", WideToUtf8(owner ? owner->GetPath() : L"").c_str(),
                int(names.size() + 1), PartSkin::kMaxMatrices);
            return false;
        }
        skin = std::make_unique<PartSkin>(std::move(names));
    }
    // Local first, then the parent's. Mirroring is judged on this product because two mirrorings
    // cancel: a mirrored part under a mirrored parent keeps its triangles as stored.
    world = local;
    Mat4Multiply(world, parentWorld);
    const bool mirrored = Mat4IsMirrored(world);
    // Deferral passes down only through mergeable parts: one that is not ends it for its own
    // meshes and for everything below it.
    const bool deferChildren = deferGeometry && IsMergeable();
    if (flags & Placeholder)
        return true;

    // Every mesh record is at least a header and a material block; more meshes or children
    // than the stream can hold fail before anything is made for them.
    if (!Fits(s, record.meshCount, 16) || !Fits(s, record.childCount, 336))
        return false;
    for (uint32_t i = 0; i < record.meshCount; ++i) {
        auto* mesh = new ModelMesh;
        if (!mesh->Read(s, version, reserved, fileFlags, mirrored, document, deferChildren)) {
            // The mesh is not in the list yet, so nothing else would delete it. Once added, it
            // belongs to the part.
            DeleteModelMesh(mesh);
            return false;
        }
        meshes.Add(mesh);
        if (DetailLevel() == 2 && mesh->data->HasWind()) {
            // The coarsest level does not sway.
            mesh->data->wind.clear();
            // Clearing alone keeps the capacity; this asks for the memory back. The device buffer
            // is released separately, if there is one.
            mesh->data->wind.shrink_to_fit();
            if (mesh->data->gpu)
                gpu::SafeRelease(mesh->data->gpu->windBuffer);
        }
        if (mesh->data->HasSkin()) {
            // Bone numbers index this part's bone matrices (the identity alone without bones).
            const size_t matrices = skin ? skin->matrices.size() : 1;
            // The skin block is 16 bytes per vertex, seen here as weights and bone numbers. A
            // number past the part's matrices fails the read, so a part without bones accepts only
            // bone 0.
            const auto* weights = reinterpret_cast<const BoneWeights*>(mesh->data->skin.data());
            for (int v = 0; v < mesh->data->VertexCount(); ++v)
                for (uint8_t bone : weights[v].bones)
                    if (bone >= matrices)
                        return false;
        }
    }
    for (uint32_t i = 0; i < record.childCount; ++i) {
        auto* child = new Part(L"", owner);
        // Added before it is read, so a child that fails halfway is still owned by the tree and
        // goes with it.
        children.Add(child);
        if (!child->Read(world, s, version, reserved, fileFlags, document, deferChildren))
            return false;
    }
    return true;
}

// The counterpart of Part::Read, always in the newest layout: record, inverse bind matrix, bone
// names, meshes, children. The matrices are multiplied afresh on the way down, so the result does
// not depend on the cached world matrices being current.
bool Part::Write(const Mat4& parentWorld, DataStream& s, PersistStream* document) const
{
    Mat4 accumulated = local;
    Mat4Multiply(accumulated, parentWorld);
    PartRecord record{};
    record.magic = kPartMagic;
    const std::string ansi = WideToAnsi(name);
    // At most 255 bytes are copied into the zeroed field, so the stored name keeps a terminating
    // zero; longer names are cut.
    std::memcpy(record.name, ansi.data(), std::min<size_t>(ansi.size(), 255));
    std::memcpy(record.matrix, local.m, sizeof record.matrix);
    std::string boneText;
    if (skin) {
        for (size_t i = 0; i < skin->bones.size(); ++i) {
            // Separators go between names only: "a" and "b" are stored as the three bytes "a\rb".
            // A trailing one would read back as an extra empty bone.
            if (i)
                boneText += '\r';
            boneText += WideToAnsi(skin->bones[i].name);
        }
        // One empty bone name still needs a text: a blank reads back as that name.
        if (boneText.empty())
            boneText.push_back(' ');
    }
    record.boneTextSize = uint32_t(boneText.size());
    record.meshCount = uint32_t(meshes.Count());
    record.childCount = uint32_t(children.Count());
    const int level = DetailLevel();
    record.flags = (level >= 0 ? kFileLevelBits[level] : 0) | (inverseBind ? kFileInverseBind : 0);
    if (!WriteBytes(s, &record, sizeof record))
        return false;
    if (inverseBind && !WriteBytes(s, inverseBind->m, 64))
        return false;
    if (!WriteBytes(s, boneText.data(), boneText.size()))
        return false;
    // Reading turned the triangles of mirrored parts; they are stored as the file had them, so
    // that a model read and written again does not flip them.
    const bool mirrored = Mat4IsMirrored(accumulated);
    for (const ModelMesh* mesh : meshes)
        if (!mesh->Write(s, document, mirrored))
            return false;
    for (const Part* child : children)
        if (!child->Write(accumulated, s, document))
            return false;
    return true;
}

// Replaces the model's tree with the one in the stream. A bad header leaves the present tree
// untouched, while a failure further on leaves the model without a root. Load answers either by
// trying the default model.
bool Model::Read(DataStream& s, PersistStream* document)
{
    uint32_t magic = 0, version = 0, reserved = 0;
    const bool headerRead = ReadU32(s, magic) && ReadU32(s, version);
    bool valid = headerRead && magic == kFileMagic && version >= kFirstVersion && version <= kVersion;
    // Version 102 has a header of two words; from 103 on a third follows and must be consumed
    // before the root record.
    if (valid && version >= 103)
        valid = ReadU32(s, reserved);
    if (!valid) {
        Log("%s is not a valid model", WideToUtf8(GetPath()).c_str());
        return false;
    }
    // Gives a fresh root owned by this model, and drops the old detail selector together with the
    // tree it pointed into.
    ResetParts();
    flags &= ~Skinned;
    if (!m_root->Read(kIdentityMatrix, s, version, reserved, 0, document, version < 105)) {
        m_root.reset();
        return false;
    }
    std::vector<ModelMesh*> all;
    m_root->CollectMeshes(all, true, 0);
    bool skinned = false;
    for (const ModelMesh* mesh : all)
        skinned = skinned || mesh->data->HasSkin();
    MarkChanged();
    // One skinned mesh is enough. Such a model returns before the merging below, so the parts its
    // bones refer to stay as they were read.
    if (skinned) {
        flags |= Skinned;
        m_root->ResolveBones();
        m_root->HideBoneNodes();
        // The bones are resolved now: their matrices follow at the next update.
        MarkChanged();
        SetupLod();
        return true;
    }
    if (version < 105) {
        const std::string path = WideToUtf8(GetPath());
        // Done before the first count, so that the figures logged before and after differ only by
        // the merging.
        ResolvePlaceholders();
        const int meshesBefore = m_root->CountMeshes();
        Log("Optimizing %s (meshes=%d, tris=%d, vertices=%d)", path.c_str(), meshesBefore,
            m_root->CountTriangles(), m_root->CountVertices());
        m_root->CollapseChildren();
        m_root->RebuildMeshes();
        const int meshesAfter = m_root->CountMeshes();
        if (meshesAfter < meshesBefore)
            Log("Done optimizing (old meshes=%d, new meshes=%d)", meshesBefore, meshesAfter);
        else
            Log("Done optimizing (no change)");
        MarkChanged();
    }
    // Comes after the merging because the selector's level parts are plain pointers to children of
    // the root, which must not change afterwards.
    SetupLod();
    return true;
}

bool Model::Write(DataStream& s, PersistStream* document) const
{
    // Always the current version, whatever version the model was read from, with the reserved word
    // zero.
    const uint32_t header[3] = {kFileMagic, kVersion, 0};
    if (!WriteBytes(s, header, sizeof header))
        return false;
    if (!m_root) {
        // An empty model is written as one empty root.
        const Part empty(L"", nullptr);
        return empty.Write(kIdentityMatrix, s, document);
    }
    return m_root->Write(kIdentityMatrix, s, document);
}
