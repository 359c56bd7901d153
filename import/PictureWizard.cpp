/*
 * Leads the user through choosing a picture type, a picture and a name for its copy, then installs
 * the copy where that type is kept. The pages hold pointers to one another and read the choices
 * directly: the type from page 2, the source from page 3 and the destination from page 4. The way
 * through is not fixed, since Next and Back return page ids that depend on the type, and the two
 * directions have to agree. Type numbers mean different things in the photo program and in the
 * designer, so the edition is tested along with them. Finish needs both a source and a
 * destination, and afterwards offers or applies the new picture for terrain and background types.
 */
#include "import/PictureWizard.h"

#include "core/Edition.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "import/SatelliteWizard.h"
#include "import/SymbolCreationWizard.h"
#include "import/WizardDestination.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "plants/PlantInfoWizPage.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "ui/WizardDialog.h"
#include "zezav/InstallCustomPicture.h"
#include "zezav/ZezavBack.h"

#include <cwctype>

namespace {
constexpr int kPicWizCaption = 6139;
constexpr int kPicWizTerrainQuestion = 6187;
constexpr int kPicWizBackgroundDone = 6576;
constexpr int kPicWizTypeFiles = 10238; // "%s Files"
constexpr const char* kPicWizTypeKey = "PicWizardType";
// The designer's symbol and terrain types, which have pages and questions of their own.
constexpr int kPicWizSymbolType = 16;
constexpr int kPicWizTerrainType = 17;
// The photo program's background photograph type.
constexpr int kPicWizBackgroundType = 0;
// Pages from outside the five in this file, reached by id from the Next and Back handlers.
constexpr int kPicWizSymbolPageId = 4402;
constexpr int kPicWizPlantInfoPageId = 4035;
// How the terrain loads its ground pictures.
constexpr uint32_t kPicWizTerrainTextureFlags = 4;

// Bounds both the filling of the type list and the index read back from it.
int PicWizTypeCount() { return TheEdition().photoWizards ? kZezavPictureTypeCount : kPictureTypeCount; }

// The paths as the terrain keeps its texture: relative, without the options behind the name.
std::wstring PicWizComparablePath(const std::wstring& path) { return StripPathOptions(MakeRelativePath(path)); }
} // namespace

// Page 4 going forward, page 5 going back and the final install all ask this function, so that
// they agree on when the plant information page belongs to the path.
int PictureWizardPlantType() { return TheEdition().photoWizards ? 2 : 6; }

// ---- Page 1 ----

void PicWizPage1::ShowCaption(WizardPage& page) { SatWizPage1::OnPageShown(page, kPicWizCaption); }

bool PicWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    AddWizardPageLines(*this, m_lines, L"Picture Import Wizard",
                       {L"This wizard will help you import a picture of a plant, material, or other object. The "
                        L"following formats are supported:",
                        L"\u2022  JPG\n\u2022  BMP\n\u2022  DDS\n\u2022  TGA\n\u2022  PNG\n\u2022  TIF",
                        L"To get started, click Next."});
    // The format list needs its six lines.
    if (m_lines.size() == 4) {
        // The heading and three texts make four lines, so index 2 is the format list and index 3
        // the closing text. The list ends at 150 and the text starts at 152, which keeps them
        // apart.
        m_lines[2]->MoveWindow({10, 70, 350, 150}, false);
        m_lines[3]->MoveWindow({10, 152, 350, 168}, false);
    }
    return true;
}

// ---- Page 2: the type ----

PicWizPage2::PicWizPage2()
    : WizardPage(kTemplateId, 360, 180), type(TheEdition().photoWizards ? 0 : kDefaultPictureType)
{
}

// The present type serves as the fallback, so without a stored value the constructor's choice for
// this edition stands. The number goes through BoundPictureType before it is used as an index into
// the list.
void PicWizPage2::ReadStoredType() { type = BoundPictureType(AppProfile::GetInt("Settings", kPicWizTypeKey, type)); }

