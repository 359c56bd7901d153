/*
 * Reads tree descriptions from a text file, picks or blends the one that fits an age and season,
 * and builds a plain model of it from a tapered trunk and a rounded crown. ReadSimpleTreeStyles
 * fills a list of styles, PickSimpleTreeStyle reduces the list to one style, and GrowSimpleTree
 * turns that style into two meshes. The steps share no state except the styles handed from one to
 * the next. Sizes are clamped as they are read, and the growing step adds lower limits of its own.
 */
#include "plants/SimpleTree.h"

#include "core/MathConst.h"
#include "core/MeshVertex.h"
#include "core/Vec3.h"
#include "document/MemStream.h"
#include "document/SuperFileMgr.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Limits on what one description can cost: 16 MiB of text, 1024 styles, and 4096 points taken from
// a curve.
constexpr uint64_t kMaxDescriptionBytes = 16u << 20;
constexpr size_t kMaxStyles = 1024;
constexpr int kMaxCurvePoints = 4096;

float TreeBounded(double value, float lo, float hi, float fallback)
{
    // The fallback serves infinities and NaN only. Text without a number is parsed as 0 and so
    // ends up within the range, not at the fallback.
    return std::isfinite(value) ? std::clamp(float(value), lo, hi) : fallback;
}

// The value of a point line "t,value".
bool TreePointValue(const std::wstring& text, float& value)
{
    // "0.5,12" gives 12. Without a comma the line is refused and value stays as it was; with
    // nothing after the comma it reads as 0.
    const size_t comma = text.find(L',');
    if (comma == std::wstring::npos)
        return false;
    const double v = std::wcstod(text.c_str() + comma + 1, nullptr);
    if (!std::isfinite(v))
        return false;
    value = float(v);
    return true;
}

struct TreeLine
{
    std::wstring key, value;
};

// Accepts "P0" and "P12" but neither "P" nor a word such as "Path", so a curve ends at the next
// ordinary key.
bool IsTreePointKey(const std::wstring& key) { return key.size() > 1 && key[0] == L'P' && std::iswdigit(wint_t(key[1])); }

Vec3 TreeCross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Appends a triangle wound so that its face points away from the centre line at the height of
// the given centre, as every closed mesh of the program winds outward.
void AddOutwardTriangle(std::vector<uint32_t>& indices, const std::vector<MeshVertex>& v, uint32_t a, uint32_t b, uint32_t c,
                const Vec3& centre)
{
    const Vec3 p = v[a].position, q = v[b].position, r = v[c].position;
    const Vec3 n = TreeCross({q.x - p.x, q.y - p.y, q.z - p.z}, {r.x - p.x, r.y - p.y, r.z - p.z});
    const Vec3 out{(p.x + q.x + r.x) / 3 - centre.x, (p.y + q.y + r.y) / 3 - centre.y, (p.z + q.z + r.z) / 3 - centre.z};
    // n is the face normal of a, b, c, and out points from the centre to the triangle's middle. A
    // negative product means that the face looks inward, and swapping b and c turns it round.
    if (n.x * out.x + n.y * out.y + n.z * out.z >= 0)
        indices.insert(indices.end(), {a, b, c});
    else
        indices.insert(indices.end(), {a, c, b});
}

Material TreePictureMaterial(const std::wstring& picture, float r, float g, float b)
{
    Material material;
    material.SetShader(MeshShader);
    Texture* texture = picture.empty() ? nullptr : LoadMaterialTexture(picture, 0);
    // Without its picture a part keeps a colour of its own, so the tree still reads as a tree.
    if (texture)
        material.SetColorTexture(texture);
    else
        material.SetColor(r, g, b, 1);
    return material;
}

void AddTreeMesh(Model& model, const Material& material, const std::vector<uint32_t>& indices,
             const std::vector<MeshVertex>& vertices)
{
    if (ModelMesh* mesh = CreateModelMesh(material, indices, vertices, false))
        model.Root()->meshes.Add(mesh);
}

} // namespace

