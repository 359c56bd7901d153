// The elevation import: the wizard's column, units and size rules, and the import's spots, base
// height, lot and undo.
#include "core/Box3.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "import/DwgDrawing.h"
#include "import/EditDwgLayersDlg.h"
#include "platform/cad/tests/DxfText.h"
#include "document/PersistStream.h"
#include "objects/Group.h"
#include "plan/dimensions/ArrowShapeSet.h"
#include "plan/objects/CadLabel.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/LabelText.h"
#include "platform/window/DialogSeams.h"
#include "render/RText.h"
#include "render/RenderHost.h"
#include "terrain/Contour.h"
#include "terrain/ElevWizPage2.h"
#include "terrain/ElevWizPage3.h"
#include "terrain/ElevWizPage4.h"
#include "terrain/ElevWizPage5.h"
#include "terrain/ElevWizPage6.h"
#include "terrain/ImportElevCmd.h"
#include "terrain/MakeContourObjects.h"
#include "terrain/MakePointLabel.h"
#include "terrain/Terrain.h"
#include "tools/tests/DesignToolFixture.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "ui/tests/FakeUiHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {
struct Warning
{
    int id;
    std::wstring argument;
    uint32_t type;
};

std::vector<Warning> g_warnings;

class ElevationImport : public DesignToolFixture
{
protected:
    // The warning boxes shown are kept.
    struct Warnings : UndoDesign
    {
        int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) override
        {
            if (type != (MB_OK | MB_ICONWARNING) && type != (MB_OK | MB_ICONINFORMATION) && type != MB_OK)
                return UndoDesign::MessageBoxRes(stringId, argument, type, owner);
            g_warnings.push_back({stringId, std::wstring(argument), type});
            return IDOK;
        }
    };
    // Objects made and dropped through the program's object table.
    struct Table : HeldKeys
    {
        Object* CreateObject(int classId) override { return dynamic_cast<Object*>(App::CreateControl(classId)); }
        void DeleteObject(Object* object) override { App::DestroyControl(object); }
    };
    Warnings m_boxes;
    Table m_table;

    void SetUp() override
    {
        SetUpDesign(2400);
        g_warnings.clear();
        UseHost(m_boxes);
        UseHost(m_table);
        m_settings->TerrainResIndex = 0;
    }
    void TearDown() override
    {
        for (Object* o : made)
            App::DestroyControl(o);
        DesignToolFixture::TearDown();
    }
    // A file page holding the points, a units page in inches with the lot left as it is.
    void Pages(const std::vector<PointD>& points)
    {
        file.SetFile(L"/tmp/points.csv");
        file.points = points;
        units.units = 0;
        units.scale = 1.0;
        units.rotate = false;
        units.increaseLot = false;
        units.filePage = &file;
        finish.filePage = &file;
        finish.unitsPage = &units;
    }
    bool HasWarning(int id, uint32_t type = MB_OK | MB_ICONWARNING) const
    {
        for (const Warning& w : g_warnings)
            if (w.id == id && w.type == type)
                return true;
        return false;
    }
    std::vector<Contour*> MadeContours(std::vector<ContourCurve> curves, float base)
    {
        const size_t first = made.size();
        MakeContourObjects(curves, made, base, nullptr);
        std::vector<Contour*> out;
        for (size_t i = first; i < made.size(); ++i)
            out.push_back(static_cast<Contour*>(made[i]));
        return out;
    }
    static ContourCurve Spot(float x, float y, float z)
    {
        ContourCurve c;
        c.points = {{x, y, z}, {x + 0.5f, y, z}};
        return c;
    }

    // A file page holding the drawing written to the test's folder, the pages of the import
    // in the drawing's own units, the lot left as it is.
    void DrawingPages(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        file.SetFile(FromNativePath(path.string()));
        units.filePage = layers.filePage = finish.filePage = &file;
        finish.unitsPage = &units;
        finish.layersPage = &layers;
        units.OnSetActive();
        units.rotate = false;
        units.increaseLot = false;
    }
    // The contour lines the last import put into the design, lowest first.
    std::vector<Contour*> DesignContours() const
    {
        std::vector<Contour*> out;
        for (Object* o : m_scene->GetObjectList().UpdateOrder())
            if (o->ClassId() == Contour::kClassId)
                out.push_back(static_cast<Contour*>(o));
        std::sort(out.begin(), out.end(), [](Contour* a, Contour* b) { return a->Elevation < b->Elevation; });
        return out;
    }

    // A line's points about a plan point: their count, the farthest any lies from it in x or z
    // and their mean distance from it.
    struct Spread
    {
        size_t points = 0;
        double far = 0, radius = 0;
    };
    static Spread SpreadAbout(Contour* c, double cx, double cz)
    {
        c->Rebuild();
        std::vector<Vec3> at;
        c->outline.GetWorldPoints(at);
        Spread s{at.size(), 0, 0};
        for (const Vec3& p : at) {
            s.far = std::max({s.far, std::fabs(p.x - cx), std::fabs(p.z - cz)});
            s.radius += std::hypot(p.x - cx, p.z - cz) / static_cast<double>(at.size());
        }
        return s;
    }

    ElevWizPage2 file;
    ElevWizPage3 layers;
    ElevWizPage5 units;
    ElevWizPage6 finish;
    std::vector<Object*> made;
    TempFolder folder;
};

