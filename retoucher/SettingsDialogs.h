#pragma once

// The editor's Program Settings dialog (the background behind transparent pixels, the colour
// scheme, the zoom direction) and its about box.
#include "platform/draw/DrawBitmap.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ColorWindow.h"
#include "ui/ComboBox.h"
#include "ui/Groupbox.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"

#include <cstdint>
#include <vector>

namespace retoucher {

class ProgramSettings : public BaseDialog
{
public:
    ProgramSettings();

    // The background the choice stands for: the solid colour, or 0 for the checkerboard.
    uint32_t EffectiveBackColor() const { return transparencyMode == 1 ? solidColor : 0; }
    // Stores the background when it changed and repaints the view.
    void ApplyBackColor();
    // Pure black would read as the checkerboard.
    static uint32_t StoredSolidColor(uint32_t color) { return (color & 0xFFFFFF) == 0 ? 0x010101 : color; }
    void ChooseSolid();
    void ChooseCheckerboard();
    void ChooseScheme(int index);

    int transparencyMode = 0;
    bool reverseZoom = false;
    uint32_t solidColor = 0;
    int colorScheme = 0;
    int initialColorScheme = 0;
    uint32_t initialBackColor = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    void OnCancel() override;

private:
    Groupbox m_transparencyGroup, m_interfaceGroup;
    Button m_ok, m_cancel, m_help;
    RadioButton m_checkerboard, m_solid;
    ColorWindow m_swatch;
    Checkbox m_reverseZoom;
    ComboBox m_scheme;
    Static m_schemeLabel;
};

class AboutBox : public BaseDialog
{
public:
    explicit AboutBox(Wnd* parent);
    ~AboutBox() override;

    // The close button's rectangle and the version's, scaled.
    static Rect CloseRect();
    static Rect VersionRect();
    static std::wstring VersionText();

    bool hot = false;

protected:
    bool OnInitDialog() override;
    void OnPaint(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnTimer(int id) override;
    void OnDestroy() override;

private:
    DrawBitmap m_close;
    DrawBitmap m_closeHot;
    DrawBitmap m_background;
};

} // namespace retoucher
