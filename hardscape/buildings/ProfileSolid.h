#pragma once

// The base of the solids made from a drawn outline (the extrusion and the lathe): the outline is
// their placement, so moves, turns and scalings change the outline and leave the angles at 0;
// the plan shows the outline, which also takes picks.
#include "hardscape/buildings/GeomObj.h"
#include "shape/Shape.h"

class ProfileSolid : public GeomObj
{
public:
    explicit ProfileSolid(const ObjectHandle& handle);

    // Replaces the outline by one curve of the drawing tool's points.
    void SetOutlinePoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed);
    bool IsClosed() const;
    // The triangles of the model as the Triangles row counts them.
    int CountTriangles() const;

    void SetPlacement(const Mat4& base, const Mat4& transform) override;
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetScale() const override { return {1, 1, 1}; }

    mutable Shape Outline{0};

protected:
    // What the extrusion and the lathe share of their placement, drawing and picking: each
    // class's operations of those names come here.
    // A copy of the shape as the outline; the material from the defaults when given.
    void CopyOutline(const Shape& shape, const PropList* defaults);
    // A vertical move changes the elevation; any other moves the outline.
    void MoveOutline(const Mat4& saved, const Vec3& start, const Vec3& offset, bool vertical, bool snap);
    void ScaleOutline(const Mat4& saved, const Vec3& centre, const Vec3& factors);
    // The model, then the outline and its marks in the plan.
    void DrawModelAndOutline();
    // The outline in the plan (pick mode 1), then the model's triangles in every mode.
    void PickOutlineAndModel(PickQuery& query);
    // The hover hint's type name is the add command's name (its text before the tip).
    std::wstring DescribeDetail(int typeName, int& nameId) const;
    // The head of a class table: "Add <name>", then the base rows without the elevation (a new
    // solid starts on the ground).
    static void AppendDefaultsHead(PropList& table, const wchar_t* className);
    // The head of an object's rows: the title for the first of a selection, then the base rows
    // without the angles (the outline carries the turn).
    void GetPropsHead(PropList& props) const;
    // The outline's "Edit Points" toggle, shape options and curve type: the outline's common
    // type, or Spline for a class table (no outline).
    static void AddOutlineRows(PropList& props, int editPointsRow, int optionsRow, int curveTypeRow,
                               const Shape* outline);
    // The closed and curve-type rows of the outline; false for other ids or when nothing changed.
    bool SetOutlineRow(int id, int closedRow, int curveTypeRow, const std::wstring& text, const PropUndoData* undo);
    bool GetOutlineRow(int id, int closedRow, int curveTypeRow, std::wstring& text, PropUndoData* undo) const;
    // After the mesh and the placement: the plan marks and the outline pick at the base height.
    void SampleAtBase();
};
