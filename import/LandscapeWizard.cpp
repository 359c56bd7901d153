/*
 * Asks for a lot size, a house, a pond and a fence, lets the user place them on a small plan and
 * builds the design from the answers. The choices stay in the page objects: the placement page
 * points at the lot, house, pond and fence pages, and the last page points at the placement page,
 * so the pages must live until Finish is done. Lot lengths are in inches, even when metres are
 * shown. RefreshGroups compares the choices with what the plan last took in and redoes only what
 * differs, at each showing and once more at Finish. OnWizardFinish then builds the fence last,
 * because it is fitted to the house in its final place.
 */
#include "import/LandscapeWizard.h"

#include "core/Log.h"
#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "document/ObjectList.h"
#include "document/ObjectsFile.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "hardscape/walls/Fence.h"
#include "import/BuildWizardFence.h"
#include "import/FenceStyle.h"
#include "import/HouseStyle.h"
#include "import/PlacementWin.h"
#include "objects/DesignHost.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "terrain/Terrain.h"
#include "ui/WizardDialog.h"
#include "water/pools/PondStyle.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr int kLandscapeCaption = 6059;
constexpr int kLandscapeLotChanged = 9;
constexpr float kLandscapeInchesPerMetre = 39.37007874015748f;
// Sides in feet, in button order. widthIndex and lengthIndex are positions in this list, so a side
// added here needs kSideCount raised and a button beside the others.
constexpr int kLandscapeFeet[LsWizPage2::kSideCount] = {50, 100, 150, 200, 300, 400, 500};
// Side of the plan in pixels before its window exists. It equals the width of the area in
// OnPageCreated (330 - 30), so positions set in the constructor survive the creation of the
// window.
constexpr int kLandscapePlacementSide = 300;

// Without settings the lot is in feet.
bool LandscapeMetric()
{
    const Settings* settings = Settings::Current();
    return settings && settings->Metric;
}

// The style pages' picture over their placeholder, which is hidden and disabled.
template <class Picture>
void LandscapeStylePicture(WizardPage& page, Static& placeholder, std::unique_ptr<Picture>& style,
                           const std::wstring& shown)
{
    const Rect area{0, 72, 359, 220};
    placeholder.Create(&page, area, 3301, {});
    style = std::make_unique<Picture>();
    style->Create(&page, area, 3302);
    placeholder.ShowWindow(false);
    placeholder.EnableWindow(false);
    style->SetStyle(shown);
}

// Returns the objects in the list's update order with null entries dropped. An empty path (no
// pond, no fence) and a failed load both give an empty vector, which the caller takes as nothing
// to add. The list stays with the caller because the whole group is moved through it later.
std::vector<Object*> LandscapeLoad(const std::wstring& path, ObjectList& list, Wnd* owner)
{
    std::vector<Object*> objects;
    if (!path.empty() && LoadObjectsFile(path, list, owner ? owner->Handle() : WindowHandle{}))
        objects = list.UpdateOrder();
    std::erase(objects, nullptr);
    return objects;
}
} // namespace

// ---- Page 1 ----

void LsWizPage1::OnPageShown(WizardPage& page)
{
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kLandscapeCaption));
}

bool LsWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Landscape Wizard");
    m_text.Create(this, {10, 36, 350, 66}, -1,
                  L"This wizard will help you start a new landscape with a lot, a house, a pond and a fence.");
    m_text.wrap = true;
    m_start.Create(this, {10, 70, 350, 83}, -1, L"To get started, click Next.");
    InitHeading();
    return true;
}

// ---- Page 2 ----

float LsWizPage2::LotSideLength(int index, bool metric)
{
    // An index outside the list takes the nearest end: 9 gives the last entry, 500 feet or 6000
    // inches.
    const float inches = static_cast<float>(kLandscapeFeet[std::clamp(index, 0, kSideCount - 1)]) * 12.0f;
    if (!metric)
        return inches;
    // A whole number of 5 metres, not 15.24 m for 50 feet.
    const int metres = static_cast<int>(inches * 0.0254f) / 5 * 5;
    // For 100 feet, 1200 inches are 30.48 m, cut to 30 m, and the result is about 1181.1 inches.
    return static_cast<float>(metres) * kLandscapeInchesPerMetre;
}

