#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Rect2.h"
#include "core/Vec3.h"
#include "objects/ObjectHandle.h"
#include "objects/properties/PropUndoData.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <memory>
#include <string>
#include <vector>

class PersistStream;
class Object;
class Poly;
class PropDlg;
class PropList;
struct PickQuery;
struct Rect2;

// Rows of an editable outline that every outline class offers: the "Edit Points" toggle that
// lets the point tools (and the E key) reach its points, the shape options and the curve type.
// Classes with rows of their own still place these rows after theirs.
namespace OutlineRows {
inline constexpr int kTitle = 11, kEditPoints = 19, kShapeOptions = 20, kCurveType = 21;
void Add(const Object& object, PropList& props);
// The curve type of the points the mode concerns; the undo data keeps every point's own type.
bool Set(Shape& shape, int id, const std::wstring& value, const PropUndoData* undo);
bool Get(const Shape& shape, int id, std::wstring& value, PropUndoData* undo);
// A shape panel over the selection, bound to the toggle, curve-type and curve-commands rows
// the first object lists (whatever their ids); null when it lists no "Edit Points" toggle.
std::unique_ptr<PropDlg> NewPanel(const std::vector<Object*>& selection);
}

// The flat area of a closed outline as a ray target; records the hit on the query.
void PickOutlineArea(const Poly& poly, PickQuery& query, Object* owner);
// The outline's screen rectangle in the interactive view; empty without one.
Rect2 OutlineViewRect(const Poly& poly);

// The editable outline of an outline-based object class while its own subsystem has not yet
// given it one: the shape saved after the base's keys, rebuilt flat, bounded by its points.
template <class Base>
class OutlineHolder : public Base
{
public:
    explicit OutlineHolder(const ObjectHandle& handle) : Base(handle) {}

    Shape* GetShape() const override { return &m_shape; }
    void Rebuild() override { m_shape.Rebuild(0, 0.0f); }
    Box3 GetBounds3D() const override
    {
        // Every update bounds every outline: one transform call per curve, not per point.
        thread_local std::vector<Vec3> placed;
        Box3 box = kEmptyBox3;
        for (const Curve* c : m_shape.curves) {
            placed.clear();
            for (const CurvePoint& p : c->points)
                placed.push_back(p.position);
            Mat4TransformPoints(m_shape.transform, placed.data(), static_cast<int>(placed.size()));
            for (const Vec3& w : placed)
                Box3Extend(box, w);
        }
        return box;
    }
    // The centre of the outline's bounds.
    Vec3 GetPosition() const override
    {
        const Box3 box = GetBounds3D();
        if (Box3IsEmpty(box))
            return {0, 0, 0};
        return (Box3Min(box) + Box3Max(box)) * 0.5f;
    }
    // The outline's placement is the object's transform: moves, turns and scalings change it.
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override
    {
        // The sampled outline follows at the next rebuild, once per frame however often a drag
        // applies its records.
        m_shape.transform = matrix;
        this->MarkChanged(1);
    }
    // A closed outline is hit inside its area, any outline near its edges.
    void IntersectRay(PickQuery& query) override
    {
        if (m_shape.poly.closed)
            PickOutlineArea(m_shape.poly, query, this);
        m_shape.PickOutline(query, this);
    }
    Rect2 GetViewRect() const override { return OutlineViewRect(m_shape.poly); }
    void Save(PersistStream& stream) override
    {
        Base::Save(stream);
        m_shape.Save(stream);
    }
    void Load(PersistStream& stream) override
    {
        Base::Load(stream);
        m_shape.Load(stream);
    }

protected:
    mutable Shape m_shape;
};

// An outline class whose only rows are the outline's own (until its subsystem gives it more).
template <class Base>
class OutlineWithRows : public OutlineHolder<Base>
{
public:
    explicit OutlineWithRows(const ObjectHandle& handle) : OutlineHolder<Base>(handle) {}

    void GetProps(PropList& props) const override { OutlineRows::Add(*this, props); }
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override
    {
        if (OutlineRows::Set(this->m_shape, id, value, undo))
            this->MarkChanged(1);
    }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override
    {
        OutlineRows::Get(this->m_shape, id, value, undo);
    }
};
