/*
 * Runs the dialog that picks the file, size, render style and PDF quality of an exported picture.
 * It starts from the stored settings, asks for a file as soon as it opens, and on OK checks the
 * choice and stores it. OnCommand passes changes to ChooseFile and OnSizeChanged, which update the
 * members and then call Layout to show the controls that fit. The rows of the size list run
 * parallel to listedSizes and listedKinds, with one more row at the end for a custom size.
 */
#include "walkthrough/RenderToFileDlg.h"

#include "core/Edition.h"
#include "core/Caption.h"
#include "core/FitAspectSize.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/TextCompare.h"
#include "document/FileDialogs.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "render/Device.h"
#include "settings/Settings.h"
#include "ui/UiHost.h"
#include "walkthrough/CustomResDlg.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr int kRenderMinSize = 32, kRenderMaxSize = 8192;

std::wstring RenderToFileSizeText(int w, int h, const std::wstring& label)
{
    wchar_t text[256];
    // The format comes from the string table and must take the width, the height and a wide
    // string, in that order.
    std::swprintf(text, 256, WidePrintfFormat(LoadStr(10310)).c_str(), w, h, label.c_str());
    return text;
}

} // namespace

const std::vector<RenderSize>& RenderToFileDlg::Sizes()
{
    // Rows of kind 1 must stay last: the flat table is cut after the first six rows, and FillSizes
    // stops at the first row of kind 1 when PDF is allowed.
    static const std::vector<RenderSize> table = {
        {L"", 0, 640, 480, 0},   {L"", 0, 1280, 720, 0},  {L"", 0, 1920, 1080, 0},    {L"", 0, 3840, 2160, 0},
        {L"", 0, 4096, 2048, 0}, {L"", 0, 8192, 4096, 0}, {L"", 1, 4096, 2048, 10311}, {L"", 1, 8192, 4096, 10311}};
    // A program without panoramas offers the flat sizes only.
    static const std::vector<RenderSize> flat(table.begin(), table.begin() + 6);
    return TheEdition().panoramas ? table : flat;
}

RenderToFileDlg::RenderToFileDlg(Wnd* /*parent*/, float givenAspect, bool pdf)
    : BaseDialog(440, 200, L"Export to File"), pdfAllowed(pdf), aspect(givenAspect)
{
    SetHelpTopic(kHelpTopic);
    if (const Settings* s = Settings::Current()) {
        pictureKind = s->RenderToFileType == 1 ? 1 : 0;
        size[0] = s->RenderToFileRes[0];
        size[1] = s->RenderToFileRes[1];
        // Stored values may be out of range, and these serve as row numbers in the lists, so they
        // are clamped. Without settings the members keep their initial values.
        renderStyle = std::clamp(s->RenderToFileStyle, 0, 3);
        pdfQuality = std::clamp(s->RenderToPdfQuality, 0, 2);
    }
    // A given aspect, negative or positive, rules out the panorama kind, even if the settings ask
    // for it.
    if (std::fabs(aspect) >= 0.00001f)
        pictureKind = 0;
}

bool RenderToFileDlg::ReducedDevice()
{
    // The feature level is text, and rfind at position 0 tests how it begins, so 10.0 and 10.1
    // both match. Without a device the answer is false.
    return g_Device && (g_Device->softwareRasterizer || g_Device->featureLevel.rfind("10", 0) == 0 ||
                        g_Device->featureLevel == "11.0");
}