// Contours at 120 and 144 inches on two layers, one of them drawn as two lines that meet.
DxfText TwoLayerContours()
{
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"Minor", 3}, {"Major", 1}};
    dxf.Polyline("Minor", 120, {{0, 0}, {200, 0}, {200, 100}});
    dxf.Line("Major", 0, 300, 144, 100, 300, 144);
    dxf.Line("Major", 100, 300, 144, 200, 350, 144);
    return dxf;
}

TEST_F(ElevationImport, CustomColumnsFollowTheStartColumnAndTheOrderAndTheStoredOrderIsClamped)
{
    // A profile that stored an order out of range and the custom columns.
    struct StoredProfile : FakeUiHost
    {
        int ProfileInt(const char*, const char* key, int value) override
        {
            return std::string(key) == "ElevWizOrder" ? 9 : std::string(key) == "ElevWizCustom" ? 1 : value;
        }
    } profile;
    std::optional<ScopedHost<UiHost>> guard(std::in_place, profile);
    ElevWizPage4 format;
    guard.reset();
    ASSERT_EQ(format.orders.size(), 6u);
    EXPECT_TRUE(format.custom);
    EXPECT_EQ(format.order, 5);

    format.order = 3;
    ASSERT_EQ(format.orders[3].name, L"Y-Z-X");
    format.startColumn = 1;
    int x, y, z;
    format.GetColumns(x, y, z);
    EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({3, 1, 2}));
    format.custom = false;
    format.GetColumns(x, y, z);
    EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({-1, -1, -1}));
}

TEST_F(ElevationImport, AnInvalidOrderEntrySpoilsTheWholeList)
{
    for (const wchar_t* text : {L"", L"X-Y-Z(0;0;2)", L"(0;1;2)", L"X-Y-Z(0;1;3)", L"X-Y-Z(0;1;2),Y-X(1;0)"})
        EXPECT_TRUE(ElevWizPage4::ParseOrders(text).empty()) << text;
    EXPECT_EQ(ElevWizPage4::ParseOrders(L"A(2;1;0)").size(), 1u);
}

TEST_F(ElevationImport, AnImportWiderThanTheLargestLotCannotGoOnAndTheSliceIsKeptWithinOneAndSixty)
{
    Pages({{0, 0, 0}, {900, 0, 100}});
    units.units = 1; // metres: 900 m is about 35433 inches
    units.UpdatePage();
    EXPECT_TRUE(units.fits);
    EXPECT_EQ(units.OnWizardNext(), 9955);
    file.points[1].east = 1000; // 39370 inches
    units.UpdatePage();
    EXPECT_FALSE(units.fits);
    EXPECT_EQ(units.OnWizardNext(), -1);

    units.SetSliceText(L"100");
    EXPECT_FLOAT_EQ(units.slice, 60.0f);
    units.SetSliceText(L"0");
    EXPECT_FLOAT_EQ(units.slice, 1.0f);
    units.SetScaleText(L"1e9");
    EXPECT_DOUBLE_EQ(units.scale, 1000000.0);
}

TEST_F(ElevationImport, SpotsCloserThanTwoFeetAtOneHeightCountOnce)
{
    EXPECT_EQ(MadeContours({Spot(100, 50, 100), Spot(110, 50, 100)}, 0).size(), 1u);
    EXPECT_EQ(MadeContours({Spot(100, 50, 100), Spot(110, 50.02f, 100)}, 0).size(), 2u);
    EXPECT_EQ(MadeContours({Spot(100, 50, 100), Spot(130, 50, 100)}, 0).size(), 2u);
}

TEST_F(ElevationImport, AContourSetBelowZeroIsToldTheDistanceItMovedUp)
{
    // The lowest piece lies 10 feet below 0: the user is told the distance, not its sign.
    ASSERT_EQ(MadeContours({Spot(100, -120, 100), Spot(300, -96, 100)}, 0).size(), 2u);
    bool told = false;
    for (const Warning& w : g_warnings) {
        if (w.id == 9813) {
            EXPECT_EQ(w.argument, L"10'");
            told = true;
        }
    }
    EXPECT_TRUE(told);
}

TEST_F(ElevationImport, TheLowestPointBecomesHeightZeroAndTheUserIsToldHowFar)
{
    Pages({{0, 1200, 0}, {100, 1300, 50}});
    QLevelData none;
    finish.lotWidth = finish.lotLength = 600;
    ASSERT_TRUE(finish.ImportPoints(made, none));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<Contour*>(made[0])->Elevation, 0.0f);
    EXPECT_FLOAT_EQ(static_cast<Contour*>(made[1])->Elevation, 100.0f);
    // Moved down 100 feet, told in the (imperial) units of the test's core host.
    ASSERT_TRUE(HasWarning(9813));
    for (const Warning& w : g_warnings) {
        if (w.id == 9813) {
            EXPECT_EQ(w.argument, L"100'");
        }
    }
    // Centred on the lot; a spot becomes a half-inch line from its centre.
    Vec3 centre;
    static_cast<Contour*>(made[0])->Rebuild();
    static_cast<Contour*>(made[0])->GetCenterPoint(centre);
    EXPECT_NEAR(centre.x, 250.5f, 0.01f);
    EXPECT_NEAR(centre.z, 275.0f, 0.01f);
    // The count is news, not a warning.
    EXPECT_TRUE(HasWarning(9957, MB_OK | MB_ICONINFORMATION));
    EXPECT_FALSE(HasWarning(9957));
}

