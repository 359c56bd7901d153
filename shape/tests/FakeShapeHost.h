#pragma once

// The shape host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<ShapeHost>.
//
// The view state stays as the test sets it; no objects and no tool offer snaps; the label font
// is the list's first and a word is 0.6 heights a letter; no objects are made, so a solid
// boolean refuses; every shape dialog is cancelled.
#include "shape/ShapeHost.h"

class FakeShapeHost : public ShapeHost
{
public:
    void RefreshViewState(ShapeViewState&) override {}
    void OfferDesignObjects(SnapEngine&) override {}
    void OfferToolCandidates(SnapEngine&) override {}
    int FindLabelFont() override { return -1; }
    void MeasureLabelText(const std::wstring& text, float height, float& width, float& textHeight) override
    {
        width = 0.6f * height * float(text.size());
        textHeight = height;
    }
    Control* CreateControl(int) override { return nullptr; }
    int RunSnapSettingsWindow(SnapSettings&) override { return 2; } // IDCANCEL
    int RunChamferWindow(ChamferDlg&) override { return 2; }
};
