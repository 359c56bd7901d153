// The pages of the plant creation wizard and the wizard itself.
#include "catalog/custom/SaveCustomModel.h"
#include "zezav/InstallCustomPicture.h"
#include "core/Log.h"
#include "core/StringTable.h"
#include "document/FileDialogs.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "document/UserProfile.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "plants/Plant.h"
#include "plants/PlantInfo.h"
#include "plants/PlantCreationWizPage1.h"
#include "plants/PlantCreationWizPage2.h"
#include "plants/PlantCreationWizPage3.h"
#include "plants/PlantCreationWizard.h"
#include "plants/PlantInfoWizPage.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModelDb.h"
#include "ui/WizardDialog.h"
#include "zezav/ZezavPlant.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr int kWizardHelpTopic = 821;
constexpr int kWizardTitle = 7072;
constexpr int kModelFilesText = 6132, kPictureFilesText = 10175;
constexpr int kOutsideFolder = 6570, kCancelWizard = 6168, kAlreadyExists = 6699;
constexpr int kReadOnlyError = 7033, kInUseError = 6208;
constexpr std::string_view kWizardSection = "Settings";
// The model creation writes the delete option under this key, so the page starts from it.
constexpr std::string_view kDeleteOldKey = "ModelWizardDeleteOld";

// The wizard's own three pages call this from OnSetActive, so the title is set again whenever the
// user moves between them. A page that is not in a wizard yet is left alone.
void SetWizardCaption(WizardPage& page)
{
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kWizardTitle));
}

WindowHandle OwnerOf(const Wnd& page) { return page.Handle(); }

// The name the user gave this plant wins over the one in its model's description. Without a model
// or an entry the name is empty.
std::wstring CommonNameOf(const Plant& plant)
{
    if (!plant.CustCommon.empty())
        return plant.CustCommon;
    const PlantModelEntry* entry = plant.Model ? plant.Model->Entry() : nullptr;
    return entry ? entry->info.CommonName : std::wstring();
}

// A photo plant's own common name, or its picture's description's.
std::wstring CommonNameOf(const ZezavPlant& plant)
{
    return plant.CustCommon.empty() ? PlantInfo(plant.PicturePath()).CommonName : plant.CustCommon;
}

std::wstring ModelPathOf(const Plant& plant) { return plant.Model ? plant.Model->path : std::wstring(); }

// Brings a path to one comparable form for IsInTargetFolder. The weak variant is used because the
// new file may not exist yet: the part that exists is resolved, the rest only tidied. On an error
// the whole path is tidied as text instead.
std::filesystem::path Canonical(const std::wstring& path)
{
    std::error_code error;
    const std::filesystem::path native = NativePath(ResolvePath(path));
    std::filesystem::path canonical = std::filesystem::weakly_canonical(native, error);
    return error ? native.lexically_normal() : canonical;
}

// The wizard's four pages over a plant of either program; the name page and the information page
// take the plant's own kind.
template <class PlantKind>
void RunPlantCreationPages(Wnd* parent, PlantKind* plant)
{
    // The pages live in this stack frame and point at each other. The information page is built
    // first because the name page and the last page keep its address; DoModal runs the wizard to
    // its end before any of them goes.
    PlantInfoWizPage info(*plant, LoadStr(kWizardTitle));
    PlantCreationWizPage1 welcome;
    PlantCreationWizPage2 name(plant, &info);
    PlantCreationWizPage3 finish(&name, &info);
    WizardDialog wizard(parent, kWizardHelpTopic);
    // The name page stands before the information page because its OnWizardNext hands over the
    // common name.
    wizard.pages = {&welcome, &name, &info, &finish};
    wizard.DoModal(parent);
}

} // namespace

void RunPlantCreationWizard(Wnd* parent, Scene* scene)
{
    if (!scene)
        return;
    std::vector<Object*> selection;
    scene->GetSelectedObjects(selection, false);
    if (selection.size() != 1)
        return;
    // static_cast checks nothing at run time, so the class id must be tested first. An object of
    // neither class opens no wizard.
    if (selection[0]->IsKindOf(ZezavPlant::kClassId))
        RunPlantCreationPages(parent, static_cast<ZezavPlant*>(selection[0]));
    else if (selection[0]->IsKindOf(Plant::kClassId))
        RunPlantCreationPages(parent, static_cast<Plant*>(selection[0]));
}

// ---- Page 1 ----

bool PlantCreationWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Plant Creation Wizard");
    m_text.Create(this, {10, 36, 530, 66}, -1, L"This wizard will help you create a custom plant.");
    m_text.wrap = true;
    m_start.Create(this, {10, 70, 530, 86}, -1, L"To get started, click Next.");
    InitHeading();
    return true;
}

void PlantCreationWizPage1::OnSetActive() { SetWizardCaption(*this); }

// ---- Page 2 ----

