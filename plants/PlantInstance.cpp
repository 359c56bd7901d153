/*
 * Turns a plant's path, age and seasons into a model and sets that model's place in the design.
 * The constructor picks the model by file kind and UpdateScale derives scale and size from the
 * age; UpdateMatrix then combines these with flip, tilt, turns and position. After a change of
 * age, UpdateScale must run before UpdateMatrix, which uses the stored scale and size.
 */
#include "plants/PlantInstance.h"

#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "plants/PlantModel.h"
#include "plants/PlantModelCache.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMaxPlantSide = 1200.0f;
constexpr float kAgeWithoutRecord = 240.0f;
} // namespace

int RoundAge(float age)
{
    if (!std::isfinite(age))
        return 3;
    // The clamp keeps the cast within the range of int. Halves round away from zero: 2.5 gives 3
    // and -2.5 gives -3.
    const double clamped = std::clamp(double(age), -1e7, 1e7);
    return static_cast<int>(clamped < 0 ? -std::floor(-clamped + 0.5) : std::floor(clamped + 0.5));
}

int HdtAgeStep(int age)
{
    // Rounds to the nearest multiple of 24 months, but never below 3: 35 gives 24, 36 gives 48,
    // and 10 gives 3.
    const double steps = double(age) / 24.0;
    const int rounded = static_cast<int>(steps < 0 ? -std::floor(-steps + 0.5) : std::floor(steps + 0.5));
    return std::max(24 * rounded, 3);
}

bool IsHighDetailPlant(const std::wstring& path) { return GetFileKind(StripPathOptions(path)) == 14; }

PlantInstance::PlantInstance(const std::wstring& path, float age, uint32_t seasons)
    : path(path), age(age), seasons(seasons)
{
    const int r = RoundAge(age);
    m_entry = PlantModelCache::Get(path);
    switch (m_entry->info.Kind) {
    case 14: model = PlantModelCache::GetHDTreeVariant(*m_entry, HdtAgeStep(r), seasons); break;
    case 2: model = MakeBfmPlantModel(*m_entry, std::max(r, 3), seasons); break;
    case 0: model = MakePicturePlantModel(*m_entry); break;
    default: break; // no model for other kinds of file: the plant shows nothing
    }
    UpdateScale();
}

PlantInstance::~PlantInstance() = default;

PlantModelEntry* PlantInstance::Entry() const { return m_entry; }
Model* PlantInstance::GetModel() const { return model ? model->GetModel() : nullptr; }
int PlantInstance::Kind() const { return m_entry ? m_entry->info.Kind : -1; }

float PlantInstance::MatureAge() const
{
    const float a = m_entry ? m_entry->info.MatureAge : 0.0f;
    // The result is above zero in every case, so ScaleAt can divide by it.
    return std::isfinite(a) && a > 0.0f ? a : kAgeWithoutRecord;
}

bool PlantInstance::ScaleAt(float atAge, Vec3& outScale, Vec3& outSize) const
{
    if (!model || !model->GetModel())
        return false;
    const PlantModel& m = *model;
    const float matureHeight = std::isfinite(m.matureHeight) && m.matureHeight > 0.0f ? m.matureHeight : 0.0f;
    const float minimum = matureHeight >= 60.0f ? 12.0f : 0.5f;
    const float a = std::isfinite(atAge) ? atAge : 0.0f;
    // Height grows in proportion to age: a plant 120 high at 240 months is 30 high at 60. The
    // minimum keeps a very young plant visible, at 12 for plants maturing at 60 or more and 0.5
    // for smaller ones.
    const float target = std::max(a / MatureAge() * matureHeight, minimum);
    float s = target / m.height;
    // A width over the limit is cut alone, while too great a height or depth shrinks all three
    // sides together.
    float w = std::min(m.width * s, kMaxPlantSide);
    float h = m.height * s;
    if (h > kMaxPlantSide) {
        h = kMaxPlantSide;
        s = kMaxPlantSide / m.height;
        w = m.width * s;
    }
    float d = m.depth * s;
    if (d > kMaxPlantSide) {
        d = kMaxPlantSide;
        w = m.width * kMaxPlantSide / m.depth;
        h = m.height * kMaxPlantSide / m.depth;
    }
    outScale = {w / m.width, h / m.height, d / m.depth};
    outSize = {w, h, d};
    return true;
}

