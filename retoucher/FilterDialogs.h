#pragma once

// The modal dialogs that change the whole picture (or its selected part) in one undo step:
// Blur, Sharpen, Color and Brightness and Replace Color show their result live in the picture
// a quarter of a second after a change; OK keeps it, Cancel puts the picture back. Resize
// Picture asks for the new size.
#include "retoucher/Image.h"
#include "retoucher/ValueField.h"

#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ColorWindow.h"
#include "ui/PickColor.h"
#include "ui/Static.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace retoucher {

// What the four preview dialogs share: the copy of the picture taken when the dialog was made,
// the slider-and-edit values and the scheduling of the preview.
class PreviewDialog : public BaseDialog
{
public:
    PreviewDialog(int width, int height, std::wstring title, int helpTopic, uint32_t undoName);
    ~PreviewDialog() override;

    // The document's picture from the values; forced: also when they did not change.
    virtual void Preview(bool forced) = 0;
    // Stores the settings, computes the result once more and records it as one undo step (none
    // when it changed nothing).
    virtual void Commit();
    // The copy becomes the document's picture again.
    void Revert();
    // A preview is due 250 ms after the first change not yet shown.
    void Schedule();
    // The timer's work: the due preview; true when it ran.
    bool RunDuePreview(uint64_t nowMs);
    // The values read from the sliders and edits, then a preview scheduled when it is wanted.
    virtual void Exchange();

    std::unique_ptr<Image> before;
    std::vector<std::unique_ptr<ValueField>> values;
    uint64_t pendingSince = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnTimer(int id) override;
    void OnDestroy() override;

    // A value row: label, slider and edit.
    void AddValue(const wchar_t* label, int sliderId, int editId, int min, int max, int value);
    // OK, Cancel and Help at the right.
    void AddButtons();
    // The selection mask, null when nothing is selected.
    static const Image* SelectionMask();

    int m_row = 12;
    uint32_t m_undoName;
    std::vector<std::unique_ptr<Static>> m_labels;
    Button m_ok, m_cancel, m_help;
};

// Blur and Sharpen: the filtered picture is made once; the amount blends it over the copy.
class AmountFilterDlg : public PreviewDialog
{
public:
    void Preview(bool forced) override;
    void Commit() override;
    int Amount() const { return values.empty() ? 0 : values[0]->value; }

    std::unique_ptr<Image> filtered;

protected:
    AmountFilterDlg(std::wstring title, int helpTopic, uint32_t undoName, bool sharpen);
    bool OnInitDialog() override;
    int& Setting() const;

private:
    bool m_sharpen;
};

class BlurDlg : public AmountFilterDlg
{
public:
    BlurDlg();
};

class SharpenDlg : public AmountFilterDlg
{
public:
    SharpenDlg();
};

// Brightness, contrast, saturation and tint, each -100..100 from 0.
class BrightnessDlg : public PreviewDialog
{
public:
    BrightnessDlg();
    void Preview(bool forced) override;
    void Exchange() override;
    // Brightness, contrast, saturation, tint.
    std::array<int, 4> Values() const;

    std::optional<std::array<int, 4>> lastPreview;

protected:
    bool OnInitDialog() override;
};

class ReplaceColorDlg : public PreviewDialog
{
public:
    ReplaceColorDlg();
    void Preview(bool forced) override;
    void Commit() override;
    void Exchange() override;
    int Tolerance() const { return values.size() > 0 ? values[0]->value : 16; }
    int Strength() const { return values.size() > 1 ? values[1]->value : 50; }

    // COLORREFs.
    uint32_t oldColor = 0xFFD5AA;
    uint32_t newColor = 0x00FFFF;
    std::unique_ptr<Image> matchMask;
    std::unique_ptr<Image> softMask;
    // Old colour, new colour, tolerance, strength of the last preview.
    std::optional<std::array<int64_t, 4>> lastPreview;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool Picking();
    ColorWindow m_oldSwatch, m_newSwatch;
    PickColor m_oldPicker, m_newPicker;
};

// The new size of the picture, 8..4096 a side, optionally keeping the aspect ratio.
class ResizeDlg : public BaseDialog
{
public:
    ResizeDlg(int pictureWidth, int pictureHeight);

    static int ClampSide(int side) { return side < 8 ? 8 : side > 4096 ? 4096 : side; }
    // Leaving a field with its text.
    void WidthLeft(const std::wstring& text);
    void HeightLeft(const std::wstring& text);
    void SetScaleEvenly(bool on);

    int width;
    int height;
    bool scaleEvenly = true;
    double aspect;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;

private:
    void ShowValues();
    NotifyEdit m_width, m_height;
    Checkbox m_scaleEvenly;
    Button m_ok, m_cancel, m_help;
    std::vector<std::unique_ptr<Static>> m_labels;
};

} // namespace retoucher
