/*
 * Builds and runs the left-hand category panel. The constructor creates the controls that suit the
 * browser's mode, then Fill gathers categories from the description database and the custom data
 * folders and turns them into keyed buttons. A user's choice arrives in OnCommand, which updates
 * the browser or the settings and usually asks the browser to Rebuild; category clicks go on to
 * OnCategoryButton and SetCategory. Button ids run on from kFirstButton in list order, so an id
 * converts directly to an index into the button list. Layout works from whichever controls exist
 * and stacks them top to bottom.
 */
#include "catalog/browser/ArtCategories.h"

#include "core/Edition.h"
#include "catalog/ResourceInfoDb.h"
#include "catalog/browser/ArtBrowser.h"
#include "catalog/browser/ArtInfo.h"
#include "catalog/browser/ArtSearchDlg.h"
#include "core/Caption.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "plants/PlantSearchDlg.h"
#include "platform/window/MessageBox.h"
#include "render/ImagePixels.h"
#include "settings/Settings.h"
#include "ui/ButtonList.h"
#include "ui/Tabbar.h"
#include "ui/Toggle.h"
#include "ui/UIDivider.h"
#include "ui/UITitle.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
// String table ids. The size text and both season texts are comma-separated lists; the first part
// of the size text is the label and the rest are the combo entries.
constexpr int kCatsSizeText = 10168, kCatsSeasonTitle = 9439, kCatsSeasonsUs = 9440, kCatsSeasonsMetric = 9441,
              kCatsGlobalSeason = 9790, kCatsSortText = 9150, kCatsCommonText = 9151, kCatsBotanicalText = 9152,
              kCatsShowAllText = 8455, kCatsAllText = 9153, kCatsSearchText = 9154, kCatsFavoritesText = 9155,
              kCatsCustomText = 9156, kCatsUsedText = 9789;

// The prefix is ten characters long, so shorter texts are turned down before the comparison.
bool CatsIsCompany(const std::wstring& text)
{
    return text.size() >= 10 && EqualNoCase(std::wstring_view(text).substr(0, 10), L"[#COMPANY]");
}

bool CatsLess(const std::wstring& a, const std::wstring& b) { return LessNoCase()(a, b); }

// Splits a category path at "|", so "A|B" gives the levels "A" and "B".
std::vector<std::wstring> CatsLevels(const std::wstring& category)
{
    std::vector<std::wstring> levels;
    SplitString(category.c_str(), levels, L'|');
    return levels;
}

// Keeps only the text before the first line break; without a break, find returns npos and substr
// keeps the whole string.
std::wstring CatsFirstPart(int id)
{
    const std::wstring& text = LoadStr(uint32_t(id));
    return text.substr(0, text.find(L'\n'));
}
} // namespace

bool CompareCategories(const std::wstring& a, const std::wstring& b)
{
    const bool companyA = CatsIsCompany(a), companyB = CatsIsCompany(b);
    // When just one of the two is a manufacturer, a comes first exactly if b is that one: for
    // "Trees" and "[#COMPANY]X" the result is true, and with the arguments swapped it is false.
    if (companyA != companyB)
        return companyB;
    return CatsLess(a, b);
}

// Compares level by level rather than as whole strings, and the level count must match, so "A"
// never finds "A|B". The first match wins.
int FindCategoryPath(const std::vector<std::wstring>& categories, const std::vector<std::wstring>& levels)
{
    for (size_t i = 0; i < categories.size(); ++i) {
        const std::vector<std::wstring> other = CatsLevels(categories[i]);
        if (other.size() == levels.size() &&
            std::equal(other.begin(), other.end(), levels.begin(),
                       [](const std::wstring& x, const std::wstring& y) { return EqualNoCase(x, y); }))
            return int(i);
    }
    return -1;
}

