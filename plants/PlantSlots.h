#pragma once

// The eight template plants of a plant fill or a plant row and the copies it has placed from
// them. The owner holds the plants itself: they have handles in the object table but never
// enter the design's object list, so the owner draws, picks, saves and deletes them.
#include "core/Box3.h"
#include "core/Vec3.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Object;
class PersistStream;
class Plant;
class PlanShadows;
class PropList;
class Shape;
class WideLine;
struct LineStyle;
struct Mat4;
struct PickQuery;
class Model;

struct PlacedPlant
{
    Plant* templ = nullptr;
    Plant* plant = nullptr;
};

class PlantSlots
{
public:
    static constexpr int kCount = 8;

    // Eight new plants of the model, slot 0 enabled.
    explicit PlantSlots(const std::wstring& model);
    ~PlantSlots();
    PlantSlots(const PlantSlots&) = delete;
    PlantSlots& operator=(const PlantSlots&) = delete;

    Plant* Template(int slot) const { return m_templates[size_t(slot)]; }
    bool Enabled(int slot) const { return m_enabled[size_t(slot)]; }
    void SetEnabled(int slot, bool on) { m_enabled[size_t(slot)] = on; }
    bool AnyEnabled() const;
    // Each enabled template rebuilt and moved to the layer; their slots in order.
    std::vector<int> PrepareEnabled(int layer);

    // "Enabled" and the template's keys, slot 0 first.
    void Save(PersistStream& stream);
    void Load(PersistStream& stream);

    // The copies go to the deferred-delete list; their handles stop resolving at once.
    void ClearPlaced();
    // A copy of the slot's template at p, its flip and heading drawn from the program's
    // generator (two steps), standing at the owner's elevation; the generator is left where
    // those two steps put it, whatever the copy's rebuild drew.
    void Place(int slot, const Vec3& p, float elevation, bool absolute);
    const std::vector<PlacedPlant>& Placed() const { return m_placed; }

    // Enabled templates and every copy.
    void SetLayer(int layer);
    void DrawPlaced();
    void DrawShadows();
    void DrawPlanShadows(PlanShadows& shadows);
    void AddMaterialListRows();
    void CollectModels(std::vector<Model*>& models) const;
    unsigned CountConvertibleModels() const;
    // The bounds widened by every copy's non-empty box.
    void ExtendBounds(Box3& box) const;
    // Every template whose model is the plant's gets the key; answers whether one did.
    bool SetKeyForModel(const Plant& plant, const std::wstring& key);
    // For each enabled slot in order, the model's file name and ":".
    std::wstring SimilarityKey() const;
    // "%d" for an enabled slot, "%d (disabled)" for another.
    std::vector<std::wstring> SlotNames() const;
    // The starting age in months given to the template and each of its copies, remembered for
    // the model by those not being edited themselves; none is laid out anew.
    void GrowInPlace(int slot, float months);
    // The transparency of the template's copies' plan symbols, at once.
    void SetSymbolTransparency(int slot, float percent);
    // The rows of the slot's template under the owner's ids: each pair maps an owner's row id to
    // the plant's own; the group rows carry the owner's class name, the symbol and model rows
    // its class id, the starting age row ageId the range 0..1200 years.
    void AddTemplateRows(PropList& props, int slot, const std::vector<std::pair<int, int>>& ids, int classId,
                         const wchar_t* className, int ageId) const;
    // Every copy marked changed with the bits and rebuilt where it stands.
    void RebuildPlacedInPlace(uint32_t bits);

private:
    std::array<Plant*, kCount> m_templates{};
    std::array<bool, kCount> m_enabled{};
    std::vector<PlacedPlant> m_placed;
};

// The program's generator, saved on construction and put back on destruction: a layout seeds
// it and the rest of the program goes on with its own sequence.
class SavedRandomSeed
{
public:
    SavedRandomSeed();
    ~SavedRandomSeed();
    SavedRandomSeed(const SavedRandomSeed&) = delete;
    SavedRandomSeed& operator=(const SavedRandomSeed&) = delete;

private:
    uint32_t m_seed;
};

// The clamped value of a number read from a design or typed, the fallback when not finite.
float FiniteOr(float value, float fallback);
// A shared vertical move of a fill or a row: clamped, snapped near 0 and kept off negatives
// without absolute elevation.
float MovedElevation(float start, float offset, bool snap, bool absolute);

// What fills and rows share as outline owners.
namespace PlantOwner {
// The styled line one inch above the tallest plant, then the edit marks of the plan view.
void DrawOutline(const Object& owner, Shape& shape, WideLine* line, const LineStyle& style, const Box3& bounds);
// Where the ray meets the ground inside the plan rectangle of the bounds, else the plane y = 0
// within the ray; false when it meets neither.
bool GroundUnderRay(const PickQuery& query, const Box3& bounds, Vec3& ground);
// The moved transform of a horizontal move, or the elevation of a vertical one.
Mat4 Moved(const Mat4& reference, const Vec3& offset, bool vertical);
Vec3 MovePivot(const Box3& bounds, float elevation);
// The type name and, for each enabled slot, the product text of its model, joined by ", ".
std::wstring Description(const PlantSlots& slots);
// A selected owner's panel shows the counts of the layout just made at the end of the frame.
void PanelFollows(const Object& owner);
} // namespace PlantOwner
