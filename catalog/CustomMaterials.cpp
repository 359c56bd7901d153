/*
 * Remembers, as pairs of source and replacement material, what an object shows in place of its
 * library model's materials, and puts the replacements onto the meshes of its model copy. Meshes
 * are walked in one fixed depth-first order and numbered by distinct material before anything is
 * replaced. That number, matchKey, stays with the mesh and later tells the editor's slot list
 * which slot a replaced mesh came from. Pairs are found by comparing materials, not by index, and
 * are stored as text in designs and as a binary blob in property values.
 */
#include "catalog/CustomMaterials.h"

#include "core/TextConv.h"
#include "document/DynMemStream.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "render/TextureSpec.h"

#include <cstring>

namespace {

// Comparison levels for Material::Equals: numbering, matching and Save use kAppearance, only
// WriteBlob uses kFull.
constexpr int kAppearance = 3, kFull = 2;
// In the blob, kPairMarker stands before a pair and kEndMarker closes the list. The reader tests
// only for the end marker.
constexpr int32_t kPairMarker = 1, kEndMarker = -1;
// More pairs than any model has materials: a damaged count stops here.
constexpr uint32_t kMaxStoredPairs = 4096;

// The file version of the design being read, without the variants' 1000; without an open
// design the text counts as this program's own.
int OpenDesignVersion()
{
    const Scene* scene = TheDesignHost().OpenDesign();
    int version = scene ? scene->fileVersion : int(Scene::FileVersion());
    if (version >= 1000)
        version -= 1000;
    return version;
}

void VisitPart(const Part& part, std::vector<ModelMesh*>& list)
{
    // A part that is left out takes its whole subtree with it, even children that are visible
    // themselves.
    if (!part.IsVisible() && part.DetailLevel() < 0)
        return;
    for (ModelMesh* mesh : part.meshes)
        list.push_back(mesh);
    for (const Part* child : part.children)
        VisitPart(*child, list);
}

std::wstring NormalTextureName(const std::wstring& name)
{
    // Parsing and formatting again brings names to the form FormatTextureSpec writes, so that Load
    // can compare names that were written differently.
    TextureSpec spec;
    ParseTextureSpec(name, spec);
    return FormatTextureSpec(spec);
}

std::wstring SubstitutedTextureName(const Texture* texture) { return texture ? texture->name : std::wstring(); }

// Summed in 64 bits: names of a few hundred characters already pass 2^32.
uint64_t NameSum(const std::wstring& name)
{
    // A unit is weighted by its position, so the first one adds nothing: "ab" gives 0 * 97 * 255 +
    // 1 * 98 * 255 = 24990. Counting UTF-16 units keeps the sum the same where wchar_t is wider.
    uint64_t sum = 0;
    const std::u16string units = WideToUtf16(name);
    for (size_t i = 0; i < units.size(); ++i)
        sum += uint64_t(i) * uint64_t(units[i]) * 255u;
    return sum;
}

} // namespace

bool CustomMaterials::IsEligible(const Material& material)
{
    switch (material.GetShader()) {
    case MeshShader:
    case CoveringShader:
    case PlantShader:
    case HDPlantShader:
    case AlphaMeshShader: return true;
    default: return false;
    }
}

std::vector<ModelMesh*> CustomMaterials::VisitMeshes(const Model& model)
{
    std::vector<ModelMesh*> list;
    if (model.Root())
        VisitPart(*model.Root(), list);
    return list;
}

std::vector<Material> CustomMaterials::NumberSlots(const Model& model)
{
    // The first mesh that shows a material decides its number: meshes with the materials A, B, A
    // get 0, 1, 0. Ineligible meshes are passed over and keep the matchKey they had.
    std::vector<Material> slots;
    for (ModelMesh* mesh : VisitMeshes(model)) {
        if (!IsEligible(mesh->material))
            continue;
        int slot = -1;
        for (size_t k = 0; k < slots.size() && slot < 0; ++k)
            if (slots[k].Equals(mesh->material, kAppearance))
                slot = int(k);
        if (slot < 0) {
            slot = int(slots.size());
            slots.push_back(mesh->material);
        }
        mesh->material.matchKey = slot;
        slots[size_t(slot)].matchKey = slot;
    }
    return slots;
}