// Walks the list while growing it. From {"A|B|C"} it inserts "A" at 0, then "A|B" at 1, and ends
// with {"A", "A|B", "A|B|C"}. An ancestor that already stands somewhere in the list is not added
// again.
void AddParentCategories(std::vector<std::wstring>& categories)
{
    for (size_t i = 0; i < categories.size(); ++i) {
        // Split into a separate vector, because the inserts below move the strings of the list.
        const std::vector<std::wstring> levels = CatsLevels(categories[i]);
        std::wstring path;
        std::vector<std::wstring> ancestor;
        for (size_t k = 0; k + 1 < levels.size(); ++k) {
            ancestor.push_back(levels[k]);
            path += (k ? L"|" : L"") + levels[k];
            if (FindCategoryPath(categories, ancestor) < 0) {
                categories.insert(categories.begin() + ptrdiff_t(i), path);
                // Keeps i on the category being expanded; otherwise the next ancestor would be
                // inserted before the one just added, putting "A|B" ahead of "A".
                ++i;
            }
        }
    }
}

// The 10 x 10 rectangles are placeholders; Layout, called at the end of Fill, gives the controls
// their real places. Without settings, each choice falls back to a fixed default.
ArtCategories::ArtCategories(ArtBrowser* owner, const std::wstring& titleText, const std::wstring& category)
    : browser(owner), title(titleText)
{
    if (!CreateChild(browser, {0, 0, 10, 10}, 0, kWndVisible))
        TheUiHost().FatalError(L"Error creating ArtCategories");
    const Settings* settings = Settings::Current();
    std::vector<std::wstring> sizeParts;
    SplitString(LoadStr(kCatsSizeText).c_str(), sizeParts, L',');
    // A label without choices is of no use, so both controls stay uncreated unless there is at
    // least one entry. Layout tests HasWindow for this reason.
    if (sizeParts.size() > 1) {
        sizeLabel.Create(this, {0, 0, 10, 10}, 0, sizeParts[0]);
        sizeCombo.Create(0, {0, 0, 10, 10}, this, kSizeId);
        for (size_t i = 1; i < sizeParts.size(); ++i)
            sizeCombo.AddString(sizeParts[i]);
        sizeCombo.SetCurSel(settings ? settings->PreviewSize : 1);
    }
    if (browser->plantMode && TheEdition().photoPlants) {
        // Photo plants are pictures only: no plant-kind tabs and no season, the sort choice
        // under a divider.
        sortLabel.Create(this, {0, 0, 10, 10}, 0, LoadStr(kCatsSortText));
        commonRadio.groupStart = true;
        commonRadio.Create(this, {0, 0, 10, 10}, kCommonId, LoadStr(kCatsCommonText));
        botanicalRadio.Create(this, {0, 0, 10, 10}, kBotanicalId, LoadStr(kCatsBotanicalText));
        (settings && settings->SortPlantsByBot ? botanicalRadio : commonRadio).Select();
        divider = std::make_unique<UIDivider>(this, 0);
    } else if (browser->plantMode) {
        std::vector<Tabbar::Tab> tabList;
        // Each tab's command id is also the string id of its caption.
        for (int command : {kPicturesTab, kModelsTab, kVerdalisTab})
            tabList.push_back({command, CatsFirstPart(command), 0, 1});
        tabs = std::make_unique<Tabbar>(this, 0, tabList, Rect{0, 0, 10, 10}, false);
        // The three tab ids are consecutive and in plantKind order, so kind 2 selects 9454 + 2 =
        // 9456. OnCommand reverses this by subtraction.
        tabs->SelectTab(kPicturesTab + std::clamp(browser->plantKind, 0, 2));
        seasonCombo = std::make_unique<ComboBox>();
        seasonCombo->Create(0, {0, 0, 10, 10}, this, kSeasonId);
        seasonCombo->AddString(LoadStr(kCatsGlobalSeason));
        std::vector<std::wstring> seasons;
        SplitString(LoadStr(settings && settings->Metric ? kCatsSeasonsMetric : kCatsSeasonsUs).c_str(), seasons, L',');
        for (const std::wstring& season : seasons)
            seasonCombo->AddString(season);
        // Entry 0 is the global season and the entries of the season list follow it, hence the
        // range 0 to 4.
        seasonCombo->SetCurSel(std::clamp(settings ? settings->BrowserSeason : 0, 0, 4));
        seasonLabel = std::make_unique<Static>();
        seasonLabel->Create(this, {0, 0, 10, 10}, 0, LoadStr(kCatsSeasonTitle));
        sortLabel.Create(this, {0, 0, 10, 10}, 0, LoadStr(kCatsSortText));
        commonRadio.groupStart = true;
        commonRadio.Create(this, {0, 0, 10, 10}, kCommonId, LoadStr(kCatsCommonText));
        botanicalRadio.Create(this, {0, 0, 10, 10}, kBotanicalId, LoadStr(kCatsBotanicalText));
        (settings && settings->SortPlantsByBot ? botanicalRadio : commonRadio).Select();
    } else if (browser->materialMode) {
        showAll.Create(this, {0, 0, 10, 10}, kShowAllId, LoadStr(kCatsShowAllText));
        // The box is inverted: state 0 means that all materials are shown. OnCommand reads it back
        // the same way, so both places must change together.
        showAll.state = browser->showAllMaterials ? 0 : 1;
        divider = std::make_unique<UIDivider>(this, 0);
    }
    // Must exist before Fill, which clears it, adds to it and lays it out.
    buttons = std::make_unique<ButtonList>(this);
    Fill(category);
}