PlantCreationWizPage2::PlantCreationWizPage2(Plant* source, PlantInfoWizPage* infoPage)
    : WizardPage(kTemplateId, 540, 150), plant(source), info(infoPage)
{
    // The path's options are cut off first, so the file kind is judged from the plain name. Kind 0
    // is a picture here; anything else takes the model folder and extension.
    const std::wstring model = plant ? StripPathOptions(ModelPathOf(*plant)) : std::wstring();
    picturePlant = GetFileKind(model) == 0;
    targetFolder = CustomDataFolder() + (picturePlant ? L"plant_picture\\Custom\\" : L"plant\\Custom\\");
    extension = picturePlant ? L".tga" : L".bfm";
    // Names typed for the plant may hold separators or "..": only a plain file name is used.
    std::wstring name = plant ? CommonNameOf(*plant) : std::wstring();
    MakeValidFileName(name);
    // This is only a proposal: chosenInDialog stays false, so OnWizardNext asks before it replaces
    // a file of that name. A model plant called Boxwood starts as Boxwood.bfm.
    targetPath = targetFolder + name + extension;
    CreateFolderTree(targetFolder);
}

PlantCreationWizPage2::PlantCreationWizPage2(ZezavPlant* source, PlantInfoWizPage* infoPage)
    : WizardPage(kTemplateId, 540, 150), photoPlant(source), info(infoPage), picturePlant(true)
{
    sourcePicture = photoPlant ? photoPlant->PicturePath() : std::wstring();
    targetFolder = CustomDataFolder() + L"plant_picture\\Custom\\";
    extension = L".tga";
    std::wstring name = photoPlant ? CommonNameOf(*photoPlant) : std::wstring();
    MakeValidFileName(name);
    targetPath = targetFolder + name + extension;
    CreateFolderTree(targetFolder);
}

bool PlantCreationWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Plant File Name");
    m_text.Create(this, {10, 36, 530, 66}, -1,
                  L"Select a file name for the new plant. This is also the plant's common name.");
    m_text.wrap = true;
    m_fileName.Create(this, {10, 76, 150, 100}, kFileNameButtonId, L"Set File Name...");
    m_title.Create(this, {160, 80, 530, 98}, kFileTitleId, {});
    InitHeading();
    return true;
}

void PlantCreationWizPage2::OnSetActive()
{
    SetWizardCaption(*this);
    UpdateControls();
}

void PlantCreationWizPage2::UpdateControls()
{
    const std::wstring title = GetFileTitle(targetPath);
    if (Wnd* shown = GetDlgItem(kFileTitleId); shown && shown->GetWindowText() != title)
        shown->SetWindowText(title);
    // A bare extension would make a file without a name.
    if (wizard)
        wizard->NextButton().EnableWindow(!title.empty());
}

