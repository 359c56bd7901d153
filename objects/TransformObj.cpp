/*
 * Records a move, turn or scaling of one object. Construction captures the object's transform and
 * starting values; Apply and Restore pass the record back to the object, whose methods compute
 * from that capture. The object is held by handle and looked up at each call, so a record whose
 * handle no longer resolves does nothing.
 */
#include "objects/TransformObj.h"

#include "objects/Object.h"
#include "settings/Settings.h"

TransformObj::TransformObj(Object* object)
    : object(object ? object->Handle() : kNoHandle), savedTransform(object ? object->GetTransform() : kIdentityMatrix),
      ownPivot(object ? object->GetMovePivot() : Vec3{0, 0, 0})
{
}

Object* TransformObj::GetObject() const { return Object::FromHandle(object); }

TranslateObj::TranslateObj(Object* object) : TransformObj(object)
{
    // Captured once, so that applying the record later repeats the snap state it was made with.
    snap = Settings::Current() && Settings::Current()->SnapEnabled ? 1 : 0;
    centre = ownPivot;
}

void TranslateObj::Apply()
{
    if (Object* o = GetObject())
        o->ApplyTranslate(*this);
}

void TranslateObj::Restore()
{
    if (Object* o = GetObject())
        o->RestoreTranslate(*this);
}

// Offset, centre and saved transform are not compared: two moves of one object by different
// distances are equal if flag and snap agree.
bool TranslateObj::Equals(const TranslateObj& other) const
{
    return object == other.object && flag == other.flag && snap == other.snap;
}

RotateObj::RotateObj(Object* object) : TransformObj(object), startAngle(object ? object->GetRotation() : 0.0f) {}

void RotateObj::Apply()
{
    if (Object* o = GetObject())
        o->ApplyRotate(*this);
}

void RotateObj::Restore()
{
    if (Object* o = GetObject())
        o->RestoreRotate(*this);
}

ScaleObj::ScaleObj(Object* object) : TransformObj(object), startScale(object ? object->GetScale() : Vec3{1, 1, 1}) {}

void ScaleObj::Apply()
{
    if (Object* o = GetObject())
        o->ApplyScale(*this);
}

void ScaleObj::Restore()
{
    if (Object* o = GetObject())
        o->RestoreScale(*this);
}