// Releases the separately allocated child controls while the panel's own window still exists, and
// only then destroys that window.
ArtCategories::~ArtCategories()
{
    buttons.reset();
    titleRow.reset();
    divider.reset();
    seasonLabel.reset();
    seasonCombo.reset();
    tabs.reset();
    DestroyWindow();
}

void ArtCategories::Fill(const std::wstring& category)
{
    std::vector<std::wstring> categories, userFolders;
    // Without a database the panel still offers the user's folders, "All" and "Search". Categories
    // from different folders and kinds are merged without regard to case, and the first spelling
    // met is kept.
    if (ResourceInfoDb* db = ResourceInfoDb::Instance())
        for (const std::wstring& folder : browser->folders)
            for (int kind : browser->kinds) {
                std::vector<std::wstring> scratch;
                db->CollectCategories(folder, kind, scratch);
                for (const std::wstring& text : scratch)
                    if (std::none_of(categories.begin(), categories.end(),
                                     [&](const std::wstring& c) { return EqualNoCase(c, text); }))
                        categories.push_back(text);
            }
    const std::wstring& custom = CustomDataFolder();
    for (const std::wstring& folder : browser->folders) {
        // Only folders below the custom data folder become buttons of their own.
        if (folder.size() < custom.size() || !EqualNoCase(std::wstring_view(folder).substr(0, custom.size()), custom))
            continue;
        std::wstring name = folder;
        // With the backslash left on, the text after the last separator would be empty. A folder
        // ending in "\Favorites\" thus yields "Favorites".
        RemoveTrailingBackslash(name);
        name = name.substr(name.find_last_of(L"\\/") + 1);
        if (std::none_of(userFolders.begin(), userFolders.end(), [&](const std::wstring& u) { return EqualNoCase(u, name); }))
            userFolders.push_back(name);
    }
    std::stable_sort(categories.begin(), categories.end(), CompareCategories);
    std::stable_sort(userFolders.begin(), userFolders.end(), CatsLess);
    // Has to follow the sort, since it places each ancestor relative to its child's final
    // position, and precede the buttons, which look up their parents in the completed list.
    AddParentCategories(categories);

    buttons->Clear();
    // Ids must be handed out without gaps and in the order the buttons are added, because
    // OnCategoryButton subtracts kFirstButton to get the index.
    int id = kFirstButton;
    for (const std::wstring& text : categories) {
        const std::vector<std::wstring> levels = CatsLevels(text);
        if (levels.empty())
            continue;
        // An index into categories, not a button id; -1 marks a top-level button.
        int parent = -1;
        std::unique_ptr<DrawBitmap> picture;
        if (levels.size() == 1) {
            std::wstring small;
            // Only top-level categories are tried for a logo. If there is no path or the image
            // doesn't load, the button simply gets no picture.
            if (GetCompanyLogoPaths(text, nullptr, &small)) {
                DrawBitmap logo = LoadImagePixels(ResolvePath(small), 0, 0);
                if (!logo.IsNull())
                    picture = std::make_unique<DrawBitmap>(std::move(logo));
            }
        } else {
            parent = FindCategoryPath(categories, std::vector<std::wstring>(levels.begin(), levels.end() - 1));
        }
        // The key is the full path, while the caption shows just the last level: "A|B" is
        // displayed as "B".
        buttons->AddButton(text, id++, parent, std::move(picture), nullptr, levels.back());
    }
    for (const std::wstring& folder : userFolders) {
        // Only the caption comes from the string table; the key remains the folder name, so
        // lookups by key don't depend on the display text.
        const std::wstring caption = EqualNoCase(folder, L"Custom")      ? LoadStr(kCatsCustomText)
                                     : EqualNoCase(folder, L"Favorites") ? LoadStr(kCatsFavoritesText)
                                                                         : folder;
        buttons->AddButton(folder, id++, -1, nullptr, nullptr, caption);
    }
    if (browser->plantMode)
        buttons->AddButton(L"Currently Used", id++, -1, nullptr, nullptr, LoadStr(kCatsUsedText));
    buttons->AddButton(L"All", id++, -1, nullptr, nullptr, LoadStr(kCatsAllText));
    buttons->AddButton(L"Search", id++, -1, nullptr, nullptr, LoadStr(kCatsSearchText));

    buttons->UncheckAll();
    // If the wanted category has no button here, the first button is checked and the browser is
    // told, so that the panel and the browser's category agree.
    if (Toggle* button = buttons->FindByKey(category))
        button->SetChecked(true);
    else if (!buttons->keys.empty()) {
        buttons->buttons[0]->SetChecked(true);
        browser->SetCategory(buttons->keys[0]);
    }
    for (auto& button : buttons->buttons)
        button->ShowWindow(true);
    buttons->Refresh();
    Layout();
}

