#pragma once

#include "hardscape/regions/Accent.h"
#include "objects/ControlClass.h"

// An accent covering an area: a closed outline, its later curves holes, filled with paving and
// optionally edged with a coloured band.
class AccentShape : public Accent
{
    SODWICK_CONTROL_CLASS(AccentShape, Accent)
public:
    static constexpr const wchar_t* kNewTexture = L"data\\region\\paver137.jpg";

    explicit AccentShape(const ObjectHandle& handle);

    static void InitDefaultProps();
    static PropList& DefaultProps();

    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void UpdateFrameLate() override;
    std::wstring GetDescription(int& nameId) const override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    float GetBorderWidth() const override { return BorderWidth; }

    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes);
    void InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults);

private:
    // Set by a rebuild outside an edit: the surface is laid on the hosts in the same frame.
    bool m_meshesPending = false;
};
