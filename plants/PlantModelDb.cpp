/*
 * Keeps one shared entry per plant file and makes from it the private model that a plant instance
 * owns. Get finds or creates the entry; the three Make functions fill its styles when needed, and
 * two of them choose a style and copy its model. Such a copy still draws the meshes of the style's
 * model, so shared pointers to that model travel with each result. Variants of a ".bfm" file are
 * read all at once, grown trees are added one by one per age and seasons, and a picture gets a
 * placeholder style and a new quad for each instance.
 */
#include "plants/PlantModelDb.h"

#include "core/Box3.h"
#include "core/MeshVertex.h"
#include "document/PathUtils.h"
#include "plants/PlantModel.h"
#include "plants/HDTreeBuilder.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace {

// Borrowed: SetInstance stores the pointer and nothing here deletes it, so the owner must clear it
// before the database goes away.
PlantModelDb* g_plantModelDb = nullptr;
// Counts on across both name prefixes, so no two models made here share a name until the counter
// wraps.
uint32_t g_modelSerial = 0;

bool PartEndsWith(const std::wstring& text, std::wstring_view suffix)
{
    return text.size() >= suffix.size() &&
           CompareNoCase(std::wstring_view(text).substr(text.size() - suffix.size()), suffix) == 0;
}

bool PartPrefixNoCase(std::wstring_view text, std::wstring_view prefix, size_t length)
{
    // The length is cut to that of the prefix, but a text shorter than the length never matches.
    length = std::min(length, prefix.size());
    return text.size() >= length && CompareNoCase(text.substr(0, length), prefix.substr(0, length)) == 0;
}

std::unique_ptr<Model> NewPlantModelResource(const wchar_t* prefix)
{
    return std::make_unique<Model>(prefix + std::to_wstring(++g_modelSerial));
}

// A private copy of a variant's model; it shares the meshes of the source, which the caller keeps
// alive, and refers to it by nothing else.
std::unique_ptr<Model> CopyVariantModel(Model& source)
{
    std::unique_ptr<Model> copy = NewPlantModelResource(L"plant");
    copy->CopyFrom(source);
    copy->baseModel.Reset();
    return copy;
}

float VariantHeight(Model& model)
{
    const Box3& b = model.GetBounds();
    return Box3IsEmpty(b) ? 0.0f : b.maxY - b.minY;
}

void UsePlantShader(Part& part)
{
    // Only meshes on the plain mesh shader are switched; a mesh with another shader keeps it and
    // its Pbr values. The recursion below covers the whole subtree.
    for (ModelMesh* mesh : part.meshes)
        if (mesh->material.GetShader() == MeshShader) {
            mesh->material.SetShader(HDPlantShader);
            mesh->material.Pbr[0] = 0.0f;
            mesh->material.Pbr[1] = 0.2f;
            mesh->material.Pbr[2] = 0.0f;
        }
    for (Part* child : part.children)
        UsePlantShader(*child);
}

bool SharesSeasonBit(uint32_t a, uint32_t b) { return (a & b) != 0; }

} // namespace

bool PlantModelDb::NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    return CompareNoCase(a, b) < 0;
}

PlantModelDb& PlantModelDb::Instance()
{
    // Entries made in the fallback stay there if a database is installed later; they are not
    // carried over.
    if (!g_plantModelDb) {
        static PlantModelDb fallback;
        return fallback;
    }
    return *g_plantModelDb;
}

void PlantModelDb::SetInstance(PlantModelDb* db) { g_plantModelDb = db; }

PlantModelEntry* PlantModelDb::Get(const std::wstring& path)
{
    // The relative path is the key, compared without case. Entries sit behind unique pointers and
    // are never removed, so returned pointers and the positions in the index stay valid while the
    // vector grows.
    const std::wstring relative = MakeRelativePath(path);
    if (auto it = m_index.find(relative); it != m_index.end())
        return m_entries[it->second].get();
    m_entries.push_back(std::make_unique<PlantModelEntry>(relative));
    m_index.emplace(relative, m_entries.size() - 1);
    return m_entries.back().get();
}

void PlantModelDb::Refresh(const std::wstring& path)
{
    const auto it = m_index.find(MakeRelativePath(path));
    if (it == m_index.end())
        return;
    // The entry object itself stays, because plant models point to it. Instances made earlier keep
    // their old variant alive through their own shared pointer; clearing the flag makes the next
    // request load again.
    PlantModelEntry& entry = *m_entries[it->second];
    entry.ClearStyles();
    entry.info.Load(entry.info.Path);
    entry.stylesLoaded = false;
}

