/*
 * Runs the satellite picture import over five pages: page 3 holds the chosen picture, page 4
 * derives and holds the target of the copy, and page 5 reads both and installs the copy on Finish.
 * The free functions pick a picture and name its copy for whichever page calls them, with the
 * page, its controls and the held path passed in. A held path is replaced after the new choice has
 * passed its check, so a refused file or name leaves the previous one standing.
 */
#include "import/SatelliteWizard.h"
#include "import/WizardPageLines.h"

#include "core/Edition.h"
#include "core/StringTable.h"
#include "document/FileDialogs.h"
#include "document/PathUtils.h"
#include "import/WizardDestination.h"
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
// The photo program has no overlay type: its copy changes no class's picture and no tool.
constexpr int kSatellitePhotoKind = -2;

} // namespace

bool TakeWizardPicture(WizardPage& page, TextureImage& preview, Static& pathDisplay, std::wstring& held,
                       const std::wstring& path)
{
    // Without a preview window the file is decoded at 16 by 16 pixels just to learn whether it is
    // a picture, so the check also works before the page's controls exist.
    const bool loads = preview.HasWindow() ? preview.SetImage(path) : !LoadImagePixels(path, 16, 16).IsNull();
    if (!loads) {
        TheDesignHost().MessageBoxRes(kSatelliteNotAPicture, ShownPath(path), MB_OK | MB_ICONERROR,
                                      page.created ? page.Handle() : nullptr);
        // The failed load was made on the preview itself, so the held picture is set again to keep
        // display and path in step.
        if (preview.HasWindow() && !held.empty())
            preview.SetImage(held);
        return false;
    }
    held = path;
    if (pathDisplay.HasWindow())
        pathDisplay.SetWindowText(ShownPath(held));
    return true;
}

// Insists on a picture: a file that does not load brings the dialog back, and so does closing the
// dialog unless AskCancelWizard returns true, which leaves held empty. With a picture already held
// the loop is skipped and the display is just refreshed.
void AskWizardPicture(WizardPage& page, TextureImage& preview, Static& pathDisplay, std::wstring& held)
{
    while (held.empty()) {
        std::wstring chosen;
        if (ShowOpenPictureDialog(chosen, page.Handle())) {
            TakeWizardPicture(page, preview, pathDisplay, held, chosen);
            continue;
        }
        if (AskCancelWizard(page))
            return;
    }
    if (preview.HasWindow())
        preview.SetImage(held);
    if (pathDisplay.HasWindow())
        pathDisplay.SetWindowText(ShownPath(held));
}

// Makes one attempt, starting from the held path: closing the dialog or choosing a file that does
// not load keeps the held picture.
void PickWizardPicture(WizardPage& page, TextureImage& preview, Static& pathDisplay, std::wstring& held)
{
    std::wstring chosen = held;
    if (ShowOpenPictureDialog(chosen, page.Handle()))
        TakeWizardPicture(page, preview, pathDisplay, held, chosen);
}

std::wstring WizardCopyInFolder(WizardPage& page, const std::wstring& chosen, const std::wstring& folder)
{
    // Compared by the real, canonical components: "..", links and a folder of the same letters
    // in another case do not carry the copy elsewhere.
    const std::wstring inside = PathInRequiredFolder(chosen, folder);
    if (inside.empty())
        TheDesignHost().MessageBoxRes(kSatelliteOutsideFolder, ShownPath(folder), MB_OK | MB_ICONWARNING,
                                      page.created ? page.Handle() : nullptr);
    return inside;
}

void ChooseWizardCopy(WizardPage& page, const std::wstring& held, const std::wstring& folder,
                      const std::function<bool(const std::wstring&)>& take, const std::wstring& extension,
                      const std::wstring& description)
{
    const std::wstring filterName = description.empty() ? LoadStr(kSatelliteTgaFiles) : description;
    for (;;) {
        // Starts from the held name on each round, so a refused name is not carried over.
        std::wstring chosen = held;
        if (!ShowSaveFileDialog(extension, filterName, kFolderPictures, chosen, page.Handle(), folder)) {
            // Closing the dialog keeps a name already held. Without one the user is asked about
            // leaving the wizard, and a false answer opens the dialog again.
            if (!held.empty() || AskCancelWizard(page))
                return;
            continue;
        }
        // The callback checks the name and stores it itself; returning false repeats the dialog.
        if (take(chosen))
            return;
    }
}

// The button and the name carry SatWizPage4's ids, so a page built with this has to answer
// kSetNameId in its OnCommand. A larger adviceBottom gives longer advice more room, as the text
// wraps inside its rectangle.
void CreateWizardCopyControls(WizardPage& page, Static& heading, Static& above, Button& set, Static& name,
                              Static& below, const wchar_t* advice, int adviceBottom)
{
    heading.Create(&page, {10, 8, 350, 28}, WizardPage::kHeadingId, L"Destination File Name");
    above.Create(&page, {10, 36, 350, 66}, -1,
                 L"Set the destination file name. The imported picture will be saved to this file.");
    above.wrap = true;
    set.Create(&page, {10, 72, 130, 94}, SatWizPage4::kSetNameId, L"Set File Name...");
    name.Create(&page, {140, 76, 350, 94}, SatWizPage4::kNameId, {});
    below.Create(&page, {10, 102, 350, adviceBottom}, -1, advice);
    below.wrap = true;
    page.InitHeading();
}