void CustomMaterials::ApplyToModel(Model& model, const std::wstring& name)
{
    const std::wstring path = name.empty() ? model.GetPath() : name;
    // The sources of the pairs are materials of one particular model, so they mean nothing once
    // the path differs by more than case.
    if (CompareNoCase(modelName, path) != 0) {
        pairs.clear();
        modelName = path;
    }
    // Has to come before the replacing below: the numbers belong to the model's own materials, and
    // two slots given the same replacement could no longer be told apart afterwards.
    NumberSlots(model);
    const std::vector<ModelMesh*> meshes = VisitMeshes(model);
    for (MaterialPair& pair : pairs)
        for (ModelMesh* mesh : meshes) {
            if (!IsEligible(mesh->material) || !mesh->material.Equals(pair.source, kAppearance))
                continue;
            // The mesh keeps its own slot, bump scale, culling and clamping; the rest is the
            // replacement's.
            for (Material* m : {&pair.source, &pair.replacement}) {
                m->matchKey = mesh->material.matchKey;
                m->BumpScale = mesh->material.BumpScale;
                m->Cull = mesh->material.Cull;
                m->Clamp = mesh->material.Clamp;
            }
            mesh->material = pair.replacement;
        }
}

int CustomMaterials::FindPair(const Material& material) const
{
    for (size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].source.Equals(material, kAppearance))
            return int(i);
    return -1;
}

void CustomMaterials::CopyFrom(const std::vector<MaterialPair>& from) { pairs = from; }

void CustomMaterials::CopyFrom(const std::vector<MaterialSlot>& slots)
{
    // Only the two materials of a slot are taken over, not its meshes or bump scales. modelName
    // stays as it is, so the next ApplyToModel empties the list again if it names another model.
    pairs.clear();
    for (const MaterialSlot& slot : slots)
        pairs.push_back({slot.source, slot.replacement});
}

int CustomMaterials::CountChanged() const
{
    int changed = 0;
    for (const MaterialPair& pair : pairs)
        changed += pair.replacement.Equals(pair.source, kAppearance) ? 0 : 1;
    return changed;
}

void CustomMaterials::Save(PersistStream& stream) const
{
    // Count covers the unchanged pairs too, which store only a 0. Three pairs with the second
    // changed give Count 3, M0 0, M1 1 with source and replacement, M2 0.
    stream.WriteUnsigned(L"Count", uint32_t(pairs.size()));
    for (size_t i = 0; i < pairs.size(); ++i) {
        const bool changed = !pairs[i].replacement.Equals(pairs[i].source, kAppearance);
        stream.WriteInt(L"M" + std::to_wstring(i), changed ? 1 : 0);
        if (changed) {
            pairs[i].source.Write(stream);
            pairs[i].replacement.Write(stream);
        }
    }
}

void CustomMaterials::AddMissingPairs(const Model& model)
{
    // A new pair replaces a material by itself. FindPair also sees the pairs just added, so a
    // material shared by several meshes gets one pair.
    for (ModelMesh* mesh : VisitMeshes(model))
        if (IsEligible(mesh->material) && FindPair(mesh->material) < 0)
            pairs.push_back({mesh->material, mesh->material});
}

