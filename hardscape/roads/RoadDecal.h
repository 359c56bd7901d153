#pragma once

#include "import/Overlay.h"
#include "objects/ControlClass.h"

#include <memory>
#include <vector>

class PropList;

// A road-marking picture (a wheelchair symbol unless chosen otherwise) laid flat on the ground:
// an overlay with its own picture folder, default picture and size, fewer options, and its own
// row in the material list.
class RoadDecal : public Overlay
{
    SODWICK_CONTROL_CLASS(RoadDecal, Overlay)
public:
    static constexpr const wchar_t* kDefaultPicture = L"data\\road\\decal\\Wheelchair2.jpg";
    static constexpr const wchar_t* kPictureFolder = L"data\\road\\decal\\";
    static constexpr float kDefaultSize = 48.0f;
    static constexpr float kMinSize = 3.0f, kMaxSize = 36000.0f;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit RoadDecal(const ObjectHandle& handle) : Overlay(handle) {}
    RoadDecal() : RoadDecal(kNoHandle) {}

    void ListProperties(PropList& rows) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void AddToMaterialList() override;
};
