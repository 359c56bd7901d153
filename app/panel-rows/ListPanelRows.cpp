// Lists the rows of the property panels as the program shows them, for the help pages: started
// as the program starts (off screen, in a home of its own), it picks every tool of the tool table
// as a user does and reads the panel the frame then shows (a drawing tool's panel of the rows a
// new object gets), and makes one object of every class and reads the panel of it selected. Each
// panel is a line "panel<TAB>topic<TAB>defaults|selection<TAB>class<TAB>tool topic<TAB>tool" with
// the topic F1 asks for it, then one line per row it shows, in its order:
// "row<TAB>id<TAB>type<TAB>units<TAB>label<TAB>choices<TAB>range<TAB>shown" (units: the number
// row's kind of value, else -1; choices: a list's entries, separated by "|"; range: a number
// row's decimals, least and greatest value, "decimals|min|max"; shown: 1, or 0 for a row the
// panel hides until another row calls for it). Then every wizard of the frame's wizard
// commands, run as its command runs it, each of its pages shown in turn: a line
// "wizard<TAB>topic<TAB>command<TAB>caption", then per page "page<TAB>number" and its texts and
// controls in the order the page makes them, "text<TAB>kind<TAB>text" (kind: heading, text,
// button, check, choice, field, list or group). Then every dialog the help names, made as its
// command makes it and handed to the modal hook in place of its loop, unseen: a line
// "dialog<TAB>topic<TAB>class<TAB>title" with the title its window shows and the topic F1 asks
// in it, then its controls in the order the dialog makes them,
// "control<TAB>kind<TAB>text<TAB>choices" (kind: label, field, check, choice, button, list,
// listbox, slider, group, tabs, or value: a label that shows a value, its text left out; choices: a list's entries or a tab bar's tabs, separated by "|"); a
// tabbed settings dialog's own controls (OK, Cancel, Help) first, then each page shown in turn,
// "tab<TAB>topic<TAB>tab text", and the controls of that page.
// Built twice, once a program: list-panel-rows lists the 3D program's panels and
// list-photo-panel-rows, the photo program's build of it, the photo program's.
// Run by scripts/data/make_help_pages.py --rows; usage: list-panel-rows.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/UnattendedStart.h"
#include "core/Caption.h"
#include "core/Edition.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "app/WizardCommands.h"
#include "objects/ControlCreator.h"
#include "objects/CreatorRegistry.h"
#include "objects/Object.h"
#include "objects/properties/Prop.h"
#include "objects/properties/PropList.h"
#include "tools/Tool.h"
#include "tools/ToolMgr.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "tools/ToolTable.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Groupbox.h"
#include "ui/PropDlg.h"
#include "ui/RadioButton.h"
#include "ui/WizardDialog.h"
#include "ui/WizardPage.h"
#include "app/IntroDlg.h"
#include "app/LogoDlg.h"
#include "catalog/BrightnessDlg.h"
#include "import/DwgShapeDlg.h"
#include "import/EditDwgLayersDlg.h"
#include "catalog/SmoothnessDlg.h"
#include "plan/dimensions/GradientDlg.h"
#include "plan/dimensions/LineStyleDlg.h"
#include "plan/print/MatListDlg.h"
#include "plan/print/PageSetup.h"
#include "plan/print/ZezavPrintDlg.h"
#include "plants/GrowthDlg.h"
#include "plants/PlantKeyDlg.h"
#include "plants/PlantNamesDlg.h"
#include "plants/PlantSearchDlg.h"
#include "plants/PlantSelectDlg.h"
#include "plants/PlantZoneDlg.h"
#include "render/EditViewsDlg.h"
#include "render/FovDlg.h"
#include "render/PlanShadowsDlg.h"
#include "settings/EnvSettings.h"
#include "settings/GrSettings.h"
#include "settings/ProgramSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsPage.h"
#include "settings/ZezavProgramSettings.h"
#include "shape/SnapSettings.h"
#include "terrain/TerrainDlg.h"
#include "tools/AngleDistDlg.h"
#include "core/Vec3.h"
#include "ui/AdvObjectProps.h"
#include "ui/EditLayersDlg.h"
#include "ui/ListCtrl.h"
#include "ui/ReportList.h"
#include "ui/ShowHideDlg.h"
#include "ui/Slider.h"
#include "ui/Static.h"
#include "ui/Tabbar.h"
#include "walkthrough/CreateMovieDlg.h"
#include "walkthrough/CustomMovieResDlg.h"
#include "walkthrough/RenderToFileDlg.h"
#include "walkthrough/RoamviewDlg.h"
#include "zezav/ZezavBackDlg.h"
#include "zezav/ZezavEnvironmentSettings.h"