// A key without a button is ignored.
void ArtCategories::CheckKey(const std::wstring& key)
{
    if (Toggle* button = buttons->FindByKey(key))
        button->SetChecked(true);
}

// Makes the buttons behave as a single choice, and runs a search dialog first when "Search" is
// clicked. Ids outside the list are ignored, as are calls that arrive while an earlier one is
// still being handled.
void ArtCategories::OnCategoryButton(int id)
{
    const size_t index = size_t(id - kFirstButton);
    if (id < kFirstButton || index >= buttons->keys.size() || !buttons->buttons[index] || m_handling)
        return;
    m_handling = true;
    // A copy, so the key stays usable even if the button list is refilled before CheckKey looks it
    // up again.
    const std::wstring key = buttons->keys[index];
    if (!EqualNoCase(key, L"Search")) {
        buttons->UncheckAll();
        browser->SetCategory(key);
        CheckKey(key);
    } else {
        // Kept so that cancelling the dialog can put the check mark back; browser->category itself
        // changes only after OK.
        const std::wstring previous = browser->category;
        if (Toggle* current = buttons->FindByKey(previous))
            current->SetChecked(false);
        bool confirmed = false;
        if (browser->plantMode) {
            PlantSearchDlg dialog(browser);
            confirmed = dialog.DoModal(browser) == IDOK;
        } else {
            // Needs browser->stateIndex, initially -1, to refer to an existing entry. The search
            // text is kept there per object class and is replaced only on OK.
            ArtBrowserState& state = ArtBrowserStates()[size_t(browser->stateIndex)];
            ArtSearchDlg dialog(browser, state.searchText);
            confirmed = dialog.DoModal(browser) == IDOK;
            if (confirmed)
                state.searchText = dialog.searchText;
        }
        if (confirmed) {
            browser->SetCategory(L"Search");
            CheckKey(L"Search");
        } else {
            // Uncheck first, then check: if "Search" was already the current category, the second
            // step restores its mark after a cancel.
            if (Toggle* search = buttons->FindByKey(L"Search"))
                search->SetChecked(false);
            CheckKey(previous);
        }
    }
    m_handling = false;
    buttons->Refresh();
}

