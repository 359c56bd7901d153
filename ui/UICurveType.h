#pragma once

// The curve point type row: four icon toggles (Line, Spline, Bezier, Bezier Corner) for the
// values "0" to "3", above them the curve command block when the panel shows a selection. A
// class's defaults offer only Line and Spline.
#include "ui/UIToggleRow.h"

#include <memory>

class UICurveCmds;

class UICurveType : public UIToggleRow
{
public:
    static constexpr int kCommandsId = 1;

    UICurveType(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& params,
                const std::wstring& extra1);
    ~UICurveType() override;

    void Enable(bool enable) override;
    UiExtent Measure(int availableWidth) override;

    std::unique_ptr<UICurveCmds> commands;

protected:
    int TogglesTop() const override;
    void OnSize(int cx, int cy) override;

private:
    int CommandsHeight() const;
};