std::wstring LsWizPage2::SideLabel(int index, bool metric)
{
    wchar_t text[16];
    // Rounded and not cut, because the way from metres to inches and back in floats can end just
    // below a whole number, and 14.999 would then be labelled 14m.
    if (metric)
        std::swprintf(text, 16, L"%dm", static_cast<int>(std::lround(LotSideLength(index, true) / kLandscapeInchesPerMetre)));
    else
        std::swprintf(text, 16, L"%d'", kLandscapeFeet[std::clamp(index, 0, kSideCount - 1)]);
    return text;
}

float LsWizPage2::LotWidth() const { return LotSideLength(widthIndex, LandscapeMetric()); }
float LsWizPage2::LotLength() const { return LotSideLength(lengthIndex, LandscapeMetric()); }

float LsWizPage2::GetDrawingSize() const
{
    // Both sides have to fit, as the area is square. 200 feet is 2400 inches, and 2450 fits in
    // 3000; 300 feet is 3600 inches, so one such side is enough for 6000.
    return LotWidth() + 50.0f <= 3000.0f && LotLength() + 50.0f <= 3000.0f ? 3000.0f : 6000.0f;
}

bool LsWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Lot Size");
    m_widthLabel.Create(this, {10, 40, 80, 56}, -1, L"Lot width:");
    m_lengthLabel.Create(this, {10, 110, 80, 126}, -1, L"Lot length:");
    const bool metric = LandscapeMetric();
    for (int i = 0; i < kSideCount; ++i) {
        // Only the first button starts a group, which keeps the seven widths apart from the seven
        // lengths: one choice in each row. The ids run on from the first one, as the exchange by
        // group is given just that id.
        m_width[i].groupStart = i == 0;
        m_width[i].Create(this, {10 + 48 * i, 60, 56 + 48 * i, 80}, kFirstWidthRadio + i, SideLabel(i, metric));
    }
    for (int i = 0; i < kSideCount; ++i) {
        m_length[i].groupStart = i == 0;
        m_length[i].Create(this, {10 + 48 * i, 130, 56 + 48 * i, 150}, kFirstLengthRadio + i, SideLabel(i, metric));
    }
    InitHeading();
    // Comes after the buttons are created, since it shows widthIndex and lengthIndex on them. The
    // way back runs in OnKillActive, so the indexes are up to date once the page is left.
    UpdateData(false);
    return true;
}

void LsWizPage2::DoDataExchange(DataExchange& dx)
{
    RadioButton::ExchangeGroup(&m_width[0], dx, kFirstWidthRadio, widthIndex);
    RadioButton::ExchangeGroup(&m_length[0], dx, kFirstLengthRadio, lengthIndex);
}

// ---- Page 4 ----

LsWizPage4::LsWizPage4() : WizardPage(kTemplateId, 360, 248) {}
// Defined here because the header only declares PondStyle, and the unique_ptr needs the complete
// type to delete it.
LsWizPage4::~LsWizPage4() = default;

std::wstring LsWizPage4::GetStyle() const
{
    if (noPond)
        return {};
    // Once the picture exists it holds the current style; a style picked there is not copied to
    // m_shown. Before that, m_shown answers, so a page that was never opened still gives its first
    // style.
    return style ? style->GetStyle() : m_shown;
}

bool LsWizPage4::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Pond Style");
    m_text.Create(this, {10, 32, 350, 64}, -1,
                  L"Select the style of pond you would like to use. To select a different pond style, click the "
                  L"picture below.");
    m_text.wrap = true;
    InitHeading();
    LandscapeStylePicture(*this, m_placeholder, style, m_shown);
    m_noPond.Create(this, {10, 224, 350, 242}, kNoPondId, L"Do not add a pond");
    UpdateData(false);
    return true;
}

void LsWizPage4::DoDataExchange(DataExchange& dx) { Checkbox::Exchange(dx, kNoPondId, noPond); }

bool LsWizPage4::OnCommand(int id, int code)
{
    if (id != kNoPondId)
        return WizardPage::OnCommand(id, code);
    // Brings the new state of the box into noPond first, as OnNoPond decides by that member.
    UpdateData(true);
    OnNoPond();
    return true;
}

