#pragma once

// The plain panels of the two gate kinds, over their class defaults (while a placing tool is
// current) or over selected gates; they differ in their help topics.
#include "ui/PropDlg.h"

#include <memory>
#include <vector>

class Object;

class FenceGatePropDlg : public PropDlg
{
public:
    static constexpr int kDefaultsHelpTopic = 591;
    static constexpr int kSelectionHelpTopic = 592;

    static std::unique_ptr<PropDlg> ForDefaults();
    static std::unique_ptr<PropDlg> ForSelection(const std::vector<Object*>& selection);

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
};

class PanelFenceGatePropDlg : public PropDlg
{
public:
    static constexpr int kDefaultsHelpTopic = 595;
    static constexpr int kSelectionHelpTopic = 596;
    static constexpr int kModelRow = 13;
    // What the model row's "Edit Materials..." reports, and the dialog it opens.
    static constexpr int kEditMaterialsCode = 17;
    static constexpr int kEditMaterialsDialog = 4010;

    static std::unique_ptr<PropDlg> ForDefaults();
    static std::unique_ptr<PropDlg> ForSelection(const std::vector<Object*>& selection);

    // The model row exists only once the panel is made: it is refreshed then.
    void Create(Wnd* frame) override;
    void Refresh() override;
    void OnControlChanged(int id) override;

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
};