void PlantInstance::UpdateScale()
{
    ScaleAt(age, scale, size);
}

Vec3 PlantInstance::SizeAt(float atAge) const
{
    Vec3 unusedScale, atSize;
    // Leaves the stored scale and size untouched; without a model the stored size is the answer.
    return ScaleAt(atAge, unusedScale, atSize) ? atSize : size;
}

void PlantInstance::UpdateMatrix(const RenderContext* view)
{
    Model* target = GetModel();
    if (!target || !target->Root())
        return;
    const bool picture = Kind() == 0;
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, mirror ? -scale.x : scale.x, scale.y, scale.z);
    // Mirrors the plant about half its height so that it keeps its place: at a height of 40, a
    // point at 40 moves to 20, then -20, then 0.
    if (flip) {
        const float h = size.y / 2.0f;
        if (h != 0.0f)
            Mat4Translate(m, 0, -h, 0);
        Mat4Scale(m, 1, -1, 1);
        if (h != 0.0f)
            Mat4Translate(m, 0, h, 0);
    }
    float lift = 0.0f;
    if (tilt > 0.0f) {
        Mat4RotateX(m, tilt);
        if (tilt > 1.553343f)
            lift = 1.0f;
    }
    // Pictures ignore these two turns and take only the heading.
    Mat4RotateZ(m, picture ? 0.0f : rotationZ);
    Mat4RotateX(m, picture ? 0.0f : rotationX);
    float heading = rotationY;
    // The view's direction replaces rotationY only when a view is given.
    if (faceView && view)
        heading = HeadingAngle(view->forward) + 1.5707964f;
    Mat4RotateY(m, heading);
    const Vec3 p{position.x, position.y + lift, position.z};
    if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f)
        Mat4Translate(m, p.x, p.y, p.z);
    Part* root = target->Root();
    // An unmoved plant keeps its matrix, so repeated calls don't mark the model as changed.
    if (!Mat4NearlyEqual(root->local, m, 1e-5f)) {
        root->local = m;
        target->MarkChanged();
    }
}

bool PlantInstance::Matches(const std::wstring& wanted, float wantedAge, uint32_t wantedSeasons) const
{
    if (CompareNoCase(wanted, path) != 0)
        return false;
    // Without a model the path alone decides, whatever the age or seasons.
    if (!model || !m_entry)
        return true;
    const int a = std::isfinite(wantedAge) ? static_cast<int>(std::clamp(wantedAge, -1e7f, 1e7f)) : 3;
    switch (m_entry->info.Kind) {
    // One season in common is enough.
    case 14: return HdtAgeStep(a) == model->age && (wantedSeasons & model->seasons) != 0;
    case 0: return true;
    default: break;
    }
    if (m_entry->styles.size() == 1)
        return true;
    if ((wantedSeasons & model->seasons) == 0)
        return false;
    const int target = std::max(a, 3);
    int best = model->age;
    int64_t bestDistance = INT64_MAX;
    // Finds the style nearest in age. On a tie the first listed wins: with styles of 12 and 36 in
    // that order, 24 picks 12.
    for (const auto& style : m_entry->styles) {
        const int64_t d = std::llabs(int64_t(style->age) - target);
        if (d < bestDistance) {
            bestDistance = d;
            best = style->age;
        }
    }
    return best == model->age;
}

bool PlantInstance::DropLeaf(Object*)
{
    // Only generated high-detail trees carry leaf models; no tree here is generated, so none
    // has any to drop.
    return false;
}
