#include "import/SatelliteWizard.h"

#include "core/StringTable.h"
#include "document/FileDialogs.h"
#include "document/PathUtils.h"
#include "import/WizardDestination.h"
#include "import/WizardPageLines.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "render/ImagePixels.h"
#include "platform/window/WindowMessages.h"
#include "ui/WizardDialog.h"
#include "zezav/InstallCustomPicture.h"

#include <memory>

namespace {
constexpr int kSatellitePictureCaption = 6139;
constexpr int kSatelliteNotAPicture = 6199;
constexpr int kSatelliteOutsideFolder = 6570;
constexpr int kSatelliteTgaFiles = 10175;
constexpr int kSatelliteOverlayKind = 4;
} // namespace

void SatWizPage1::OnPageShown(WizardPage& page, int captionId)
{
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(captionId));
}

bool SatWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    AddWizardPageLines(*this, m_lines, L"Satellite Picture Import Wizard",
                       {L"This wizard will help you import a satellite or other aerial image of your property.",
                        L"To get started, click Next."});
    return true;
}

bool SatWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    AddWizardPageLines(*this, m_lines, L"Save Satellite Picture",
                       {L"Using the mapping software of your choice, navigate to the desired property address and "
                        L"save the picture to your desktop or other folder.",
                        L"Tip: Configure your mapping software to add a Scale Legend to the saved picture. This will "
                        L"help you resize the picture in a later step.",
                        L"Once you have saved the picture, click Next."});
    return true;
}

// ---- Page 3 ----

bool SatWizPage3::SetPicture(const std::wstring& path)
{
    const bool loads = m_preview.HasWindow() ? m_preview.SetImage(path) : !LoadImagePixels(path, 16, 16).IsNull();
    if (!loads) {
        TheDesignHost().MessageBoxRes(kSatelliteNotAPicture, ShownPath(path), MB_OK | MB_ICONERROR, Handle());
        if (m_preview.HasWindow() && !picture.empty())
            m_preview.SetImage(picture);
        return false;
    }
    picture = path;
    if (m_path.HasWindow())
        m_path.SetWindowText(ShownPath(picture));
    return true;
}

bool SatWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Satellite Picture");
    m_text.Create(this, {10, 36, 350, 52}, -1, L"The picture you have selected is shown below.");
    const Rect area{10, 56, 350, 190};
    m_placeholder.Create(this, area, kPlaceholderId, {}, 0);
    m_preview.Create(this, area, kPlaceholderId + 1);
    m_select.Create(this, {10, 198, 150, 220}, kSelectId, L"Select Picture File...");
    m_path.Create(this, {160, 202, 350, 220}, kPathId, ShownPath(picture));
    InitHeading();
    return true;
}

void SatWizPage3::OnSetActive()
{
    SatWizPage1::OnPageShown(*this, kSatellitePictureCaption);
    while (picture.empty()) {
        std::wstring chosen;
        if (ShowOpenPictureDialog(chosen, Handle())) {
            SetPicture(chosen);
            continue;
        }
        if (AskCancelWizard(*this))
            return;
    }
    if (m_preview.HasWindow())
        m_preview.SetImage(picture);
}

bool SatWizPage3::OnCommand(int id, int code)
{
    if (id != kSelectId)
        return WizardPage::OnCommand(id, code);
    std::wstring chosen = picture;
    if (ShowOpenPictureDialog(chosen, Handle()))
        SetPicture(chosen);
    return true;
}

// ---- Page 4 ----

std::wstring SatWizPage4::CustomFolder() { return CustomDataFolder() + L"overlay\\Custom\\"; }

std::wstring SatWizPage4::ProposedTarget(const std::wstring& picture)
{
    std::wstring name = picture;
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    // The copy keeps PNG content under ".tga": the picture loader goes by content.
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && CompareNoCase(name.substr(dot), L".png") == 0)
        name.replace(dot, std::wstring::npos, L".tga");
    return CustomFolder() + name;
}

bool SatWizPage4::SetTarget(const std::wstring& chosen)
{
    const std::wstring inside = PathInRequiredFolder(chosen, CustomFolder());
    if (inside.empty()) {
        TheDesignHost().MessageBoxRes(kSatelliteOutsideFolder, ShownPath(CustomFolder()), MB_OK | MB_ICONWARNING);
        return false;
    }
    target = inside;
    ShowTarget();
    return true;
}

std::wstring SatWizPage4::ShownName() const { return target.empty() ? std::wstring() : GetFileTitle(target); }

void SatWizPage4::ShowTarget()
{
    if (m_name.HasWindow())
        m_name.SetWindowText(ShownName());
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(!target.empty());
}

void SatWizPage4::ChooseFile()
{
    for (;;) {
        std::wstring chosen = target;
        if (!ShowSaveFileDialog(L".tga", LoadStr(kSatelliteTgaFiles), kFolderPictures, chosen, Handle(),
                                CustomFolder())) {
            if (!target.empty() || AskCancelWizard(*this))
                break;
            continue;
        }
        if (SetTarget(chosen))
            break;
    }
    ShowTarget();
}

bool SatWizPage4::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Destination File Name");
    m_above.Create(this, {10, 36, 350, 66}, -1,
                   L"Set the destination file name. The imported picture will be saved to this file.");
    m_above.wrap = true;
    m_set.Create(this, {10, 72, 130, 94}, kSetNameId, L"Set File Name...");
    m_name.Create(this, {140, 76, 350, 94}, kNameId, {});
    m_below.Create(this, {10, 102, 350, 132}, -1,
                   L"Be sure to use a descriptive name. For example, the name of the property represented in the "
                   L"picture.");
    m_below.wrap = true;
    InitHeading();
    return true;
}

void SatWizPage4::OnSetActive()
{
    SatWizPage1::OnPageShown(*this, kSatellitePictureCaption);
    customFolder = CustomFolder();
    if (target.empty() && m_picturePage && !m_picturePage->picture.empty())
        target = ProposedTarget(m_picturePage->picture);
    CreateFolderTree(customFolder);
    ShowTarget();
}

bool SatWizPage4::OnCommand(int id, int code)
{
    if (id != kSetNameId)
        return WizardPage::OnCommand(id, code);
    ChooseFile();
    return true;
}

// ---- Page 5 ----

bool SatWizPage5::OnInitDialog()
{
    WizardPage::OnInitDialog();
    AddWizardPageLines(*this, m_lines, L"Satellite Picture Import Wizard",
                       {L"Your satellite picture is ready to be imported.",
                        L"To import your picture, click Finish. An Overlay object will then be added to your design. "
                        L"The following steps are then recommended:",
                        L"\u2022  Click Resize Using Known Distance and use the distance legend to set the correct "
                        L"picture size.",
                        L"\u2022  Use File > Page Setup and adjust the lot size to accomodate the resized picture.",
                        L"Note: This wizard will make a copy of the picture. If you change the original, you can "
                        L"re-import it using this wizard."});
    return true;
}

bool SatWizPage5::OnWizardFinish()
{
    if (!m_picturePage || !m_targetPage || m_picturePage->picture.empty() || m_targetPage->target.empty())
        return false;
    return InstallCustomPicture(kSatelliteOverlayKind, m_picturePage->picture, m_targetPage->target, nullptr, nullptr,
                                false, true, true);
}