// Handles the commands of the panel's controls. Rebuild runs only on a real change for the tabs,
// sort order and check box, so clicking the current choice again doesn't search anew.
bool ArtCategories::OnCommand(int id, int code)
{
    Settings* settings = Settings::Current();
    if (id >= ButtonList::kFirstCommand && id <= ButtonList::kLastCommand) {
        OnCategoryButton(id);
        return true;
    }
    switch (id) {
    case kPicturesTab:
    case kModelsTab:
    case kVerdalisTab:
        if (browser->plantKind != id - kPicturesTab) {
            browser->plantKind = id - kPicturesTab;
            browser->Rebuild(true);
            // The season row appears for plant kind 2 alone, so a change of tab can move
            // everything below it.
            Layout();
        }
        // OnPaint leaves a gap in the line below the selected tab, so the panel is repainted even
        // when the kind stays the same.
        Invalidate();
        return true;
    case kCommonId:
    case kBotanicalId:
        if (settings && settings->SortPlantsByBot != (id == kBotanicalId)) {
            settings->SortPlantsByBot = id == kBotanicalId;
            TheUiHost().WriteProfileInt("Settings", "SortPlantsByBot", settings->SortPlantsByBot ? 1 : 0);
            browser->Rebuild(true);
        }
        return true;
    case kShowAllId: {
        const bool on = showAll.state == 0;
        if (on != browser->showAllMaterials) {
            browser->showAllMaterials = on;
            // Also recorded in the class's state, next to its search text, and not only in this
            // browser.
            ArtBrowserStates()[size_t(browser->stateIndex)].showAllMaterials = on;
            browser->Rebuild(true);
        }
        return true;
    }
    case kSeasonId:
        if (code == CBN_SELCHANGE && seasonCombo && settings) {
            // Changes the setting in memory only, whereas the sort order and preview size are also
            // written to the profile here. An empty selection of -1 becomes 0.
            settings->BrowserSeason = std::clamp(seasonCombo->GetCurSel(), 0, 4);
            browser->Rebuild(false);
        }
        return true;
    case kSizeId:
        if (code == CBN_SELCHANGE && settings) {
            settings->PreviewSize = std::clamp(sizeCombo.GetCurSel(), 0, 2);
            TheUiHost().WriteProfileInt("Settings", "PreviewSize", settings->PreviewSize);
            browser->Rebuild(false);
        }
        return true;
    default: return Wnd::OnCommand(id, code);
    }
}

// Handles the posted request to place the buttons by updating the list's scrolling; other messages
// go to the base class.
intptr_t ArtCategories::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == kPlaceButtons) {
        buttons->UpdateScroll();
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}

void ArtCategories::OnSize(int cx, int cy)
{
    Wnd::OnSize(cx, cy);
    // Sizes of a pixel or less leave no room for the controls, so they are skipped.
    if (cx > 1 && cy > 1)
        Layout();
}

