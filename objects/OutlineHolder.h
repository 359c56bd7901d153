#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Rect2.h"
#include "core/Vec3.h"
#include "objects/ObjectHandle.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <vector>

class PersistStream;
class Object;
class Poly;
struct PickQuery;
struct Rect2;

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
