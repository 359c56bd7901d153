// The texture options button's menu and its value messages, and the shape options menu.
#include "document/Scene.h"
#include "platform/window/Clipboard.h"
#include "ui/ShapeOptionsButton.h"
#include "ui/TextureOptionsButton.h"
#include "ui/tests/UiTestHost.h"

namespace {

// A parent that holds a texture value and its copy form and records what it was sent.
class TextureValueHost : public HostWnd
{
public:
    std::wstring value, copyForm;
    std::vector<std::pair<std::wstring, bool>> sent;

protected:
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        if (msg == TextureOptionsButton::kGetValue) {
            *reinterpret_cast<std::wstring*>(lParam) = wParam == 1 ? copyForm : value;
            return 0;
        }
        if (msg == TextureOptionsButton::kSetValue) {
            sent.emplace_back(*reinterpret_cast<const std::wstring*>(lParam), wParam == 1);
            return 0;
        }
        return HostWnd::OnMessage(msg, wParam, lParam);
    }
};

void PutTextureOnClipboard(const std::wstring& text)
{
    std::vector<uint8_t> bytes;
    for (wchar_t c : text)
        bytes.push_back(uint8_t(c)), bytes.push_back(uint8_t(uint32_t(c) >> 8));
    bytes.push_back(0), bytes.push_back(0);
    ASSERT_TRUE(SetClipboardData(Scene::ClipboardFormat(Scene::ClipMaterial), bytes.data(), bytes.size()));
}

uint32_t g_menuChoice = 0;

class OptionsTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        parent = std::make_unique<TextureValueHost>();
        ASSERT_TRUE(parent->CreatePopup(nullptr, {100, 100, 300, 200}, kWndVisible));
        OptionsMenu::track = [](const OptionsMenu&, Point, bool) { return g_menuChoice; };
        g_menuChoice = 0;
    }
    void TearDown() override
    {
        OptionsMenu::track = nullptr;
        parent.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<TextureOptionsButton> Make(int style)
    {
        auto button = std::make_unique<TextureOptionsButton>(L"plants,#material", L"", 0, style);
        EXPECT_TRUE(button->Create(parent.get(), {0, 0, 40, 20}));
        return button;
    }
    static bool Enabled(const OptionsMenu& menu, uint32_t command)
    {
        for (const OptionsMenuItem& item : menu.items)
            if (item.command == command)
                return item.enabled;
        return false;
    }
    std::unique_ptr<TextureValueHost> parent;
};

} // namespace

TEST_F(OptionsTest, AGradientOnTheClipboardPastesOnlyIntoStyleThree)
{
    parent->value = L"*0*C4278190335";
    PutTextureOnClipboard(L"*1*C4278190080*C4294967295");
    for (int style : {1, 2, 3, 4, 5, 6, 7, 9}) {
        auto button = Make(style);
        button->ShowMenu({0, 0});
        EXPECT_EQ(Enabled(button->LastMenu(), TextureOptionsButton::kPaste), style == 3) << style;
    }
    PutTextureOnClipboard(L"plants\\rose.jpg");
    auto button = Make(1);
    button->ShowMenu({0, 0});
    EXPECT_TRUE(Enabled(button->LastMenu(), TextureOptionsButton::kPaste));
}

TEST_F(OptionsTest, AnotherStylesCopyFormPastesItsTexturePart)
{
    auto button = Make(4);
    PutTextureOnClipboard(L"plants\\rose.jpg?1?extra");
    g_menuChoice = TextureOptionsButton::kPaste;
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
    parent->value = L"pictures\\" + std::wstring(400, L'x') + L".jpg";
    parent->copyForm = parent->value + L"?1";
    EXPECT_EQ(button->GetValue(), parent->value);
    g_menuChoice = TextureOptionsButton::kCopy;
    button->ShowMenu({0, 0});
    g_menuChoice = TextureOptionsButton::kPaste;
    button->ShowMenu({0, 0});
    ASSERT_EQ(parent->sent.size(), 1u);
    EXPECT_EQ(parent->sent[0].first, parent->copyForm); // its own style pastes whole
    parent->value.clear();
    g_menuChoice = 0;
    button->ShowMenu({0, 0});
    EXPECT_FALSE(Enabled(button->LastMenu(), TextureOptionsButton::kCopy));
    EXPECT_TRUE(Enabled(button->LastMenu(), TextureOptionsButton::kChange));
}

TEST_F(OptionsTest, ShapeMenuGreysWhatTheDesignCannotDo)
{
    ShapeOptionsButton button;
    ASSERT_TRUE(button.Create(parent.get(), {0, 0, 80, 20}, 5));
    std::vector<int> posted;
    static std::vector<int>* s_posted = &posted;
    ShapeOptionsButton::design.canSave = [] { return false; };
    ShapeOptionsButton::design.canLoad = [] { return true; };
    ShapeOptionsButton::design.postCommand = [](int command) { s_posted->push_back(command); };
    EmptyClipboard();
    g_menuChoice = 101; // greyed: nothing happens
    button.ShowMenu({0, 0});
    g_menuChoice = 100;
    button.ShowMenu({0, 0});
    EXPECT_FALSE(Enabled(button.LastMenu(), 102));
    EXPECT_FALSE(Enabled(button.LastMenu(), 103));
    EXPECT_EQ(posted, std::vector<int>{1040});
    ShapeOptionsButton::design = {};
}