void PlantModelEntry::ClearStyles() { styles.clear(); }

// Reads the prefix, an optional number of years, then season codes. "plantstyle_10_spsu" gives age
// 10 * 12 = 120 and seasons 2 | 4 = 6; a trailing "_lod0" matches no code and ends the reading.
bool ParsePlantStyleName(const std::wstring& name, int32_t& age, uint32_t& seasons)
{
    constexpr std::wstring_view kPrefix = L"plantstyle";
    if (!PartPrefixNoCase(name, kPrefix, kPrefix.size()))
        return false;
    size_t at = kPrefix.size();
    if (at < name.size() && name[at] == L'_')
        ++at;
    size_t end = at;
    int64_t number = 0;
    // The limit stops after at most six significant digits, so the number cannot overflow; the age
    // is capped at 1200000 below.
    while (end < name.size() && std::iswdigit(wint_t(name[end])) && number < 100000)
        number = number * 10 + (name[end++] - L'0');
    // Without a number the position stays at the first letter, so "plantstyle_w" gives age 360 and
    // still reads season 1.
    if (number == 0) {
        age = 360;
    } else {
        age = static_cast<int32_t>(std::min<int64_t>(number * 12, 1200000));
        at = end;
    }
    seasons = 0;
    const std::wstring_view rest(name);
    for (;;) {
        size_t p = at;
        if (p < rest.size() && rest[p] == L'_')
            ++p;
        // One underscore may precede each code. Spring and summer need two letters, as a lone "s"
        // would not tell them apart. The position never passes the end of the text, which substr
        // requires.
        if (PartPrefixNoCase(rest.substr(p), L"sp", 2)) {
            seasons |= 2;
            at = p + 2;
        } else if (PartPrefixNoCase(rest.substr(p), L"su", 2)) {
            seasons |= 4;
            at = p + 2;
        } else if (PartPrefixNoCase(rest.substr(p), L"w", 1)) {
            seasons |= 1;
            at = p + 1;
        } else if (PartPrefixNoCase(rest.substr(p), L"f", 1)) {
            seasons |= 8;
            at = p + 1;
        } else {
            break;
        }
    }
    // No season code means the variant serves all four seasons.
    if (seasons == 0)
        seasons = 15;
    return true;
}

void PlantModelEntry::LoadStyles()
{
    // Set before reading, so a file that yields nothing is not read again on each request.
    stylesLoaded = true;
    auto source = std::make_shared<Model>(info.Path);
    source->Load();
    // Styles are appended; the height factors below are worked out only for those added from here
    // on.
    const size_t before = styles.size();
    if (Part* root = source->Root()) {
        for (const Part* child : root->children) {
            const std::wstring& n = child->name;
            // Coarser detail levels are not variants of their own; they are kept together with
            // their "_lod0" part further down.
            if (PartEndsWith(n, L"_lod1") || PartEndsWith(n, L"_lod2"))
                continue;
            int32_t age = 0;
            uint32_t seasons = 0;
            if (!ParsePlantStyleName(n, age, seasons))
                continue;
            // The first part with a given age and seasons wins; later ones are skipped.
            const bool known = std::any_of(styles.begin(), styles.end(), [&](const auto& s) {
                return s->age == age && s->seasons == seasons;
            });
            if (known)
                continue;
            std::shared_ptr<Model> model = CopyVariantModel(*source);
            // Dropping the five characters of "_lod0" lets the prefix match the other levels too:
            // "plantstyle_10_w_lod0" keeps 15 characters and so also retains
            // "plantstyle_10_w_lod1".
            const size_t keep = PartEndsWith(n, L"_lod0") ? n.size() - 5 : n.size();
            Part* styleRoot = model->Root();
            // The index advances only past a kept child, since detaching one moves the next into
            // its place.
            for (int i = 0; i < styleRoot->children.Count();) {
                if (!PartPrefixNoCase(styleRoot->children[i]->name, n, keep))
                    DeletePart(styleRoot->children.Detach(i));
                else
                    ++i;
            }
            UsePlantShader(*styleRoot);
            model->MarkChanged();
            // Detail levels are set up after the pruning, so that only this variant's parts take
            // part.
            model->SetupLod();
            auto style = std::make_unique<PlantStyle>();
            style->age = age;
            style->seasons = seasons;
            // The copy draws the source's meshes: it keeps the source with it.
            style->model = std::shared_ptr<Model>(model.get(), [model, source](Model*) mutable {
                // The copy is released first, while the source whose meshes it draws still exists.
                model.reset();
                source.reset();
            });
            styles.push_back(std::move(style));
        }
    }
    // Height factors: each variant against the tallest of its age.
    std::vector<int32_t> ages;
    for (size_t i = before; i < styles.size(); ++i)
        if (std::find(ages.begin(), ages.end(), styles[i]->age) == ages.end())
            ages.push_back(styles[i]->age);
    for (int32_t age : ages) {
        // Heights 2 and 4 at the same age give factors 0.5 and 1. If all are flat or empty, the
        // factor is 1 and no division by zero occurs.
        float tallest = 0.0f;
        for (size_t i = before; i < styles.size(); ++i)
            if (styles[i]->age == age)
                tallest = std::max(tallest, VariantHeight(*styles[i]->model));
        for (size_t i = before; i < styles.size(); ++i)
            if (styles[i]->age == age)
                styles[i]->heightFactor = tallest > 0.0f ? VariantHeight(*styles[i]->model) / tallest : 1.0f;
    }
    // The whole file becomes one style with the default age 360 and seasons 15. It uses the source
    // itself, not a copy, and ensures that the list is never empty after loading.
    if (styles.empty()) {
        auto style = std::make_unique<PlantStyle>();
        style->model = source;
        styles.push_back(std::move(style));
    }
}

