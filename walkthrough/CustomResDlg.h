#pragma once

// "Custom Resolution" of a picture: normal or 360-degree panorama, width and height in
// 32..8192; a panorama is twice as wide as high, a fixed aspect makes the height follow.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

#include <string>

class CustomResDlg : public BaseDialog
{
public:
    enum : int { kTypeList = 3323, kWidthEdit = 3330, kHeightEdit = 3138 };

    CustomResDlg(Wnd* parent, int pictureKind, const int size[2], float aspect);

    // Reads the controls, corrects the size and writes it back; enables what may change.
    void Exchange();
    void OnWidthKillFocus();
    void OnHeightKillFocus();

    int pictureKind = 0;
    int minimum = 32, maximum = 8192;
    float aspect = 0;
    std::wstring widthText, heightText;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    Static m_text, m_typeLabel, m_widthLabel, m_heightLabel;
    ComboBox m_type;
    NotifyEdit m_width, m_height;
    Button m_ok, m_cancel;
};
