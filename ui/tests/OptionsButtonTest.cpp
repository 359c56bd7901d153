// The texture options button's menu, its value messages and the program's dialogs it opens, and
// the shape options menu over a design's selection.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "platform/window/Clipboard.h"
#include "render/TextureSpec.h"
#include "shape/Shape.h"
#include "ui/ShapeOptionsButton.h"
#include "ui/TextureOptionsButton.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/UiTestHost.h"

namespace {

// A parent that holds a texture value and its copy form and records what it was sent.
class TextureValueHost : public HostWnd
{
public:
    // What kGetValue answers with: the plain value, or the copy form when the message's wParam is
    // 1. Tests set both directly, and the button reads them again on each request.
    std::wstring value, copyForm;
    // One entry per kSetValue in order of arrival: the text, and true when wParam was 1. A
    // brightness preview arrives with false, a confirmed choice with true.
    std::vector<std::pair<std::wstring, bool>> sent;

protected:
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        // lParam is the address of the caller's std::wstring, filled in before the message
        // returns. No buffer size is involved, so a value of any length comes back whole.
        if (msg == TextureOptionsButton::kGetValue) {
            *reinterpret_cast<std::wstring*>(lParam) = wParam == 1 ? copyForm : value;
            return 0;
        }
        if (msg == TextureOptionsButton::kSetValue) {
            // The text is copied out at once, because lParam points to a string that belongs to
            // the sender.
            sent.emplace_back(*reinterpret_cast<const std::wstring*>(lParam), wParam == 1);
            return 0;
        }
        return HostWnd::OnMessage(msg, wParam, lParam);
    }
};

// Writes the text as the button expects to find it under the scene's material format: two bytes
// per character, low byte first, then a two-byte zero. For example 'p' (0x70) becomes 70 00. Only
// the low 16 bits of a character are kept.
void PutTextureOnClipboard(const std::wstring& text)
{
    std::vector<uint8_t> bytes;
    for (wchar_t c : text)
        bytes.push_back(uint8_t(c)), bytes.push_back(uint8_t(uint32_t(c) >> 8));
    bytes.push_back(0), bytes.push_back(0);
    // ASSERT_TRUE returns from this helper alone, which is why the function returns void; the
    // calling test carries on after a failure here.
    ASSERT_TRUE(SetClipboardData(Scene::ClipboardFormat(Scene::ClipMaterial), bytes.data(), bytes.size()));
}

// A program whose menus choose what the case says and whose dialogs record how they were
// opened and answer as the case says.
struct MenuProgram : FakeUiHost
{
    // Shows no menu and returns the preset choice whether or not that item is enabled. The button
    // itself therefore has to refuse a greyed command, which the shape menu test relies on.
    uint32_t TrackOptionsMenu(const OptionsMenu&, Point, bool rightAligned) override
    {
        rightAlignedMenus.push_back(rightAligned);
        return choice;
    }
    Wnd* MainFrame() override { return frame; }
    bool BrowseLibrary(Wnd* owner, const std::vector<int>& categories, const std::wstring& value,
                       const std::vector<std::wstring>& folders, const std::wstring& text, int number,
                       std::wstring& chosen) override
    {
        browsed.push_back({owner, categories, value, folders, text, number});
        // The answer is filled in even when ok is false, so a Cancel case also proves that the
        // button ignores the text left in the result.
        chosen = answer;
        return ok;
    }
    bool RunGradientDlg(Wnd*, uint32_t& start, uint32_t& end) override
    {
        // The colours offered are recorded before the two references are overwritten with the
        // dialog's own pair; swapping these steps would record the answer instead.
        offeredColours = {start, end};
        start = 0xFF102030u;
        end = 0xFF405060u;
        return ok;
    }
    bool RunBrightnessDlg(Wnd* owner, const std::wstring& value, void (*preview)(Wnd*, const std::wstring&),
                          std::wstring& result) override
    {
        adjusted = value;
        hadPreview = preview != nullptr;
        // The preview runs synchronously while the dialog is still "open", so its report reaches
        // the parent before the final one. The suffix makes it distinguishable from both the
        // starting value and the answer.
        if (preview)
            preview(owner, value + L"?preview");
        result = answer;
        return ok;
    }
    bool EditPicture(const std::wstring& value, bool symbol, std::wstring& result) override
    {
        edited.emplace_back(value, symbol);
        result = answer;
        return ok;
    }

