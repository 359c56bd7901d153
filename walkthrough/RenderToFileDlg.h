#pragma once

// "Export to File": the file, the picture size (a row of the size table or a custom size), the
// render style, and for plan exports that go to PDF the PDF quality. It renders nothing: its
// callers read its fields (also stored as design settings) after OK.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Static.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One row of the render-size table.
struct RenderSize
{
    std::wstring text;
    int kind;
    int width, height;
    int label;
};

class RenderToFileDlg : public BaseDialog
{
public:
    enum : int {
        kFileText = 3116, kBrowse = 3077, kSizeList = 4383, kQualityList = 4384, kStyleList = 4428,
        kStyleLabel = 3301, kGraphics = 10372, kHelpTopic = 1138
    };

    static const std::vector<RenderSize>& Sizes();

    RenderToFileDlg(Wnd* parent, float aspect, bool pdfAllowed);

    void FillSizes();
    void SelectSize();
    void OnSizeChanged();
    // The picture save dialog; true when a file was chosen.
    bool ChooseFile();
    void Layout();
    bool PdfOutput() const;
    // Whether the device keeps pictures to 4096 pixels a side.
    static bool ReducedDevice();

    int pictureKind = 0;
    std::vector<std::pair<int, int>> listedSizes;
    std::vector<uint8_t> listedKinds;
    std::wstring customText;
    int size[2] = {1280, 720};
    int renderStyle = 0;
    std::wstring fileName;
    bool pdfAllowed = false;
    float aspect = 0;
    int pdfQuality = 2;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    Static m_file, m_styleLabel, m_sizeLabel;
    ComboBox m_sizes, m_quality, m_styles;
    Button m_browse, m_graphics, m_ok, m_cancel, m_help;
};
