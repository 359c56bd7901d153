/*
 * Holds what solids built from a drawn outline have in common. The outline Shape carries the
 * placement, so transforms, horizontal moves and scalings are written into it and MarkChanged is
 * called afterwards, while a vertical move goes to GeomObj. The other methods fill or read
 * property lists for derived classes and pass the outline's own rows on to ProfileOutline.
 */
#include "hardscape/buildings/ProfileSolid.h"

#include "hardscape/buildings/ProfileOutline.h"
#include "core/StringTable.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/Part.h"

ProfileSolid::ProfileSolid(const ObjectHandle& handle) : GeomObj(handle)
{
    SetStateBits(StateMaterialList, false);
    // The flag is set again after each call that refills the outline, so it holds whatever
    // SetFromPoints or CopyFrom leave in the shape.
    Outline.mergeHoles = true;
}

// Does not call MarkChanged itself, unlike CopyOutline, so a caller working on an existing solid
// has to see to that.
void ProfileSolid::SetOutlinePoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
{
    Outline.SetFromPoints(kIdentityMatrix, points, types, closed);
    Outline.mergeHoles = true;
}

// With null defaults the material slot stays as it was; the object is marked changed in either
// case.
void ProfileSolid::CopyOutline(const Shape& shape, const PropList* defaults)
{
    Outline.CopyFrom(shape, 0);
    Outline.mergeHoles = true;
    if (defaults)
        MaterialSlot.ApplyProps(*defaults);
    MarkChanged(1);
}

bool ProfileSolid::IsClosed() const { return ProfileOutline::IsClosed(Outline); }

int ProfileSolid::CountTriangles() const
{
    Model* model = GetOwnModel();
    // A solid without a model, or whose model has no root part, counts as 0 triangles.
    return model && model->Root() ? model->Root()->CountTriangles() : 0;
}

bool ProfileSolid::SetOutlineRow(int id, int closedRow, int curveTypeRow, const std::wstring& text,
                                 const PropUndoData* undo)
{
    // The closed row reports true whatever the text was; the curve-type row passes on the result
    // of SetCurveType.
    if (id == closedRow) {
        ProfileOutline::SetClosed(Outline, text, undo);
        return true;
    }
    return id == curveTypeRow && ProfileOutline::SetCurveType(Outline, text, undo);
}

bool ProfileSolid::GetOutlineRow(int id, int closedRow, int curveTypeRow, std::wstring& text, PropUndoData* undo) const
{
    if (id == closedRow)
        ProfileOutline::GetClosed(Outline, text, undo);
    else if (id == curveTypeRow)
        ProfileOutline::GetCurveType(Outline, text, undo);
    else
        return false;
    return true;
}

// m[13] is the vertical translation of the object's matrix, so the placement has to be final
// before this runs.
void ProfileSolid::SampleAtBase() { Outline.Rebuild(0, GetMatrixRef().m[13]); }

void ProfileSolid::SetPlacement(const Mat4& base, const Mat4& transform)
{
    // Mat4Multiply writes its result into its first argument, so base is copied first.
    // SetTransform is virtual, so an override in a derived class also receives placements made
    // here.
    Mat4 m = base;
    Mat4Multiply(m, transform);
    SetTransform(m);
}

void ProfileSolid::SetTransform(const Mat4& matrix)
{
    Outline.transform = matrix;
    MarkChanged(1);
}

void ProfileSolid::MoveOutline(const Mat4& saved, const Vec3& start, const Vec3& offset, bool vertical, bool snap)
{
    // The vertical branch leaves all follow-up to GeomObj. The horizontal branch works from the
    // saved matrix and the offset, and uses neither start nor snap.
    if (vertical) {
        GeomObj::Translate(saved, start, offset, vertical, snap);
        return;
    }
    ProfileOutline::Translate(Outline, saved, offset);
    MarkChanged(1);
}

void ProfileSolid::ScaleOutline(const Mat4& saved, const Vec3& centre, const Vec3& factors)
{
    ProfileOutline::Scale(Outline, saved, centre, factors);
    MarkChanged(1);
}

void ProfileSolid::DrawModelAndOutline()
{
    if (Model* model = GetOwnModel())
        model->Draw(this);
    ProfileOutline::DrawPlan(*this, Outline);
}

void ProfileSolid::PickOutlineAndModel(PickQuery& query)
{
    ProfileOutline::Pick(Outline, query, this);
    GeomObj::IntersectRay(query);
}

std::wstring ProfileSolid::DescribeDetail(int typeName, int& nameId) const
{
    nameId = typeName;
    return GetDetailText();
}

void ProfileSolid::AppendDefaultsHead(PropList& table, const wchar_t* className)
{
    table.Set(Prop(kTitleRow, ProfileOutline::NamedText(6438, className), 0, {}, {}, {}, 0, 0));
    // The base rows go into a list of their own first, because rows can be left out only while
    // copying them across.
    PropList base;
    AppendBaseDefaults(base);
    ProfileOutline::CopyRowsExcept(base, table, {kElevationRow});
}

void ProfileSolid::GetPropsHead(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(kTitleRow, ProfileOutline::NamedText(6445, ClassName()), 0, {}, {}, {}, 0, 0));
    PropList base;
    GetBaseProps(base);
    ProfileOutline::CopyRowsExcept(base, props, {kAngleXRow, kAngleYRow, kAngleZRow});
}

void ProfileSolid::AddOutlineRows(PropList& props, int editPointsRow, int optionsRow, int curveTypeRow,
                                  const Shape* outline)
{
    constexpr int kToggleType = 11, kCurveTypeType = 23, kShapeOptionsType = 25;
    props.Set(Prop(editPointsRow, StringTable::Text(6286), kToggleType, {}, {}, {}, 0, 0));
    props.Set(Prop(optionsRow, {}, kShapeOptionsType, {}, {}, {}, 0, 0));
    // This value stays when there is no outline, so a class table shows curve type 1, the same as
    // the default given in the row below.
    std::wstring type = L"1";
    if (outline)
        ProfileOutline::GetCurveType(*outline, type, nullptr);
    props.Set(Prop(curveTypeRow, type, kCurveTypeType, StringTable::Text(6121), L"1", {}, 0, 0));
}
