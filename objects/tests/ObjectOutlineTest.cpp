// The outline operations objects forward to their shape: positions, picks, corner rounding, arcs
// and snap offers.
#include "document/tests/CommandFixture.h"

#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "document/EditCommandIds.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "shape/tests/FakeShapeHost.h"
#include "ui/ShapePropDlg.h"
#include "objects/ClassIds.h"
#include "render/RenderContext.h"
#include "shape/ArcRecord.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapEngine.h"
#include "shape/SubObjectId.h"
#include "shape/tests/PlanView.h"

namespace {

std::vector<Object*> g_snapObjects;

class ObjectOutline : public CommandFixture
{
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        m_view = OnePixelPlanView();
        ShapeViewState::Current() = ShapeViewState();
        ShapeViewState::Current().view = &m_view;
        m_snapHost = std::make_unique<ScopedHost<ShapeHost>>(m_snapObjects);
    }
    void TearDown() override
    {
        m_snapHost.reset();
        ShapeViewState::Current() = ShapeViewState();
        g_snapObjects.clear();
        CommandFixture::TearDown();
    }
    // The design's objects the snaps are offered: the test's.
    struct SnapObjects : FakeShapeHost
    {
        void OfferDesignObjects(SnapEngine& engine) override
        {
            for (Object* object : g_snapObjects)
                engine.OfferObject(*object);
        }
    } m_snapObjects;
    std::unique_ptr<ScopedHost<ShapeHost>> m_snapHost;
    RenderContext m_view{};
};

TEST_F(ObjectOutline, SubObjectScreenRects)
{
    Object* outline = AddOutline(ClassIds::CadShape, {{0, 0}, {100, 0}, {100, 50}}, false);
    const Rect2 r = outline->GetSubObjectScreenRect(m_view, SubObjectId::Make(2, 0, 0));
    EXPECT_NEAR(r.minX, 500, 1e-3);
    EXPECT_NEAR(r.minY, 450, 1e-3);
    EXPECT_FALSE(Rect2IsEmpty(r));
    // Ids of no point, of another curve or of another slot give the empty rectangle.
    for (int32_t id : {SubObjectId::Make(3, 0, 0), SubObjectId::Make(0, 1, 0),
                       SubObjectId::Make(0, 0, 1), int32_t(SubObjectId::kNone)}) {
        const Rect2 none = outline->GetSubObjectScreenRect(m_view, id);
        EXPECT_EQ(none.minX, kNone) << id;
        EXPECT_EQ(none.maxX, -kNone) << id;
    }
    Object plain;
    EXPECT_TRUE(Rect2IsEmpty(plain.GetSubObjectScreenRect(m_view, SubObjectId::Make(0, 0, 0))));
}

TEST_F(ObjectOutline, PositionsAndPicks)
{
    Object* outline = AddOutline(ClassIds::CadShape, {{0, 0}, {100, 0}, {100, 50}}, false);
    const Vec3 p = outline->GetSubObjectPosition(SubObjectId::Make(1, 0, 0));
    EXPECT_FLOAT_EQ(p.x, 100);
    Vec3 mid;
    EXPECT_TRUE(
        outline->GetEdgeMidpoint(SubObjectId::Make(1, 0, 0), SubObjectId::Make(2, 0, 0), mid));
    EXPECT_NEAR(mid.z, 25, 1e-3);
    PickQuery q{};
    PickQuery::Init(q, {99, 500, 1}, {99, -500, 1}, 0);
    outline->PickPoint(q);
    ASSERT_TRUE(q.Hit);
    EXPECT_EQ(q.HitObject, outline);
    EXPECT_EQ(q.HitItem, SubObjectId::Make(1, 0, 0));

    Object* plain = Add(ClassIds::Plant);
    EXPECT_FLOAT_EQ(plain->GetSubObjectPosition(0).x, 0);
    EXPECT_FALSE(plain->GetEdgeMidpoint(0, 1, mid));
    EXPECT_FALSE(plain->CanRoundCorners());
}