#include <functional>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One line of text: tabs and line breaks of a label would end its field.
std::string Field(const std::wstring& text)
{
    std::wstring line;
    for (wchar_t c : text)
        line += (c == L'\t' || c == L'\n' || c == L'\r') ? L' ' : c;
    return WideToUtf8(line);
}

std::wstring BeforeComma(const std::wstring& text)
{
    return text.substr(0, text.find(L','));
}

// The label the row's control shows, by the row's type, as the panel's rows make their controls.
std::wstring RowLabel(const Prop& prop)
{
    switch (prop.type) {
    case 0:
    case 1: return prop.value;
    case 4: return prop.ParseNumberParams().label;
    case 10:
    case 11: return ResolveCaption(prop.value);
    case 13:
    case 14: return prop.ParseListParams().label;
    case 23:
    case 30: return BeforeComma(prop.params);
    case 21: {
        std::wstring captions;
        // A tab shows its text's first line; the rest is its tooltip.
        for (int id : prop.ParseIntListParams()) {
            const std::wstring& text = StringTable::Text(uint32_t(id));
            captions += (captions.empty() ? L"" : L", ") + text.substr(0, text.find(L'\n'));
        }
        return captions;
    }
    // The line style's button: its caption, else the button's own ("Line Style...").
    case 28: return ResolveCaption(prop.extra1.empty() ? L"#6683" : prop.extra1);
    case 19:
    case 24:
    case 25:
    case 29:
    case 35: return {};
    default: return prop.params;
    }
}

std::wstring RowChoices(const Prop& prop)
{
    std::wstring choices;
    if (prop.type == 13 || prop.type == 14)
        for (const std::wstring& item : prop.ParseListParams().items)
            choices += (choices.empty() ? L"" : L"|") + item;
    // The curve type's choices follow its label.
    if (prop.type == 23 && prop.params.find(L',') != std::wstring::npos)
        for (wchar_t c : prop.params.substr(prop.params.find(L',') + 1))
            choices += c == L',' ? L'|' : c;
    return choices;
}

void PrintPanel(PropDlg& panel, int toolTopic, const std::string& tool)
{
    const PropList* rows = panel.Rows();
    if (!rows || rows->empty())
        return;
    const ControlCreator* creator = FindCreator(panel.ClassIdShown());
    std::printf("panel\t%d\t%s\t%s\t%d\t%s\n", EditionHelpTopic(panel.GetHelpTopic()),
                panel.IsDefaults() ? "defaults" : "selection",
                creator ? WideToUtf8(creator->ClassName()).c_str() : "", toolTopic, tool.c_str());
    for (const Prop& prop : *rows) {
        if (prop.IsHiddenForGood() || prop.type == 24)
            continue;
        const Prop::NumberParams number = prop.type == 4 ? prop.ParseNumberParams() : Prop::NumberParams{};
        std::printf("row\t%d\t%d\t%d\t%s\t%s\t", prop.id, prop.type, prop.type == 4 ? number.units : -1,
                    Field(RowLabel(prop)).c_str(), Field(RowChoices(prop)).c_str());
        if (prop.type == 4)
            std::printf("%d|%g|%g", number.decimals, number.min, number.max);
        const UIControl* control = panel.FindControl(prop.id);
        std::printf("\t%d\n", control && control->hidden ? 0 : 1);
    }
}