TEST_F(ElevationImport, AnImportThatEnlargesTheLotIsUndoneWithTheLotAndTheRulerOrigin)
{
    ResizeLotForImport(600, 600, nullptr);
    ASSERT_FLOAT_EQ(m_scene->GetTerrain()->GetExtent().x, 600.0f);
    m_settings->RulerOrigin[0] = 5;
    m_settings->RulerOrigin[2] = 7;
    Pages({{0, 0, 0}, {1000, 24, 1000}, {500, 12, 500}, {0, 6, 1000}});
    units.increaseLot = true;
    units.slice = 12;
    ASSERT_TRUE(finish.Import());
    EXPECT_FLOAT_EQ(m_scene->GetTerrain()->GetExtent().x, 1020.0f);
    EXPECT_FLOAT_EQ(m_scene->GetTerrain()->GetExtent().z, 1020.0f);
    ASSERT_EQ(App::CommandCount(), 1);
    std::vector<Object*> lines;
    for (Object* o : m_scene->GetObjectList().UpdateOrder())
        if (o->ClassId() == Contour::kClassId)
            lines.push_back(o);
    EXPECT_FALSE(lines.empty());

    App::UndoCommand();
    EXPECT_FLOAT_EQ(m_scene->GetTerrain()->GetExtent().x, 600.0f);
    EXPECT_FLOAT_EQ(m_settings->RulerOrigin[0], 5.0f);
    EXPECT_FLOAT_EQ(m_settings->RulerOrigin[2], 7.0f);
    for (Object* o : m_scene->GetObjectList().UpdateOrder())
        EXPECT_NE(o->ClassId(), Contour::kClassId);
    App::RedoCommand();
    EXPECT_FLOAT_EQ(m_scene->GetTerrain()->GetExtent().x, 1020.0f);
}

TEST_F(ElevationImport, NothingToImportWarnsAndLeavesTheDesignAndItsLotAlone)
{
    ResizeLotForImport(600, 600, nullptr);
    Pages({});
    units.increaseLot = true;
    ASSERT_TRUE(finish.Import());
    EXPECT_TRUE(HasWarning(10508));
    EXPECT_EQ(App::CommandCount(), 0);
    EXPECT_FLOAT_EQ(m_scene->GetTerrain()->GetExtent().x, 600.0f);
}

TEST_F(ElevationImport, QLevelBoundaryIsDensifiedAlongItsSegmentsBeforeTheOtherPoints)
{
    file.SetFile(L"/tmp/q.csv");
    file.qlevel.points = {{0, 1, 0}, {3, 1, 0}, {3, 1, 4}, {9, 9, 9}};
    file.qlevel.baseNumber = 3;
    const std::vector<PointD> pts = file.GetImportPoints();
    // 3 + 4 points along the two segments, then the point after the boundary.
    ASSERT_EQ(pts.size(), 3u + 4u + 1u);
    EXPECT_DOUBLE_EQ(pts[1].east, 1.5);
    EXPECT_DOUBLE_EQ(pts[2].east, 3.0);
    EXPECT_DOUBLE_EQ(pts[3].north, 0.0);
    EXPECT_DOUBLE_EQ(pts[6].north, 4.0);
    EXPECT_DOUBLE_EQ(pts[7].east, 9.0);
    file.qlevel.baseNumber = 1;
    EXPECT_EQ(file.GetImportPoints().size(), 4u);

    // Far-apart boundary points would ask for a point per unit: millions. They are thinned to a
    // budget, evenly, and every corner stays.
    file.qlevel.points = {{0, 1, 0}, {6e6, 1, 0}, {6e6, 1, 2e6}, {7, 7, 7}};
    file.qlevel.baseNumber = 3;
    const std::vector<PointD> far = file.GetImportPoints();
    EXPECT_LE(far.size(), 1000000u + 3u);
    EXPECT_GE(far.size(), 990000u);
    const auto has = [&](double east, double north) {
        return std::any_of(far.begin(), far.end(), [&](const PointD& p) { return p.east == east && p.north == north; });
    };
    EXPECT_TRUE(has(0, 0));
    EXPECT_TRUE(has(6e6, 0));
    EXPECT_TRUE(has(6e6, 2e6));
    EXPECT_DOUBLE_EQ(far.back().east, 7.0);
}
TEST_F(ElevationImport, QLevelBoundaryBecomesARedPlanShapeGroupedBesideTheContoursAndUndoneWithThem)
{
    Pages({});
    file.qlevel.points = {{0, 10, 0}, {100, 20, 0}, {100, 30, 100}, {0, 10, 0}, {50, 40, 50}};
    file.qlevel.baseNumber = 4;
    units.slice = 12;
    ASSERT_TRUE(finish.Import());
    ASSERT_EQ(App::CommandCount(), 1);
    std::vector<CadShape*> shapes;
    int groups = 0, contours = 0;
    for (Object* o : m_scene->GetObjectList().UpdateOrder()) {
        if (auto* shape = dynamic_cast<CadShape*>(o))
            shapes.push_back(shape);
        groups += o->ClassId() == Group::kClassId;
        contours += o->ClassId() == Contour::kClassId;
    }
    EXPECT_GT(contours, 0);
    // One group of the contours, one of the labels and one holding both.
    EXPECT_EQ(groups, 3);
    ASSERT_EQ(shapes.size(), 1u);
    const CadShape& boundary = *shapes[0];
    EXPECT_EQ(boundary.Transparency, 100);
    EXPECT_EQ(boundary.lineStyle.Format(), L"1,3.0000,1,C4278190335");
    EXPECT_EQ(boundary.AdvFlags & Object::AdvPlanShadow, 0u);
    EXPECT_EQ(boundary.GetRenderPriority() & 0xFF000000u, CadObject::kRenderClass);
    // The walk back to the first point closes the outline instead of repeating it.
    std::vector<Vec3> corners;
    boundary.GetShape()->GetWorldPoints(corners);
    ASSERT_EQ(corners.size(), 3u);
    ASSERT_EQ(boundary.GetShape()->curves.size(), 1u);
    EXPECT_TRUE(boundary.GetShape()->curves[0]->closed);
    Box3 box = kEmptyBox3;
    for (const Vec3& c : corners)
        Box3Extend(box, c);
    EXPECT_NEAR(box.maxX - box.minX, 100.0f, 1e-3f);
    EXPECT_NEAR(box.maxZ - box.minZ, 100.0f, 1e-3f);

    App::UndoCommand();
    for (Object* o : m_scene->GetObjectList().UpdateOrder()) {
        EXPECT_EQ(dynamic_cast<CadShape*>(o), nullptr);
        EXPECT_NE(o->ClassId(), Group::kClassId);
    }
}