bool RenderToFileDlg::OnInitDialog()
{
    m_file.Create(this, {10, 14, 380, 32}, kFileText, L"");
    m_browse.Create(this, {390, 10, 430, 32}, kBrowse, L"...");
    m_sizeLabel.Create(this, {10, 50, 110, 68}, -1, L"Size:");
    m_sizes.Create(kWndVisible, {120, 46, 380, 68}, this, kSizeList);
    // Takes the same place as the size list; Layout shows one of the two.
    m_quality.Create(kWndVisible, {120, 46, 380, 68}, this, kQualityList);
    m_styleLabel.Create(this, {10, 84, 110, 102}, kStyleLabel, L"Render style:");
    m_styles.Create(kWndVisible, {120, 80, 380, 102}, this, kStyleList);
    m_graphics.Create(this, {10, 160, 150, 184}, kGraphics, L"Graphics Settings...");
    m_ok.Create(this, {200, 160, 270, 184}, IDOK, L"OK");
    m_cancel.Create(this, {280, 160, 350, 184}, IDCANCEL, L"Cancel");
    m_help.Create(this, {360, 160, 430, 184}, kHelpId, L"Help");
    // SelectSize searches the rows that FillSizes lists, so this order matters.
    FillSizes();
    SelectSize();
    std::vector<std::wstring> qualities, styles;
    // One string holds all the names, split at commas. Their order gives the numbers kept in
    // pdfQuality, and the style names below work the same way for renderStyle.
    SplitString(LoadStr(10264).c_str(), qualities, L',');
    m_quality.SetItems(qualities, pdfQuality);
    SplitString(LoadStr(7164).c_str(), styles, L',');
    m_styles.SetItems(styles, renderStyle);
    const bool loaded = BaseDialog::OnInitDialog();
    // Without a file there is nothing to export, so cancelling the file dialog closes this one
    // too.
    if (fileName.empty() && !ChooseFile()) {
        EndDialog(0);
        return loaded;
    }
    Layout();
    return loaded;
}

void RenderToFileDlg::FillSizes()
{
    listedSizes.clear();
    listedKinds.clear();
    std::vector<std::wstring> texts;
    const bool fixed = std::fabs(aspect) >= 0.00001f;
    for (const RenderSize& row : Sizes()) {
        if (pdfAllowed && row.kind == 1)
            break;
        int w = row.width, h = row.height;
        // The fitted size is both shown and listed, so a row gives the size that will be used, not
        // the one in the table.
        if (fixed)
            FitAspect(w, h, aspect, kRenderMinSize, kRenderMaxSize);
        texts.push_back(RenderToFileSizeText(w, h, row.label ? LoadStr(row.label) : std::wstring()));
        listedSizes.emplace_back(w, h);
        listedKinds.push_back(uint8_t(row.kind));
    }
    // The custom row has no entry in listedSizes. Its index equals the size of that list, which is
    // how OnSizeChanged recognises it.
    texts.push_back(LoadStr(7059));
    m_sizes.SetItems(texts, -1);
    m_sizes.EnableWindow(true);
}

void RenderToFileDlg::SelectSize()
{
    if (std::fabs(aspect) >= 0.00001f)
        FitAspect(size[0], size[1], aspect, kRenderMinSize, kRenderMaxSize);
    // The kind has to match as well, since 4096 x 2048 is listed both flat and as a panorama.
    for (size_t i = 0; i < listedSizes.size(); ++i)
        if (listedSizes[i].first == size[0] && listedSizes[i].second == size[1] && listedKinds[i] == pictureKind) {
            customText.clear();
            m_sizes.SetCurSel(int(i));
            m_sizes.SetDisplayText(L"");
            return;
        }
    std::wstring label = L" " + LoadStr(7047);
    if (pictureKind == 1)
        label += L" " + LoadStr(10311);
    customText = RenderToFileSizeText(size[0], size[1], label);
    // No row fits, so the last one is selected and its text is replaced by the actual size.
    m_sizes.SetCurSel(m_sizes.GetCount() - 1);
    m_sizes.SetDisplayText(customText);
}

void RenderToFileDlg::OnSizeChanged()
{
    const int chosen = m_sizes.GetCurSel();
    if (chosen < 0 || chosen >= int(listedSizes.size())) {
        CustomResDlg custom(this, pictureKind, size, aspect);
        if (custom.DoModal(this) == IDOK) {
            size[0] = int(std::wcstol(custom.widthText.c_str(), nullptr, 10));
            size[1] = int(std::wcstol(custom.heightText.c_str(), nullptr, 10));
            pictureKind = custom.pictureKind;
        }
        // Also needed after a cancel, when the list still stands on the custom row: it goes back
        // to the unchanged size. A typed size that equals a listed one selects that row.
        SelectSize();
    } else {
        size[0] = listedSizes[size_t(chosen)].first;
        size[1] = listedSizes[size_t(chosen)].second;
        pictureKind = listedKinds[size_t(chosen)];
        customText.clear();
        m_sizes.SetDisplayText(L"");
    }
    // Panoramas have style 0 only, and Layout then disables the style list.
    if (pictureKind == 1) {
        renderStyle = 0;
        m_styles.SetCurSel(0);
    }
    Layout();
}