void CustomMaterials::Load(PersistStream& stream, Model& model, bool compactKeys)
{
    // Below 12 nothing is read, 12 to 14 hold pairs of texture names, and later versions hold
    // whole materials. A file version of 1015 arrives here as 15.
    const int version = OpenDesignVersion() % 100;
    if (version < 12)
        return;
    // Settles modelName first. Left to the call at the end, a change of path would clear the pairs
    // that had just been read.
    ApplyToModel(model);
    if (version > 14) {
        uint32_t count = 0;
        if (!stream.ReadUnsigned(L"Count", count) || count == 0)
            return;
        // Gives FindPair an entry for the eligible materials on the meshes, so that stored
        // replacements have something to land on.
        AddMissingPairs(model);
        for (uint32_t i = 0; i < std::min(count, kMaxStoredPairs); ++i) {
            int32_t changed = 0;
            if (!stream.ReadInt(L"M" + std::to_wstring(i), changed) || changed <= 0)
                continue;
            // Both materials are read before the lookup, so a dropped pair still leaves the stream
            // at the next one.
            Material source, replacement;
            source.Read(stream);
            replacement.Read(stream);
            // Stored pairs whose material the model no longer has are dropped.
            if (const int at = FindPair(source); at >= 0)
                pairs[size_t(at)].replacement = replacement;
        }
    } else {
        std::wstring ignored;
        stream.ReadValue(L"Path", ignored);
        uint32_t count = 0;
        if (!stream.ReadUnsigned(L"Count", count) || count == 0)
            return;
        AddMissingPairs(model);
        NumberSlots(model);
        for (uint32_t i = 0; i < std::min(count, kMaxStoredPairs); ++i) {
            std::wstring from, to;
            stream.ReadValue(compactKeys ? L"O" : L"OrigTex", from);
            stream.ReadValue(compactKeys ? L"N" : L"NewTex", to);
            if (from.empty() || to.empty())
                continue;
            // Only the file names are compared, without case, so a texture that moved to another
            // folder is still recognised.
            const std::wstring fromName = GetFileName(NormalTextureName(from));
            Texture* loaded = LoadMaterialTexture(NormalTextureName(to), 0);
            // There is no early exit: several materials may use the same colour texture, and all
            // of them get the new one.
            for (MaterialPair& pair : pairs) {
                if (CompareNoCase(GetFileName(NormalTextureName(pair.source.GetColorTexturePath())), fromName) != 0)
                    continue;
                // A texture that cannot be loaded is shown as plain white instead of keeping the
                // old picture.
                pair.replacement.SetColorTexture(loaded ? loaded
                                                        : LoadMaterialTexture(L"data\\default\\default_white.dds", 0));
                pair.replacement.LoadBumpTexture();
                pair.replacement.SetColor(1, 1, 1, 1);
                // The replacement began as a copy of the source, so without PBR textures of its
                // own it would keep the source's Pbr values; a default material's are used
                // instead.
                if (pair.replacement.NoPbrTex || !pair.replacement.GetDetailTexture()) {
                    const Material defaults;
                    std::memcpy(pair.replacement.Pbr, defaults.Pbr, sizeof defaults.Pbr);
                }
            }
        }
    }
    // Shows on the meshes what was read; the first call ran before the stored replacements were
    // known.
    ApplyToModel(model);
}

void CustomMaterials::WriteBlob(std::vector<std::vector<uint8_t>>& blobs) const
{
    // Layout: the name's length in UTF-16 units with its terminator, the units, the changed pairs
    // behind their markers, the end marker. A name of two units is stored as 3 and six bytes.
    DynMemStream out;
    const std::u16string name = WideToUtf16(modelName);
    const int32_t units = int32_t(name.size() + 1);
    out.Write(&units, 4);
    out.Write(name.c_str(), uint64_t(units) * 2);
    for (const MaterialPair& pair : pairs) {
        if (pair.replacement.Equals(pair.source, kFull))
            continue;
        out.Write(&kPairMarker, 4);
        pair.source.WriteBinary(out, nullptr);
        pair.replacement.WriteBinary(out, nullptr);
    }
    out.Write(&kEndMarker, 4);
    // Only the first blob is replaced; further entries in the list stay untouched.
    if (blobs.empty())
        blobs.emplace_back();
    blobs[0] = out.Bytes();
}

