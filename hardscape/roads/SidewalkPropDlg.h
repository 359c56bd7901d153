#pragma once

// The sidewalk and curb panels: the shape panel over the walk's (or the curb's) plan-view rows,
// the sidewalk's with a second set for its curb material, which a curb type of None disables.
#include "ui/ShapePropDlg.h"

#include <memory>
#include <vector>

class ViewMaterialPropDlg;

class SidewalkPropDlg : public ShapePropDlg
{
public:
    static constexpr int kToggleRow = 68;
    static constexpr int kCurveTypeRow = 70;

    SidewalkPropDlg(PropList* defaults, int classId);
    explicit SidewalkPropDlg(const std::vector<Object*>& selection);
    ~SidewalkPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 773 : 774; }
    void Refresh() override;
    void OnControlChanged(int childId) override;

    // Whether the curb rows take input for these objects (none: the class defaults).
    static bool CurbRowsEnabled(const std::vector<Object*>& selection);

private:
    std::unique_ptr<ViewMaterialPropDlg> m_curbMaterial;
};

class CurbPropDlg : public ShapePropDlg
{
public:
    CurbPropDlg(PropList* defaults, int classId);
    explicit CurbPropDlg(const std::vector<Object*>& selection);

    int HelpTopic() const override { return IsDefaults() ? 775 : 776; }
};