bool RenderToFileDlg::ChooseFile()
{
    // The dialog works on a copy, so a cancel leaves fileName as it was.
    std::wstring path = fileName;
    const bool chosen = pdfAllowed ? ShowSavePictureDialog(path, Handle(), 3, L".pdf")
                                   : ShowSavePictureDialog(path, Handle(), 2);
    if (!chosen)
        return false;
    fileName = path;
    m_file.SetWindowText(NativePath(fileName).wstring());
    // The new extension may switch between the quality and size lists.
    Layout();
    return true;
}

bool RenderToFileDlg::PdfOutput() const { return pdfAllowed && EqualNoCase(SplitPath(fileName).ext, L".pdf"); }

void RenderToFileDlg::Layout()
{
    const bool pdf = PdfOutput();
    m_quality.ShowWindow(pdf);
    m_sizes.ShowWindow(!pdf);
    // The style list depends on whether PDF is allowed, not on the chosen extension: with PDF
    // allowed, both plan.pdf and plan.jpg hide it, while only plan.pdf shows the quality list.
    m_styles.ShowWindow(!pdfAllowed);
    m_styleLabel.ShowWindow(!pdfAllowed);
    m_styles.EnableWindow(pictureKind == 0);
}

void RenderToFileDlg::OnOK()
{
    // The limit holds for each side: on a reduced device 4096 x 2048 passes and 8192 x 4096 is
    // refused. The dialog stays open so that another size can be chosen.
    if (ReducedDevice() && (size[0] > 4096 || size[1] > 4096)) {
        TheDesignHost().MessageBoxRes(10585, {}, MB_OK | MB_ICONWARNING, Handle());
        return;
    }
    const std::wstring ext = SplitPath(fileName).ext;
    if (pictureKind == 1 && !EqualNoCase(ext, L".jpg") && !EqualNoCase(ext, L".jpeg")) {
        TheDesignHost().MessageBoxRes(10313, {}, MB_OK | MB_ICONINFORMATION, Handle());
        const PathParts parts = SplitPath(fileName);
        // A panorama is saved as JPEG only, so view.png becomes view.jpg and is offered in the
        // file dialog. OK has to be pressed again afterwards, whatever was chosen there.
        fileName = parts.drive + parts.folder + parts.name + L".jpg";
        ChooseFile();
        return;
    }
    // A list without a selection returns a negative row, and the earlier value is kept.
    if (m_quality.GetCurSel() >= 0)
        pdfQuality = m_quality.GetCurSel();
    if (m_styles.GetCurSel() >= 0)
        renderStyle = pictureKind == 1 ? 0 : m_styles.GetCurSel();
    EndDialog(IDOK);
    // Reached only when the choice is accepted; the returns above leave the settings untouched.
    if (Settings* s = Settings::Current()) {
        s->RenderToFileType = pictureKind;
        s->RenderToFileStyle = renderStyle;
        s->RenderToFileRes[0] = size[0];
        s->RenderToFileRes[1] = size[1];
        s->RenderToPdfQuality = pdfQuality;
    }
}

bool RenderToFileDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kBrowse:
        ChooseFile();
        return true;
    case kSizeList:
        if (code == CBN_SELCHANGE)
            OnSizeChanged();
        return true;
    case kQualityList:
    case kStyleList:
        // Nothing to do yet, because OnOK reads the selection of both lists.
        return true;
    case kGraphics:
        TheUiHost().RunSettingsDialog(10371, this);
        return true;
    default:
        return BaseDialog::OnCommand(id, code);
    }
}