void CustomMaterials::ReadBlob(const std::vector<std::vector<uint8_t>>& blobs)
{
    // Cleared before any check, so a missing or damaged blob leaves an empty list and not the
    // previous one.
    pairs.clear();
    modelName.clear();
    if (blobs.empty() || blobs[0].size() < 4)
        return;
    const std::vector<uint8_t>& blob = blobs[0];
    MemStream in;
    in.Attach(blob.data(), blob.size(), TextEncoding::Raw);
    int32_t units = 0;
    in.Read(&units, 4);
    // The length is checked against the bytes behind the count before the string is allocated, and
    // widened first so that doubling it cannot overflow.
    if (units < 0 || uint64_t(units) * 2 > blob.size() - 4)
        return;
    std::u16string name(size_t(units), u'\0');
    if (units > 0)
        in.Read(name.data(), uint64_t(units) * 2);
    // Cuts the name at its first null, which removes the stored terminator.
    name.resize(std::char_traits<char16_t>::length(name.c_str()));
    modelName = Utf16ToWide(name);
    for (;;) {
        // A short read ends the list like the end marker does. Pairs already complete are kept, a
        // half-read one is dropped.
        int32_t marker = kEndMarker;
        if (in.Read(&marker, 4) != 4 || marker == kEndMarker)
            break;
        MaterialPair pair;
        if (!pair.source.ReadBinary(in, 0, nullptr) || !pair.replacement.ReadBinary(in, 0, nullptr))
            break;
        pairs.push_back(std::move(pair));
    }
}

uint64_t CustomMaterials::TextureHash() const
{
    // A plain sum, so the order of the pairs does not matter. Pairs that keep their texture add
    // nothing.
    uint64_t hash = 0;
    for (const MaterialPair& pair : pairs) {
        const Texture* from = pair.source.GetColorTexture();
        const Texture* to = pair.replacement.GetColorTexture();
        if (from == to)
            continue;
        hash += NameSum(SubstitutedTextureName(from));
        hash += NameSum(SubstitutedTextureName(to));
    }
    return hash;
}

std::unique_ptr<MaterialSlotList> ModelMaterialSlots(const void* owner, Model* copy)
{
    if (!copy)
        return nullptr;
    // A copy without a base model serves as its own source of slots.
    const auto* shared = static_cast<const Model*>(copy->baseModel.Get());
    auto list = std::make_unique<MaterialSlotList>();
    list->owner = owner;
    list->ownsSlots = true;
    CollectMaterialSlots(shared ? *shared : *copy, *copy, *list);
    return list;
}

void CollectMaterialSlots(const Model& shared, const Model& copy, MaterialSlotList& list)
{
    list.slots.clear();
    std::vector<ModelMesh*> sharedMeshes = CustomMaterials::VisitMeshes(shared);
    // The slots must come out in the order NumberSlots gives them, because matchKey is used as an
    // index below. Visiting order, eligibility test and comparison level therefore have to stay
    // the same in both places.
    std::vector<Material> slots;
    for (ModelMesh* mesh : sharedMeshes) {
        if (!CustomMaterials::IsEligible(mesh->material))
            continue;
        bool known = false;
        for (const Material& m : slots)
            known = known || m.Equals(mesh->material, kAppearance);
        if (!known)
            slots.push_back(mesh->material);
    }
    // A slot starts out showing its own source and stays that way if no mesh of the copy carries
    // its number.
    for (const Material& m : slots)
        list.slots.push_back({{m, m}, {}, {}});
    for (ModelMesh* mesh : CustomMaterials::VisitMeshes(copy)) {
        const int k = mesh->material.matchKey;
        if (!CustomMaterials::IsEligible(mesh->material) || k < 0 || k >= int(list.slots.size()))
            continue;
        list.slots[size_t(k)].replacement = mesh->material;
        list.slots[size_t(k)].meshes.push_back(mesh);
        // Runs parallel to meshes: entry i is the bump scale of mesh i.
        list.slots[size_t(k)].bumpScales.push_back(mesh->material.BumpScale);
    }
}

void CustomMaterials::Apply(const Model& source, const Model& shown, MaterialSlotList& list)
{
    CollectMaterialSlots(source, shown, list);
}