// What a control of a wizard's page is, for the help's words about it.
const char* ControlKind(const Wnd& control)
{
    if (control.GetDlgCtrlID() == WizardPage::kHeadingId)
        return "heading";
    if (dynamic_cast<const Checkbox*>(&control))
        return "check";
    if (dynamic_cast<const RadioButton*>(&control))
        return "choice";
    if (dynamic_cast<const Button*>(&control))
        return "button";
    if (dynamic_cast<const Edit*>(&control))
        return "field";
    if (dynamic_cast<const ComboBox*>(&control))
        return "list";
    if (dynamic_cast<const Groupbox*>(&control))
        return "group";
    return "text";
}

// Each page of the wizard shown in turn, as Next shows it, and its controls' texts.
void PrintWizard(Dialog& dialog, int command)
{
    auto* wizard = dynamic_cast<WizardDialog*>(&dialog);
    if (!wizard)
        return;
    std::printf("wizard\t%d\t%d\t%s\n", wizard->HelpTopic(), command, Field(wizard->GetWindowText()).c_str());
    int number = 0;
    for (WizardPage* page : wizard->pages) {
        // A page that asks for a file as it is shown asks again, unless the wizard is to end: it
        // is told yes, and shows its controls all the same.
        DialogScript answers;
        for (int i = 0; i < 4; ++i)
            answers.AnswerMessageBox(IDYES);
        if (!page || !wizard->ShowPage(page))
            continue;
        std::printf("page\t%d\n", ++number);
        for (const Wnd* control : page->Children()) {
            const std::wstring text = control ? control->GetWindowText() : std::wstring();
            if (!text.empty())
                std::printf("text\t%s\t%s\n", ControlKind(*control), Field(text).c_str());
        }
    }
    wizard->EndDialog(WizardDialog::kCancelId);
}

// A dialog's control as the help tells it: its kind, its own text (an edit's text is its value,
// not its name: a field goes by the label before it) and a list's entries; the kind empty for a
// control the help does not tell (a page inside the dialog, a picture).
struct DialogControl
{
    const char* kind = "";
    std::wstring text;
    std::wstring choices;
};

DialogControl Describe(const Wnd& control)
{
    auto joined = [](std::wstring& list, const std::wstring& item) { list += (list.empty() ? L"" : L"|") + item; };
    DialogControl said;
    if (dynamic_cast<const SettingsPage*>(&control))
        return said;
    if (auto* tabs = dynamic_cast<const Tabbar*>(const_cast<Wnd*>(&control))) {
        said.kind = "tabs";
        for (const Tabbar::Tab& tab : const_cast<Tabbar*>(tabs)->Tabs())
            if (tab.visible)
                joined(said.choices, tab.text.substr(0, tab.text.find(L'\n')));
        return said;
    }
    if (auto* list = dynamic_cast<const ComboBox*>(&control)) {
        said.kind = "list";
        for (int i = 0; i < list->GetCount(); ++i)
            joined(said.choices, list->GetLBText(i));
        return said;
    }
    if (dynamic_cast<const Edit*>(&control))
        said.kind = "field";
    else if (dynamic_cast<const Slider*>(&control))
        said.kind = "slider";
    else if (dynamic_cast<const ListCtrl*>(&control) || dynamic_cast<const ReportList*>(&control))
        said.kind = "listbox";
    else if (dynamic_cast<const Checkbox*>(&control))
        said.kind = "check";
    else if (dynamic_cast<const RadioButton*>(&control))
        said.kind = "choice";
    else if (dynamic_cast<const Button*>(&control))
        said.kind = "button";
    else if (dynamic_cast<const Groupbox*>(&control))
        said.kind = "group";
    else if (dynamic_cast<const Static*>(&control))
        said.kind = "label";
    if (*said.kind && std::string(said.kind) != "field")
        said.text = control.GetWindowText();
    // A label or a button without words is a picture or a frame, nothing to tell.
    if ((std::string(said.kind) == "label" || std::string(said.kind) == "button") && said.text.empty())
        said.kind = "";
    return said;
}

