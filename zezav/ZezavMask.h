#pragma once

// An outline around a part of the background photograph that stays in front: inside it the
// photograph is drawn once more at the mask's place in the render order, so photo objects drawn
// before it disappear behind the photographed pixels there.
#include "objects/ControlClass.h"
#include "zezav/ZezavShape.h"

class ZezavMask : public ZezavShape
{
    SODWICK_CONTROL_CLASS(ZezavMask, ZezavShape)
public:
    // A mask shows no picture of its own: it keeps (and saves) the white default one.
    explicit ZezavMask(const ObjectHandle& handle) : ZezavShape(handle)
    {
        m_picturePath = kWhitePicture;
    }

    static PropList& DefaultProps();
    static void InitDefaultProps();

    void ListProperties(PropList& rows) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring GetDisplayName() const override { return {}; }
    std::wstring GetDescription(int& nameId) const override;
    bool SelectsAsRectangle() const override { return false; }
    void SetPicture(const std::wstring& /*text*/) override {}
    void FitToPicture() override {}

    void SetupMask(const std::vector<Vec3>& points, const std::vector<int>& types);
};