// Ticking keeps the current style in savedPondStyle and empties the picture; unticking puts the
// kept style back. The style has to be saved before anything is cleared, or an empty path would be
// kept and unticking would bring back no pond. The picture may not exist yet, so m_shown is kept
// in step for GetStyle and for the picture's creation.
void LsWizPage4::OnNoPond()
{
    if (noPond) {
        savedPondStyle = style ? style->GetStyle() : m_shown;
        m_shown.clear();
        if (style) {
            style->SetStyle({});
            style->EnableWindow(false);
        }
    } else {
        m_shown = savedPondStyle;
        if (style) {
            style->SetStyle(savedPondStyle);
            style->EnableWindow(true);
        }
    }
}

// ---- Page 5 ----

LsWizPage5::LsWizPage5() : WizardPage(kTemplateId, 360, 248), m_shown(FenceStyle::kFirstStyle) {}
// As with the pond page, the header only declares FenceStyle. That is also why the first style is
// set in the constructor above and not beside the member.
LsWizPage5::~LsWizPage5() = default;

std::wstring LsWizPage5::GetStyle() const
{
    if (noFence)
        return {};
    return style ? style->GetStyle() : m_shown;
}

bool LsWizPage5::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Select Fence Style");
    m_text.Create(this, {10, 32, 350, 64}, -1,
                  L"Select the style of fence you would like to use. To select a different fence style, click the "
                  L"picture below.");
    m_text.wrap = true;
    InitHeading();
    LandscapeStylePicture(*this, m_placeholder, style, m_shown);
    m_noFence.Create(this, {10, 224, 350, 242}, kNoFenceId, L"Do not add a fence");
    UpdateData(false);
    return true;
}

void LsWizPage5::DoDataExchange(DataExchange& dx) { Checkbox::Exchange(dx, kNoFenceId, noFence); }

bool LsWizPage5::OnCommand(int id, int code)
{
    if (id != kNoFenceId)
        return WizardPage::OnCommand(id, code);
    UpdateData(true);
    OnNoFence();
    return true;
}

// Works like OnNoPond: save first, then clear. With the box ticked GetStyle is empty, which
// RefreshGroups and OnWizardFinish both take as no fence.
void LsWizPage5::OnNoFence()
{
    if (noFence) {
        savedFenceStyle = style ? style->GetStyle() : m_shown;
        m_shown.clear();
        if (style) {
            style->SetStyle({});
            style->EnableWindow(false);
        }
    } else {
        m_shown = savedFenceStyle;
        if (style) {
            style->SetStyle(savedFenceStyle);
            style->EnableWindow(true);
        }
    }
}

// ---- Page 6 ----

LsWizPage6::LsWizPage6(const LsWizPage2* lot, const LsWizPage3* house, const LsWizPage4* pond, const LsWizPage5* fence)
    : WizardPage(kTemplateId, 360, 380), placement(std::make_unique<PlacementWin>()), lotPage(lot),
      housePage(house), pondPage(pond), fencePage(fence)
{
    placement->page = this;
    // Scale and positions are set here and not when the window is created, because OnWizardFinish
    // reads them even if this page was never opened.
    placement->SetTransform(kLandscapePlacementSide, lot ? lot->GetDrawingSize() : 3000.0f);
    placement->ResetPositions();
}

LsWizPage6::~LsWizPage6() = default;

Vec2 LsWizPage6::GetFenceLotSize() const
{
    Vec2 size{lotPage ? lotPage->LotWidth() : 1200.0f, lotPage ? lotPage->LotLength() : 1200.0f};
    size.x = std::min(size.x, kMaxFenceSide);
    size.y = std::min(size.y, kMaxFenceSide);
    // The cap can leave a part of a metre, so the side is cut again. A 150 m side is about 5905.5
    // inches, capped to 5856, which is 148.7 m and becomes 148 m.
    if (LandscapeMetric()) {
        size.x = std::floor(size.x * 0.0254f) * kLandscapeInchesPerMetre;
        size.y = std::floor(size.y * 0.0254f) * kLandscapeInchesPerMetre;
    }
    return size;
}

