#include "render/shaders/MeshItem.h"

#include "core/Mat4.h"
#include "objects/Object.h"
#include "platform/gpu/GpuBuffer.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Texture.h"
#include "render/shaders/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int32_t kFirstShadowDepthSlot = 71, kLastShadowDepthSlot = 75;

// The default white texture: the table loads it once and keeps it.
Texture* DefaultWhite() { return DefaultTextures::Get(DefaultTextures::kWhite); }
} // namespace

MeshItem::~MeshItem() { gpu::SafeRelease(instance.buffer); }

void MeshItem::Reset()
{
    parameters.Reset();
    SetInstanceBuffer({});
    instanceCount = 0;
    nextInstance = nullptr;
    nextInBucket = nullptr;
    geom = nullptr;
    mesh = nullptr;
    owner = nullptr;
    model = nullptr;
    part = nullptr;
    highlighted = false;
}

void MeshItem::SetInstanceBuffer(const BufferRef& ref)
{
    gpu::SafeRelease(instance.buffer);
    instance = ref;
}

void MeshItem::CopyMeshItem(const MeshItem& other)
{
    next = previous = nullptr;
    childIndex = other.childIndex;
    depthStencilChoice = other.depthStencilChoice;
    blendChoice = other.blendChoice;
    cullMode = other.cullMode;
    flag = other.flag;
    sortKey = other.sortKey;
    parameters.block = other.parameters.block;
    parameters.colourTexture = other.parameters.colourTexture;
    parameters.bumpTexture = other.parameters.bumpTexture;
    parameters.secondTexture = other.parameters.secondTexture;
    record = other.record;
    shaderSlot = other.shaderSlot;
    geom = other.geom;
    if (other.instance.buffer)
        other.instance.buffer->AddRef();
    SetInstanceBuffer(other.instance);
    instanceCount = other.instanceCount;
    instanceable = other.instanceable;
    highlighted = other.highlighted;
    std::memcpy(pbr, other.pbr, sizeof pbr);
    nextInstance = nextInBucket = nullptr;
    mesh = other.mesh;
    owner = other.owner;
    model = other.model;
    part = other.part;
    shader = other.shader;
}

void MeshItem::Fill(int32_t slot, Object* owner_, Model* model_, Part* part_, const ModelMesh* mesh_,
                    float sortKey_, const Mat4& world)
{
    nextInstance = nullptr;
    nextInBucket = nullptr;
    shaderSlot = slot;
    childIndex = -1;
    depthStencilChoice = 2;
    blendChoice = 0;
    sortKey = sortKey_;
    owner = owner_;
    model = model_;
    part = part_;
    mesh = mesh_;

    Mat4 transposed = world;
    Mat4Transpose(transposed);
    std::memcpy(record.world, transposed.m, sizeof record.world);

    SetInstanceBuffer({});
    geom = mesh && mesh->data ? mesh->data->gpu : nullptr;
    instanceCount = 0;
    instanceable = true;

    static const Material kNoMaterial;
    const Material& m = mesh ? mesh->material : kNoMaterial;
    cullMode = !m.Cull ? 0 : Mat4IsMirrored(world) ? 2 : 1;
    flag = m.Clamp;
    // A host's meshes mark their pixels as highlighted ones do, so that the accents it carries
    // (drawn only over such pixels) show on it.
    highlighted = owner && (owner->HasState(Object::StateHighlighted) || owner->HasAccents());

    if (slot < kFirstShadowDepthSlot || slot > kLastShadowDepthSlot) {
        Vec3 rows[3];
        Mat3InvertRows(world, rows[0], rows[1], rows[2]);
        std::memcpy(record.inverseRows, rows, sizeof record.inverseRows);
    } else {
        std::memset(record.inverseRows, 0, sizeof record.inverseRows);
    }

    MeshParms::Block& b = parameters.block;
    const float* c = m.GetColor();
    for (int i = 0; i < 3; ++i)
        b.colour[i] = std::pow(c[i], 2.2f);
    b.colour[3] = c[3];
    std::memcpy(b.vectorA, m.UVMat0, sizeof b.vectorA);
    std::memcpy(b.vectorB, m.UVMat1, sizeof b.vectorB);
    // The scale pair and the addressing value count only where the rows really transform the
    // picture: the material's own transform, or the white default under a plain colour.
    Texture* colourTexture = m.GetColorTexture();
    const bool ownTransform = std::memcmp(m.UVMat0, Material().UVMat0, sizeof m.UVMat0) != 0 ||
                              std::memcmp(m.UVMat1, Material().UVMat1, sizeof m.UVMat1) != 0;
    if (ownTransform || !colourTexture || colourTexture == DefaultWhite()) {
        b.textureTransform[0] = m.UVMat0[0];
        b.textureTransform[1] = m.UVMat1[1];
        b.textureScalar = m.Clamp;
    } else {
        b.textureTransform[0] = b.textureTransform[1] = 1;
        b.textureScalar = 0;
    }
    // The detail-level cross-fade weight of the mesh at this draw (1 outside a fade): the
    // programs leave out the pixels whose dither value lies above it, so the outgoing and the
    // incoming level each cover their share of the screen.
    b.materialScalar = m.fade;
    // The drawing model's own four values; meshes of no model draw zero.
    if (model_)
        std::memcpy(b.modelVector, model_->animValues, sizeof b.modelVector);
    else
        std::memset(b.modelVector, 0, sizeof b.modelVector);
    b.materialCode = m.type;
    // The block's spare float carries the material's free value where a program reads one: a
    // covering is drawn down its picture's v range only as far as that limit, and a plain mesh
    // gives its own light by that share (the glass of a lit fixture, switched to 1 with the
    // light's glow as its colour). Every other mesh draws 0.
    const int program = m.GetShader();
    const bool finite = std::isfinite(m.ShaderParm);
    b.zero = program == CoveringShader && finite ? m.ShaderParm
             : program == MeshShader && finite   ? std::clamp(m.ShaderParm, 0.0f, 1.0f)
                                                 : 0.0f;
    b.padding = 0;
    const Texture* detail = m.GetDetailTexture();
    const bool ownValues = m.NoPbrTex || !detail || detail == DefaultWhite();
    for (int i = 0; i < 3; ++i)
        pbr[i] = ownValues ? m.Pbr[i] : i < 2 ? 1.0f : 0.0f;
    parameters.colourTexture.Reset(colourTexture);
    parameters.bumpTexture.Reset(m.GetBumpTexture());
    parameters.secondTexture.Reset(m.GetDetailTexture());

    const uint32_t flags = owner ? owner->GetState() : 0;
    const uint32_t secondFlags = owner ? owner->AdvFlags : 0;
    const bool dimmed = g_Device && g_Device->reducedDrawDepth > 0;
    record.info = MeshInfoByte(owner != nullptr, flags, secondFlags, dimmed);
    b.infoValue = float(record.info) / 255.0f;
}