// The controls of `parent` the dialog shows (not those it hides until a choice calls for them),
// those of its group boxes' windows among them.
void ShownControls(const Wnd& parent, std::vector<const Wnd*>& shown)
{
    for (const Wnd* control : parent.Children()) {
        if (!control || !control->IsWindowVisible() || dynamic_cast<const SettingsPage*>(control))
            continue;
        shown.push_back(control);
        if (dynamic_cast<const Groupbox*>(control))
            ShownControls(*control, shown);
    }
}

// In the order a reader meets them: line by line from the top (controls whose middles lie
// within the height of a line's first one share it), each line from the left.
void ReadingOrder(std::vector<const Wnd*>& controls)
{
    std::stable_sort(controls.begin(), controls.end(), [](const Wnd* a, const Wnd* b) {
        return a->GetWindowRect().top < b->GetWindowRect().top;
    });
    std::vector<const Wnd*> ordered;
    for (size_t first = 0; first < controls.size();) {
        const Rect line = controls[first]->GetWindowRect();
        size_t end = first + 1;
        while (end < controls.size()) {
            const Rect r = controls[end]->GetWindowRect();
            if ((r.top + r.bottom) / 2 > line.bottom)
                break;
            ++end;
        }
        std::stable_sort(controls.begin() + long(first), controls.begin() + long(end), [](const Wnd* a, const Wnd* b) {
            return a->GetWindowRect().left < b->GetWindowRect().left;
        });
        first = end;
    }
}

bool Inside(const Rect& outer, const Rect& inner)
{
    const int x = (inner.left + inner.right) / 2, y = (inner.top + inner.bottom) / 2;
    return inner != outer && x > outer.left && x < outer.right && y > outer.top && y < outer.bottom;
}

// The controls below `parent` in the order the dialog shows them: the controls outside any
// group and the groups in reading order, each group followed by the controls it frames, and
// the buttons that end the dialog last.
void PrintControls(const Wnd& parent)
{
    std::vector<const Wnd*> shown;
    ShownControls(parent, shown);
    std::vector<const Wnd*> groups, blocks;
    for (const Wnd* control : shown)
        if (dynamic_cast<const Groupbox*>(control))
            groups.push_back(control);
    auto groupOf = [&groups](const Wnd* control) -> const Wnd* {
        const Wnd* found = nullptr;
        for (const Wnd* group : groups)
            if (Inside(group->GetWindowRect(), control->GetWindowRect()) &&
                (!found || Inside(found->GetWindowRect(), group->GetWindowRect())))
                found = group;
        return found;
    };
    for (const Wnd* control : shown)
        if (!groupOf(control))
            blocks.push_back(control);
    ReadingOrder(blocks);
    // The buttons that end the dialog (OK, Cancel, Help), often a column at its right, end it.
    std::stable_partition(blocks.begin(), blocks.end(), [](const Wnd* control) {
        const int id = control->GetDlgCtrlID();
        return !(dynamic_cast<const Button*>(control) && (id == IDOK || id == IDCANCEL || id == BaseDialog::kHelpId));
    });
    // A label after a name ("Backup to folder:") or beside a slider shows a value (a folder, the
    // graphics card, the slider's setting): a value, not words of the dialog.
    const Wnd* before = nullptr;
    std::string beforeKind;
    std::function<void(const Wnd*)> print = [&](const Wnd* control) {
        DialogControl said = Describe(*control);
        const Rect r = control->GetWindowRect();
        const bool besideSlider = before && beforeKind == "slider" && (r.top + r.bottom) / 2 > before->GetWindowRect().top &&
            (r.top + r.bottom) / 2 < before->GetWindowRect().bottom;
        const bool besideName = besideSlider || (beforeKind == "label:" && (said.text.empty() || said.text.back() != L':'));
        if (std::string(said.kind) == "label" && besideName) {
            said.kind = "value";
            said.text.clear();
        }
        if (*said.kind) {
            std::printf("control\t%s\t%s\t%s\n", said.kind, Field(said.text).c_str(), Field(said.choices).c_str());
            before = control;
            beforeKind = said.kind;
            if (beforeKind == "label" && !said.text.empty() && said.text.back() == L':')
                beforeKind = "label:";
        }
        if (!dynamic_cast<const Groupbox*>(control))
            return;
        std::vector<const Wnd*> framed;
        for (const Wnd* other : shown)
            if (groupOf(other) == control)
                framed.push_back(other);
        ReadingOrder(framed);
        for (const Wnd* other : framed)
            print(other);
    };
    for (const Wnd* control : blocks)
        print(control);
}

