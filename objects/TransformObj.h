#pragma once

// One pending change of one object: the object's transform when the change began, and how to
// apply the change and go back. Every Apply starts again from the saved transform, so applying
// a record twice gives what applying it once gives. Records are owned by the tool that makes
// them or by the undo command that keeps them.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ObjectHandle.h"

class Object;

class TransformObj
{
public:
    explicit TransformObj(Object* object);
    virtual ~TransformObj() = default;
    TransformObj(const TransformObj&) = delete;
    TransformObj& operator=(const TransformObj&) = delete;

    virtual void Apply() = 0;
    virtual void Restore() = 0;
    // The string id that names the change.
    virtual int CommandId() const = 0;

    // The object while it exists; null once it was freed.
    Object* GetObject() const;

    // By handle: an undo step may outlive the object it changed.
    ObjectHandle object;
    Mat4 savedTransform;
    // The point the rotation or scaling is made about; the tool sets it.
    Vec3 centre{0, 0, 0};
    Vec3 ownPivot{0, 0, 0};
};

class TranslateObj : public TransformObj
{
public:
    static constexpr int kCommandId = 1701; // "Move"
    explicit TranslateObj(Object* object);
    void Apply() override;
    void Restore() override;
    int CommandId() const override { return kCommandId; }
    // Same object, same flag and snap switch.
    virtual bool Equals(const TranslateObj& other) const;
    virtual void Accumulate(const TranslateObj& other) { offset = offset + other.offset; }

    Vec3 offset{0, 0, 0};
    uint8_t flag = 0; // 1: the move changes the height only
    uint8_t snap = 0; // the program's snap switch when the record was made
};

class RotateObj : public TransformObj
{
public:
    static constexpr int kCommandId = 1704; // "Rotate"
    explicit RotateObj(Object* object);
    void Apply() override;
    void Restore() override;
    int CommandId() const override { return kCommandId; }

    float startAngle = 0;
    float angleChange = 0;
};

class ScaleObj : public TransformObj
{
public:
    static constexpr int kCommandId = 1705; // "Scale"
    explicit ScaleObj(Object* object);
    void Apply() override;
    void Restore() override;
    int CommandId() const override { return kCommandId; }

    Vec3 startScale{1, 1, 1};
    Vec3 scaleChange{0, 0, 0};
};
