// The model creation wizard's pages, the destination page both model wizards share, and the
// command's run.
#include "catalog/custom/ModelCreationWizPage1.h"
#include "catalog/custom/ModelCreationWizPage2.h"
#include "catalog/custom/ModelCreationWizPage3.h"
#include "catalog/custom/ModelCreationWizPage4.h"
#include "catalog/custom/ModelImportWizard.h"
#include "catalog/custom/SaveCustomModel.h"
#include "core/Edition.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/FileDialogs.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"
#include "plants/PlantInfoWizPage.h"
#include "render/Model.h"
#include "render/Part.h"
#include "ui/WizardDialog.h"

#include <cwctype>

namespace {

constexpr int kCreateWizHelpTopic = 822;
// Lies outside every kind, so the list shows no selection and OnWizardNext refuses to go on.
constexpr int kCreateWizNoKind = -100;
constexpr int kCreateWizCaption = 6134;
constexpr int kCreateWizCancelQuestion = 6168, kCreateWizOutsideFolder = 6570, kCreateWizModelFiles = 6132;
constexpr int kCreateWizTooComplex = 8329, kCreateWizWaterfall = 7190, kCreateWizFountain = 7191,
              kCreateWizReady = 6153;

// Gathers the models of all selected objects into one list. Repeats are not removed, so a model
// listed twice has its triangles counted twice.
std::vector<Model*> CreateWizSelectedModels()
{
    std::vector<Model*> models;
    for (Object* object : CustomModelSelection(TheDesignHost().OpenDesign()))
        object->GetModels(models);
    // The callers dereference every entry without a check, so null ones must go here.
    std::erase(models, nullptr);
    return models;
}

// The part names of the model's whole tree, hidden parts included.
std::vector<std::wstring> CreateWizPartNames(Model& model)
{
    std::vector<std::wstring> names;
    model.UpdateIfDirty();
    Part* root = model.Root();
    // A model without a root yields no names, so every water test on it answers false.
    if (!root)
        return names;
    // The root goes in first so that its own name is tested along with those of its descendants.
    std::vector<Part*> parts{root};
    root->CollectDescendants(parts);
    for (const Part* part : parts)
        names.push_back(part->name);
    return names;
}

// On success rest is the index just after the prefix: 5 for "fx_wf12_3" and 12 for
// "fx_waterfall2_0". On failure it is left as it was.
bool CreateWizHasWaterPrefix(const std::wstring& name, size_t& rest)
{
    if (!StartsWithNoCase(name, L"fx_"))
        return false;
    // The matched prefix guarantees at least three characters, so substr cannot throw here.
    const std::wstring_view after = std::wstring_view(name).substr(3);
    if (StartsWithNoCase(after, L"waterfall")) {
        rest = 3 + 9;
        return true;
    }
    if (StartsWithNoCase(after, L"wf")) {
        rest = 3 + 2;
        return true;
    }
    return false;
}

// Gives the plant information page its common name, taken from the destination's file title.
std::wstring CreateWizDestinationTitle(const std::wstring& destination)
{
    std::wstring title = GetFileTitle(destination);
    MakeValidFileName(title);
    return title;
}

} // namespace

// ---- Page 1 ----

ModelCreationWizPage1::ModelCreationWizPage1() : WizardPage(kTemplateId, 540, 200) {}

bool ModelCreationWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Model Creation Wizard");
    m_intro.Create(this, {10, 36, 530, 54}, -1, L"This wizard will help you create a custom 3D model.");
    m_start.Create(this, {10, 62, 530, 80}, -1, L"To get started, click Next.");
    InitHeading();
    return true;
}

// The caption belongs to the wizard window that the pages share, so each page sets it again when
// it becomes active.
void ModelCreationWizPage1::OnSetActive() { SetModelWizardCaption(*this, kCreateWizCaption); }

// ---- Page 2: the kind and the selection checks ----

ModelCreationWizPage2::ModelCreationWizPage2()
    : ModelWizPage2(kTemplateId, "ModelCrWizardType", L"Which type of object do you want to create?", kCreateWizCaption)
{
    // The photo program's list starts without a choice.
    if (TheEdition().photoWizards) {
        // Must be set before StoredKind() is called again: the base constructor already ran it
        // with its own fallback. With nothing stored, the second call now yields -100 and the list
        // opens unselected.
        m_noKind = kCreateWizNoKind;
        kind = StoredKind();
    }
}