TEST_F(ElevationImport, ABoundaryOfUnderThreePointsOrAnOpenWalkMakesNoneOrAnOpenShape)
{
    QLevelData q;
    q.points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    q.baseNumber = 2;
    EXPECT_EQ(q.MakeBoundaryShape(), nullptr);
    q.baseNumber = 7; // more than there are points: the points there are
    CadShape* open = q.MakeBoundaryShape();
    ASSERT_NE(open, nullptr);
    made.push_back(open);
    ASSERT_EQ(open->GetShape()->curves.size(), 1u);
    EXPECT_FALSE(open->GetShape()->curves[0]->closed);
    EXPECT_EQ(open->GetShape()->CountPoints(), 3);
    std::vector<Vec3> corners;
    open->GetShape()->GetWorldPoints(corners);
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_FLOAT_EQ(corners[2].x, 10.0f);
    EXPECT_FLOAT_EQ(corners[2].z, 10.0f);

    // The shape keeps its line, transparency and corners in the design; a stored transparency
    // past 100 reads as 100.
    PersistStream out;
    open->Save(out);
    for (const wchar_t* transparency : {L"Transparency=100", L"Transparency=500"}) {
        std::wstring text = out.Text();
        const size_t at = text.find(L"Transparency=100");
        ASSERT_NE(at, std::wstring::npos);
        text.replace(at, std::wcslen(L"Transparency=100"), transparency);
        auto* back = dynamic_cast<CadShape*>(TheToolHost().CreateObject(CadShape::kClassId));
        ASSERT_NE(back, nullptr);
        made.push_back(back);
        PersistStream in(text);
        back->Load(in);
        EXPECT_EQ(back->Transparency, 100) << transparency;
        EXPECT_EQ(back->lineStyle.Format(), L"1,3.0000,1,C4278190335");
        EXPECT_EQ(back->GetShape()->CountPoints(), 3);
    }
}