// Stacks the rows from top to bottom, with y as the top of the next free row, and gives the
// remaining height to the category buttons. A row whose controls were not created takes no space.
void ArtCategories::Layout()
{
    if (!HasWindow())
        return;
    const Rect client = GetClientRect();
    const Rect area{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
    int y = area.top;
    // The title row is built again only when the title or class id differs from what it shows, not
    // on each resize.
    if (!titleRow || !EqualNoCase(titleRow->title, title) || titleRow->classId != browser->classId) {
        titleRow.reset();
        titleRow = std::make_unique<UITitle>(this, 0, title, browser->classId, false);
    }
    const UiExtent extent = titleRow->Measure(area.Width());
    titleRow->MoveWindow({area.left + extent.x, area.top + extent.y, area.left + extent.x + extent.width,
                          area.top + extent.y + extent.height});
    titleRow->ShowWindow(true);
    // Caps y at the bottom edge in case the title is taller than the panel.
    y = std::min(area.top + extent.height, area.bottom);
    // Also used for the season row below, so it needs a fallback when there is no size combo.
    const int comboHeight = sizeCombo.HasWindow() ? sizeCombo.GetClientRect().Height() : RowHeight();
    if (sizeCombo.HasWindow()) {
        y += ScalePx(10);
        const int labelRight = area.left + ScalePx(4) + 3 + BaseUnitsX(80, 4);
        sizeLabel.MoveWindow({area.left + ScalePx(4) + 3, y + ScalePx(2), labelRight, y + ScalePx(2) + comboHeight});
        sizeCombo.MoveWindow({labelRight, y, area.right - ScalePx(4) - 3, y + std::max(comboHeight, RowHeight())});
        sizeLabel.ShowWindow(true);
        sizeCombo.ShowWindow(true);
        y += std::max(comboHeight, RowHeight()) + BaseUnitsY(3, 8);
    }
    if (browser->plantMode) {
        if (sortLabel.HasWindow()) {
            y += ScalePx(6);
            sortLabel.MoveWindow({area.left + ScalePx(6), y, area.left + ScalePx(59), y + ScalePx(16)});
            commonRadio.MoveWindow({area.left + ScalePx(63), y, area.left + ScalePx(135), y + ScalePx(16)});
            botanicalRadio.MoveWindow({area.left + ScalePx(138), y, area.left + ScalePx(210), y + ScalePx(16)});
            y += ScalePx(24);
        }
        if (tabs) {
            const int inset = BaseUnitsX(3, 4);
            tabs->MoveWindow({area.left + inset, y, area.right - inset, y + BaseUnitsY(16, 8)});
            y += BaseUnitsY(16, 8);
        }
        // The season controls exist for every plant kind but are shown only for high-detail
        // plants; the ShowWindow calls below hide them otherwise.
        const bool season = browser->plantKind == 2 && seasonCombo && seasonLabel;
        if (season) {
            y += ScalePx(10);
            const int labelRight = area.left + ScalePx(4) + 3 + BaseUnitsX(40, 4);
            seasonLabel->MoveWindow({area.left + ScalePx(4) + 3, y + ScalePx(2), labelRight, y + ScalePx(2) + comboHeight});
            seasonCombo->MoveWindow({labelRight, y, area.right - ScalePx(4) - 3, y + std::max(comboHeight, RowHeight())});
            y += std::max(comboHeight, RowHeight()) + BaseUnitsY(3, 8);
        }
        if (seasonLabel)
            seasonLabel->ShowWindow(season);
        if (seasonCombo)
            seasonCombo->ShowWindow(season);
        if (divider) {
            divider->MoveWindow({area.left, y, area.right, y + ScalePx(2)});
            divider->ShowWindow(true);
            y += ScalePx(4);
        }
    } else if (showAll.HasWindow()) {
        y += ScalePx(6);
        showAll.MoveWindow({area.left + ScalePx(12), y, area.left + ScalePx(12) + area.Width() - ScalePx(20), y + ScalePx(16)});
        y += ScalePx(22);
        if (divider) {
            divider->MoveWindow({area.left, y, area.right, y + ScalePx(2)});
            divider->ShowWindow(true);
        }
        y += ScalePx(4);
    }
    const int top = y + BaseUnitsY(4, 8);
    // Width and height are held to at least one pixel, so a very small panel can't produce an
    // inverted rectangle.
    buttons->MoveWindow({area.left + 3, top, area.left + 3 + std::max(1, area.Width() - 6),
                         top + std::max(1, area.bottom - BaseUnitsY(4, 8) - top)});
    Invalidate();
}

// Draws the background, the right-hand border and the line on which the tabs stand.
void ArtCategories::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    dc.Line(client.right - 1, client.top, client.right - 1, client.bottom, UiColors().DivLineColor);
    if (browser->plantMode && tabs && tabs->HasWindow()) {
        const Rect strip = tabs->GetWindowRect();
        // The strip's lower left corner in panel coordinates; the selected tab's extent is added
        // to its x below.
        const Point origin = ScreenToClient({strip.left, strip.bottom});
        int left = 0, right = 0;
        tabs->GetSelectedExtent(left, right);
        const int y = origin.y - 1;
        // Two pieces leave the selected tab open towards the panel. With origin.x 5 and an extent
        // of 10 to 60, the first piece ends at 16 and the second starts at 64.
        dc.Line(client.left, y, origin.x + left + 1, y, UiColors().DivLineColor);
        dc.Line(origin.x + right - 1, y, client.right, y, UiColors().DivLineColor);
    }
}