// Reads the name from left to right and must use it up completely. "fx_wf12_3" passes; "fx_wf_3"
// has no digits before the "_", "fx_wf1_5" has too high a number and "fx_wf1_3a" has text left
// over, so these three fail.
bool ModelCreationWizPage2::IsWaterfallWaterName(const std::wstring& name)
{
    size_t at = 0;
    if (!CreateWizHasWaterPrefix(name, at))
        return false;
    // An underscore stops the skipping as well as a digit, so "fx_wf_left1_0" fails: no digits
    // stand where the scan stopped.
    while (at < name.size() && name[at] != L'_' && !(name[at] >= L'0' && name[at] <= L'9'))
        ++at;
    const size_t digits = at;
    while (at < name.size() && name[at] >= L'0' && name[at] <= L'9')
        ++at;
    if (at == digits || at >= name.size() || name[at] != L'_')
        return false;
    ++at;
    const size_t number = at;
    long value = 0;
    // Stopping once the value passes 4 keeps a long run of digits from overflowing: the value
    // never gets above 49. Leading zeros are accepted, so "04" counts as 4.
    while (at < name.size() && name[at] >= L'0' && name[at] <= L'9' && value <= 4)
        value = value * 10 + (name[at++] - L'0');
    // The first test refuses a name that ends at the underscore, such as "fx_wf1_"; the second
    // refuses anything after the number.
    return at > number && at == name.size() && value <= 4;
}

bool ModelCreationWizPage2::HasWaterfallWater(Model& model)
{
    for (const std::wstring& name : CreateWizPartNames(model))
        if (IsWaterfallWaterName(name))
            return true;
    return false;
}

bool ModelCreationWizPage2::HasFountainWater(Model& model)
{
    const std::vector<std::wstring> names = CreateWizPartNames(model);
    for (const std::wstring& name : names)
        if (StartsWithNoCase(name, L"fx_bell") || StartsWithNoCase(name, L"fx_trump"))
            return true;
    // A water name that fails the stricter waterfall test counts as fountain water: "fx_wf1_7"
    // does, because 7 is above 4. One model can hold both sorts of water, for example "fx_wf1_0"
    // beside "fx_bell".
    for (const std::wstring& name : names) {
        size_t rest = 0;
        if (CreateWizHasWaterPrefix(name, rest) && !IsWaterfallWaterName(name))
            return true;
    }
    return false;
}

// Returns 0 to go on and -1 to stay. The checks run in a fixed order: a valid kind, then the
// triangle limit, then the water questions, which may still change the kind.
int ModelCreationWizPage2::OnWizardNext()
{
    // Takes the list's current selection; without a window the kind field is used as it stands.
    if (created)
        UpdateData(true);
    // With no type chosen the page stays: a stored -1 would make a kind the program never offers.
    if (kind < 0 || kind >= CustomModelKinds::Count())
        return -1;
    const std::vector<Model*> models = CreateWizSelectedModels();
    // Wider than int, since the counts of many models are added up before the comparison.
    long long triangles = 0;
    for (Model* model : models)
        if (model->Root())
            triangles += model->Root()->CountTriangles();
    const int limit = TheDesignHost().OptionInt("MaxCustomModelTris", 1000000);
    // A selection exactly at the limit is still accepted.
    if (triangles > limit) {
        // Each FormatWithNumber call fills in one number, so the count has to go in before the
        // limit.
        std::wstring text = FormatWithNumber(LoadStr(kCreateWizTooComplex), triangles);
        text = FormatWithNumber(text, limit);
        TheDesignHost().MessageBoxText(text, MB_OK | MB_ICONWARNING, nullptr);
        // The selection is what exceeds the limit, and no other kind would change that, so the
        // whole wizard closes and does not wait on this page.
        if (wizard)
            wizard->EndDialog(IDCANCEL);
        return -1;
    }
    // The photo kinds have no water to ask about.
    if (TheEdition().photoWizards)
        return 0;
    const WindowHandle owner = created ? Handle() : nullptr;
    // The two questions are independent. With both sorts of water in the selection, Yes to the
    // waterfall still leads to the fountain question, and a second Yes makes the kind Fountain.
    if (kind != CustomModelKinds::kWaterfall)
        for (Model* model : models)
            if (HasWaterfallWater(*model)) {
                if (TheDesignHost().MessageBoxRes(kCreateWizWaterfall, {}, MB_YESNO | MB_ICONQUESTION, owner) == IDYES) {
                    kind = CustomModelKinds::kWaterfall;
                    // The list has to follow the new kind, or the next UpdateData(true), as in
                    // OnLeave, would read the old selection back over it.
                    ShowKind();
                }
                // One model with such water is enough: the question is asked once, whatever the
                // answer.
                break;
            }
    if (kind != CustomModelKinds::kFountain)
        for (Model* model : models)
            if (HasFountainWater(*model)) {
                if (TheDesignHost().MessageBoxRes(kCreateWizFountain, {}, MB_YESNO | MB_ICONQUESTION, owner) == IDYES) {
                    kind = CustomModelKinds::kFountain;
                    ShowKind();
                }
                break;
            }
    return 0;
}