TEST_F(ElevationImport, APointLabelShowsNameHeightAndCommentBesideADot)
{
    // The label's arrow is the program's "Circle - Filled", found among the program's heads.
    ArrowShapeSet& arrows = ArrowShapeSet::Get();
    std::vector<std::wstring> heads;
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "data/ui/arrow"))
        heads.push_back(Utf8ToWide(entry.path().string()));
    arrows.LoadFromPaths(heads);
    const int32_t dot = arrows.FindArrowByName(L"Circle - Filled");
    ASSERT_GT(dot, 0);
    EXPECT_TRUE(arrows.shapes[size_t(dot)]->filled);
    struct Case
    {
        const wchar_t* name;
        const wchar_t* comment;
        std::wstring text;
    };
    const Vec3 at{310, 120, -40};
    const std::wstring height = FormatValue(kValueLength, 120, 0);
    const Case cases[] = {{L"P7", L"oak", L"P7 (" + height + L") oak"}, {L"P12", L"", L"P12 (" + height + L")"}};
    for (const Case& c : cases) {
        CadLabel* label = MakePointLabel(at, c.name, c.comment);
        ASSERT_NE(label, nullptr);
        made.push_back(label);
        std::wstring text;
        label->Text->GetPlainText(text);
        EXPECT_EQ(text, c.text);
        EXPECT_FLOAT_EQ(label->TextHeight, 12);
        EXPECT_EQ(label->Text->GetColor(), 0xFF000000u);
        EXPECT_EQ(label->Text->GetStyleFlags(), L"1111");
        EXPECT_EQ(label->Text->runs.at(0)->font, TheRenderHost().FindFontOrDefault(L"Arial"));
        EXPECT_EQ(label->FillColor, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(label->FillTransp, 100);
        EXPECT_EQ(label->TextOutline, 0);
        EXPECT_EQ(label->ArrowIndex, dot);
        EXPECT_FLOAT_EQ(label->ArrowSize, 24);
        EXPECT_EQ(label->lineStyle.Format(), L"0,0.1000,1,C4278255360");
        EXPECT_EQ(label->AdvFlags & Object::AdvPlanShadow, 0u);
        EXPECT_NE(label->GetChangeMask() & 1u, 0u);
        // The text box is centred on the second point, so the name starts beside the dot.
        const int32_t font = TheRenderHost().FindFontOrDefault(L"Arial");
        const float whole = MeasureText(c.text, font, 12, 0, 1, false).x;
        const float named = MeasureText(c.name, font, 12, 0, 1, false).x;
        const float shift = whole / 2 - named / 2;
        EXPECT_GT(shift, 0.0f);
        std::vector<Vec3> points;
        label->GetShape()->GetWorldPoints(points);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0], at);
        EXPECT_FLOAT_EQ(points[1].x, at.x + shift);
        EXPECT_FLOAT_EQ(points[1].y, at.y);
        EXPECT_FLOAT_EQ(points[1].z, at.z);
    }
}

TEST_F(ElevationImport, QLevelPointsBecomeLabelsOfTheirTrueHeightsGroupedAndUndoneWithTheImport)
{
    TempFolder folder;
    const std::filesystem::path path = folder / "survey.csv";
    {
        std::ofstream out(path, std::ios::binary);
        out << "P,X,Y,Z,Comment\nP1,0,0,10,gate\nP2,100,0,20\nP3,100,100,30,tree\nP4,50,50,40\n";
        ASSERT_TRUE(out.good());
    }
    Pages({});
    file.SetFile(Utf8ToWide(path.string()));
    int x = -1, y = -1, z = -1;
    file.ReadPoints(x, y, z);
    ASSERT_EQ(file.qlevel.points.size(), 4u);
    units.slice = 12;
    ASSERT_TRUE(finish.Import());
    ASSERT_EQ(App::CommandCount(), 1);
    std::vector<CadLabel*> labels;
    std::vector<Group*> groups;
    for (Object* o : m_scene->GetObjectList().UpdateOrder()) {
        if (auto* label = dynamic_cast<CadLabel*>(o))
            labels.push_back(label);
        if (auto* group = dynamic_cast<Group*>(o))
            groups.push_back(group);
    }
    ASSERT_EQ(labels.size(), 4u);
    std::vector<std::wstring> texts;
    for (const CadLabel* label : labels) {
        std::wstring text;
        label->Text->GetPlainText(text);
        texts.push_back(text);
    }
    std::sort(texts.begin(), texts.end());
    const auto height = [](float h) { return FormatValue(kValueLength, h, 0); };
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"P1 (" + height(10) + L") gate", L"P2 (" + height(20) + L")",
                                                 L"P3 (" + height(30) + L") tree", L"P4 (" + height(40) + L")"}));
    // One group of the contours, one of the labels, one of both; the labels' group holds them all.
    EXPECT_EQ(groups.size(), 3u);
    size_t inLabelGroup = 0;
    for (const Group* g : groups) {
        size_t count = 0;
        for (Object* child : g->GetChildren())
            count += dynamic_cast<CadLabel*>(child) != nullptr;
        inLabelGroup = std::max(inLabelGroup, count);
    }
    EXPECT_EQ(inLabelGroup, 4u);

    App::UndoCommand();
    for (Object* o : m_scene->GetObjectList().UpdateOrder()) {
        EXPECT_EQ(dynamic_cast<CadLabel*>(o), nullptr);
        EXPECT_NE(o->ClassId(), Group::kClassId);
        EXPECT_NE(o->ClassId(), Contour::kClassId);
    }
}

} // namespace

