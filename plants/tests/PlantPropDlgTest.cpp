// The plant panel over real rows and controls: defaults memory per plant file, tab pages, the
// kind rules, the custom size and the two small dialogs.
#include "app/App.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowClock.h"
#include "plants/Plant.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantNamesDlg.h"
#include "plants/PlantPropDlg.h"
#include "plants/PlantSizeDlg.h"
#include "plants/tests/PlantTestSupport.h"
#include "ui/UIListBoxString.h"
#include "ui/UIModel.h"
#include "ui/UIModelPicture.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A plant the panel finds again by its handle.
struct HeldPlant : Plant
{
    // The handle is allocated first and passed to the base constructor, so the plant already
    // carries it when App::AdoptControl is given the pointer.
    HeldPlant() : Plant(App::AllocHandle()) { App::AdoptControl(this); }
};

// The defaults form over the Plant default rows (restored afterwards), with two made-up files.
class PlantPanel : public UiTest
{
protected:
    // The copy in saved is taken after InitDefaultProps has filled the rows and before a test
    // edits them, so it holds the state that TearDown puts back.
    void SetUp() override
    {
        UiTest::SetUp();
        Plant::InitDefaultProps();
        saved = Plant::DefaultProps();
        DescribeBox(kA, 120, 120);
        DescribeBox(kB, 120, 120);
    }
    // The order matters. The hook goes first because the tests' hooks can capture their local
    // variables by reference. The panel goes before the rows are restored, since a defaults panel
    // was given the address of those rows, and before the base class takes down the host it was
    // created on.
    void TearDown() override
    {
        SetModalHook({});
        panel.reset();
        Plant::DefaultProps() = saved;
        UiTest::TearDown();
    }
    // The fixture owns the panel and callers only borrow the returned pointer. Opening another
    // panel destroys the previous one, so a pointer kept from an earlier call must not be used
    // afterwards.
    PlantPropDlg* Open(std::unique_ptr<PlantPropDlg> made)
    {
        panel = std::move(made);
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 600});
        panel->ShowWindow(true);
        return panel.get();
    }
    // The form is given the address of Plant::DefaultProps(), not a copy, which is why tests can
    // read the effect of a control straight from those rows.
    PlantPropDlg* OpenDefaults()
    {
        auto made = std::make_unique<PlantPropDlg>();
        made->InitForDefaults(&Plant::DefaultProps(), Plant::kClassId);
        return Open(std::move(made));
    }
    // The first selected object makes the panel, so the selection must not be empty. NewPropDlg
    // returns an owner of a more general type; release() hands the object over to a PlantPropDlg
    // owner. The cast is unchecked and holds only while the first object is a plant.
    PlantPropDlg* OpenSelection(const std::vector<Object*>& selection)
    {
        return Open(std::unique_ptr<PlantPropDlg>(
            static_cast<PlantPropDlg*>(selection.front()->NewPropDlg(selection).release())));
    }
    // A control that was never created counts as not shown, so a false result does not tell a
    // hidden row from an absent one. Enabled treats a missing control the same way.
    bool Shown(int id) { return panel->FindControl(id) && !panel->FindControl(id)->hidden; }
    bool Enabled(int id) { return panel->FindControl(id) && panel->FindControl(id)->IsEnabled(); }
    // The user picks the size list's custom entry.
    void PickCustomSize()
    {
        // A failed ASSERT here leaves only this helper, not the test that called it, so the caller
        // would carry on without a size having been picked.
        auto* list = dynamic_cast<UIListBoxString*>(panel->FindControl(PlantPropDlg::kSizeRow));
        ASSERT_NE(list, nullptr);
        list->SetText(list->customEntry, true, true);
    }

    static constexpr const wchar_t* kA = L"data\\plant\\PanelA.bfm";
    static constexpr const wchar_t* kB = L"data\\plant\\PanelB.bfm";
    PropList saved;
    // The panel's changes go to the program's undo stack.
    PanelDesignHost design;
    // Members are destroyed in reverse order, so the guard must stay declared after design: it
    // then ends while the host it refers to still exists.
    ScopedHost<DesignHost> guard{design};
    std::unique_ptr<PlantPropDlg> panel;
};

// Row 13 holds the plant file and row 35 its key. The last step, going back to kA, is the critical
// one: if changing the file stored the key on display under the newly chosen file, kA would end up
// with B1 instead of A1.
TEST_F(PlantPanel, DefaultsFormRemembersTheKeyOfEachFile)
{
    PlantPropDlg* dlg = OpenDefaults();
    EXPECT_EQ(dlg->HelpTopic(), 689);
    dlg->OnControl(13, kA, true);
    dlg->OnControl(35, L"A1", true);
    dlg->OnControl(13, kB, true);
    dlg->OnControl(35, L"B1", true);
    dlg->OnControl(13, kA, true);
    EXPECT_EQ(PlantDefaultsStore::Instance().Get(kA).Key, L"A1");
    EXPECT_EQ(PlantDefaultsStore::Instance().Get(kB).Key, L"B1");
    // A defaults panel has nothing to offer for materials or custom plants.
    EXPECT_FALSE(dlg->EditMaterialsOffered());
    EXPECT_FALSE(Shown(43));
    EXPECT_FALSE(Shown(26));
}