bool PicWizPage2::OnInitDialog()
{
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Picture Type");
    m_text.Create(this, {10, 36, 350, 54}, -1, L"Which type of picture do you want to import?");
    // As tall as one entry: the list drops below it.
    const int listBottom = 62 + ObjectComboBox::IconSize() + 2 * ObjectComboBox::margin + 2;
    // As wide as the texts: the photo program's first type, "Background Zezav (of your existing
    // landscape)", ran under the arrow of a narrower box.
    m_types.Create(kWndVisible, {10, 62, 350, listBottom}, this, kTypeListId);
    // Entries are added in order of type number, because DoDataExchange uses the list index as the
    // type and the type as the index.
    for (int t = 0; t < PicWizTypeCount(); ++t)
        m_types.AddItem(GetPictureTypeName(t), GetPictureTypeClass(t));
    m_hint.Create(this, {10, listBottom + 8, 350, listBottom + 48}, -1,
                  L"Select one of the above picture types. When this wizard is finished, you can use your new "
                  L"picture with objects of the above type.");
    m_hint.wrap = true;
    // Read after the list is filled and before the base initialization, so a data exchange started
    // there finds both the entries and the type ready.
    ReadStoredType();
    WizardPage::OnInitDialog();
    InitHeading();
    return true;
}

void PicWizPage2::DoDataExchange(DataExchange& dx)
{
    if (!dx.PrepareCtrl(kTypeListId))
        return;
    if (dx.saveAndValidate) {
        // With nothing selected the index is negative, and the earlier type is kept.
        const int selected = m_types.GetCurSel();
        if (selected >= 0 && selected < PicWizTypeCount())
            type = selected;
    } else {
        m_types.SetCurSel(type);
    }
}

void PicWizPage2::OnLeave()
{
    // A page that never got its window has no list to read; the type it holds is still stored.
    if (created)
        UpdateData(true);
    AppProfile::WriteInt("Settings", kPicWizTypeKey, type);
}

int PicWizPage2::OnWizardNext()
{
    if (TheEdition().photoWizards)
        return 0;
    // Only the designer's symbol type makes a detour over the symbol page.
    // PicWizPage3::OnWizardBack takes the same branch in reverse, so a change here needs one
    // there.
    return type == kPicWizSymbolType ? kPicWizSymbolPageId : PicWizPage3::kTemplateId;
}

// ---- Page 3: the picture ----

bool PicWizPage3::SetPicture(const std::wstring& path)
{
    return TakeWizardPicture(*this, m_preview, m_path, source, path);
}

bool PicWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Picture File");
    m_text.Create(this, {10, 36, 350, 52}, -1, L"The picture you have selected is shown below.");
    // The preview takes the placeholder's place and id: a click on it picks another picture.
    m_preview.Create(this, {10, 56, 350, 190}, kPreviewId);
    m_select.Create(this, {10, 198, 150, 220}, kSelectId, L"Select Picture...");
    // Shows a source that was set before the page had its window.
    m_path.Create(this, {160, 202, 350, 220}, kPathId, ShownPath(source));
    InitHeading();
    return true;
}

void PicWizPage3::OnSetActive()
{
    PicWizPage1::ShowCaption(*this);
    // The source is handed over as the field itself, which pages 4 and 5 read later.
    AskWizardPicture(*this, m_preview, m_path, source);
}

int PicWizPage3::OnWizardBack()
{
    // Without a type page the type is -1, which matches no special case and leads back to the type
    // page.
    const int t = m_typePage ? m_typePage->type : -1;
    if (!TheEdition().photoWizards && t == kPicWizSymbolType)
        return kPicWizSymbolPageId;
    return PicWizPage2::kTemplateId;
}

bool PicWizPage3::OnCommand(int id, int code)
{
    // The button and the preview do the same thing; other commands belong to the base page.
    if (id != kSelectId && id != kPreviewId)
        return WizardPage::OnCommand(id, code);
    PickWizardPicture(*this, m_preview, m_path, source);
    return true;
}

// ---- Page 4: the destination ----

int PicWizPage4::Type() const { return m_typePage ? m_typePage->type : -1; }

std::wstring PicWizPage4::FolderOfType() const
{
    std::wstring folder = GetCustomPictureFolder(Type());
    if (!TheEdition().photoWizards && Type() == kPicWizSymbolType && m_symbolPage &&
        m_symbolPage->type == SymbolTypeWizPage::kPlant) {
        const size_t at = folder.find(L"\\other\\");
        if (at != std::wstring::npos)
            folder.replace(at, 7, L"\\plant\\");
    }
    return folder;
}