TEST_F(ElevationImport, ADrawingsLinesBecomeContourLinesAtTheirHeightsAboveTheLowest)
{
    DrawingPages("site.dxf", TwoLayerContours().Text());
    ASSERT_TRUE(file.reader);
    EXPECT_TRUE(file.HasLoadedFile());
    EXPECT_EQ(file.OnWizardNext(), 9952);
    // The empty layer "0" is left out of the list.
    ASSERT_EQ(file.reader->layers.size(), 2u);
    EXPECT_EQ(file.reader->layers[0].name, L"Minor");
    EXPECT_EQ(file.reader->layers[1].color, 0xFF0000FFu);
    EXPECT_EQ(file.reader->totalEntities, 3);
    layers.UpdateWizardButtons();
    EXPECT_EQ(layers.OnWizardNext(), 9954);
    EXPECT_EQ(units.units, 0);

    ASSERT_TRUE(finish.Import());
    ASSERT_EQ(App::CommandCount(), 1);
    const std::vector<Contour*> lines = DesignContours();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0]->Elevation, 0.0f);
    EXPECT_FLOAT_EQ(lines[1]->Elevation, 24.0f);
    // The two pieces of the upper line are one line of three points.
    EXPECT_EQ(lines[1]->outline.CountPoints(), 3);
    // The lowest line lay 120 inches up: the user is told it was moved down.
    EXPECT_TRUE(HasWarning(9813));
    // The count of extracted shapes is news, not a fault: an OK box without an icon.
    EXPECT_TRUE(HasWarning(9708, MB_OK));
    EXPECT_FALSE(HasWarning(9708));
}

TEST_F(ElevationImport, AHiddenLayerOfADrawingDropsItsLine)
{
    DrawingPages("site.dxf", TwoLayerContours().Text());
    ASSERT_TRUE(file.reader);
    DwgLayerArray list = file.reader->layers;
    list[1].visible = false;
    file.reader->SetLayers(list, true);
    EXPECT_EQ(file.reader->visibleEntities, 1);
    layers.layerChoice = 1;
    layers.UpdateWizardButtons();
    EXPECT_EQ(layers.activeEntities, 1);
    ASSERT_TRUE(finish.Import());
    const std::vector<Contour*> lines = DesignContours();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->outline.CountPoints(), 3);

    // With every layer hidden nothing is active and the page cannot go on.
    list[0].visible = false;
    file.reader->SetLayers(list, true);
    layers.UpdateWizardButtons();
    EXPECT_EQ(layers.OnWizardNext(), -1);
}

TEST_F(ElevationImport, ADrawingInFeetIsTwelveTimesAsLargeInInches)
{
    DxfText dxf = TwoLayerContours();
    dxf.units = 2;
    DrawingPages("feet.dxf", dxf.Text());
    ASSERT_TRUE(file.reader);
    EXPECT_EQ(file.reader->unitIndex, 6);
    EXPECT_DOUBLE_EQ(file.reader->scale, 12.0);
    EXPECT_EQ(units.units, 6);
    units.UpdatePage();
    const double pad = 2 * double(0.08307085931301117f);
    EXPECT_NEAR(units.width, (200 + pad) * 12, 1e-3);
    EXPECT_NEAR(units.depth, (350 + pad) * 12, 1e-3);
    // Inches instead: the drawing is measured again.
    units.units = 0;
    units.UpdatePage();
    EXPECT_NEAR(units.width, 200 + pad, 1e-3);
    ASSERT_TRUE(finish.Import());
    EXPECT_FLOAT_EQ(DesignContours().back()->Elevation, 24.0f);
}

TEST_F(ElevationImport, DamagedAndDwgDrawingsAreRefusedWithAMessageAndChangeNothing)
{
    const std::string good = TwoLayerContours().Text();
    const struct
    {
        const char* name;
        std::string bytes;
        int message;
    } cases[] = {
        {"cut.dxf", good.substr(0, good.size() / 2), 9714},
        {"count.dxf", [&] {
             std::string s = good;
             s.replace(s.find("\n90\n3\n"), 6, "\n90\n999999999\n");
             return s;
         }(), 9714},
        {"site.dwg", std::string("AC1027") + std::string(64, '\0'), 9716},
    };
    for (const auto& c : cases) {
        g_warnings.clear();
        DrawingPages(c.name, c.bytes);
        EXPECT_FALSE(file.reader) << c.name;
        EXPECT_FALSE(file.HasLoadedFile()) << c.name;
        EXPECT_EQ(file.OnWizardNext(), -1) << c.name;
        EXPECT_TRUE(HasWarning(c.message)) << c.name;
        EXPECT_FALSE(finish.Import()) << c.name;
        EXPECT_EQ(App::CommandCount(), 0) << c.name;
    }
}

TEST_F(ElevationImport, AnEmptyDrawingMeasuresTwelveInchesAndBlocksThatHoldThemselvesEnd)
{
    // A text with no characters draws nothing, so the drawing has no extents of its own.
    DxfText empty;
    empty.Group(0, "TEXT").Group(8, "Notes").Group(10, 5.0).Group(20, 5.0).Group(40, 1.0).Group(1, "");
    DrawingPages("empty.dxf", empty.Text());
    ASSERT_TRUE(file.reader);
    EXPECT_FLOAT_EQ(file.reader->widthInches, 12.0f);
    EXPECT_FLOAT_EQ(file.reader->heightInches, 12.0f);
    EXPECT_FALSE(finish.Import());
    EXPECT_TRUE(HasWarning(9709));

    DxfText looped;
    looped.blocks = {{"Loop",
                      {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "50"}, {21, "0"}, {31, "0"},
                       {0, "INSERT"}, {8, "0"}, {2, "Loop"}, {10, "1"}, {20, "1"}, {30, "0"},
                       {0, "INSERT"}, {8, "0"}, {2, "LOOP"}, {10, "2"}, {20, "2"}, {30, "0"}}}};
    looped.Group(0, "INSERT").Group(8, "0").Group(2, "Loop").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
    DrawingPages("loop.dxf", looped.Text());
    ASSERT_TRUE(file.reader);
    // The reference and the block's own three entities, its references to itself not followed.
    EXPECT_EQ(file.reader->totalEntities, 4);
}

