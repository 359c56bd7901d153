#pragma once

#include "catalog/Accessory.h"
#include "objects/ControlClass.h"

#include <memory>
#include <string>
#include <vector>

class PropList;

// A street-side model (a street sign unless chosen otherwise) placed on the ground: an accessory
// that takes its models from the road accessory folder and books itself under "Road".
class RoadAccessory : public Accessory
{
    SODWICK_CONTROL_CLASS(RoadAccessory, Accessory)
public:
    static constexpr const wchar_t* kDefaultModel = L"data\\road\\accessory\\Street Sign4.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\road\\accessory\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit RoadAccessory(const ObjectHandle& handle) : Accessory(handle) {}

    void ListProperties(PropList& list) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    std::wstring GetDescription(int& nameId) const override;
    void AddToMaterialList() override;
};