TEST_F(ObjectOutline, RoundCornersFromASourceAndCollectArcs)
{
    Object* outline = AddOutline(ClassIds::CadShape, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true);
    Shape source;
    source.CopyFrom(*outline->GetShape(), 0);
    for (int i = 0; i < 4; ++i)
        source.ToggleSelected(SubObjectId::Make(i, 0, 0), true);
    outline->ClearChangeMask();
    outline->RoundCorners(source, 10, false, false);
    EXPECT_NE(outline->GetChangeMask(), 0u);
    std::vector<ArcRecord> arcs;
    outline->CollectArcs(arcs);
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_EQ(arcs[0].object, outline);

    // Adding nothing to the radius only copies the source.
    outline->RoundCorners(source, 0, true, false);
    EXPECT_EQ(outline->GetShape()->curves[0]->points.size(), 4u);
}

TEST_F(ObjectOutline, SnapOffersWaitForTheRebuild)
{
    Object* outline = AddOutline(ClassIds::CadShape, {{0, 0}, {100, 0}, {100, 50}}, false);
    g_snapObjects.push_back(outline);
    SnapEngine engine;
    EXPECT_DOUBLE_EQ(outline->SnapPoint({3, 0, 2}, nullptr).x, 3);

    outline->OrChangeMask(1); // a pending change: no points offered, only the grid
    Vec3d r = outline->SnapPoint({98, 0, 2}, &engine);
    EXPECT_EQ(engine.kind, SnapGrid);
    outline->ClearChangeMask();
    r = outline->SnapPoint({98, 0, 2}, &engine);
    EXPECT_EQ(engine.kind, SnapPoint);
    EXPECT_DOUBLE_EQ(r.x, 100);
    // Hidden objects are not asked.
    outline->SetStateBits(Object::StateHidden, true);
    outline->SnapPoint({98, 0, 2}, &engine);
    EXPECT_EQ(engine.kind, SnapGrid);
}

} // namespace

// Outline classes without rows of their own still offer the point editing rows, so the E key
// and the panel's toggle reach their points; a curve-type change undoes point by point.
TEST_F(ObjectOutline, OutlinesOfferEditPointsAndUndoCurveTypesPointByPoint)
{
    StringTable::LoadProgram("designer");
    // The plan shape keeps the rows at ids of its own panel.
    struct Rows
    {
        int classId, editPoints, curveType;
    };
    for (const Rows& ids : {Rows{ClassIds::CadShape, 26, 28}}) {
        const int classId = ids.classId;
        Object* square = AddOutline(classId, {{0, 0}, {240, 0}, {240, 240}, {0, 240}}, true);
        PropList rows;
        square->GetProps(rows);
        const Prop* toggle = rows.Find(ids.editPoints);
        ASSERT_NE(toggle, nullptr) << classId;
        EXPECT_EQ(toggle->type, 11);
        EXPECT_EQ(toggle->value, L"Edit Points");
        ASSERT_NE(rows.Find(ids.curveType), nullptr);
        auto panel = square->NewPropDlg({square});
        EXPECT_NE(dynamic_cast<ShapePropDlg*>(panel.get()), nullptr);

        m_scene->SetSelection({square});
        m_scene->OnEditCommand(EditCommandIds::EditPoints);
        EXPECT_TRUE(m_scene->editPointsMode) << classId;
        m_scene->OnEditCommand(EditCommandIds::EditPoints);
        EXPECT_FALSE(m_scene->editPointsMode) << classId;

        // Mixed types: no common value, but the undo data brings every point's own type back.
        Curve& curve = *square->GetShape()->curves[0];
        curve.points[1].type = CurvePoint::Bezier;
        std::wstring before;
        PropUndoData undo;
        square->GetProperty(ids.curveType, before, &undo);
        EXPECT_EQ(before, L"");
        square->SetProperty(ids.curveType, L"0", nullptr);
        for (const CurvePoint& p : curve.points)
            EXPECT_EQ(p.type, CurvePoint::Line);
        square->SetProperty(ids.curveType, before, &undo);
        EXPECT_EQ(curve.points[1].type, CurvePoint::Bezier);
        EXPECT_EQ(curve.points[0].type, CurvePoint::Line);
        // A damaged blob (not whole records) changes nothing.
        PropUndoData damaged{std::vector<uint8_t>(7, 0xFF)};
        square->SetProperty(ids.curveType, L"1", &damaged);
        EXPECT_EQ(curve.points[1].type, CurvePoint::Bezier);
        m_scene->SetSelection({});
    }
}