// Takes the way from the folder to the file and looks at its first step. With the folder Custom,
// Custom/Rose.bfm gives Rose.bfm and passes, Custom2/Rose.bfm gives ../Custom2/Rose.bfm and fails,
// and the folder itself gives a single dot and fails. An empty result means that no relative way
// exists. Comparing whole steps keeps Custom2 apart from Custom, which a test on leading text
// would confuse.
bool PlantCreationWizPage2::IsInTargetFolder(const std::wstring& path) const
{
    const std::filesystem::path folder = Canonical(targetFolder);
    const std::filesystem::path chosen = Canonical(path);
    const std::filesystem::path relative = chosen.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

bool PlantCreationWizPage2::ChooseFileName()
{
    for (;;) {
        // The dialog works on a copy, so a choice refused below leaves targetPath as it was when
        // the loop comes round again.
        std::wstring path = targetPath;
        const std::wstring description = LoadStr(picturePlant ? kPictureFilesText : kModelFilesText);
        if (ShowSaveFileDialog(extension, description, picturePlant ? 1 : 7, path, OwnerOf(*this), targetFolder)) {
            if (!IsInTargetFolder(path)) {
                TheDesignHost().MessageBoxRes(kOutsideFolder, targetFolder, MB_OK | MB_ICONWARNING, OwnerOf(*this));
                continue;
            }
            // The name is cleaned and the plant's own extension added, so a typed extension does
            // not decide the kind of file. If cleaning leaves nothing, the dialog comes up again.
            // A subfolder of the target folder is kept.
            std::wstring title = GetFileTitle(path);
            MakeValidFileName(title);
            TrimWhiteSpace(title);
            if (title.empty())
                continue;
            targetPath = GetFolderOfPath(path) + title + extension;
            // OnWizardNext reads this to skip its own question about an existing file.
            chosenInDialog = true;
            return true;
        }
        if (!targetPath.empty())
            return true;
        if (TheDesignHost().MessageBoxRes(kCancelWizard, {}, MB_YESNO | MB_ICONQUESTION, OwnerOf(*this)) == IDYES)
            return false;
    }
}

bool PlantCreationWizPage2::OnCommand(int id, int code)
{
    if (id == kFileNameButtonId) {
        const bool keep = ChooseFileName();
        UpdateControls();
        if (!keep && wizard)
            wizard->OnCancel();
        return true;
    }
    return WizardPage::OnCommand(id, code);
}

// Returns 0 to let the wizard go on and -1 to stay on this page. The write check comes before the
// question about replacing, so the user is not asked about a file that could not be replaced
// anyway.
int PlantCreationWizPage2::OnWizardNext()
{
    if (GetFileTitle(targetPath).empty())
        return -1;
    SuperFileMgr& files = SuperFileMgr::Get();
    if (!files.CanWrite(targetPath)) {
        TheDesignHost().ErrorBoxRes(files.IsReadOnly(targetPath) ? kReadOnlyError : kInUseError, targetPath,
                                    OwnerOf(*this));
        return -1;
    }
    if (!chosenInDialog && files.Exists(targetPath) &&
        TheDesignHost().MessageBoxRes(kAlreadyExists, GetFileTitle(targetPath), MB_YESNO | MB_ICONQUESTION,
                                      OwnerOf(*this)) != IDYES)
        return -1;
    // The file title becomes the common name on each Next, so going back and picking another name
    // carries over, and it replaces a name typed on the information page. That page's display is
    // refreshed only once it has been created.
    if (info) {
        std::wstring name = GetFileTitle(targetPath);
        MakeValidFileName(name);
        TrimWhiteSpace(name);
        info->commonName = name;
        if (info->created)
            info->UpdateDisplay();
    }
    return 0;
}

// ---- Page 3 ----

PlantCreationWizPage3::PlantCreationWizPage3(PlantCreationWizPage2* target, PlantInfoWizPage* infoPage)
    : WizardPage(kTemplateId, 540, 200), m_target(target), m_info(infoPage)
{
    // Any stored number but 0 ticks the option; with nothing stored it starts clear.
    deleteOld = AppProfile::GetInt(kWizardSection, kDeleteOldKey, 0) != 0;
}

bool PlantCreationWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Plant Creation Wizard");
    m_ready.Create(this, {10, 36, 530, 52}, -1, L"Your new plant is ready to be created.");
    m_delete.Create(this, {10, 64, 300, 84}, kDeleteId, L"Delete selected plant");
    m_explain.Create(this, {28, 88, 530, 120}, -1,
                     L"Check this option if you want the wizard to automatically delete the currently selected plant "
                     L"from your design.");
    m_explain.wrap = true;
    m_finish.Create(this, {10, 130, 530, 146}, -1, L"To create your plant, click Finish.");
    InitHeading();
    UpdateData(false);
    return true;
}

void PlantCreationWizPage3::DoDataExchange(DataExchange& dx) { Checkbox::Exchange(dx, kDeleteId, deleteOld); }

void PlantCreationWizPage3::OnSetActive() { SetWizardCaption(*this); }

// Returns true only when the new plant was made. A photo plant is finished by InstallCustomPicture
// alone; a model plant goes to CreateCustomModel and a picture plant to CreateCustomPictureItem,
// and these two then store the plant's settings as defaults.
bool PlantCreationWizPage3::OnWizardFinish()
{
    // Until the page has been created there is no checkbox to read, and deleteOld keeps the value
    // from the profile.
    if (created)
        UpdateData(true);
    if (m_target && m_target->photoPlant) {
        // The photo plant's picture is exported from its reference (options applied) as the
        // photo program's plant type; nothing else keeps defaults for the new file.
        return InstallCustomPicture(2, m_target->sourcePicture, m_target->targetPath, nullptr, m_info, deleteOld,
                                    true, false);
    }
    if (!m_target || !m_target->plant)
        return false;
    // The selected plant may leave the design with the creation ("Delete selected plant"): it is
    // found again by its handle before its settings become the new file's defaults.
    const ObjectHandle plantHandle = m_target->plant->Handle();
    bool made = false;
    if (!m_target->picturePlant) {
        std::vector<::Model*> models;
        m_target->plant->GetModels(models);
        // Without a model there is nothing to write, so this stops before a file is touched.
        if (models.empty())
            return false;
        made = CreateCustomModel(CustomModelKinds::kPlant, m_target->targetPath, models, m_target->plant, m_info,
                                 deleteOld, false, true, false);
    } else {
        // A picture plant's picture goes through the one custom-picture routine, which writes the
        // plant's information beside it; a refused copy keeps the wizard open on its message.
        made = CreateCustomPictureItem(6, StripPathOptions(ModelPathOf(*m_target->plant)), m_target->targetPath,
                                       nullptr, m_info, deleteOld, true, false);
    }
    // Defaults are stored only after the creation succeeded, so a failed one leaves none behind
    // for a file that was not written.
    if (!made)
        return false;
    // Plants placed from the new file start as the selected one stood.
    if (auto* plant = dynamic_cast<Plant*>(Object::FromHandle(plantHandle)))
        plant->StoreDefaults(m_target->targetPath);
    return true;
}