bool PicWizPage4::SetDestination(const std::wstring& chosen)
{
    // The folder set when the page was shown comes first; FolderOfType serves calls made before
    // that.
    const std::wstring inside = WizardCopyInFolder(*this, chosen, customFolder.empty() ? FolderOfType() : customFolder);
    // An empty result means the choice was not accepted, and the earlier destination stays as it
    // was.
    if (inside.empty())
        return false;
    // The extension is matched to the source's content here as well, so a name typed with another
    // extension does not survive.
    destination = m_picturePage && !m_picturePage->source.empty() ? NamedByContent(inside, m_picturePage->source)
                                                                   : inside;
    ShowDestination();
    return true;
}

std::wstring PicWizPage4::ShownName() const
{
    return destination.empty() ? std::wstring() : GetFileTitle(destination);
}

void PicWizPage4::ShowDestination() { ShowWizardCopy(*this, m_name, destination); }

void PicWizPage4::ChooseFile()
{
    // The dialog offers the type the copy will hold: the copy is the picture's own bytes.
    const std::wstring extension =
        m_picturePage && !m_picturePage->source.empty() ? PictureContentExtension(m_picturePage->source) : L".tga";
    std::wstring description;
    if (!EqualNoCase(extension, L".tga")) {
        // Drops the dot: ".png" becomes "PNG" and the description "PNG Files". For .tga the
        // description stays empty.
        std::wstring type = extension.substr(1);
        for (wchar_t& c : type)
            c = wchar_t(std::towupper(wint_t(c)));
        description = LoadStr(kPicWizTypeFiles);
        const size_t at = description.find(L"%s");
        // A text without the placeholder is used unchanged.
        if (at != std::wstring::npos)
            description.replace(at, 2, type);
    }
    // The chosen name comes back through SetDestination, so it meets the same folder and extension
    // rules as a name set directly.
    ChooseWizardCopy(*this, destination, customFolder,
                     [this](const std::wstring& chosen) { return SetDestination(chosen); }, extension, description);
    ShowDestination();
}

bool PicWizPage4::OnInitDialog()
{
    WizardPage::OnInitDialog();
    CreateWizardCopyControls(*this, m_heading, m_above, m_set, m_name, m_below,
                             L"Be sure to use a descriptive name. For example, when importing a plant use the "
                             L"plant's common name.",
                             142);
    return true;
}

void PicWizPage4::OnSetActive()
{
    PicWizPage1::ShowCaption(*this);
    // Worked out again on each visit, because the type or the symbol kind may have changed on an
    // earlier page.
    customFolder = FolderOfType();
    // The copy keeps the picture's bytes: its name says what they are (a PNG under a ".tga" name
    // is no TGA to any other program, the picture editor among them). A destination kept from
    // an earlier visit keeps its name and takes the extension of the picture chosen since.
    if (m_picturePage && !m_picturePage->source.empty())
        destination = destination.empty() ? customFolder + GetFileTitle(m_picturePage->source) +
                                                 PictureContentExtension(m_picturePage->source)
                                           : NamedByContent(destination, m_picturePage->source);
    // The folder is made before the user can be asked for a name inside it.
    CreateFolderTree(customFolder);
    ShowDestination();
}

int PicWizPage4::OnWizardNext()
{
    // Finish refuses an empty destination, so the user is held here, where one can be set.
    if (destination.empty())
        return -1;
    if (Type() != PictureWizardPlantType())
        return PicWizPage5::kTemplateId;
    if (m_info) {
        // The plant's common name is proposed from the file name. It is set on each Next from this
        // page, so it follows a destination that has changed.
        std::wstring common = GetFileTitle(destination);
        MakeValidFileName(common);
        m_info->commonName = common;
        // The fields can be updated only once that page has its controls; until then the stored
        // name is enough.
        if (m_info->created)
            m_info->UpdateDisplay();
    }
    return kPicWizPlantInfoPageId;
}

bool PicWizPage4::OnCommand(int id, int code)
{
    if (id != kSetNameId)
        return WizardPage::OnCommand(id, code);
    ChooseFile();
    return true;
}

