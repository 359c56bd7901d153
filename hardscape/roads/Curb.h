#pragma once

#include "hardscape/roads/Sidewalk.h"
#include "objects/ControlClass.h"

// A curb alone along a drawn curve: a sidewalk without its walk. Its curb types have no "None",
// so the panel shows and sets the type less one.
class Curb : public Sidewalk
{
    SODWICK_CONTROL_CLASS(Curb, Sidewalk)
public:
    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Curb(const ObjectHandle& handle) : Sidewalk(handle) { CurbType = 2; }
    Curb() : Curb(kNoHandle) {}

    void Load(PersistStream& stream) override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    std::wstring GetDescription(int& nameId) const override;
    void AddToMaterialList() override;
    bool IsCurb() const override { return true; }
};
