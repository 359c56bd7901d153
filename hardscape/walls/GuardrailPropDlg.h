#pragma once

// The guardrail panel: the shape panel with the rail material's rows, and the post material's
// section of its own.
#include "ui/ObjectMaterialPropDlg.h"
#include "ui/ShapePropDlg.h"

#include <memory>
#include <vector>

class Object;

class GuardrailPropDlg : public ShapePropDlg
{
public:
    static constexpr int kRailBase = 13;
    static constexpr int kPostBase = 23;
    static constexpr int kShapeEditRow = 36;
    static constexpr int kCurveTypeRow = 38;
    static constexpr int kDefaultsHelpTopic = 787;
    static constexpr int kSelectionHelpTopic = 788;

    static std::unique_ptr<GuardrailPropDlg> ForDefaults();
    static std::unique_ptr<GuardrailPropDlg> ForSelection(const std::vector<Object*>& selection);

    void Create(Wnd* frame) override;
    void Refresh() override;
    void OnControlChanged(int id) override;
    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }

private:
    std::unique_ptr<ObjectMaterialPropDlg> m_postMaterial;
};