bool LsWizPage6::OnInitDialog()
{
    WizardPage::OnInitDialog();
    OnPageCreated();
    return true;
}

void LsWizPage6::OnPageCreated()
{
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Set Object Positions");
    m_text.Create(this, {10, 32, 350, 60}, -1,
                  L"Drag the house, pond and fence to where you would like them on your lot.");
    m_text.wrap = true;
    Rect area{30, 64, 330, 364};
    // Keeps the plan square, as SetTransform takes a single side for both directions.
    area.bottom = area.top + (area.right - area.left);
    m_placeholder.Create(this, area, kPlaceholderId, {}, 0);
    InitHeading();
    // The window's side follows the placeholder; the groups keep their places when it is the
    // side they were placed for.
    const int pixels = area.right - area.left;
    if (pixels != placement->side) {
        // Positions are in window pixels, so those made for another side would point elsewhere on
        // the lot; they start again after the new scale is set.
        placement->SetTransform(pixels, placement->drawingSize);
        placement->ResetPositions();
    }
    placement->CreateChild(this, area, kPlaceholderId + 1);
}

// The plan remembers the style path and lot size each outline was made for, and an outline is
// redone only when its own differs. The size check has to come first, because it clears those
// paths and so forces the steps below to load again.
void LsWizPage6::RefreshGroups()
{
    PlacementWin& win = *placement;
    const float size = lotPage ? lotPage->GetDrawingSize() : 3000.0f;
    if (size != win.drawingSize) {
        // The outlines were projected for the other design area: all of them are made again.
        win.SetTransform(win.side, size);
        win.houseStyle.clear();
        win.pondStyle.clear();
        win.fenceStyle.clear();
        win.ClearLotOutline();
    }
    const float width = lotPage ? lotPage->LotWidth() : 1200.0f, length = lotPage ? lotPage->LotLength() : 1200.0f;
    if (width != win.cachedLotWidth || length != win.cachedLotLength) {
        win.cachedLotWidth = width;
        win.cachedLotLength = length;
        // A new lot size with the same fence style would go unnoticed by the fence step, so the
        // outline is redone here. If the design area changed too, fenceStyle is already empty and
        // the fence step does it.
        if (!win.fenceStyle.empty()) {
            const Vec2 fenceLot = GetFenceLotSize();
            win.BuildLotOutline(fenceLot.x, fenceLot.y);
        }
    }
    const std::wstring house = housePage ? housePage->GetStyle() : std::wstring(HouseStyle::kFirstStyle);
    if (house != win.houseStyle) {
        win.houseStyle = house;
        Log("Landscape wizard: house=%ls", house.empty() ? L"(none)" : ShownPath(house).c_str());
        win.LoadHouseOutlines(house);
    }
    const std::wstring fence = fencePage ? fencePage->GetStyle() : std::wstring();
    if (fence.empty()) {
        if (!win.fenceStyle.empty() || !win.lotOutline.empty())
            Log("Landscape wizard: fence=(none)");
        win.fenceStyle.clear();
        win.ClearLotOutline();
    } else if (fence != win.fenceStyle) {
        Log("Landscape wizard: fence=%ls", ShownPath(fence).c_str());
        win.fenceStyle = fence;
        const Vec2 fenceLot = GetFenceLotSize();
        win.BuildLotOutline(fenceLot.x, fenceLot.y);
    }
    const std::wstring pond = pondPage ? pondPage->GetStyle() : std::wstring();
    if (pond.empty()) {
        // Without a pond page (the photo program's wizard) each showing says there is none.
        if (!pondPage || !win.pondStyle.empty() || !win.pondPolygons.empty())
            Log("Landscape wizard: pond=(none)");
        // Forgetting the path matters as well as the outlines: if the same pond is chosen again
        // later, it then counts as a change and is loaded.
        win.pondStyle.clear();
        win.ClearPond();
    } else if (pond != win.pondStyle) {
        Log("Landscape wizard: pond=%ls", ShownPath(pond).c_str());
        win.pondStyle = pond;
        win.LoadPondOutlines(pond);
    }
}

// Runs at each showing, so going back, changing a choice and returning brings the plan up to date.
void LsWizPage6::OnSetActive()
{
    LsWizPage1::OnPageShown(*this);
    RefreshGroups();
    if (placement->Handle())
        placement->ShowWindow(true);
}

