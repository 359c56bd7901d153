#pragma once

// "Custom Resolution" of a movie: normal or 360 degree, width and height in 240..4096; a
// 360-degree movie is twice as wide as high.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

#include <string>

class CustomMovieResDlg : public BaseDialog
{
public:
    enum : int { kTypeList = 3323, kWidthEdit = 3330, kHeightEdit = 3138, kHelpTopic = 612 };
    static constexpr int kMinSize = 240, kMaxSize = 4096;

    CustomMovieResDlg(Wnd* parent, int movieType, int width, int height);

    // Reads the controls, corrects the values and writes them back.
    void Validate();

    int movieType = 0;
    std::wstring widthText, heightText;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    Static m_typeLabel, m_widthLabel, m_heightLabel;
    ComboBox m_type;
    NotifyEdit m_width, m_height;
    Button m_ok, m_cancel, m_help;
};