    // Filled by aggregate initialisation in BrowseLibrary, so the order of the fields must match
    // the order of the values pushed there.
    struct Browse
    {
        Wnd* owner;
        std::vector<int> categories;
        std::wstring value;
        std::vector<std::wstring> folders;
        std::wstring text;
        int number;
    };
    // Zero picks no command: ShowMenu then only builds the menu, which LastMenu gives for
    // checking. The choice stays set until a test changes it.
    uint32_t choice = 0;
    Wnd* frame = nullptr;
    // Shared by all the dialogs below and kept between calls, so a case that sets it to false must
    // set it back before the next OK.
    bool ok = true;
    std::wstring answer;
    std::vector<bool> rightAlignedMenus;
    std::vector<Browse> browsed;
    std::pair<uint32_t, uint32_t> offeredColours{};
    std::wstring adjusted;
    bool hadPreview = false;
    std::vector<std::pair<std::wstring, bool>> edited;
};

// Fixture for both buttons. Each test gets a new program and a new parent window; the buttons are
// created under that parent and are locals of the test, so they are gone before TearDown destroys
// it.
class OptionsTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        parent = std::make_unique<TextureValueHost>();
        ASSERT_TRUE(parent->CreatePopup(nullptr, {100, 100, 300, 200}, kWndVisible));
    }
    void TearDown() override
    {
        // The parent window goes before the base class takes down what its SetUp prepared, the
        // reverse of the order in SetUp.
        parent.reset();
        UiTest::TearDown();
    }
    // Makes a button of the given style with a fixed folder list. The comma separates two folders,
    // "plants" and "#material", as a later test checks through button->folders.
    std::unique_ptr<TextureOptionsButton> Make(int style)
    {
        auto button = std::make_unique<TextureOptionsButton>(L"plants,#material", L"", 0, style);
        EXPECT_TRUE(button->Create(parent.get(), {0, 0, 40, 20}));
        return button;
    }
    // Finds the first item with this command. A command that is not in the menu counts as
    // disabled, so a false result means greyed or absent.
    static bool Enabled(const OptionsMenu& menu, uint32_t command)
    {
        for (const OptionsMenuItem& item : menu.items)
            if (item.command == command)
                return item.enabled;
        return false;
    }
    MenuProgram program;
    // Declared after program, so it is destroyed first and its reference to program stays valid
    // for its whole life.
    ScopedHost<UiHost> guard{program};
    std::unique_ptr<TextureValueHost> parent;
};

// An object with an outline the shape commands can take and give.
class OutlineObject : public Object
{
public:
    // The object takes its own handle and hands itself to App, so it is ended with
    // App::DestroyControl and not with delete.
    OutlineObject() : Object(App::AllocHandle()) { App::AdoptControl(this); }
    bool HasEditableShape() const override { return true; }
    Shape* GetShape() const override { return &m_shape; }

private:
    // Mutable because the const GetShape has to return a pointer through which the shape can be
    // changed.
    mutable Shape m_shape;
};

} // namespace

TEST_F(OptionsTest, AGradientOnTheClipboardPastesOnlyIntoStyleThree)
{
    parent->value = L"*0*C4278190335";
    PutTextureOnClipboard(L"*1*C4278190080*C4294967295");
    for (int style : {1, 2, 3, 4, 5, 6, 7, 9}) {
        auto button = Make(style);
        // The choice is still 0, so the menu opens without pasting and only its enabled states
        // matter.
        button->ShowMenu({0, 0});
        EXPECT_EQ(Enabled(button->LastMenu(), TextureOptionsButton::kPaste), style == 3) << style;
    }
    // An ordinary picture path is the counterpart: style 1, which refused the gradient in the
    // loop, accepts this.
    PutTextureOnClipboard(L"plants\\rose.jpg");
    auto button = Make(1);
    button->ShowMenu({0, 0});
    EXPECT_TRUE(Enabled(button->LastMenu(), TextureOptionsButton::kPaste));
}

TEST_F(OptionsTest, AnotherStylesCopyFormPastesItsTexturePart)
{
    auto button = Make(4);
    // The number after the first '?' is the style that made the copy form. Here it is 1 and the
    // button is style 4, so "?1?extra" is dropped and only "plants\\rose.jpg" is sent. The second
    // text ends in "?4", the button's own style, and arrives unchanged.
    PutTextureOnClipboard(L"plants\\rose.jpg?1?extra");
    program.choice = TextureOptionsButton::kPaste;
    button->ShowMenu({0, 0});
    PutTextureOnClipboard(L"plants\\tulip.jpg?4");
    button->ShowMenu({0, 0});
    ASSERT_EQ(parent->sent.size(), 2u);
    EXPECT_EQ(parent->sent[0], (std::pair<std::wstring, bool>{L"plants\\rose.jpg", true}));
    EXPECT_EQ(parent->sent[1].first, L"plants\\tulip.jpg?4");
    EXPECT_EQ(button->folders, (std::vector<std::wstring>{L"plants", L"#material"}));
}