// Defined here because the header only declares Model, and the unique pointer needs the full type
// to delete it.
PlantModel::PlantModel() = default;
PlantModel::~PlantModel() = default;

void MeasurePlantModel(Model& model, float& width, float& height, float& depth)
{
    const Box3& b = model.GetBounds();
    const bool empty = Box3IsEmpty(b);
    width = std::max(empty ? 0.0f : b.maxX - b.minX, 0.01f);
    height = std::max(empty ? 0.0f : b.maxY - b.minY, 0.01f);
    depth = std::max(empty ? 0.0f : b.maxZ - b.minZ, 0.01f);
}

// Picks the style nearest in age among those sharing a season bit, and falls back to the nearest
// of any season. For age 130 and seasons 4, a style of age 360 with seasons 4 beats one of age 120
// with seasons 1. On equal distance the earlier style wins.
std::unique_ptr<PlantModel> MakeBfmPlantModel(PlantModelEntry& entry, int age, uint32_t seasons)
{
    if (!entry.stylesLoaded)
        entry.LoadStyles();
    const PlantStyle* overall = nullptr;
    const PlantStyle* seasonal = nullptr;
    int64_t overallDistance = INT64_MAX, seasonalDistance = INT64_MAX;
    for (const auto& style : entry.styles) {
        const int64_t d = std::llabs(int64_t(style->age) - age);
        if (d < overallDistance) {
            overallDistance = d;
            overall = style.get();
        }
        if (SharesSeasonBit(style->seasons, seasons) && d < seasonalDistance) {
            seasonalDistance = d;
            seasonal = style.get();
        }
    }
    const PlantStyle* chosen = seasonal ? seasonal : overall;
    auto result = std::make_unique<PlantModel>();
    result->entry = &entry;
    // The result is then not null but has no model and keeps the minimal extents, so callers must
    // check GetModel.
    if (!chosen || !chosen->model)
        return result;
    // Holds the style's model, so this instance survives the styles being cleared.
    result->source = chosen->model;
    result->model = CopyVariantModel(*chosen->model);
    MeasurePlantModel(*result->model, result->width, result->height, result->depth);
    result->age = chosen->age;
    result->seasons = chosen->seasons;
    result->matureHeight = chosen->heightFactor * entry.info.MatureHeight;
    return result;
}

