#include "zezav/ZezavScene.h"

#include "core/AtomicFile.h"
#include "core/Box3.h"
#include "core/LittleEndian.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "animation/ReadColoredMesh.h"
#include "document/DataStream.h"
#include "document/DynMemStream.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {
constexpr int32_t kZezavSceneClipShader = 92;
// A water mesh taller than this is a wall of water, not a surface: the old layout's flat
// water is kept, the rest dropped.
constexpr float kZezavSceneFlatWater = 4.0f;
constexpr size_t kZezavSceneCopyBlock = 2048;
constexpr uint32_t kZezavSceneChunkHead = 48;

void ZezavScenePut(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

bool ZezavSceneReadU32(DataStream& stream, uint32_t& value)
{
    uint8_t word[4];
    if (stream.Read(word, 4) != 4)
        return false;
    value = LittleU32(word);
    return true;
}

bool ZezavSceneReadFile(const std::wstring& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(NativePath(path), std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    // The block's offsets are 32-bit: a design larger than that has no place in one.
    if (size < 0 || size > std::streamoff(0xFFFFFFFFu))
        return false;
    in.seekg(0);
    bytes.resize(size_t(size));
    return size == 0 || bool(in.read(reinterpret_cast<char*>(bytes.data()), size));
}
} // namespace

ZezavScene::ZezavScene() = default;

ZezavScene::~ZezavScene()
{
    for (ModelMesh* mesh : m_parts.extraMeshes)
        DeleteModelMesh(mesh);
    m_parts.extraMeshes.clear();
    m_parts.ownedOutlines.clear();
    m_model.Reset();
}

Model* ZezavScene::GetModel() const { return static_cast<Model*>(m_model.Get()); }

// ---- Export ----

bool ZezavScene::Export(const std::wstring& target)
{
    WaitCursor wait;
    const std::filesystem::path native = NativePath(target);
    folder = FromNativePath(native.parent_path().string());
    Log("Exporting to %s", native.string().c_str());
    std::error_code ec;
    if (native.has_parent_path())
        std::filesystem::create_directories(native.parent_path(), ec);

    Scene* design = TheDesignHost().OpenDesign();
    const std::wstring saved = MakeTempFileName(L".tmp");
    bool ok = design && !saved.empty() && design->Save(saved, false, true, false, false);
    std::vector<uint8_t> document;
    ok = ok && ZezavSceneReadFile(saved, document);
    if (!saved.empty())
        RemoveFile(saved);
    std::vector<uint8_t> block;
    ok = ok && BuildBlock(document, block);
    if (ok && !WriteFileAtomically(native, block.data(), block.size())) {
        Log("Error writing %s: %s", native.string().c_str(), std::strerror(errno));
        ok = false;
    }
    // A block the import would refuse is no block at all: the caller keeps its own design.
    if (!ok)
        std::filesystem::remove(native, ec);
    return ok;
}

bool ZezavScene::BuildBlock(const std::vector<uint8_t>& document, std::vector<uint8_t>& block)
{
    Scene* design = TheDesignHost().OpenDesign();
    if (!design)
        return false;
    // A design closed before its first frame (the import round trip closes at once) has its
    // objects loaded but not yet built: they are built now, as the next frame would.
    design->Update();
    for (Object* object : design->Objects())
        if (object)
            object->ContributeToZezavScene(m_parts);

    Model merged;
    merged.ResetParts();
    merged.Root()->AddMeshes(m_parts.extraMeshes);
    m_parts.extraMeshes.clear();
    Vec3 base{0, 0, 0};
    // A design that shows nothing has nothing to draw into the photograph: the round trip says
    // so ("0"), and the caller keeps its own design or, in the wizard, asks what to do.
    if (!merged.MergeModels(m_parts.models, base, false)) {
        Log("ZezavScene: nothing visible to export");
        return false;
    }
    Box3 bounds = merged.GetBounds();
    if (!m_parts.clipOutlines.empty()) {
        Box3 volume = bounds;
        if (!Box3IsEmpty(volume)) {
            volume.minX -= kClipMargin;
            volume.minZ -= kClipMargin;
            volume.maxX += kClipMargin;
            volume.maxZ += kClipMargin;
        }
        volume.minY = -kClipDepth;
        volume.maxY = 0.0f;
        Mesh box;
        box.AddBox(volume, kIdentityMatrix, 1.0f, true);
        std::vector<ModelMesh*> meshes;
        const float white[4] = {1, 1, 1, 1};
        box.FinishWith(meshes, Material(white, nullptr, 0, kZezavSceneClipShader, false), m_parts.clipOutlines);
        auto* clip = new Part(L"fx_clipmesh", &merged);
        clip->flags &= ~uint32_t(Part::Visible);
        clip->AddMeshes(meshes);
        merged.Root()->children.Insert(0, clip);
        merged.MarkChanged();
        bounds = merged.GetBounds();
    }
    Mat4 centre = kIdentityMatrix;
    if (!Box3IsEmpty(bounds))
        Mat4Translate(centre, -(bounds.minX + bounds.maxX) / 2.0f, 0.0f, -(bounds.minZ + bounds.maxZ) / 2.0f);
    if (!Mat4NearlyEqual(centre, merged.Root()->local, 1e-5f)) {
        merged.Root()->local = centre;
        merged.MarkChanged();
    }
    merged.UpdateMatrices();

    DynMemStream out;
    out.growOnSeek = true;
    out.Seek(kHeaderSize);
    if (!merged.Write(out, nullptr))
        return false;
    const uint64_t designOffset = out.Tell();
    for (size_t at = 0; at < document.size(); at += kZezavSceneCopyBlock) {
        const size_t n = std::min(kZezavSceneCopyBlock, document.size() - at);
        if (out.Write(document.data() + at, n) != n)
            return false;
    }
    const uint64_t end = out.Tell();
    if (end > 0xFFFFFFFFu)
        return false;
    block = out.Bytes();
    block.resize(size_t(end));
    const uint32_t header[6] = {kMagic, kVersion, kHeaderSize, uint32_t(designOffset), uint32_t(document.size()),
                                uint32_t(end)};
    for (int i = 0; i < 6; ++i)
        ZezavScenePut(block, size_t(i) * 4, header[i]);
    return true;
}

bool ExportZezavScene(const std::wstring& target)
{
    ZezavScene scene;
    return scene.Export(target);
}

// ---- Import ----

bool ZezavScene::Import(DataStream& stream)
{
    WaitCursor wait;
    if (!GetModel())
        m_model.Reset(TheDesignHost().CreateModel(L"photoscene"));
    Model* model = GetModel();
    const uint64_t start = stream.Tell();
    const uint64_t size = stream.GetSize();
    uint32_t magic = 0, version = 0;
    if (!model || !ZezavSceneReadU32(stream, magic) || magic != kMagic || !ZezavSceneReadU32(stream, version))
        return false;
    stream.Seek(start);
    if (version > kVersion)
        return false;
    uint32_t designOffset = 0, designSize = 0, endOffset = 0;
    if (version == kWaterVersion) {
        uint8_t head[kWaterHeaderSize];
        if (stream.Read(head, sizeof head) != sizeof head)
            return false;
        designOffset = LittleU32(head + 28);
        designSize = LittleU32(head + 32);
        endOffset = LittleU32(head + 36);
        const uint32_t chunks = LittleU32(head + 12);
        model->ResetParts();
        if (!model->Read(stream, nullptr))
            return false;
        // Every chunk holds at least its head: a count beyond what the stream holds is damage.
        const uint64_t at = stream.Tell();
        if (at > size || uint64_t(chunks) > (size - at) / kZezavSceneChunkHead)
            return false;
        for (uint32_t i = 0; i < chunks; ++i) {
            ModelMesh* mesh = ReadColoredMesh(stream);
            if (!mesh)
                return false;
            Box3 box = kEmptyBox3;
            mesh->AddToBounds(kIdentityMatrix, box, nullptr);
            if (!Box3IsEmpty(box) && box.maxY - box.minY < kZezavSceneFlatWater)
                model->Root()->AddMeshes({mesh});
            else
                DeleteModelMesh(mesh);
        }
        model->MarkChanged();
    } else {
        uint8_t head[kHeaderSize];
        if (stream.Read(head, sizeof head) != sizeof head)
            return false;
        designOffset = LittleU32(head + 12);
        designSize = LittleU32(head + 16);
        endOffset = LittleU32(head + 20);
        model->ResetParts();
        if (!model->Read(stream, nullptr))
            return false;
    }
    // Offsets count from the block's start. The design bytes are made with the stated size and
    // copied whole: a design that starts or runs past the stream's end is no design, whatever the
    // end offset says, and nothing beyond what the stream holds is allocated for it. The size
    // message then names where the stream ran out.
    const uint64_t designAt = std::min(start + uint64_t(designOffset), size);
    const uint32_t available = uint32_t(std::min<uint64_t>(designSize, size - designAt));
    const bool whole = designAt == start + uint64_t(designOffset) && available == designSize;
    m_design.Close();
    if (!m_design.Create(available, TextEncoding::Raw) && available != 0)
        return false;
    stream.Seek(designAt);
    const uint64_t copied = available != 0 ? stream.Read(m_design.Data(), available) : 0;
    m_design.Seek(0);
    const uint64_t position = designAt + copied - start;
    if (whole && copied == designSize && position == endOffset)
        return true;
    Log("Error reading ZezavScene (expected size=%u, actual size=%u)", endOffset, uint32_t(position));
    return false;
}

// ---- The design for the next edit ----

bool ZezavScene::WriteDesign(const std::wstring& path)
{
    m_design.Seek(0);
    const uint64_t size = m_design.GetSize();
    const bool ok = WriteFileAtomically(NativePath(path), m_design.Data() ? m_design.Data() : nullptr, size_t(size));
    if (!ok)
        Log("Error writing %s: %s", NativePath(path).string().c_str(), std::strerror(errno));
    m_design.Seek(0);
    return ok;
}