TEST_F(ElevationImport, TheLayerDialogNeedsOneVisibleLayerAndSortsVisibleFirstOnTheSecondClick)
{
    DwgLayerArray list;
    list.push_back({L"b", true, 1});
    list.push_back({L"A", false, 1});
    list.push_back({L"c", true, 1});
    EditDwgLayersDlg dialog(nullptr, list);
    EXPECT_TRUE(dialog.CanOK());
    dialog.SetAll(false);
    EXPECT_FALSE(dialog.CanOK());
    EXPECT_EQ(dialog.List().GetItemData(0) & DwgLayerList::kHidden, DwgLayerList::kHidden);
    dialog.OnListChange(1, 0);
    EXPECT_TRUE(dialog.CanOK());
    EXPECT_TRUE(dialog.layers[1].visible);
    dialog.SetAll(true);
    EXPECT_EQ(dialog.List().GetItemData(2) & DwgLayerList::kHidden, 0u);

    dialog.layers[0].visible = false;
    dialog.RefreshRows();
    EditDwgLayersDlg::sortDirections[0] = EditDwgLayersDlg::sortDirections[1] = -1;
    dialog.OnHeaderClick(0);
    EXPECT_EQ(dialog.List().GetItemText(0), L"b");
    dialog.OnHeaderClick(0);
    EXPECT_NE(dialog.List().GetItemText(0), L"b");
    dialog.OnHeaderClick(1);
    EXPECT_EQ(dialog.List().GetItemText(0), L"A");
}

TEST_F(ElevationImport, SurveyPointsOfADrawingBecomeSpotsSlicedIntoContourLines)
{
    DxfText dxf;
    const double heights[4] = {0, 120, 60, 120};
    for (int i = 0; i < 4; ++i)
        dxf.Group(0, "POINT").Group(8, "Survey").Group(10, 600.0 * (i % 2)).Group(20, 600.0 * (i / 2)).Group(30, heights[i]);
    DrawingPages("survey.dxf", dxf.Text());
    ASSERT_TRUE(file.reader);
    EXPECT_EQ(file.reader->totalEntities, 4);
    units.slice = 24;
    ASSERT_TRUE(finish.Import());
    const std::vector<Contour*> lines = DesignContours();
    ASSERT_FALSE(lines.empty());
    for (const Contour* c : lines) {
        EXPECT_FALSE(c->IsSpot());
        EXPECT_GE(c->Elevation, 0.0f);
        EXPECT_LE(c->Elevation, 120.0f);
    }
}

