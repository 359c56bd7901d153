#pragma once

#include "hardscape/regions/Accent.h"
#include "objects/ControlClass.h"

// An accent laid as a band of a given width along a drawn path, on one side of it, with mitred
// or square corners; its material runs along the band or lies in plan.
class AccentStrip : public Accent
{
    SODWICK_CONTROL_CLASS(AccentStrip, Accent)
public:
    explicit AccentStrip(const ObjectHandle& handle) : Accent(handle) {}
    ~AccentStrip() override;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void UpdateFrameLate() override;
    std::wstring GetDescription(int& nameId) const override;
    void TransformShape(const Mat4& matrix) override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    bool IsStrip() const override { return true; }
    float GetBorderWidth() const override;

    // A new strip along the drawn points, with the class defaults.
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed);
    void InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults);

    float Width = 10.0f;
    bool SwitchSides = false;
    bool FollowContour = true;
    OwnedPtrList<ModelMesh> StripMeshes{true};

private:
    void TakeStripDefaults(const PropList& defaults);

    bool m_meshesPending = false;
};