bool MeshItem::Equals(const MeshItem& other) const
{
    if (!other.instanceable || !mesh || !other.mesh || mesh->data != other.mesh->data)
        return false;
    if (shaderSlot != other.shaderSlot || sortKey != other.sortKey || cullMode != other.cullMode ||
        flag != other.flag)
        return false;
    // The stencil reference is the head's: a highlighted object never shares a plain one's draw.
    if (highlighted != other.highlighted)
        return false;
    const MeshParms::Block& a = parameters.block;
    const MeshParms::Block& b = other.parameters.block;
    if (mesh->material.BumpScale != other.mesh->material.BumpScale ||
        mesh->material.ShaderParm != other.mesh->material.ShaderParm)
        return false;
    // Each fade weight is the head's for the whole draw: two levels in mid-fade never share one.
    if (a.materialScalar != b.materialScalar || parameters.colourTexture.Get() != other.parameters.colourTexture.Get())
        return false;
    for (int i = 0; i < 4; ++i)
        if (a.colour[i] != b.colour[i])
            return false;
    if (shaderSlot >= kFirstShadowDepthSlot && shaderSlot <= kLastShadowDepthSlot)
        return true;
    if (parameters.bumpTexture.Get() != other.parameters.bumpTexture.Get() ||
        parameters.secondTexture.Get() != other.parameters.secondTexture.Get())
        return false;
    for (int i = 0; i < 3; ++i)
        if (pbr[i] != other.pbr[i])
            return false;
    for (int i = 0; i < 4; ++i)
        if (a.vectorA[i] != b.vectorA[i] || a.vectorB[i] != b.vectorB[i])
            return false;
    // The rest of the block follows from the values above, but for the model's vector, which
    // the head's upload would give every instance.
    return std::memcmp(a.modelVector, b.modelVector, sizeof a.modelVector) == 0;
}

void MeshItem::QueueInShader()
{
    if (shader)
        shader->QueueItem(this);
}

void MeshItem::ReturnToPool()
{
    if (shader)
        shader->freeItems.InsertBefore(this, nullptr);
}

void PlantItem::Fill(int32_t slot, Object* owner_, Model* model_, Part* part_, const ModelMesh* mesh_,
                     float sortKey_, const Mat4& world)
{
    MeshItem::Fill(slot, owner_, model_, part_, mesh_, sortKey_, world);
    // Only the instances learn it: the block keeps the value computed before.
    if (mesh_ && !mesh_->material.Cull)
        record.info += 0x20;
}
