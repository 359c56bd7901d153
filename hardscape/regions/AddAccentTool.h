#pragma once

// What the two accent drawing tools share: the class defaults and their panel, the next point's
// type from the defaults' curve-type row, and points picked on the ground and on the surfaces
// others build or stand on (never on accents), sampled onto them.
#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/regions/AccentPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/AddShapeTool.h"

#include <cwchar>
#include <memory>

template <class Class, class Panel>
class AddAccentTool : public AddShapeTool
{
public:
    static constexpr uint32_t kPointPickMask = 0x40000;

    AddAccentTool(int index, int cursorEntry) : AddShapeTool(index), m_cursorEntry(cursorEntry) {}

    int GetClassId() const override { return Class::kClassId; }
    const PropList* GetDefaults() const override
    {
        Class::InitDefaultProps();
        return &Class::DefaultProps();
    }
    void OpenDefaultsPanel() override
    {
        auto panel = std::make_unique<Panel>();
        panel->InitForDefaults(&Class::DefaultProps(), Class::kClassId, AccentPropDlg::kMaterialBase, -1,
                               AccentPropDlg::kToggleRow, AccentPropDlg::kCurveTypeRow, -1);
        TheDocumentHost().ShowPropertyPanel(std::move(panel));
    }
    void RestoreCursor() override { ShowCursor(m_cursorEntry); }
    uint32_t GetPickFlags() const override { return kPointPickMask; }
    int GetPointValue() const override
    {
        const PropList& defaults = *GetDefaults();
        const int row = AccentPropDlg::kCurveTypeRow;
        return defaults.Find(row) ? int(std::wcstol(defaults.ValueOf(row).c_str(), nullptr, 10)) : 0;
    }
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override
    {
        constexpr int kDropOnSurfaces = 3;
        shape.SetFromPoints(kIdentityMatrix, pts, values, false);
        shape.Rebuild(kDropOnSurfaces, 0.0f);
    }

private:
    int m_cursorEntry;
};
