// Sodwick Designer started through its own start-up and frame loop to the end: the round trips'
// result and design files, and what the interface update shows for the selection and the view.
#include "app/tests/ProgramStart.h"

#include "app/AppWin.h"
#include "app/MainTools.h"
#include "core/LittleEndian.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "plants/Plant.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "ui/PromptOnceDlg.h"
#include "ui/Toolbar.h"
#include "water/pools/Pond.h"

namespace fs = std::filesystem;

namespace {
const std::string kOne("\xFF\xFE\x31\x00", 4);
const std::string kZero("\xFF\xFE\x30\x00", 4);

// The photo scene block's first bytes: its magic, version 102 and header size 24.
bool IsSceneBlock(const std::string& bytes)
{
    return bytes.size() > 24 && bytes.compare(0, 12, std::string("\x94\x75\x38\x90\x66\0\0\0\x18\0\0\0", 12)) == 0;
}
} // namespace

// The import round trip closes by itself asking nothing. A new design shows nothing, so there is
// no 3D design to hand back: "0". A design path that is a link to a file elsewhere names no
// design: the new one is made there, replacing the link, and the link's target is left alone.
TEST_F(ProgramStart, ImportOfANewDesignHandsNothingBack)
{
    if (InParent()) {
        fs::create_directories(Home() / "elsewhere");
        std::ofstream(Home() / "elsewhere/kept.swd") << "keep me";
        fs::create_symlink(Home() / "elsewhere/kept.swd", Home() / "linked.swd");
    }
    EXPECT_EXIT(RunProgram({L"-importdesign", Path("result.txt"), L"Sodwick ZezavPlan 2023", Path("linked.swd")}),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(Home() / "result.txt"), kZero);
    EXPECT_FALSE(IsSceneBlock(ReadBytes(Home() / "linked.swd")));
    EXPECT_FALSE(fs::is_symlink(Home() / "linked.swd"));
    EXPECT_EQ(ReadBytes(Home() / "elsewhere/kept.swd"), "keep me");
}

// Two edits of one design in a row, each closed before its first frame: the first makes the
// missing design and draws a pond in it (built only by the scene's update), the second opens the
// design the first block carries and places a plant with a model; each hands the design back
// with "1" and neither close asks a question. Closed at once after its start, a new design holds
// nothing to hand back: "0".
// The next edit gets the design the block carries, as the photo design hands it over.
static bool HandOverTheBlocksDesign(const fs::path& file, const std::string& block)
{
    if (!IsSceneBlock(block))
        return false;
    const uint32_t at = LittleU32(reinterpret_cast<const uint8_t*>(block.data()) + 12);
    const uint32_t size = LittleU32(reinterpret_cast<const uint8_t*>(block.data()) + 16);
    if (uint64_t(at) + size > block.size())
        return false;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << block.substr(at, size);
    return true;
}

TEST_F(ProgramStart, EditDesignTwice)
{
    for (int round = 0; round < 2; ++round) {
        if (InParent())
            fs::remove(Home() / "result.txt");
        EXPECT_EXIT(RunProgram({L"-editdesign", Path("result.txt"), L"Sodwick ZezavPlan 2023", Path("plan.swd")},
                               [round] {
                                   Scene* scene = App::GetScene();
                                   if (round == 0) {
                                       auto* pond = static_cast<Pond*>(App::CreateControl(ClassIds::Pond));
                                       pond->InitFromTool({{600, 0, 600}, {840, 0, 600}, {840, 0, 780}, {600, 0, 780}},
                                                          {0, 0, 0, 0}, Pond::DefaultProps());
                                       scene->AddObject(pond);
                                   } else {
                                       auto* maple = static_cast<Plant*>(App::CreateControl(ClassIds::Plant));
                                       scene->AddObject(maple);
                                       maple->ReplaceModel(L"data\\plant\\Maple.bfm");
                                   }
                                   App::RequestClose();
                               }),
                    ::testing::ExitedWithCode(0), "")
            << round;
        if (!InParent())
            continue;
        EXPECT_EQ(ReadBytes(Home() / "result.txt"), kOne) << round;
        ASSERT_TRUE(HandOverTheBlocksDesign(Home() / "plan.swd", ReadBytes(Home() / "plan.swd"))) << round;
    }
    if (InParent())
        fs::remove(Home() / "result.txt");
    EXPECT_EXIT(RunProgram({L"-editdesign", Path("result.txt"), L"Sodwick ZezavPlan 2023", Path("empty.swd")},
                           [] { App::RequestClose(); }),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(Home() / "result.txt"), kZero);
}

// The once-only notices of the round trips name the caller wherever their texts do: the one for
// a new design (the design file missing) and the one for a design handed over.
TEST_F(ProgramStart, TheRoundTripNoticesNameTheCallerThroughout)
{
    const std::wstring expected[] = {
        L"Sodwick ZezavPlan 2023 has started Sodwick Designer to create a 3D design for its plan.\n\nBuild the "
        L"design here; when you close Sodwick Designer, the design is handed back to Sodwick ZezavPlan 2023.",
        L"When finished editing your 3D design, click File > Exit and return to Sodwick ZezavPlan 2023.\n\nTo "
        L"cancel, simply exit without making any changes. You can also undo any changes once you return to "
        L"Sodwick ZezavPlan 2023.",
    };
    for (int round = 0; round < 2; ++round) {
        const fs::path shown = Home() / "shown.txt";
        fs::remove(shown);
        // The first round's design holds a pond, so that it goes back and the second round is
        // handed a design to edit: an empty one is refused and hands nothing back.
        EXPECT_EXIT(RunProgram({L"-editdesign", Path("result.txt"), L"Sodwick ZezavPlan 2023", Path("plan.swd")},
                               [round] {
                                   if (round == 0) {
                                       auto* pond = static_cast<Pond*>(App::CreateControl(ClassIds::Pond));
                                       pond->InitFromTool({{600, 0, 600}, {840, 0, 600}, {840, 0, 780}, {600, 0, 780}},
                                                          {0, 0, 0, 0}, Pond::DefaultProps());
                                       App::GetScene()->AddObject(pond);
                                   }
                                   App::RequestClose();
                               },
                               {},
                               [shown](Dialog& d) {
                                   if (Wnd* message = d.GetDlgItem(PromptOnceDlg::kMessageId))
                                       std::ofstream(shown, std::ios::app) << WideToUtf8(message->GetWindowText());
                               }),
                    ::testing::ExitedWithCode(0), "")
            << round;
        EXPECT_EQ(Utf8ToWide(ReadBytes(shown)), expected[round]) << round;
        if (round == 0 && InParent()) {
            ASSERT_TRUE(HandOverTheBlocksDesign(Home() / "plan.swd", ReadBytes(Home() / "plan.swd")));
        }
    }
}

