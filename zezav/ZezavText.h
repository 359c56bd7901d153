#pragma once

// The text of a photo design: the plan text in every respect but its size row, offered as a
// plain "Height" of photo-plane units since a photograph has no real-world scale.
#include "objects/ControlClass.h"
#include "plan/objects/CadText.h"

#include "objects/properties/Prop.h"

#include <memory>
#include <vector>

class ZezavText : public CadText
{
    SODWICK_CONTROL_CLASS(ZezavText, CadText)
public:
    static constexpr int kHeightRow = 17;
    static constexpr float kDefaultHeight = 6.0f, kMaxPhotoHeight = 100.0f;

    explicit ZezavText(const ObjectHandle& handle) : CadText(handle) {}
    ZezavText() : ZezavText(kNoHandle) {}

    static PropList& DefaultProps();
    static void InitDefaultProps();

    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    // The photo size row in place of the plan text's length-valued "Size".
    static Prop HeightRow(float height);
};