// ---- Page 7 ----

bool LsWizPage7::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 350, 28}, kHeadingId, L"Landscape Wizard");
    m_ready.Create(this, {10, 36, 350, 52}, -1, L"Your new landscape is ready to be created.");
    m_finish.Create(this, {10, 60, 350, 90}, -1, L"To create the landscape, click Finish.");
    m_finish.wrap = true;
    InitHeading();
    return true;
}

bool LsWizPage7::OnWizardFinish()
{
    WaitCursor wait;
    Scene* scene = TheDesignHost().OpenDesign();
    Log("Landscape wizard: building the landscape");
    // With no design or no placement page nothing is built, and the answer is still true.
    if (!scene || !m_placementPage)
        return true;
    LsWizPage6& places = *m_placementPage;
    // The groups as the choices stand now, whether or not the placement page was shown.
    places.RefreshGroups();
    scene->NewDesign();
    const std::wstring pondStyle = places.pondPage ? places.pondPage->GetStyle() : std::wstring();
    const std::wstring houseStyle =
        places.housePage ? places.housePage->GetStyle() : std::wstring(HouseStyle::kFirstStyle);
    const std::wstring fenceStyle = places.fencePage ? places.fencePage->GetStyle() : std::wstring();

    const PlacementWin& win = *places.placement;
    // Each offset is the way from the group's own centre to the spot chosen on the plan. A house
    // centred at x 100 and placed at x 1500 moves by 1400.
    const Vec3 pondOffset = win.WindowToWorld(win.pondPosition) - win.pondCentre;
    const Vec3 houseOffset = win.WindowToWorld(win.housePosition) - win.houseCentre;
    const Vec3 lotCentre = win.WindowToWorld(win.lotPosition);

    const float size = places.lotPage ? places.lotPage->GetDrawingSize() : 3000.0f;
    if (Settings* settings = Settings::Current()) {
        settings->RulerOrigin[0] = settings->RulerOrigin[1] = settings->RulerOrigin[2] = 0.0f;
        const float world = settings->PrintScaleWorld, paper = settings->PrintScalePaper;
        // Design size on paper. Without a usable print scale 1/120 is taken, so 3000 inches become
        // 25 and 6000 become 50.
        const float paperPerWorld = world > 0.0f && paper > 0.0f ? paper / world : 1.0f / 120.0f;
        settings->DrawingSize[0] = settings->DrawingSize[1] = size * paperPerWorld;
    }
    if (Terrain* terrain = scene->GetTerrain()) {
        // The terrain gets its new size before the grid is built from it.
        terrain->SetLotSize(size, size);
        if (SpatialGrid* grid = scene->GetGrid())
            grid->Build(terrain, &scene->GetObjectList());
    }
    scene->Notify(kLandscapeLotChanged);
    TheSettingsHost().UpdateCompassPlacement();

    // Two lists, so that pond and house can each be moved by their own offset.
    ObjectList pondList(scene), houseList(scene);
    const std::vector<Object*> pond = LandscapeLoad(pondStyle, pondList, this);
    const std::vector<Object*> house = LandscapeLoad(houseStyle, houseList, this);
    for (const std::vector<Object*>* list : {&pond, &house})
        for (Object* object : *list) {
            // Objects join the design where their file puts them; the move to the chosen spot
            // follows for the whole group, which keeps its parts together.
            scene->AddObject(object);
            object->Rebuild();
        }
    if (!pond.empty())
        pondList.TranslateAll(pondOffset);
    if (!house.empty())
        houseList.TranslateAll(houseOffset);
    if (!fenceStyle.empty()) {
        // The last rebuild was before the move. The fence is built against these objects, so they
        // are rebuilt at their final place first.
        for (Object* object : house)
            object->Rebuild();
        // No fence may come back; the design is then finished without one.
        if (Fence* fence = BuildWizardFence(fenceStyle, house, lotCentre, places.GetFenceLotSize())) {
            scene->AddObject(fence);
            fence->Rebuild();
        }
    }
    if (View* view = View::Current())
        view->ResetPlanCamera();
    return true;
}
