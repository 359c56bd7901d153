#pragma once

#include "ui/PropDlg.h"

#include <string>

class HeightPainter;

// The height painter panel: the seven paint-mode toggles start and stop the painting tool,
// "Erase all" clears the painter in one undoable step.
class HeightPainterPropDlg : public PropDlg
{
public:
    static constexpr int kFirstModeToggle = 22;
    static constexpr int kEraseToggle = 28;
    static constexpr int kEraseAllButton = 29;
    static constexpr int kBrushShapeRow = 21;

    void Create(Wnd* frame) override;
    void Refresh() override;
    int HelpTopic() const override { return IsDefaults() ? 1255 : 1256; }
    void OnControlChanged(int childId) override;
    // The brush shape list's trailing "Custom Shape..." entry opens the shape library instead of
    // becoming the value.
    void OnControl(int childId, const std::wstring& text, bool isFinal) override;

    // The one selected painter, or null.
    HeightPainter* SinglePainter() const;
    void SetPaintMode(int mode);
    void TogglePaintMode(int toggleId);
    void EraseAll();
};