TEST_F(ElevationImport, EditLayersTakesTheDialogsVisibilityOnlyWithAVisibleLayerAndOK)
{
    DrawingPages("site.dxf", TwoLayerContours().Text());
    ASSERT_TRUE(file.reader);
    layers.layerChoice = 1;
    bool stayedOpen = false;
    SetModalHook([&](Dialog& d) {
        auto& dialog = static_cast<EditDwgLayersDlg&>(d);
        dialog.SendMessage(WM_COMMAND, MakeWParam(EditDwgLayersDlg::kHideAllId, 0), 0);
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        stayedOpen = !dialog.IsEnded();
        dialog.SendMessage(WM_COMMAND, MakeWParam(EditDwgLayersDlg::kShowAllId, 0), 0);
        dialog.OnListChange(0, 1);
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    EXPECT_TRUE(layers.EditLayers());
    SetModalHook({});
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(file.reader->layers[0].visible);
    EXPECT_TRUE(file.reader->layers[1].visible);
    EXPECT_EQ(layers.activeEntities, 2);

    // Cancel leaves the drawing's layers as they were.
    SetModalHook([](Dialog& d) { d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0); });
    EXPECT_FALSE(layers.EditLayers());
    SetModalHook({});
    EXPECT_FALSE(file.reader->layers[0].visible);
}

// A survey of a round hill, 13 x 13 points 10 feet apart, 12 feet high with a bell profile
// h = 144 exp(-r² / (2 x 240²)) (inches), sliced every 2 feet: each slice is a ring of radius
// 240 sqrt(2 ln(144 / h)) about the hill's top, the foot line at the lowest level lies where the
// ground is an inch above the lowest point, and no line is drawn where there was no survey.
TEST_F(ElevationImport, AHillsSurveyIsSlicedIntoRingsThatStayWithinTheSurvey)
{
    std::vector<PointD> points;
    constexpr double spacing = 120, sigma = 240, top = 144;
    for (int i = -6; i <= 6; ++i)
        for (int j = -6; j <= 6; ++j) {
            const double x = i * spacing, z = j * spacing;
            points.push_back({x, top * std::exp(-(x * x + z * z) / (2 * sigma * sigma)), z});
        }
    Pages(points);
    units.slice = 24;
    ASSERT_TRUE(finish.Import());
    const std::vector<Contour*> lines = DesignContours();
    ASSERT_FALSE(lines.empty());
    const Vec3 lot = m_scene->GetTerrain()->GetExtent();
    const double cx = lot.x / 2, cz = lot.z / 2, reach = 6 * spacing;
    // The lowest survey point, in a corner, lies this far above the bell's foot; heights are
    // told from it.
    const double lowest = top * std::exp(-2 * reach * reach / (2 * sigma * sigma));
    struct Ring
    {
        float elevation;
        bool found;
    };
    std::vector<Ring> rings{{0, false},  {24, false}, {48, false},
                            {72, false}, {96, false}, {120, false}};
    for (Contour* c : lines) {
        const Spread spread = SpreadAbout(c, cx, cz);
        ASSERT_GT(spread.points, 0u);
        const double far = spread.far;
        // Within the surveyed square (a cell's width to spare), never out to the lot's edges.
        EXPECT_LE(far, reach + 24) << "a line at " << c->Elevation << " reaches " << far << " from the top";
        // The smoothed surface rounds the top off: the rings of the lower half sit on the
        // bell's, those near the top inside them. The foot line is cut an inch above the
        // lowest ground, over the survey's corners only, where the bell's tail lies lower.
        const double above = c->Elevation > 0 ? c->Elevation : 1.0;
        const double expected = sigma * std::sqrt(2 * std::log(top / (above + lowest)));
        if (c->Elevation <= 0)
            EXPECT_NEAR(spread.radius, expected, 0.05 * expected) << "the foot line";
        else if (c->Elevation < top / 2)
            EXPECT_NEAR(spread.radius, expected, 0.03 * expected) << "the ring at " << c->Elevation;
        else
            EXPECT_LT(spread.radius, expected) << "the ring at " << c->Elevation;
        for (Ring& ring : rings)
            if (std::fabs(ring.elevation - c->Elevation) < 0.01f)
                ring.found = true;
    }
    for (const Ring& ring : rings)
        EXPECT_TRUE(ring.found) << "no ring at " << ring.elevation;
}

// A survey of a 3 m hill in meters, 21 x 21 points 1 m apart, h = 3 exp(-r² / (2 x 3²)), at the
// wizard's slice of 24 inches: lines at 0, 24, 48, 72 and 96 inches, the one at 0 a ring about
// the top where the ground lies an inch above the lowest point (r = 3 m sqrt(2 ln(H / 1 in))),
// within the survey. The ground beyond the outer line keeps its height, 0, out to the lot's
// edges, so the edge strip down to the ground around the lot has no height.
TEST_F(ElevationImport, AHillInMetersKeepsTheLotsEdgesAtItsFoot)
{
    constexpr double meter = 39.37007874, top = 3 * meter, sigma = 3 * meter;
    std::vector<PointD> points;
    for (int i = -10; i <= 10; ++i)
        for (int j = -10; j <= 10; ++j)
            points.push_back({double(i), 3 * std::exp(-(i * i + j * j) / 18.0), double(j)});
    Pages(points);
    units.units = 1; // meters
    ASSERT_TRUE(finish.Import());
    Terrain& terrain = *m_scene->GetTerrain();
    const Vec3 lot = terrain.GetExtent();
    const double cx = lot.x / 2, cz = lot.z / 2, reach = 10 * meter;
    std::set<float> levels;
    for (Contour* c : DesignContours()) {
        levels.insert(c->Elevation);
        if (c->Elevation != 0)
            continue;
        const Spread spread = SpreadAbout(c, cx, cz);
        ASSERT_GT(spread.points, 0u);
        const double lowest = top * std::exp(-200 / 18.0);
        const double expected = sigma * std::sqrt(2 * std::log(top / (1 + lowest)));
        EXPECT_NEAR(spread.radius, expected, 0.05 * expected) << "the foot line";
        EXPECT_LE(spread.far, reach) << "the foot line beyond the survey";
    }
    EXPECT_EQ(levels, (std::set<float>{0, 24, 48, 72, 96}));

    m_scene->Update();
    const int nx = terrain.VertexCountX(), nz = terrain.VertexCountZ();
    float highestEdge = 0;
    for (int c = 0; c < nx; ++c)
        highestEdge = std::max({highestEdge, std::fabs(terrain.HeightAt(c, 0)),
                                std::fabs(terrain.HeightAt(c, nz - 1))});
    for (int r = 0; r < nz; ++r)
        highestEdge = std::max({highestEdge, std::fabs(terrain.HeightAt(0, r)),
                                std::fabs(terrain.HeightAt(nx - 1, r))});
    EXPECT_LT(highestEdge, 1e-3f) << "the lot's edges raised from the ground around the lot";
    ASSERT_FALSE(terrain.GetSkirt().empty());
    float tallest = 0;
    for (const Vec3& p : terrain.GetSkirt())
        tallest = std::max(tallest, std::fabs(p.y));
    EXPECT_LT(tallest, 1e-3f) << "the edge strip stands up from the ground";
}