void ShowWizardCopy(WizardPage& page, Static& nameDisplay, const std::wstring& held)
{
    if (nameDisplay.HasWindow())
        nameDisplay.SetWindowText(held.empty() ? std::wstring() : GetFileTitle(held));
    // Next is usable just while a name is held. The checks let this run on a page with no wizard
    // or before the wizard's window exists.
    if (page.wizard && page.wizard->HasWindow())
        page.wizard->NextButton().EnableWindow(!held.empty());
}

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
    return TakeWizardPicture(*this, m_preview, m_path, picture, path);
}

bool SatWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Satellite Picture");
    m_text.Create(this, {10, 36, 350, 52}, -1, L"The picture you have selected is shown below.");
    const Rect area{10, 56, 350, 190};
    m_placeholder.Create(this, area, kPlaceholderId, {}, 0);
    m_preview.Create(this, area, kPreviewId);
    m_select.Create(this, {10, 198, 150, 220}, kSelectId, L"Select Picture File...");
    // A picture set before this page had controls is shown from here, since TakeWizardPicture
    // skips the path display until its window exists.
    m_path.Create(this, {160, 202, 350, 220}, kPathId, ShownPath(picture));
    InitHeading();
    return true;
}

void SatWizPage3::OnSetActive()
{
    SatWizPage1::OnPageShown(*this, kSatellitePictureCaption);
    AskWizardPicture(*this, m_preview, m_path, picture);
}

bool SatWizPage3::OnCommand(int id, int code)
{
    // A click on the preview acts as the button, as on the picture wizard's page.
    if (id != kSelectId && id != kPreviewId)
        return WizardPage::OnCommand(id, code);
    PickWizardPicture(*this, m_preview, m_path, picture);
    return true;
}

// ---- Page 4 ----

std::wstring SatWizPage4::CustomFolder()
{
    // The subfolder is appended without a separator, so CustomDataFolder has to end in one.
    return TheEdition().photoWizards ? CustomDataFolder() : CustomDataFolder() + L"overlay\\Custom\\";
}

// Keeps the picture's file name and moves it to the custom folder: D:\Photos\Lot.PNG becomes
// Lot.tga there, while Lot.jpg keeps its ending.
std::wstring SatWizPage4::ProposedTarget(const std::wstring& picture)
{
    std::wstring name = picture;
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    // The copy keeps PNG content under ".tga": the picture loader goes by content.
    const size_t dot = name.rfind(L'.');
    // The folder was cut off first, so a dot in a folder name is not taken for the start of the
    // extension. The comparison ignores case.
    if (dot != std::wstring::npos && CompareNoCase(name.substr(dot), L".png") == 0)
        name.replace(dot, std::wstring::npos, L".tga");
    return CustomFolder() + name;
}

bool SatWizPage4::SetTarget(const std::wstring& chosen)
{
    // The target changes after the folder check has passed; returning false makes ChooseFile's
    // loop ask again.
    const std::wstring inside = WizardCopyInFolder(*this, chosen, CustomFolder());
    if (inside.empty())
        return false;
    target = inside;
    ShowTarget();
    return true;
}

std::wstring SatWizPage4::ShownName() const { return target.empty() ? std::wstring() : GetFileTitle(target); }

void SatWizPage4::ShowTarget() { ShowWizardCopy(*this, m_name, target); }

void SatWizPage4::ChooseFile()
{
    ChooseWizardCopy(*this, target, CustomFolder(), [this](const std::wstring& chosen) { return SetTarget(chosen); });
    ShowTarget();
}

bool SatWizPage4::OnInitDialog()
{
    WizardPage::OnInitDialog();
    CreateWizardCopyControls(*this, m_heading, m_above, m_set, m_name, m_below,
                             L"Be sure to use a descriptive name. For example, the name of the property represented "
                             L"in the picture.",
                             132);
    return true;
}

void SatWizPage4::OnShowPage()
{
    SatWizPage1::OnPageShown(*this, kSatellitePictureCaption);
    customFolder = CustomFolder();
    // A proposal is made just while no target is held, so a name set earlier survives going back
    // and forth between pages.
    if (target.empty() && m_picturePage && !m_picturePage->picture.empty())
        target = ProposedTarget(m_picturePage->picture);
    // The folder is created when the page is shown, so that it exists before the save dialog is
    // opened on it.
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

bool SatWizPage5::OnFinish()
{
    if (!m_picturePage || !m_targetPage || m_picturePage->picture.empty() || m_targetPage->target.empty())
        return false;
    // The install's own result is passed on, so a failed install also makes this page's finish
    // fail. The first argument depends on the edition: -2 for the photo program, 4 otherwise.
    return InstallCustomPicture(TheEdition().photoWizards ? kSatellitePhotoKind : kSatelliteOverlayKind,
                                m_picturePage->picture, m_targetPage->target, nullptr, nullptr,
                                false, true, true);
}
