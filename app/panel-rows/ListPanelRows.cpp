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
// button, check, choice, field, list or group).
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
    SetModalHook({});
    std::fflush(stdout);
    App::RequestClose();
    return App::Run() == 0 ? 0 : 1;
}
