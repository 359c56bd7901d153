#pragma once

// What the pool decking and the pool wall are alike: an outline whose model is built from it,
// raised by an elevation that a height-only move changes, drawn in the plan with its edges marked
// while they are edited, picked by its outline and its model. The shape, the model and those
// operations are here; what each builds, draws and keeps stays its own.
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class Model;
class ViewMaterial;
class ObjectMaterial;
class PersistStream;
struct Box3;
struct PickQuery;

class PoolOutlineObject : public Object
{
public:
    // The reach of a height-only move either way.
    static constexpr float kMaxElevation = 3600.0f;
    // The edit mode in which the outline's edges are chosen.
    static constexpr int kEditEdges = 2;

    // Where the rows of the elevation, the coping's size and the tile band sit in a panel, with
    // the text of its "Edit Coping" toggle.
    struct CopingRowIds
    {
        int elevation, height, overhang, addTile, singleTile, tileSize;
        int editCoping, tileGroup, tileDivider, infoGroup;
        const wchar_t* editCopingText;
    };

    // The coping's height and overhang a new one has.
    PoolOutlineObject(const ObjectHandle& handle, float copingHeight, float copingOverhang);

    // A change reaches the objects standing in or on it.
    int GetChangeReach() const override { return 1; }
    Shape* GetShape() const override { return &m_outline; }
    Mat4 GetTransform() const override { return m_outline.transform; }
    void SetTransform(const Mat4& matrix) override;
    // A height-only move sets the elevation (within the reach, to 0 within 6 inches when
    // snapping) and keeps the placement; any other is the object's move. Nothing for a move
    // that is no number.
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    void GetModels(std::vector<Model*>& models) const override;
    // Selection picks (mode 1) on the outline, then the model.
    void IntersectRay(PickQuery& query) override { PickOutlineAndModel(query); }
    void DrawShadow() override;
    // Only what stands on the ground keeps the grass out.
    void DrawGrassBlocker() override;

    // The panel's title row: the text with the class's name in it.
    static Prop TitleRow(int textId, int nameId);
    // A group row of the class's panel, open ("1") or closed ("0").
    static Prop GroupRow(const wchar_t* className, int id, int textId, const wchar_t* open);
    // The row of the elevation, within the reach of a height-only move.
    static Prop ElevationRow(int id, float value);
    // The coping type's list row, the label's text first.
    static Prop CopingTypeRow(int id, int value, int labelId);
    // Whether a move's numbers are all numbers: a move that is not is ignored.
    static bool FiniteMove(const Vec3& position, const Vec3& offset);

    Model* GetModel() const;
    Shape& Outline() const { return m_outline; }

    int editMode = 0;
    float Elevation = 0.0f;
    float CopingHeight;
    float CopingOverhang;
    bool AddTile = true;
    bool SingleTile = false;
    float TileSize = 8.0f;

protected:
    // A class's table of panel defaults, one for each class.
    template <class Class>
    static PropList& ClassDefaults()
    {
        static PropList table;
        return table;
    }
    // The table made once: false when it is made already, else it begins with its title row.
    static bool BeginDefaults(PropList& table, int nameId);
    // A material's row, asked of each material in turn until one owns the id.
    template <class... Materials>
    static bool SetMaterialProp(int id, const std::wstring& value, Materials&... materials)
    {
        return (materials.SetProp(id, value, nullptr) || ...);
    }
    template <class... Materials>
    static bool GetMaterialProp(int id, std::wstring& value, const Materials&... materials)
    {
        return (materials.GetProp(id, value, nullptr) || ...);
    }
    // After a material changed: the model's meshes of each kind show their material at once,
    // before the rebuild makes them again.
    void RetextureMeshes(bool recursive, int filter,
                         std::initializer_list<std::pair<uint32_t, const ObjectMaterial*>> kinds);

    // A row of a defaults table as a number or a whole number; 0 for a row it lacks.
    static float DefaultNumber(const PropList& table, int id);
    static int DefaultInteger(const PropList& table, int id);
    // The coping's size and the tile band from a defaults table.
    void TakeCopingDefaults(const CopingRowIds& ids, const PropList& table);

    static void SaveNumber(PersistStream& stream, const wchar_t* key, float v);
    static void SaveFlag(PersistStream& stream, const wchar_t* key, bool v);
    // A missing key gives the field missing, or leaves it with keep; a stored number that is not
    // finite leaves the field as it was.
    static void LoadNumber(PersistStream& stream, const wchar_t* key, float& field, float missing, bool keep = false);
    static void LoadFlag(PersistStream& stream, const wchar_t* key, bool& field, bool missing, bool keep = false);
    // The stored coping type, 0 when missing.
    static uint32_t LoadCopingType(PersistStream& stream);

    // A panel's list begins with the title row, unless the caller's list has one already.
    static void BeginRows(PropList& rows, int nameId);
    // The rows from the coping's height to the Information group, the tile material's among them.
    void ListCopingRows(PropList& rows, const CopingRowIds& ids, const ObjectMaterial& tile) const;

    // "1" or "0".
    static std::wstring FlagText(bool on);
    // The value of the elevation's or one of the coping's and tile band's rows; false for any
    // other id.
    bool GetCopingRow(const CopingRowIds& ids, int id, std::wstring& value) const;
    // One of those rows applied and the change marked; false for any other id.
    bool SetCopingRow(const CopingRowIds& ids, int id, const std::wstring& value);
    // The middle of the box at the elevation; the origin at the elevation for an empty box.
    Vec3 PivotIn(const Box3& box) const;
    // Selection picks (mode 1) on the outline, then the model.
    void PickOutlineAndModel(PickQuery& query);
    // While the edges are edited: the outline's edges and point markers; false otherwise.
    bool DrawEdgeMarks();
    // The outline in the plan where the object is marked in it: its edge marks while the edges
    // are edited, else the outline in the material's view with its points while they are
    // edited; with a base height, also the points' heights over it while they are dragged.
    void DrawPlanMarks(const ViewMaterial* material, const float* pointHeightsBase);

    mutable Shape m_outline{0};
    ResourceRef m_model;
};

// A selection pick's (mode 1) hit on the outline's edge as the pool family takes it: an edge near
// the ray on the screen is hit at its point, at that point's distance from the ray's start, with
// item 0. (The outline's own pick records how far the ray passes the edge, about 0, and a plant
// standing on the edge lost to the edge under it.)
void PickPoolEdge(const Shape& outline, PickQuery& query, Object* owner);