int AskedTopic(const Dialog& dialog, int topic)
{
    const auto* own = dynamic_cast<const BaseDialog*>(&dialog);
    return own && own->HelpTopic() ? own->HelpTopic() : topic;
}

// The dialog as the modal hook is handed it: its title, its controls, and a tabbed dialog's
// pages one by one as its tabs show them.
void PrintDialog(Dialog& dialog, const char* name, int topic)
{
    auto* host = dynamic_cast<SettingsTabHost*>(&dialog);
    std::printf("dialog\t%d\t%s\t%s\n", AskedTopic(dialog, topic), name, Field(dialog.GetWindowText()).c_str());
    // Shown (off screen, as the whole run is) so that what it hides reads as hidden.
    dialog.ShowWindow(true);
    PrintControls(dialog);
    if (!host)
        return;
    const Tabbar* tabs = nullptr;
    for (const Wnd* child : dialog.Children())
        if (!tabs)
            tabs = dynamic_cast<const Tabbar*>(child);
    for (int index = 0; index < host->PageCount(); ++index) {
        host->ShowPage(index);
        SettingsPage* page = host->Page(index);
        if (!page)
            continue;
        std::wstring text;
        if (tabs && size_t(index) < const_cast<Tabbar*>(tabs)->Tabs().size())
            text = const_cast<Tabbar*>(tabs)->Tabs()[size_t(index)].text;
        std::printf("tab\t%d\t%s\n", AskedTopic(dialog, topic), Field(text.substr(0, text.find(L'\n'))).c_str());
        PrintControls(*page);
    }
}

// The dialogs the help names, each opened as its command opens it. The topic is the one F1
// asks in a dialog that keeps none of its own (the snap settings' window).
struct DialogRow
{
    const char* name;
    bool designer;
    bool photo;
    int topic;
    std::function<void(Scene&, AppWin&)> open;
};

