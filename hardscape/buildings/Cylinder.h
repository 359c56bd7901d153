#pragma once

#include "hardscape/buildings/GeomObj.h"
#include "objects/ControlClass.h"

// The circular solid: a cylinder, a truncated cone or a cone of a number of sides, smooth or
// faceted, standing on its base.
class Cylinder : public GeomObj
{
    SODWICK_CONTROL_CLASS(Cylinder, GeomObj)
public:
    // The mesher's guard: the fewest sides a ring has, and the most a file may ask for (the panel
    // allows 60; a count from a file sizes the ring).
    static constexpr int kMinSides = 3, kMaxSides = 60;
    enum Rows { kCreationGroupRow = 28, kCenterModeRow = 29, kTwoCornerRow = 30, kHeightRow = 31,
                kRadius1Row = 32, kRadius2Row = 33, kSidesRow = 34, kSmoothRow = 35, kInfoGroupRow = 36,
                kAreaRow = 37, kVolumeRow = 38 };

    explicit Cylinder(const ObjectHandle& handle);
    Cylinder() : Cylinder(kNoHandle) {}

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
    Vec3 GetScale() const override { return {Radius1, Height, Radius2}; }
    void Scale(const Mat4& saved, const Vec3& pivot, const Vec3& start, const Vec3& startValues,
               const Vec3& change) override;
    bool IsBooleanSolid(SolidBooleanOp, bool) const override { return true; }

    // The side count the mesh is built with.
    int MeshSides() const;
    // Side and both end discs, whether or not a cap is drawn; and the volume.
    float Area() const;
    float Volume() const;

    float Height = 48;
    float Radius1 = 24;
    float Radius2 = 0;
    int Sides = 24;
    bool Smooth = true;
};