// ---- The destination page ----

ModelCreationWizPage3::ModelCreationWizPage3(ModelWizPage2* kindPage, PlantInfoWizPage* infoPage, int templateId,
                                             int captionId, int finalPageId, const wchar_t* text,
                                             const wchar_t* hint)
    : WizardPage(templateId, 540, 200), m_kindPage(kindPage), m_info(infoPage), m_captionId(captionId),
      m_finalPageId(finalPageId), m_text(text), m_hint(hint)
{
}

bool ModelCreationWizPage3::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Destination File Name");
    // m_text and m_hint are bare pointers read only when the window is made, so the texts given to
    // the constructor must live until then.
    m_intro.Create(this, {10, 36, 530, 66}, -1, m_text);
    m_intro.wrap = true;
    m_setFileName.Create(this, {10, 76, 150, 100}, kSetFileNameId, L"Set File Name...");
    m_label.Create(this, {160, 80, 530, 98}, kFileNameLabelId, {});
    m_note.Create(this, {10, 110, 530, 150}, -1, m_hint);
    m_note.wrap = true;
    InitHeading();
    return true;
}

void ModelCreationWizPage3::TakeKind()
{
    SetModelWizardCaption(*this, m_captionId);
    // Read again at each activation, since the user may have gone back and chosen another kind.
    // The destination is left alone, which is why OnWizardNext has to check its folder.
    kind = m_kindPage ? m_kindPage->kind : 0;
    kindFolder = GetKindFolder(kind);
    // Done on activation, so that the folder is there before the save dialog starts in it.
    CreateFolderTree(kindFolder);
}

void ModelCreationWizPage3::OnSetActive()
{
    TakeKind();
    Refresh();
}

void ModelCreationWizPage3::OnLeave()
{
    if (created)
        UpdateData(true);
}

void ModelCreationWizPage3::Refresh()
{
    if (created) {
        UpdateData(true);
        // The label shows the title alone; the full path stays in destination.
        const std::wstring title = GetFileTitle(destination);
        if (m_label.GetWindowText() != title)
            m_label.SetWindowText(title);
    }
    // Kept outside the window check, so Next follows the destination even before this page has its
    // controls.
    if (wizard)
        wizard->NextButton().EnableWindow(!destination.empty());
}

bool ModelCreationWizPage3::IsInKindFolder(const std::wstring& path) const
{
    return IsPathInsideFolder(path, kindFolder);
}

// Leaves the loop in three ways: an accepted file, a cancelled dialog while an earlier destination
// exists, which is kept, or Yes to the cancel question. A refused folder or a No opens the dialog
// again.
bool ModelCreationWizPage3::ChooseDestinationFile()
{
    const bool enforce = TheDesignHost().OptionInt("EnforceModelWizDir", 1) != 0;
    for (;;) {
        // Works on a copy, so a refused or cancelled choice leaves the earlier destination
        // untouched. After a refusal the dialog starts from that destination again.
        std::wstring path = destination;
        if (ShowSaveFileDialog(L".bfm", LoadStr(kCreateWizModelFiles), 7, path, Handle(), kindFolder)) {
            // Compared once both are canonical: ".." and links cannot lead out of the folder.
            if (enforce && !IsInKindFolder(path)) {
                TheDesignHost().MessageBoxRes(kCreateWizOutsideFolder, kindFolder, MB_OK | MB_ICONWARNING, Handle());
                continue;
            }
            destination = path;
            return true;
        }
        if (!destination.empty())
            return true;
        if (TheDesignHost().MessageBoxRes(kCreateWizCancelQuestion, {}, MB_YESNO | MB_ICONQUESTION,
                                          wizard ? wizard->Handle() : nullptr) == IDYES)
            return false;
    }
}

void ModelCreationWizPage3::OnBrowse()
{
    const bool keep = ChooseDestinationFile();
    Refresh();
    // False comes back only when no destination was ever set and the user confirmed giving up.
    if (!keep && wizard)
        wizard->EndDialog(IDCANCEL);
}