TEST_F(PlantPanel, ChoosingASymbolClearsUseDefaultAndUntickingFillsTheDefaultSymbol)
{
    PlantPropDlg* dlg = OpenDefaults();
    dlg->OnControl(13, kA, true);
    // Picking a symbol in row 38 has to untick row 42 in two places, the default rows and the
    // stored entry of the file, so both are checked.
    dlg->OnControl(38, L"data\\symbol\\plant\\PlantSymbol02_M01.tga", true);
    EXPECT_EQ(Plant::DefaultProps().ValueOf(42), L"0");
    EXPECT_FALSE(PlantDefaultsStore::Instance().Get(kA).UseDfltSym);
    dlg->OnControl(42, L"1", true);
    EXPECT_TRUE(PlantDefaultsStore::Instance().Get(kA).UseDfltSym);

    dlg->OnControl(13, kB, true);
    // The stored symbol is emptied so that unticking row 42 finds nothing to go back to and has to
    // fill in the standard one. The result must reach both the store and row 38.
    PlantDefaultsStore::Instance().Get(kB).Symbol.clear();
    dlg->OnControl(42, L"0", true);
    EXPECT_EQ(PlantDefaultsStore::Instance().Get(kB).Symbol, L"data\\symbol\\plant\\PlantSymbol01_M01.tga");
    EXPECT_EQ(Plant::DefaultProps().ValueOf(38), L"data\\symbol\\plant\\PlantSymbol01_M01.tga");
}

TEST_F(PlantPanel, OnePlainPlantShowsItsPagesAndRules)
{
    HeldPlant plant;
    plant.Setup(kA, Vec3{0, 0, 0}, 0, 0);
    PlantPropDlg* dlg = OpenSelection({&plant});
    EXPECT_EQ(dlg->HelpTopic(), 692);
    EXPECT_TRUE(Shown(13));
    EXPECT_FALSE(Shown(39));
    EXPECT_FALSE(Shown(16)); // a 3D plant has no picture rows
    EXPECT_FALSE(Shown(26)); // no high-detail variant: no season row
    EXPECT_TRUE(Shown(43));
    EXPECT_TRUE(Shown(20));
    EXPECT_TRUE(dlg->EditMaterialsOffered());
    // The command id stored in the picker's model is the one the panel receives when materials are
    // to be edited; EditMaterialsOpensThePlantEditorOverTheSelection sends that same id.
    auto* picker = dynamic_cast<UIModelPicture*>(dlg->FindControl(13));
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->model, nullptr);
    EXPECT_EQ(picker->model->materialsId, PlantPropDlg::kEditMaterialsCommand);

    // Rows 13 and 21 leave with the first page while 39 and 42 arrive with this one.
    dlg->OnControl(37, L"1", true); // the Symbol tab
    EXPECT_FALSE(Shown(13));
    EXPECT_FALSE(Shown(21));
    EXPECT_TRUE(Shown(39));
    EXPECT_TRUE(Shown(42));
    EXPECT_TRUE(Shown(20)); // not tied to a page
    EXPECT_FALSE(Enabled(38)); // "Use default symbol" is ticked

    // Ticking row 20 disables rows 45 and 47 but leaves 46 usable; unticking it must give 45 back.
    dlg->OnControl(20, L"1", true);
    EXPECT_FALSE(Enabled(45));
    EXPECT_TRUE(Enabled(46));
    EXPECT_FALSE(Enabled(47));
    dlg->OnControl(20, L"0", true);
    EXPECT_TRUE(Enabled(45));
}

// The picker's "Edit Materials..." opens the plants' material editor (template 4084) over the
// selection; the defaults form has nothing to edit.
TEST_F(PlantPanel, EditMaterialsOpensThePlantEditorOverTheSelection)
{
    // Records each request instead of opening an editor, so the test can check both the dialog
    // number and the exact selection, and can count the calls.
    struct Editor : FakeDesignHost
    {
        bool EditObjectMaterials(int dialogId, const std::vector<Object*>& selection) override
        {
            asked.push_back({dialogId, selection});
            return true;
        }
        std::vector<std::pair<int, std::vector<Object*>>> asked;
    } editor;
    // This guard hides the fixture's member of the same name and makes editor the design host for
    // the test. It is declared after editor so that it ends first.
    ScopedHost<DesignHost> guard(editor);
    HeldPlant plant;
    plant.Setup(kA, Vec3{0, 0, 0}, 0, 0);
    OpenSelection({&plant})->OnControlChanged(PlantPropDlg::kEditMaterialsCommand);
    ASSERT_EQ(editor.asked.size(), 1u);
    EXPECT_EQ(editor.asked[0].first, 4084);
    EXPECT_EQ(editor.asked[0].second, std::vector<Object*>{&plant});

    // The count stays at 1: the same command sent to a defaults form must not reach the host at
    // all.
    OpenDefaults()->OnControlChanged(PlantPropDlg::kEditMaterialsCommand);
    EXPECT_EQ(editor.asked.size(), 1u);
}