// The model and plant wizards' items in the running program, as the interface update sets them
// for the selection: the custom-model count of the selected objects (a plant drawn with a model
// counts, one grown from a tree description does not), and for the plant wizard exactly one
// plant whose model is not a grown one.
TEST_F(ProgramStart, TheWizardItemsFollowTheSelection)
{
    EXPECT_EXIT(RunProgram({}, [this] {
        AppWin* frame = AppWin::Current();
        Scene* scene = App::GetScene();
        auto plant = [scene](const std::wstring& model) {
            auto* made = static_cast<Plant*>(App::CreateControl(ClassIds::Plant));
            scene->AddObject(made);
            made->ReplaceModel(model);
            return made;
        };
        Plant* maple = plant(L"data\\plant\\Maple.bfm");
        Plant* second = plant(L"data\\plant\\Maple.bfm");
        Plant* grown = plant(Plant::kDefaultPath);
        auto* region = static_cast<Object*>(App::CreateControl(ClassIds::Region));
        scene->AddObject(region);
        std::string seen;
        auto items = [&](std::vector<Object*> selected) {
            for (Object* o : scene->Objects())
                o->Select(false);
            for (Object* o : selected)
                o->Select(true);
            frame->UpdateUi();
            for (int command : {1066, 1912, 1056})
                seen += IsMenuItemEnabled(frame->MainMenu(), command) ? 'E' : '-';
            seen += ' ';
        };
        items({});
        items({maple});
        items({maple, second});
        items({region});
        items({grown});
        std::ofstream(Home() / "seen.txt") << seen << maple->FileKind() << ' ' << grown->FileKind();
        App::RequestClose();
    }), ::testing::ExitedWithCode(0), "");
    // Nothing; one model plant; two; a region (no custom model); one grown tree.
    EXPECT_EQ(ReadBytes(Home() / "seen.txt"), "--- EEE -EE --- --- 2 14");
}

// Every box of the running program stands under its product name, also one that a dialog shows
// without naming a caption (the layer dialog's questions): never under the executable's name.
TEST_F(ProgramStart, BoxesWithoutACaptionStandUnderTheProductName)
{
    EXPECT_EXIT(RunProgram({},
                           [this] {
                               ShowMessageBox(L"Delete the layer?", L"",
                                              MB_YESNO | MB_ICONQUESTION);
                               App::MessageBoxText(L"Note", MB_OK);
                               std::ofstream seen(Home() / "captions.txt");
                               for (const DialogScript::MessageBoxAsked& asked :
                                    DialogScript::Active()->MessageBoxes())
                                   seen << WideToUtf8(asked.caption) << "\n";
                               seen.close();
                               App::RequestClose();
                           }),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(Home() / "captions.txt"), "Sodwick Designer 2023\nSodwick Designer 2023\n");
}

// File > Welcome Menu... can be chosen once the program has started: the welcome dialog it runs
// is there then, though not yet at the frame's first interface update.
TEST_F(ProgramStart, TheWelcomeItemCanBeChosenAfterTheStart)
{
    EXPECT_EXIT(RunProgram({}, [this] {
        AppWin* frame = AppWin::Current();
        frame->UpdateUi();
        std::ofstream(Home() / "seen.txt") << (IsMenuItemEnabled(frame->MainMenu(), 1024) ? "enabled" : "greyed");
        App::RequestClose();
    }), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(Home() / "seen.txt"), "enabled");
}

// The plan-drawing buttons of the tool palette follow the view on their own page while another
// page is shown: disabled in the perspective view, back to normal in the plan view.
TEST_F(ProgramStart, PlanDrawingButtonsFollowTheViewOnEveryPage)
{
    EXPECT_EXIT(RunProgram({}, [this] {
        AppWin* frame = AppWin::Current();
        MainTools* tools = frame->GetMainTools();
        const int drawing = tools->PageOf(1579);
        tools->ShowPage(drawing == 0 ? 1 : 0);
        std::string seen;
        for (int view : {5100, 5102, 5100}) {
            frame->SendMessage(WM_COMMAND, MakeWParam(unsigned(view), 0), 0);
            for (const auto& button : tools->Page(drawing)->Buttons())
                if (button->command == 1579 || button->command == 1597)
                    seen += std::to_string(button->state) + ",";
            seen += ' ';
        }
        std::ofstream(Home() / "seen.txt") << seen;
        App::RequestClose();
    }), ::testing::ExitedWithCode(0), "");
    // Line and Circle in the plan view, in perspective, and in the plan view again.
    EXPECT_EQ(ReadBytes(Home() / "seen.txt"), "0,0, -1,-1, 0,0, ");
}