const std::vector<DialogRow>& DialogRows()
{
    static const std::vector<DialogRow> rows = {
        {"ProgramSettings", true, false, 0, [](Scene&, AppWin& f) { ProgramSettings(&f).DoModal(&f); }},
        {"ZezavProgramSettings", false, true, 0, [](Scene&, AppWin& f) { ZezavProgramSettings(&f).DoModal(&f); }},
        {"EnvSettings", true, false, 0, [](Scene&, AppWin& f) { EnvSettings(&f).DoModal(&f); }},
        {"ZezavEnvironmentSettings", false, true, 0, [](Scene&, AppWin& f) { ZezavEnvironmentSettings().DoModal(&f); }},
        {"GrSettings", true, true, 0, [](Scene&, AppWin& f) { GrSettings(&f).DoModal(&f); }},
        {"SnapSettings", true, false, SnapSettings::kHelpTopic, [](Scene& s, AppWin&) {
             if (Settings* settings = Settings::Current())
                 SnapSettings(*settings).DoModal(*settings, &s);
         }},
        {"FovDlg", true, false, FovDlg::kHelpTopic, [](Scene&, AppWin& f) { FovDlg().DoModal(&f); }},
        {"EditViewsDlg", true, false, EditViewsDlg::kHelpTopic, [](Scene&, AppWin& f) { EditViewsDlg().DoModal(&f); }},
        {"PlanShadowsDlg", true, false, 0, [](Scene& s, AppWin& f) {
             if (s.GetPlanShadows())
                 PlanShadowsDlg(s.GetPlanShadows()).DoModal(&f);
         }},
        {"RoamviewDlg", true, false, 0, [](Scene&, AppWin& f) { RoamviewDlg(&f).DoModal(&f); }},
        {"CreateMovieDlg", true, false, 0, [](Scene&, AppWin& f) { CreateMovieDlg(&f).DoModal(&f); }},
        {"CustomMovieResDlg", true, false, 0, [](Scene&, AppWin& f) { CustomMovieResDlg(&f, 0, 1280, 720).DoModal(&f); }},
        {"RenderToFileDlg", true, false, 0, [](Scene&, AppWin& f) { RenderToFileDlg(&f, 4.0f / 3.0f, true).DoModal(&f); }},
        {"EditLayersDlg", true, true, 0, [](Scene& s, AppWin& f) { EditLayersDlg(s.layers).DoModal(&f); }},
        {"ShowHideDlg", true, true, 0, [](Scene& s, AppWin& f) { ShowHideDlg(s.GetObjectList().Filters()).DoModal(&f); }},
        {"AdvObjectProps", true, false, 0, [](Scene& s, AppWin& f) { AdvObjectProps(&s).DoModal(&f); }},
        {"TerrainDlg", true, false, 0, [](Scene& s, AppWin& f) { TerrainDlg(&s).DoModal(&f); }},
        {"LogoDlg", true, false, 0, [](Scene& s, AppWin& f) { LogoDlg(&s).DoModal(&f); }},
        {"GrowthDlg", true, true, 0, [](Scene& s, AppWin& f) { GrowthDlg(&s).DoModal(&f); }},
        {"PlantZoneDlg", true, true, 0, [](Scene&, AppWin& f) { PlantZoneDlg(&f).DoModal(&f); }},
        {"PlantSearchDlg", true, true, 0, [](Scene&, AppWin& f) { PlantSearchDlg(&f).DoModal(&f); }},
        {"PlantSelectDlg", true, true, 0, [](Scene&, AppWin& f) { PlantSelectDlg(&f).DoModal(&f); }},
        {"PlantNamesDlg", true, true, 0, [](Scene&, AppWin& f) { PlantNamesDlg(L"", L"", L"", L"", &f).DoModal(&f); }},
        {"PlantKeyDlg", true, true, 0, [](Scene&, AppWin& f) { PlantKeyDlg(&f, false, 0, 0).DoModal(&f); }},
        {"GradientDlg", true, false, 0, [](Scene&, AppWin& f) { GradientDlg(0x000000, 0xFFFFFF, L"").DoModal(&f); }},
        {"LineStyleDlg", true, false, 0, [](Scene&, AppWin& f) { LineStyleDlg(LineStyle{}, true).DoModal(&f); }},
        {"BrightnessDlg", true, true, 0, [](Scene&, AppWin& f) { BrightnessDlg(&f, L"", nullptr, nullptr).DoModal(&f); }},
        {"SmoothnessDlg", true, false, 0, [](Scene&, AppWin& f) { SmoothnessDlg().DoModal(&f); }},
        {"AngleDistDlg", true, false, 0, [](Scene&, AppWin& f) { AngleDistDlg(Vec3{}, Vec3{}).DoModal(&f); }},
        {"PageSetup", true, false, 0, [](Scene&, AppWin& f) { PageSetup(&f).DoModal(&f); }},
        {"ZezavPrintDlg", false, true, 0, [](Scene&, AppWin& f) { ZezavPrintDlg().DoModal(&f); }},
        {"MatListDlg", true, true, 0, [](Scene&, AppWin& f) { MatListDlg(&f).DoModal(&f); }},
        {"ZezavBackDlg", false, true, 0, [](Scene& s, AppWin& f) { ZezavBackDlg(&s).DoModal(&f); }},
        {"DwgShapeDlg", true, false, 0, [](Scene&, AppWin& f) {
             const DwgShapeDlgOptions options;
             DwgShapeDlg(options, &f).DoModal(&f);
         }},
        {"EditDwgLayersDlg", true, false, 0, [](Scene&, AppWin& f) {
             const DwgLayerArray layers;
             EditDwgLayersDlg(&f, layers).DoModal(&f);
         }},
        {"IntroDlg", true, true, 0, [](Scene&, AppWin& f) { IntroDlg(&f).DoModal(&f); }},
    };
    return rows;
}

} // namespace