bool ModelCreationWizPage3::OnCommand(int id, int code)
{
    if (id == kSetFileNameId) {
        OnBrowse();
        return true;
    }
    return WizardPage::OnCommand(id, code);
}

int ModelCreationWizPage3::OnWizardNext()
{
    if (destination.empty())
        return -1;
    // A destination kept from another kind, or one the option allowed then, is checked again.
    if (TheDesignHost().OptionInt("EnforceModelWizDir", 1) != 0 && !IsInKindFolder(destination)) {
        TheDesignHost().MessageBoxRes(kCreateWizOutsideFolder, kindFolder, MB_OK | MB_ICONWARNING,
                                      created ? Handle() : nullptr);
        return -1;
    }
    // Kinds other than Plant skip the plant information page and go straight to the last page,
    // which is 4073 here and 4078 in the import wizard.
    if (!CustomModelKinds::IsPlant(kind))
        return m_finalPageId;
    if (m_info) {
        // Set on every Next, so the common name follows a changed file name.
        m_info->commonName = CreateWizDestinationTitle(destination);
        if (m_info->created)
            m_info->UpdateDisplay();
    }
    return kPlantInfoPageId;
}

// ---- Page 4: Finish ----

ModelCreationWizPage4::ModelCreationWizPage4(ModelWizPage2* kindPage, ModelCreationWizPage3* destinationPage,
                                             PlantInfoWizPage* infoPage)
    : WizardPage(kTemplateId, 540, 210), m_kindPage(kindPage), m_destinationPage(destinationPage), m_info(infoPage)
{
    deleteSelected = AppProfile::GetInt("Settings", "ModelWizardDeleteOld", 0) != 0;
}

bool ModelCreationWizPage4::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Model Creation Wizard");
    // The message ends in its own "To create your <kind>..." line, where the fixed line stands: that
    // one stays hidden under it, so the page says it once and names the kind.
    m_message.Create(this, {10, 36, 530, 134}, kMessageId, {});
    m_message.wrap = true;
    m_finish.Create(this, {10, 116, 530, 134}, -1, L"To create your model, click Finish.");
    m_finish.ShowWindow(false);
    m_delete.Create(this, {10, 140, 300, 160}, kDeleteId, L"Delete selected objects");
    m_explain.Create(this, {28, 162, 530, 200}, -1,
                     L"Check this option if you want the wizard to automatically delete the currently selected "
                     L"objects from your design.");
    m_explain.wrap = true;
    InitHeading();
    // Has to come after the checkbox is created, since it puts the stored choice into that
    // control.
    UpdateData(false);
    return true;
}

void ModelCreationWizPage4::DoDataExchange(DataExchange& dx) { Checkbox::Exchange(dx, kDeleteId, deleteSelected); }

bool ModelCreationWizPage4::OnCommand(int id, int code)
{
    if (id == kDeleteId) {
        // Stores the tick as soon as it changes, so deleteSelected is current before the page is
        // left.
        UpdateData(true);
        return true;
    }
    return WizardPage::OnCommand(id, code);
}

void ModelCreationWizPage4::OnSetActive()
{
    SetModelWizardCaption(*this, kCreateWizCaption);
    const std::wstring name = KindNameInLowerCase(m_kindPage ? m_kindPage->kind : 0);
    // The text names the kind in two places and each FormatWithText call fills one, hence the
    // nesting.
    m_message.SetWindowText(FormatWithText(FormatWithText(LoadStr(kCreateWizReady), name), name));
}

int ModelCreationWizPage4::OnWizardBack()
{
    // Mirrors the branch in the destination page's OnWizardNext: a plant came through the
    // information page, so Back returns there.
    return m_kindPage && CustomModelKinds::IsPlant(m_kindPage->kind) ? ModelCreationWizPage3::kPlantInfoPageId
                                                                      : ModelCreationWizPage3::kTemplateId;
}

bool ModelCreationWizPage4::OnWizardFinish()
{
    if (created)
        UpdateData(true);
    if (!m_destinationPage || m_destinationPage->destination.empty())
        return false;
    const CustomModelKind kind = m_kindPage ? m_kindPage->kind : 0;
    // The model list is empty here, while the import wizard passes its own model in that place.
    // The plant record goes along only for the Plant kind, so one filled in before the user
    // switched kinds is not handed over.
    return SaveCustomModel(kind, m_destinationPage->destination, {}, nullptr,
                           CustomModelKinds::IsPlant(kind) ? m_info : nullptr, deleteSelected, false, true, false);
}

// ---- The command ----

