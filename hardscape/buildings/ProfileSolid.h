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
    // A copy of the shape as the outline; the material from the defaults when given.
    void SetShape(const Shape& shape, const PropList* defaults);
    void TakeShape(const Shape& shape, int /*classId*/) override { SetShape(shape, nullptr); }

    bool IsClosed() const;
    // No name of its own: the detail text alone.
    std::wstring Describe(int& nameId) const override;
    // The triangles of the model as the Triangles row counts them.
    int CountTriangles() const;

    Shape* GetShape() const override { return &Outline; }
    Mat4 GetTransform() const override { return Outline.transform; }
    void GetPlacement(Mat4& out) const override { out = Outline.transform; }
    void SetPlacement(const Mat4& base, const Mat4& transform) override;
    void SetTransform(const Mat4& matrix) override;
    void Translate(const Mat4& saved, const Vec3& start, const Vec3& offset, bool vertical = false,
                   bool snap = false) override;
    void Scale(const Mat4& saved, const Vec3& centre, const Vec3& start, const Vec3& startValues,
               const Vec3& change) override;
    Vec3 GetScale() const override { return {1, 1, 1}; }
    void Draw() override;
    void IntersectRay(PickQuery& query) override;

    mutable Shape Outline{0};

protected:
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