// ---- Page 5: Finish ----

int PicWizPage5::Type() const { return m_typePage ? m_typePage->type : -1; }

bool PicWizPage5::OnInitDialog()
{
    WizardPage::OnInitDialog();
    AddWizardPageLines(*this, m_lines, L"Picture Import Wizard",
                       {L"Your picture is ready to be imported.", L"To import your picture, click Finish.",
                        L"Note: This wizard will make a copy of your picture. If you change the original, you can "
                        L"re-import it using this wizard."});
    return true;
}

int PicWizPage5::OnWizardBack()
{
    // The reverse of PicWizPage4::OnWizardNext: plants came through the information page, all
    // other types straight from the destination.
    return Type() == PictureWizardPlantType() ? kPicWizPlantInfoPageId : PicWizPage4::kTemplateId;
}

bool PicWizPage5::OnWizardFinish()
{
    // A missing page counts like a missing choice: nothing is installed, and false is returned.
    if (!m_picturePage || !m_destinationPage || m_picturePage->source.empty() ||
        m_destinationPage->destination.empty())
        return false;
    const int type = Type();
    // Plant details go along only for the plant type, even when the information page was filled in
    // before the type was changed.
    const PlantInfoWizPage* info = type == PictureWizardPlantType() ? m_info : nullptr;
    // Named by what it holds even when the picture changed after its name was set.
    const std::wstring destination = NamedByContent(m_destinationPage->destination, m_picturePage->source);
    // After a failed install neither the terrain nor the background is touched, since both would
    // refer to the copy.
    if (!InstallCustomPicture(type, m_picturePage->source, destination, nullptr, info, false, true, true))
        return false;
    // The edition is tested first because the numbers overlap: 0 is the background photograph only
    // in the photo program, and 17 the terrain only in the designer.
    if (TheEdition().photoWizards) {
        if (type == kPicWizBackgroundType)
            ShowBackgroundPicture(destination);
    } else if (type == kPicWizTerrainType) {
        OfferTerrainPicture(destination);
    }
    return true;
}

void PicWizPage5::OfferTerrainPicture(const std::wstring& destination)
{
    Scene* scene = TheDesignHost().OpenDesign();
    // Without an open design or a terrain there is nothing to offer, and the import is complete as
    // it is.
    Terrain* terrain = scene ? scene->GetTerrain() : nullptr;
    if (!terrain)
        return;
    // Both paths are brought to the same relative form without options and compared regardless of
    // case, so a terrain that already uses this file brings up no question.
    const std::wstring current = PicWizComparablePath(Utf8ToWide(terrain->GetTexturePath()));
    const std::wstring chosen = PicWizComparablePath(destination);
    if (EqualNoCase(current, chosen))
        return;
    // The page is the owner of the question only when it has a window.
    if (TheDesignHost().MessageBoxRes(kPicWizTerrainQuestion, {}, MB_YESNO | MB_ICONQUESTION,
                                      created ? Handle() : nullptr) != IDYES)
        return;
    // The path is kept as UTF-8 in the same relative form it was compared in, and the texture is
    // loaded from that same path, so the two stay in agreement.
    terrain->SetTexturePath(WideToUtf8(chosen));
    terrain->SetTexture(TheDesignHost().LoadTexture(chosen, kPicWizTerrainTextureFlags));
    // Reached only after a Yes; declining leaves the design unmodified.
    scene->SetModifiedNow();
}

void PicWizPage5::ShowBackgroundPicture(const std::wstring& destination)
{
    // Stored before the scene is asked to show it: SetDefaultPicture is given no path, so the
    // setting has to be in place first.
    if (Settings* settings = Settings::Current())
        settings->BackPicTex = MakeRelativePath(destination);
    // Without an open design or a background object only the setting changes, and the closing
    // message appears all the same.
    if (Scene* scene = TheDesignHost().OpenDesign())
        if (ZezavBack* back = scene->GetBackPicture())
            back->SetDefaultPicture();
    TheDesignHost().MessageBoxRes(kPicWizBackgroundDone, {}, MB_OK | MB_ICONINFORMATION, created ? Handle() : nullptr);
}