TEST_F(OptionsTest, LongValuesTravelWholeAndAnEmptyValueGreysCopy)
{
    auto button = Make(1);
    // The value is 9 + 400 + 4 = 413 characters, so any fixed buffer of 260 on the way would cut
    // it.
    parent->value = L"pictures\\" + std::wstring(400, L'x') + L".jpg";
    parent->copyForm = parent->value + L"?1";
    EXPECT_EQ(button->GetValue(), parent->value);
    // Copy takes the copy form, not the value, and puts it on the clipboard; the paste that
    // follows reads it back. Only the paste sends anything to the parent, hence a single entry.
    program.choice = TextureOptionsButton::kCopy;
    button->ShowMenu({0, 0});
    program.choice = TextureOptionsButton::kPaste;
    button->ShowMenu({0, 0});
    ASSERT_EQ(parent->sent.size(), 1u);
    EXPECT_EQ(parent->sent[0].first, parent->copyForm); // its own style pastes whole
    parent->value.clear();
    program.choice = 0;
    button->ShowMenu({0, 0});
    EXPECT_FALSE(Enabled(button->LastMenu(), TextureOptionsButton::kCopy));
    EXPECT_TRUE(Enabled(button->LastMenu(), TextureOptionsButton::kChange));
}

TEST_F(OptionsTest, ShapeMenuGreysWhatTheDesignCannotDo)
{
    // Two selected outlines of one class: an outline can be loaded into them, but none taken
    // from them (that needs exactly one).
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    // The shape menu works on the current scene's selection, so the scene has to be set before the
    // objects are added and the menu is opened.
    App::SetScene(scene);
    scene->ResetDesign();
    std::vector<OutlineObject*> outlines = {new OutlineObject, new OutlineObject};
    for (OutlineObject* outline : outlines) {
        scene->AddObject(outline);
        outline->Select(true);
    }
    HostWnd frame;
    ASSERT_TRUE(frame.CreatePopup(nullptr, {0, 0, 50, 50}, 0));
    // The shape commands are carried out by the main frame, so the program must name one for them
    // to arrive anywhere.
    program.frame = &frame;
    ShapeOptionsButton button;
    ASSERT_TRUE(button.Create(parent.get(), {0, 0, 80, 20}, 5));
    EmptyClipboard();
    program.choice = 101; // greyed: nothing happens
    button.ShowMenu({0, 0});
    program.choice = 100;
    button.ShowMenu({0, 0});
    EXPECT_TRUE(Enabled(button.LastMenu(), 100));
    EXPECT_FALSE(Enabled(button.LastMenu(), 101));
    EXPECT_FALSE(Enabled(button.LastMenu(), 102));
    EXPECT_FALSE(Enabled(button.LastMenu(), 103));
    // The command is posted to the frame, so it shows up in frame.commands only after the queue is
    // pumped. Item 100 arrives as 1040; the earlier greyed choice of 101 has left nothing.
    PumpPostedMessages();
    EXPECT_EQ(frame.commands, std::vector<int>{1040});
    EXPECT_EQ(program.rightAlignedMenus, (std::vector<bool>{false, false}));

    // One selected outline: Save and Copy as well; then Save goes to the frame.
    outlines[1]->Select(false);
    program.choice = 101;
    button.ShowMenu({0, 0});
    EXPECT_TRUE(Enabled(button.LastMenu(), 101));
    EXPECT_TRUE(Enabled(button.LastMenu(), 102));
    PumpPostedMessages();
    EXPECT_EQ(frame.commands, (std::vector<int>{1040, 1041}));

    for (OutlineObject* outline : outlines) {
        // Each outline leaves the scene before it is destroyed, so the scene never holds a pointer
        // to a dead object.
        scene->RemoveObject(outline);
        App::DestroyControl(outline);
    }
    App::SetScene(nullptr);
}

