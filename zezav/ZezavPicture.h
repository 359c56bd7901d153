#pragma once

// A picture pasted into the photograph over four corner points, top-left first. While the
// corners form a rectangle the picture is simple: it keeps its file's proportions and a new
// picture refits the rectangle; dragged corners make a free quad the picture is stretched over
// through a 10 by 10 grid, which is how it follows the photograph's perspective.
#include "objects/ControlClass.h"
#include "zezav/ZezavShape.h"

class ZezavPicture : public ZezavShape
{
    SODWICK_CONTROL_CLASS(ZezavPicture, ZezavShape)
public:
    static constexpr const wchar_t* kDefaultPicture = L"data\\picture\\dog6.tga";
    // The shader of pictures with their own alpha.
    static constexpr int32_t kPictureShaderSlot = 97;

    // The corners keep their order through loads and mirrors: the first is the top-left.
    explicit ZezavPicture(const ObjectHandle& handle) : ZezavShape(handle)
    {
        m_shape.autoOrient = false;
    }

    static PropList& DefaultProps();
    static void InitDefaultProps();

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void ListProperties(PropList& rows) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring GetDescription(int& nameId) const override;
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override;
    void UndoInsertShapePoint(const PointInsertRecord& /*record*/) override {}
    bool CanDeletePoints(const std::vector<int>& /*ids*/) const override { return false; }
    void DeleteShapePoints(const std::vector<int>& /*ids*/,
                           std::vector<PointDeleteRecord>& /*records*/) override
    {
    }
    // The foot of the picture: the middle of its x range at its lowest y and z.
    Vec3 GetBasePoint() const;
    void PickOutline(PickQuery& /*query*/) override {}
    void AddToMaterialList() override;
    bool SelectsAsRectangle() const override { return true; }
    void SetPicture(const std::wstring& text) override;
    void FitToPicture() override;

    // Whether the corners are rectangular (within 1e-5 of right angles at P0 and P2).
    static bool IsRectangle(const Vec3 corners[4]);
    // The picture's grid over the corners: R by R vertices (2 simple, else 10), each cell two
    // triangles facing up, P0 showing the picture's top-left (before the flips).
    void BuildGrid(Mesh& mesh, const Vec3 corners[4]) const;

    bool Simple = true;
};