std::unique_ptr<PlantModel> MakeHdtPlantModel(PlantModelEntry& entry, int age, uint32_t seasons)
{
    // A high-detail tree is grown from its description (or the default description when its own
    // is missing) for the age and season; with neither, the default model stands in.
    entry.stylesLoaded = true;
    // Styles are looked up by the mapped age, so all ages that map to the same value share one
    // grown tree. The seasons must match exactly here; a shared bit is not enough.
    const int variantAge = HDTreeVariantAge(age);
    PlantStyle* style = nullptr;
    for (const auto& s : entry.styles)
        if (s->age == variantAge && s->seasons == seasons) {
            style = s.get();
            break;
        }
    if (!style) {
        auto made = std::make_unique<PlantStyle>();
        made->model = GetHDTreeVariant(entry.info.Path, age, seasons, &made->leafModels);
        if (!made->model) {
            made->model = std::make_shared<Model>(L"data\\default\\default.bfm");
            made->model->Load();
        }
        made->age = variantAge;
        made->seasons = seasons;
        made->heightFactor = VariantHeight(*made->model);
        style = made.get();
        entry.styles.push_back(std::move(made));
    }
    auto result = std::make_unique<PlantModel>();
    result->entry = &entry;
    result->source = style->model;
    result->model = CopyVariantModel(*style->model);
    Model& model = *result->model;
    // With detail levels only the finest one is measured, so the coarser ones cannot change the
    // plant's size. Matrices are updated before the box is gathered.
    if (model.HasLodLevels()) {
        Box3 box = kEmptyBox3;
        model.UpdateMatrices();
        model.LodPart(0)->AddToBounds(box);
        const bool empty = Box3IsEmpty(box);
        result->width = std::max(empty ? 0.0f : box.maxX - box.minX, 0.01f);
        result->height = std::max(empty ? 0.0f : box.maxY - box.minY, 0.01f);
        result->depth = std::max(empty ? 0.0f : box.maxZ - box.minZ, 0.01f);
    } else {
        MeasurePlantModel(model, result->width, result->height, result->depth);
    }
    result->age = style->age;
    result->seasons = style->seasons;
    // Taken straight from the description; unlike in MakeBfmPlantModel, no height factor scales
    // it.
    result->matureHeight = entry.info.MatureHeight;
    result->leafModels = style->leafModels;
    return result;
}

std::unique_ptr<PlantModel> MakePicturePlantModel(PlantModelEntry& entry)
{
    // The placeholder has no model; it only supplies the age and seasons read from the first style
    // at the end.
    if (!entry.stylesLoaded) {
        entry.stylesLoaded = true;
        entry.styles.push_back(std::make_unique<PlantStyle>());
    }
    auto result = std::make_unique<PlantModel>();
    result->entry = &entry;
    Texture* texture = LoadMaterialTexture(entry.info.Path, 0);
    float marginX = 0.0f, marginY = 0.0f, w = 0.5f;
    if (texture && texture->logicalWidth && texture->logicalHeight && texture->width && texture->height &&
        (texture->logicalWidth < texture->width || texture->logicalHeight < texture->height)) {
        // The picture lies centred in a larger texture, and the margins cut the border away: 192
        // used of 256 pixels gives (1 - 0.75) / 2 = 0.125, so the coordinates run from 0.125 to
        // 0.875.
        marginX = (1.0f - float(texture->logicalWidth) / float(texture->width)) / 2.0f;
        marginY = (1.0f - float(texture->logicalHeight) / float(texture->height)) / 2.0f;
        // This is half the width at height 1: an aspect of 0.5 gives 0.25, a quad 0.5 wide. An
        // aspect that is not finite or not positive gives a square.
        w = std::isfinite(texture->aspect) && texture->aspect > 0.0f ? texture->aspect / 2.0f : 0.5f;
    }
    result->model = NewPlantModelResource(L"plantpicture");
    result->model->ResetParts();
    const float left = marginX, top = marginY, right = 1.0f - marginX, bottom = 1.0f - marginY;
    // Both windings, so the picture shows from either side; each side keeps its own normal.
    std::vector<MeshVertex> vertices = {
        {{-w, 0, 0}, {0, 0, -1}, left, bottom}, {{-w, 1, 0}, {0, 0, -1}, left, top},
        {{w, 1, 0}, {0, 0, -1}, right, top},    {{w, 0, 0}, {0, 0, -1}, right, bottom},
        {{-w, 0, 0}, {0, 0, 1}, left, bottom},  {{-w, 1, 0}, {0, 0, 1}, left, top},
        {{w, 1, 0}, {0, 0, 1}, right, top},     {{w, 0, 0}, {0, 0, 1}, right, bottom},
    };
    const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
    Material material;
    material.SetShader(PictureShader);
    material.SetColor(1, 1, 1, 1);
    if (texture)
        material.SetColorTexture(texture);
    // If no mesh is made, the model stays with an empty root, and the sizes below are still set.
    if (ModelMesh* mesh = CreateModelMesh(material, indices, vertices, false))
        result->model->Root()->meshes.Add(mesh);
    result->model->MarkChanged();
    // The quad is flat, but its width is also reported as its depth.
    result->width = result->depth = std::max(2.0f * w, 0.01f);
    result->height = 1.0f;
    result->age = entry.styles.front()->age;
    result->seasons = entry.styles.front()->seasons;
    result->matureHeight = entry.info.MatureHeight;
    return result;
}
