#pragma once

// The library browser's left-hand panel: the title row, the preview size, the plant controls
// (sort order, the pictures / models / high-detail tabs, the season) or the material check box,
// and the category buttons: the descriptions' categories as a tree ("A|B" is B below A), the
// user's own folders, "Currently Used" (plants), "All" and "Search".
#include "platform/window/Wnd.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <memory>
#include <string>
#include <vector>

class ArtBrowser;
class ButtonList;
class Tabbar;
class UIDivider;
class UITitle;

// The order of the category list: manufacturer categories ("[#COMPANY]...") after all others,
// each group alphabetical without regard to case.
bool CompareCategories(const std::wstring& a, const std::wstring& b);
// The index of the category whose "|" levels equal the path's, without regard to case; -1.
int FindCategoryPath(const std::vector<std::wstring>& categories, const std::vector<std::wstring>& levels);
// Inserts every missing ancestor path of a "|" category right before it.
void AddParentCategories(std::vector<std::wstring>& categories);

class ArtCategories : public Wnd, public UIControl
{
public:
    static constexpr int kShowAllId = 103, kCommonId = 104, kBotanicalId = 105, kSeasonId = 106, kSizeId = 107;
    static constexpr int kPicturesTab = 9454, kModelsTab = 9455, kVerdalisTab = 9456;
    static constexpr int kFirstButton = 12000;
    // Posted once the browser shows: the buttons are placed where they are visible.
    static constexpr unsigned kPlaceButtons = 0x0400 + 42;

    ArtCategories(ArtBrowser* browser, const std::wstring& title, const std::wstring& category);
    ~ArtCategories() override;

    void Fill(const std::wstring& category);
    void OnCategoryButton(int id);
    void Layout() override;

    Wnd* GetWnd() override { return this; }
    void Enable(bool enable) override { EnableWindow(enable); }
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int) override { return {}; }

    std::unique_ptr<UITitle> titleRow;
    Static sortLabel;
    RadioButton commonRadio, botanicalRadio;
    std::unique_ptr<Static> seasonLabel;
    std::unique_ptr<ComboBox> seasonCombo;
    std::unique_ptr<Tabbar> tabs;
    Static sizeLabel;
    ComboBox sizeCombo;
    Checkbox showAll;
    std::unique_ptr<UIDivider> divider;
    ArtBrowser* browser = nullptr;
    std::unique_ptr<ButtonList> buttons;
    std::wstring title;

protected:
    void OnSize(int cx, int cy) override;
    void OnPaint(DrawContext& dc) override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    void CheckKey(const std::wstring& key);
    bool m_handling = false;
};