TEST_F(OptionsTest, ThePictureGradientBrightnessAndEditorCommandsAskTheProgramsDialogs)
{
    // Picture: the library browser with the style's categories, the value and the button's
    // folders and browser text; OK sends the choice, Cancel nothing.
    struct BrowseCase
    {
        int style;
        std::vector<int> categories;
    } browseCases[] = {{1, {0}}, {5, {0, 12}}, {7, {0, 15}}};
    for (const BrowseCase& c : browseCases) {
        auto button = std::make_unique<TextureOptionsButton>(L"plants,#material", L"Pictures", 9, c.style);
        ASSERT_TRUE(button->Create(parent.get(), {0, 0, 40, 20}));
        parent->value = L"plants\\rose.jpg";
        // The parent and the program outlive each pass, so their records are cleared to let the
        // counts below refer to this button alone.
        parent->sent.clear();
        program.browsed.clear();
        program.answer = L"plants\\tulip.jpg";
        program.ok = true;
        button->OnPicture();
        ASSERT_EQ(program.browsed.size(), 1u) << c.style;
        EXPECT_EQ(program.browsed[0].owner, button.get());
        EXPECT_EQ(program.browsed[0].categories, c.categories) << c.style;
        EXPECT_EQ(program.browsed[0].value, L"plants\\rose.jpg");
        EXPECT_EQ(program.browsed[0].folders, (std::vector<std::wstring>{L"plants", L"#material"}));
        EXPECT_EQ(program.browsed[0].text, L"Pictures");
        EXPECT_EQ(program.browsed[0].number, 9);
        ASSERT_EQ(parent->sent.size(), 1u);
        EXPECT_EQ(parent->sent[0], (std::pair<std::wstring, bool>{L"plants\\tulip.jpg", true}));
        // The second call is cancelled: the count stays at the 1 left by the OK above, although
        // the dialog filled in a choice again.
        program.ok = false;
        button->OnPicture();
        EXPECT_EQ(parent->sent.size(), 1u);
    }

    // "Change..." of a picture value browses too.
    auto button = Make(3);
    parent->sent.clear();
    program.browsed.clear();
    program.ok = true;
    // The parent still holds "plants\\rose.jpg" from the last pass of the loop, which is what
    // makes this a picture value here and a non-gradient one for OnGradient below.
    button->OnEdit();
    EXPECT_EQ(program.browsed.size(), 1u);

    // Gradient: a non-gradient value starts from opaque black to opaque white; OK sends the
    // dialog's two colours as a gradient value.
    parent->sent.clear();
    button->OnGradient();
    EXPECT_EQ(program.offeredColours, (std::pair<uint32_t, uint32_t>{0xFF000000u, 0xFFFFFFFFu}));
    ASSERT_EQ(parent->sent.size(), 1u);
    TextureSpec gradient;
    // The sent text is parsed back and compared by its fields, so the test does not depend on how
    // the gradient value is spelled.
    ParseTextureSpec(parent->sent[0].first, gradient);
    EXPECT_EQ(gradient.kind, 1);
    EXPECT_EQ(gradient.startColor, 0xFF102030u);
    EXPECT_EQ(gradient.endColor, 0xFF405060u);
    EXPECT_TRUE(parent->sent[0].second);
    // A gradient value starts from its own colours.
    parent->value = L"*1*C4278190080*C4294967295";
    button->OnGradient();
    EXPECT_EQ(program.offeredColours, (std::pair<uint32_t, uint32_t>{4278190080u, 4294967295u}));

    // Brightness: OK sends the result, Cancel the value it started from; style 6 previews.
    struct BrightnessCase
    {
        int style;
        bool ok;
        bool preview;
    } brightnessCases[] = {{1, true, false}, {1, false, false}, {6, true, true}, {6, false, true}};
    for (const BrightnessCase& c : brightnessCases) {
        auto adjust = Make(c.style);
        parent->value = L"plants\\rose.jpg";
        parent->sent.clear();
        program.ok = c.ok;
        program.answer = L"plants\\rose.jpg?0.5";
        adjust->OnBrightness();
        EXPECT_EQ(program.adjusted, L"plants\\rose.jpg");
        EXPECT_EQ(program.hadPreview, c.preview);
        // For style 6 with Cancel the list is the preview with false, then "plants\\rose.jpg" with
        // true: the final report undoes what the preview showed. Style 1 with Cancel has no
        // preview but still sends the starting value as final.
        std::vector<std::pair<std::wstring, bool>> expected;
        if (c.preview)
            expected.emplace_back(L"plants\\rose.jpg?preview", false);
        expected.emplace_back(c.ok ? L"plants\\rose.jpg?0.5" : L"plants\\rose.jpg", true);
        EXPECT_EQ(parent->sent, expected) << c.style << c.ok;
    }

    // The picture editor: with the symbol variant for style 5; a result goes to the parent.
    for (int style : {1, 5}) {
        auto edit = Make(style);
        parent->value = L"plants\\rose.jpg";
        parent->sent.clear();
        program.edited.clear();
        program.ok = true;
        program.answer = L"plants\\rose2.png";
        edit->OnEditPicture();
        ASSERT_EQ(program.edited.size(), 1u);
        // The flag is true for style 5 and false for style 1, and it reaches the editor together
        // with the parent's current value.
        EXPECT_EQ(program.edited[0], (std::pair<std::wstring, bool>{L"plants\\rose.jpg", style == 5}));
        EXPECT_EQ(parent->sent, (std::vector<std::pair<std::wstring, bool>>{{L"plants\\rose2.png", true}}));
    }
    // An empty value opens nothing.
    parent->value.clear();
    program.edited.clear();
    button->OnEditPicture();
    button->OnBrightness();
    EXPECT_TRUE(program.edited.empty());
}