int main()
{
    // Line by line: what a panel that hangs the program leaves is read up to it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!StartUnattended())
        return 1;
    AppWin* frame = AppWin::Current();
    Scene* scene = App::GetScene();
    if (!frame || !scene) {
        std::fprintf(stderr, "list-panel-rows: the program started without its window or design\n");
        return 1;
    }
    // Nobody is there to answer a question a tool asks as it is picked (whether to show the hidden
    // houses a door goes into): each is answered as if cancelled, and a dialog closed unseen.
    DialogScript answers;
    SetModalHook([](Dialog&) {});
    // The drawing tools: each picked as its command picks it, its panel read as the frame shows it.
    for (int index = 0; index < kToolCount; ++index) {
        const ToolTableRow* row = ToolTableRowOf(index);
        if (!row || !row->className || !row->commandId)
            continue;
        TheDocumentHost().SetTool(index, 0);
        const ToolMgr* tools = ToolMgr::Current();
        PropDlg* panel = frame->GetPropertyPanel();
        if (tools && tools->GetCurrentTool() == index && panel && panel->IsDefaults())
            PrintPanel(*panel, tools->GetHelpTopic(), row->className);
        TheDocumentHost().SetTool(ToolMgr::kSelectTool, 0);
    }
    // The selection's panels: one new object of each class in the design, selected on its own,
    // its panel shown by the frame as a click on it shows it.
    for (const ControlCreator* creator : GetCreatorRegistry()) {
        if (!creator)
            continue;
        Control* control = App::CreateControl(creator->ClassId());
        if (!control)
            continue;
        if (control->IsObject()) {
            Object* object = static_cast<Object*>(control);
            scene->AddObject(object);
            frame->ShowPropertyPanel(object->NewPropDlg({object}));
            if (PropDlg* panel = frame->GetPropertyPanel(); panel && !panel->IsDefaults())
                PrintPanel(*panel, 0, "");
            frame->ClearPropertyPanel(false);
            scene->RemoveObject(object);
        }
        App::DestroyControl(control);
    }
    for (const WizardCommand& row : WizardCommands::Table()) {
        const int command = row.command;
        SetModalHook([command](Dialog& dialog) { PrintWizard(dialog, command); });
        WizardCommands::RunCommand(command, frame);
    }
    const bool photo = TheEdition().photoFrame;
    for (const DialogRow& row : DialogRows()) {
        if (!(photo ? row.photo : row.designer))
            continue;
        // Only the dialog the command opens is told; one it opens in turn is closed unseen.
        bool told = false;
        SetModalHook([&row, &told](Dialog& dialog) {
            if (!told)
                PrintDialog(dialog, row.name, row.topic);
            told = true;
        });
        row.open(*scene, *frame);
    }
    SetModalHook({});
    std::fflush(stdout);
    App::RequestClose();
    return App::Run() == 0 ? 0 : 1;
}