bool ReadSimpleTreeStyles(const std::wstring& path, std::vector<SimpleTreeStyle>& styles)
{
    styles.clear();
    std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Utf16, kMaxDescriptionBytes);
    if (!stream)
        return false;
    std::vector<TreeLine> lines;
    wchar_t buffer[1024];
    while (stream->Tell() < stream->GetSize()) {
        // A read that does not move the position would repeat for ever, so it ends the loop.
        const uint64_t before = stream->Tell();
        buffer[0] = 0;
        stream->ReadLine(buffer, 1024);
        if (stream->Tell() == before)
            break;
        buffer[1023] = 0;
        std::wstring text(buffer);
        if (!text.empty() && text.back() == L'\r')
            text.pop_back();
        // A byte order mark left before the first key would make the TreeVersion test below fail.
        if (!text.empty() && text.front() == L'\xFEFF')
            text.erase(0, 1);
        const size_t eq = text.find(L'=');
        if (eq != std::wstring::npos)
            lines.push_back({text.substr(0, eq), text.substr(eq + 1)});
    }
    // Version 102 is refused and 103 taken. The styles were cleared at the start, so a false
    // return leaves the list empty.
    if (lines.empty() || lines[0].key != L"TreeVersion" || std::wcstol(lines[0].value.c_str(), nullptr, 10) < 103)
        return false;
    SimpleTreeStyle* style = nullptr;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::wstring& key = lines[i].key;
        const std::wstring& value = lines[i].value;
        if (key == L"FileVersion") {
            if (styles.size() >= kMaxStyles)
                break;
            // Growing the vector may move its elements, so the pointer is taken anew after each
            // addition.
            styles.emplace_back();
            style = &styles.back();
            continue;
        }
        if (!style)
            continue;
        if (key == L"Age") {
            style->age = TreeBounded(std::wcstod(value.c_str(), nullptr), 0, 1e6f, 60);
        } else if (key == L"Seasons") {
            style->seasons = uint32_t(std::wcstoul(value.c_str(), nullptr, 10));
        } else if (key == L"TrunkLen" || key == L"TrunkLenScale" || key == L"TrunkDiam" || key == L"BoughLen") {
            // A curve: its count, then its points; the trunk's length and scale are taken as their
            // mean, its diameter at the foot, the boughs at their longest.
            const long count = std::clamp(std::wcstol(value.c_str(), nullptr, 10), 0L, long(kMaxCurvePoints));
            double sum = 0, longest = 0, first = 0;
            int read = 0;
            // This loop advances i itself and so uses up the point lines. It stops at the stated
            // count or at the first other key, and a malformed point is skipped without counting.
            // Points of 100, 110 and 120 under TrunkLen give 330 / 3 = 110.
            while (read < count && i + 1 < lines.size() && IsTreePointKey(lines[i + 1].key)) {
                float v = 0;
                ++i;
                if (!TreePointValue(lines[i].value, v))
                    continue;
                if (read == 0)
                    first = v;
                sum += v;
                longest = std::max(longest, double(v));
                ++read;
            }
            // Without one readable point the style keeps its value, and the means below are not
            // divided by zero.
            if (read == 0)
                continue;
            if (key == L"TrunkLen")
                style->trunkLength = TreeBounded(sum / read, 1, 840, style->trunkLength);
            else if (key == L"TrunkLenScale")
                style->trunkScale = TreeBounded(sum / read, 10, 200, style->trunkScale);
            else if (key == L"TrunkDiam")
                style->trunkDiameter = TreeBounded(first, 0.1f, 24, style->trunkDiameter);
            else
                style->boughLength = TreeBounded(longest, 0.5f, 480, style->boughLength);
        } else if (key == L"Bark") {
            style->bark = value;
        } else if (key == L"FoliageEnabled") {
            // The first enabled layer gives the crown its picture.
            const bool enabled = std::wcstol(value.c_str(), nullptr, 10) > 0;
            // The picture is taken only from the line directly after the switch; once a layer has
            // been taken, later ones change nothing.
            if (enabled && !style->foliageEnabled && i + 1 < lines.size() && lines[i + 1].key == L"FoliagePath") {
                style->foliageEnabled = true;
                style->foliage = lines[i + 1].value;
            }
        }
    }
    return true;
}

bool PickSimpleTreeStyle(const std::vector<SimpleTreeStyle>& styles, float age, uint32_t seasons, SimpleTreeStyle& picked)
{
    std::vector<const SimpleTreeStyle*> list;
    // Seasons are bit masks, and one shared bit is enough for a match.
    for (const SimpleTreeStyle& s : styles)
        if ((s.seasons & seasons) != 0)
            list.push_back(&s);
    if (list.empty())
        return false;
    std::stable_sort(list.begin(), list.end(), [](const SimpleTreeStyle* a, const SimpleTreeStyle* b) { return a->age < b->age; });
    const ptrdiff_t n = ptrdiff_t(list.size());
    ptrdiff_t j = 0;
    // Finds the first style older than age. With styles of 10, 20 and 40 and an age of 25, j is 2,
    // lower is 20, upper is 40 and f is 5 / 20 = 0.25, so trunk lengths of 100 and 200 blend to
    // 125. For an age of 5 or 50 both clamps give the same end style and f stays 0.
    while (j < n && !(list[size_t(j)]->age > age))
        ++j;
    const SimpleTreeStyle& lower = *list[size_t(std::clamp<ptrdiff_t>(j - 1, 0, n - 1))];
    const SimpleTreeStyle& upper = *list[size_t(std::clamp<ptrdiff_t>(j, 0, n - 1))];
    float f = 0;
    if (lower.age < upper.age)
        f = std::clamp((age - lower.age) / std::max(upper.age - lower.age, 0.1f), 0.0f, 1.0f);
    // Whatever is not blended, such as the bark, comes from the lower style. The crown's picture
    // cannot be mixed, so it changes over past the halfway point; at exactly 0.5 the lower one
    // stays.
    picked = lower;
    const auto mix = [f](float a, float b) { return a + (b - a) * f; };
    picked.trunkLength = mix(lower.trunkLength, upper.trunkLength);
    picked.trunkScale = mix(lower.trunkScale, upper.trunkScale);
    picked.trunkDiameter = mix(lower.trunkDiameter, upper.trunkDiameter);
    picked.boughLength = mix(lower.boughLength, upper.boughLength);
    if (f > 0.5f) {
        picked.foliage = upper.foliage;
        picked.foliageEnabled = upper.foliageEnabled;
    }
    return true;
}