// Each plant alone would offer both, as the single plant of kA does in
// OnePlainPlantShowsItsPagesAndRules; it is the differing files that withdraw them.
TEST_F(PlantPanel, TwoPlantsOfDifferentFilesOfferNeitherMaterialsNorACustomPlant)
{
    HeldPlant a, b;
    a.Setup(kA, Vec3{0, 0, 0}, 0, 0);
    b.Setup(kB, Vec3{100, 0, 0}, 0, 0);
    PlantPropDlg* dlg = OpenSelection({&a, &b});
    EXPECT_FALSE(dlg->EditMaterialsOffered());
    EXPECT_FALSE(Shown(43));
}

// The rows by the kinds of the selected plants: a picture, a plain 3D plant and one with a
// high-detail variant.
TEST_F(PlantPanel, RowsFollowTheKindsOfTheSelectedPlants)
{
    const wchar_t* const picture = L"data\\plant2\\PanelPicture.png";
    const wchar_t* const detailed = L"data\\plant\\PanelDetailed.bfm";
    PlantModelEntry* pictureEntry = PlantModelDb::Instance().Get(picture);
    // Kind 0 makes the panel treat this entry as a picture. It is filled in by hand, whereas the
    // two model files go through DescribeBox. The entries are complete before Setup is called on
    // the plants.
    pictureEntry->info.Kind = 0;
    pictureEntry->info.MatureAge = 120;
    DescribeBox(detailed, 120, 120);
    PlantModelDb::Instance().Get(detailed)->info.VerdalisVariant = true;
    HeldPlant pic, plain, hd, hd2;
    pic.Setup(picture, Vec3{0, 0, 0}, 0, 0);
    plain.Setup(kA, Vec3{100, 0, 0}, 0, 0);
    hd.Setup(detailed, Vec3{200, 0, 0}, 0, 0);
    hd2.Setup(detailed, Vec3{300, 0, 0}, 0, 0);
    struct Case
    {
        std::vector<Object*> selection;
        bool pictureRows, alignAndAdvanced, season, customPlant, materials;
    };
    // A row group appears only if it suits the whole selection. With a picture and a plain plant
    // together, rows 16 to 19 are hidden because of the plain one and rows 20 and 44 to 47 because
    // of the picture. Two plants with the high-detail variant keep their align, advanced and
    // season rows, yet even one alone offers no custom plant or materials.
    const Case cases[] = {
        {{&pic}, true, false, false, true, false},
        {{&pic, &plain}, false, false, false, false, false},
        {{&hd, &hd2}, false, true, true, false, false},
        {{&hd}, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        OpenSelection(c.selection);
        for (int id : {16, 17, 18, 19})
            EXPECT_EQ(Shown(id), c.pictureRows) << c.selection.size() << " row " << id;
        for (int id : {20, 44, 45, 46, 47})
            EXPECT_EQ(Shown(id), c.alignAndAdvanced) << c.selection.size() << " row " << id;
        EXPECT_EQ(Shown(26), c.season) << c.selection.size();
        EXPECT_EQ(Shown(43), c.customPlant) << c.selection.size();
        EXPECT_EQ(panel->EditMaterialsOffered(), c.materials) << c.selection.size();
    }

    // The defaults form whose plant is a picture: its picture rows.
    Plant::DefaultProps().Find(13)->value = picture;
    // The picture's path was written into row 13 beforehand, because the form decides which rows
    // to show from the default rows it is opened on. TearDown undoes that edit.
    OpenDefaults();
    for (int id : {16, 17, 18, 19})
        EXPECT_TRUE(Shown(id)) << "row " << id;
    EXPECT_FALSE(Shown(26));
    EXPECT_FALSE(Shown(43));
    EXPECT_FALSE(panel->EditMaterialsOffered());
    // The Symbol page: its symbol row comes on as "Use default symbol" is unticked.
    panel->OnControl(37, L"1", true);
    EXPECT_FALSE(Shown(16));
    EXPECT_FALSE(Enabled(38));
    panel->OnControl(42, L"0", true);
    EXPECT_TRUE(Enabled(38));
}

TEST_F(PlantPanel, CustomSizeGoesThroughTheSizeDialog)
{
    HeldPlant plant;
    plant.Setup(kA, Vec3{0, 0, 0}, 0, 0);
    // A known size is set first so that the cancelled dialog has something to leave unchanged.
    plant.SetProperty(36, L"1 gal.");
    OpenSelection({&plant});
    std::wstring offered;
    // The hook runs in place of the user. This one returns without posting a command, which counts
    // as cancelling.
    SetModalHook([&](Dialog& dialog) { offered = static_cast<PlantSizeDlg&>(dialog).size; });
    PickCustomSize(); // cancelled
    std::wstring size;
    plant.GetProperty(36, size);
    EXPECT_EQ(size, L"1 gal.");

    // Command 1 is the OK button. It is only posted, so the queue has to be pumped before the hook
    // returns; otherwise the dialog would end unanswered, as in the cancelled case.
    SetModalHook([](Dialog& dialog) {
        dialog.GetDlgItem(PlantSizeDlg::kSizeEditId)->SetWindowText(L"");
        dialog.PostMessage(WM_COMMAND, 1, 0);
        PumpPostedMessages();
    });
    PickCustomSize();
    EXPECT_EQ(panel->Rows()->ValueOf(36), L"\n"); // an empty size is passed on as a line feed

    SetModalHook([](Dialog& dialog) {
        dialog.GetDlgItem(PlantSizeDlg::kSizeEditId)->SetWindowText(L"4 ft. spread");
        dialog.PostMessage(WM_COMMAND, 1, 0);
        PumpPostedMessages();
    });
    PickCustomSize();
    // The size is read back from the plant itself, which shows that the choice went past the
    // panel's rows and reached the selected object.
    plant.GetProperty(36, size);
    EXPECT_EQ(size, L"4 ft. spread");
}

TEST_F(PlantPanel, NamesDialogResetsAndTrims)
{
    // The hook calls step through a reference, so each stage only assigns a new step. One must be
    // assigned before Run, since calling an empty std::function throws.
    std::function<void(PlantNamesDlg&)> step;
    SetModalHook([&](Dialog& dialog) { step(static_cast<PlantNamesDlg&>(dialog)); });
    const auto press = [](Dialog& dialog, int id) {
        dialog.PostMessage(WM_COMMAND, uintptr_t(id), 0);
        PumpPostedMessages();
    };

    // Without default names both Reset buttons are off.
    step = [&](PlantNamesDlg& dialog) {
        EXPECT_FALSE(dialog.GetDlgItem(PlantNamesDlg::kResetCommonId)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(PlantNamesDlg::kResetBotanicalId)->IsWindowEnabled());
        dialog.GetDlgItem(PlantNamesDlg::kCommonEditId)->SetWindowText(L"  Red maple \t");
        press(dialog, 1);
    };
    // The array holds the common and botanical names, then their defaults in the same order. With
    // both defaults empty there is nothing to reset to. Blanks and tabs around the typed name are
    // dropped, and the untouched botanical name comes back as it was.
    std::wstring lines[4] = {L"Maple", L"Acer", L"", L""};
    EXPECT_TRUE(PlantNamesDlg::Run(nullptr, lines));
    EXPECT_EQ(lines[0], L"Red maple");
    EXPECT_EQ(lines[1], L"Acer");

    // Reset takes the default back and keeps what was typed into the other box.
    step = [&](PlantNamesDlg& dialog) {
        EXPECT_TRUE(dialog.GetDlgItem(PlantNamesDlg::kResetCommonId)->IsWindowEnabled());
        dialog.GetDlgItem(PlantNamesDlg::kBotanicalEditId)->SetWindowText(L"Acer rubrum");
        press(dialog, PlantNamesDlg::kResetCommonId);
        EXPECT_EQ(dialog.GetDlgItem(PlantNamesDlg::kCommonEditId)->GetWindowText(), L"Maple");
        press(dialog, 1);
    };
    // Reset changes the common box from Mine to Maple at once, while the dialog is still open.
    // Acer rubrum, typed just before, must survive that and be returned on OK, although the
    // botanical default is Acer.
    std::wstring named[4] = {L"Mine", L"Acer", L"Maple", L"Acer"};
    EXPECT_TRUE(PlantNamesDlg::Run(nullptr, named));
    EXPECT_EQ(named[0], L"Maple");
    EXPECT_EQ(named[1], L"Acer rubrum");

    step = [](PlantNamesDlg&) {}; // ends unanswered: Cancel
    std::wstring kept[4] = {L"A", L"B", L"C", L"D"};
    EXPECT_FALSE(PlantNamesDlg::Run(nullptr, kept));
    EXPECT_EQ(kept[0], L"A");
}

} // namespace
