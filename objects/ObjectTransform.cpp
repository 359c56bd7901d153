// The Object defaults of moving, turning and scaling, and of the transform records.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "objects/Object.h"
#include "objects/TransformObj.h"
#include "settings/Settings.h"
#include "settings/SnapSwitch.h"

namespace {
bool IsZero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }
} // namespace

// The result is built from the reference matrix, not from the object's present transform, so
// applying a record again during a drag does not add up. A zero offset hands back the reference
// itself, which is how RestoreTranslate undoes a move.
void Object::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    (void)position, (void)heightOnly, (void)snap;
    Mat4 m = reference;
    if (!IsZero(offset))
        Mat4TranslateVec(m, offset);
    SetTransform(m);
}

// Turns about the vertical axis through centre: the centre is carried to the origin, the turn is
// made there, and the centre is carried back. A point at a centre of (10, 0, 0) goes to the
// origin, stays put under the turn and returns to (10, 0, 0). Turning before the first shift would
// swing the object about the origin instead.
void Object::Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change)
{
    (void)ownPivot;
    Mat4 m = saved;
    if (!IsZero(centre))
        Mat4TranslateVec(m, Vec3{-centre.x, -centre.y, -centre.z});
    Mat4RotateY(m, angle + change);
    if (!IsZero(centre))
        Mat4TranslateVec(m, centre);
    SetTransform(m);
}

void Object::Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start, const Vec3& change)
{
    (void)ownPivot;
    Mat4 m = saved;
    if (!IsZero(centre))
        Mat4TranslateVec(m, Vec3{-centre.x, -centre.y, -centre.z});
    // Start and change add up to the factor applied to the saved matrix: a start of 1 and a change
    // of 0.5 scale by 1.5, while a change of 0 leaves the saved matrix as it is.
    const Vec3 s = start + change;
    if (!(s.x == 1 && s.y == 1 && s.z == 1))
        Mat4ScaleVec(m, s);
    if (!IsZero(centre))
        Mat4TranslateVec(m, centre);
    SetTransform(m);
}

std::unique_ptr<TranslateObj> Object::NewTranslateObj() { return std::make_unique<TranslateObj>(this); }
std::unique_ptr<TranslateObj> Object::NewTranslation() { return NewTranslateObj(); }
std::unique_ptr<RotateObj> Object::NewRotateObj() { return std::make_unique<RotateObj>(this); }
std::unique_ptr<ScaleObj> Object::NewScaleObj() { return std::make_unique<ScaleObj>(this); }

void Object::ApplyTranslate(TranslateObj& record)
{
    // A named local, so that it lives until Translate has returned. The snap state comes from the
    // record, whatever the setting is by now.
    SnapSwitch snap(record.snap != 0);
    Translate(record.savedTransform, record.centre, record.offset, record.flag != 0, record.snap != 0);
}

void Object::RestoreTranslate(TranslateObj& record)
{
    SnapSwitch snap(false);
    Translate(record.savedTransform, record.centre, Vec3{0, 0, 0}, record.flag != 0, false);
}

Vec3 Object::Center() const { return GetCenter(); }

Box3 Object::GetLightBounds() const { return GetBounds3D(); }

Vec3 Object::GetCenter() const
{
    const Box3 b = GetBounds();
    // An object without bounds gets the origin as its centre, and so as its default pivots.
    if (Box3IsEmpty(b))
        return {0, 0, 0};
    return {(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f, (b.minZ + b.maxZ) * 0.5f};
}

Vec3 Object::GetMovePivot() const { return GetCenter(); }
Vec3 Object::GetRotatePivot() const { return GetCenter(); }
Vec3 Object::GetScalePivot() const { return GetCenter(); }
Vec3 Object::GetScale() const { return {1, 1, 1}; }

void Object::ApplyRotate(RotateObj& record)
{
    Rotate(record.savedTransform, record.centre, record.ownPivot, record.startAngle, record.angleChange);
}

void Object::RestoreRotate(RotateObj& record)
{
    Rotate(record.savedTransform, record.centre, record.ownPivot, record.startAngle, 0.0f);
}

void Object::ApplyScale(ScaleObj& record)
{
    Scale(record.savedTransform, record.centre, record.ownPivot, record.startScale, record.scaleChange);
}

void Object::RestoreScale(ScaleObj& record)
{
    Scale(record.savedTransform, record.centre, record.ownPivot, record.startScale, Vec3{0, 0, 0});
}