std::shared_ptr<Model> GrowSimpleTree(const SimpleTreeStyle& style, const std::wstring& name)
{
    auto model = std::make_shared<Model>(name);
    model->ResetParts();
    // The scale is a percentage: a length of 120 at 110 gives a height of 132. With boughs of 60
    // the crown then runs from 44 to 153, so halfHeight is 54.5, centre 98.5 and radius 48.
    const float height = std::max(style.trunkLength * style.trunkScale / 100.0f, 1.0f);
    const float reach = std::max(style.boughLength, height * 0.15f);
    // The crown from a third of the trunk up to a little above its top, as wide as the boughs reach.
    const float bottom = height / 3.0f, top = height + reach * 0.35f;
    const float halfHeight = (top - bottom) / 2.0f, centre = bottom + halfHeight;
    const float radius = std::max(reach * 0.8f, halfHeight * 0.6f);

    constexpr int kSides = 10;
    const float footRadius = std::max(style.trunkDiameter / 2.0f, 0.05f);
    std::vector<MeshVertex> trunk;
    std::vector<uint32_t> trunkIndices;
    // Goes one step past the last side: the extra column lies on the first but carries u = 1
    // instead of 0, or the whole bark picture would run backwards across the last side.
    for (int i = 0; i <= kSides; ++i) {
        const float a = 2.0f * kPi * float(i) / kSides, c = std::cos(a), s = std::sin(a);
        const float u = float(i) / kSides;
        trunk.push_back({{footRadius * c, 0, footRadius * s}, {c, 0, s}, u, 0});
        // The trunk ends at the crown's centre, half as wide as at the foot and without a cap. Its
        // v counts foot circumferences, which keeps the bark's proportions at any height.
        trunk.push_back({{footRadius * 0.5f * c, centre, footRadius * 0.5f * s}, {c, 0, s}, u, centre / (2 * kPi * footRadius)});
    }
    for (int i = 0; i < kSides; ++i) {
        // Even indices lie at the foot and odd ones at the top, so side 0 uses vertices 0 to 3.
        const uint32_t a = uint32_t(2 * i), b = a + 1, c = a + 2, d = a + 3;
        AddOutwardTriangle(trunkIndices, trunk, a, c, b, {0, (trunk[a].position.y + trunk[b].position.y) / 2, 0});
        AddOutwardTriangle(trunkIndices, trunk, b, c, d, {0, (trunk[a].position.y + trunk[b].position.y) / 2, 0});
    }
    AddTreeMesh(*model, TreePictureMaterial(style.bark, 0.36f, 0.25f, 0.16f), trunkIndices, trunk);

    constexpr int kRings = 10, kSegments = 16;
    std::vector<MeshVertex> crown;
    std::vector<uint32_t> crownIndices;
    for (int i = 0; i <= kRings; ++i) {
        // Ring 0 is the top of the crown and ring 10 its bottom; 11 rings of 17 points make 187
        // vertices.
        const float theta = kPi * float(i) / kRings;
        for (int j = 0; j <= kSegments; ++j) {
            const float phi = 2.0f * kPi * float(j) / kSegments;
            const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            crown.push_back({{radius * n.x, centre + halfHeight * n.y, radius * n.z}, n, 4.0f * float(j) / kSegments,
                             2.0f * float(i) / kRings});
        }
    }
    const Vec3 middle{0, centre, 0};
    for (int i = 0; i < kRings; ++i)
        for (int j = 0; j < kSegments; ++j) {
            // A ring holds 17 points, not 16, because its first is repeated at the seam; b is the
            // point below a on the next ring.
            const uint32_t a = uint32_t(i * (kSegments + 1) + j), b = uint32_t((i + 1) * (kSegments + 1) + j);
            // The rings at the poles meet in one point: only one triangle of each quad has area.
            if (i != 0)
                AddOutwardTriangle(crownIndices, crown, a, a + 1, b, middle);
            if (i != kRings - 1)
                AddOutwardTriangle(crownIndices, crown, a + 1, b + 1, b, middle);
        }
    // A style without foliage passes an empty picture and so gets the plain green.
    AddTreeMesh(*model, TreePictureMaterial(style.foliageEnabled ? style.foliage : std::wstring(), 0.22f, 0.48f, 0.16f),
            crownIndices, crown);
    model->MarkChanged();
    return model;
}
