#pragma once

// The character panel, over the class defaults (while the placing tool is current) or over
// selected characters: the model, the action, and the path rows that only walkers use.
#include "ui/ShapePropDlg.h"

#include <memory>
#include <vector>

class Object;

class CharacterPropDlg : public ShapePropDlg
{
public:
    static constexpr int kShapeEditRow = 22;
    static constexpr int kCurveTypeRow = 24;
    static constexpr int kDefaultsHelpTopic = 1124;
    static constexpr int kSelectionHelpTopic = 1125;

    static std::unique_ptr<CharacterPropDlg> ForDefaults();
    static std::unique_ptr<CharacterPropDlg> ForSelection(const std::vector<Object*>& selection);

    // Which rows the selection allows: the action row only for one shared action list, the
    // path rows only when every character walks, the elevation only where points may rise.
    struct RowStates
    {
        bool actionRow = true;
        bool pathRows = true;
        bool elevationRow = true;
    };
    static RowStates StatesFor(const std::vector<Object*>& selection);

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
    bool IsShapeEditActive(bool& supported) const override;
    void Refresh() override;
};
