/*
 * Declares a ramp object whose shape is given by Size and Height2 alone; the angle, grade, area
 * and volume are computed from them on request and not stored.
 */
#pragma once

#include "core/Vec3.h"
#include "hardscape/buildings/GeomObj.h"
#include "objects/ControlClass.h"
#include "objects/TransformObj.h"

#include <memory>

// The wedge: a block whose top slopes from Height 1 at its front end (local z = -length/2) to
// Height2 at its back end.
class Ramp : public GeomObj
{
    SODWICK_CONTROL_CLASS(Ramp, GeomObj)
public:
    // Row ids shared by the default table, GetProps and the property setters. The last five are
    // for display: SetProperty has no case for them and passes them to GeomObj.
    enum Rows { kWidthRow = 28, kLengthRow = 29, kHeight1Row = 30, kHeight2Row = 31, kInfoGroupRow = 32,
                kAreaRow = 33, kVolumeRow = 34, kAngleRow = 35, kGradeRow = 36 };

    explicit Ramp(const ObjectHandle& handle);
    Ramp() : Ramp(kNoHandle) {}

    static void InitDefaultProps();
    static PropList& DefaultProps();

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& text) override;
    void GetProperty(int id, std::wstring& text) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring Describe(int& nameId) const override;
    std::unique_ptr<ScaleObj> NewScaleRecord();
    void ApplyScaleRecord(ScaleObj& record);
    void RestoreScaleRecord(ScaleObj& record);
    // The virtual scaling calls lead to the record methods above, which add the handling of
    // Height2.
    std::unique_ptr<ScaleObj> NewScaleObj() override { return NewScaleRecord(); }
    void ApplyScale(ScaleObj& record) override { ApplyScaleRecord(record); }
    void RestoreScale(ScaleObj& record) override { RestoreScaleRecord(record); }
    // Returns the real sizes rather than a factor, so a scale change is applied to actual lengths.
    Vec3 GetScale() const override { return Size; }
    void Scale(const Mat4& saved, const Vec3& pivot, const Vec3& start, const Vec3& startSize,
               const Vec3& change) override;
    bool IsBooleanSolid(SolidBooleanOp, bool) const override { return true; }

    // The slope texts of the information rows, "26°" and "49%" for a rise of 47 over 96.
    std::wstring AngleText() const;
    std::wstring GradeText() const;
    float Area() const;
    float Volume() const;

    // x is the width, y the height at the front end and z the length.
    Vec3 Size{1, 1, 1};
    // Kept apart from Size, so code that copies or scales Size has to treat it too. It starts at
    // the value of the default table's row.
    float Height2 = 48;
};

