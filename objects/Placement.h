#pragma once

#include "core/Mat4.h"
#include "core/Vec3.h"
#include "document/PersistStream.h"

// The placement matrix of a model-like object class while its own subsystem has not yet given
// it one: saved as "Xform" after the base's keys.
template <class Base>
class Placement : public Base
{
public:
    explicit Placement(const ObjectHandle& handle) : Base(handle) {}

    Mat4 GetTransform() const override { return m_transform; }
    void SetTransform(const Mat4& matrix) override
    {
        m_transform = matrix;
        this->MarkChanged(1);
    }
    void TransformShape(const Mat4& matrix) override
    {
        Mat4Multiply(m_transform, matrix);
        this->MarkChanged(1);
    }
    void Save(PersistStream& stream) override
    {
        Base::Save(stream);
        stream.WriteXform(m_transform);
    }
    void Load(PersistStream& stream) override
    {
        Base::Load(stream);
        stream.ReadXform(m_transform);
    }

protected:
    Mat4 m_transform = kIdentityMatrix;
};
