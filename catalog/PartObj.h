#pragma once

// A generic building part (a sphere, a block) from the part folder that designers combine into
// structures of their own: a placed model with its own defaults, panel and a finer size entry.
#include "catalog/Accessory.h"
#include "objects/ControlClass.h"

class PartObj : public Accessory
{
    SODWICK_CONTROL_CLASS(PartObj, Accessory)
public:
    static constexpr const wchar_t* kDefaultPart = L"data\\part\\Smooth Sphere2.bfm";
    static constexpr const wchar_t* kPartFolder = L"data\\part\\";
    static constexpr int kTypeNameId = 6430; // "Part"
    static constexpr int kFolderCaptionId = 7131;

    explicit PartObj(const ObjectHandle& handle);
    PartObj() : PartObj(kNoHandle) {}
    ~PartObj() override = default;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    void ListProperties(PropList& list) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    std::wstring GetDescription(int& nameId) const override;
    void PlaceModel(const std::wstring& path) override { Accessory::PlaceModel(path); }
};
