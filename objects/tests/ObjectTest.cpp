#include "core/Mat4.h"
#include "objects/properties/PropList.h"
#include "objects/tests/SceneFixture.h"

#include <map>

using ObjectBase = SceneFixture;

TEST_F(ObjectBase, ConstructedDefaults)
{
    m_scene->layers.AddLayer(L"Beds");
    m_scene->layers.current = 1;
    auto* object = static_cast<Object*>(App::CreateControl(ClassIds::Plant));
    EXPECT_EQ(object->GetHostLink(), kNoHandle);
    EXPECT_EQ(object->AdvFlags, 0xFFFFFBBFu);
    EXPECT_FLOAT_EQ(object->PlanShadowOffset, 6.0f);
    EXPECT_EQ(object->Layer, 1);
    // The Object default, and the two bits a plant adds (animatable, absolute elevation).
    EXPECT_EQ(object->GetState(), 0x270016u | 0x880000u);
    EXPECT_EQ(object->GetChangeMask(), 1u);
    EXPECT_EQ(object->GetPassMask(), 0xFFFFFFFFu);
    EXPECT_EQ(object->GetUpdatePriorityClass(), 0x16000000u);
    EXPECT_FALSE(object->IsAbsoluteElevation());
}

TEST_F(ObjectBase, SelectTouchesTheDesignOnlyOnAChange)
{
    Object* object = AddObject();
    object->SetStateBits(Object::StateHighlighted, true);
    object->Select(true);
    EXPECT_TRUE(object->IsSelected());
    EXPECT_FALSE(object->HasState(Object::StateHighlighted));
    EXPECT_TRUE(m_scene->selectionChanged);

    m_scene->selectionChanged = false;
    object->Select(true);
    EXPECT_FALSE(m_scene->selectionChanged);
    object->Select(false);
    EXPECT_FALSE(object->IsSelected());
    EXPECT_TRUE(m_scene->selectionChanged);
}

TEST_F(ObjectBase, SelectingAMemberSelectsItsGroup)
{
    Object* group = AddObject(ClassIds::Group);
    Object* member = AddObject();
    Object* hosted = AddObject();
    const ObjectHandle groupHandle = group->Handle();
    member->SetHost(&groupHandle);
    const ObjectHandle notAGroup = hosted->Handle();
    Object* other = AddObject();
    other->SetHost(&notAGroup);

    member->Select(true);
    EXPECT_TRUE(group->IsSelected());
    member->Select(false);
    EXPECT_FALSE(group->IsSelected());
    other->Select(true);
    EXPECT_FALSE(hosted->IsSelected());
}

TEST_F(ObjectBase, EditDepthMarksChangedOnce)
{
    Object* object = AddObject();
    EXPECT_EQ(object->EndEdit(), 0);
    EXPECT_EQ(object->GetEditDepth(), 0);
    object->ClearChangeMask();
    object->BeginEdit();
    EXPECT_EQ(object->GetChangeMask(), 1u);
    object->ClearChangeMask();
    object->BeginEdit();
    EXPECT_EQ(object->GetChangeMask(), 0u);
    EXPECT_TRUE(object->IsEditing());
    EXPECT_EQ(object->EndEdit(), 1);
    EXPECT_EQ(object->EndEdit(), 0);
    EXPECT_FALSE(object->IsEditing());
}

TEST_F(ObjectBase, MarkChangedStampsTheClassOnlyFromAnUpToDateState)
{
    Object* object = AddObject();
    object->ClearChangeMask();
    m_scene->classChangeFrames[ClassIds::Plant] = 77;
    object->MarkChanged(0x10000);
    EXPECT_EQ(object->GetChangeMask(), 0x10000u);
    EXPECT_NE(m_scene->classChangeFrames[ClassIds::Plant], 77u);
    m_scene->classChangeFrames[ClassIds::Plant] = 77;
    object->MarkChanged(1);
    EXPECT_EQ(object->GetChangeMask(), 0x10001u);
    EXPECT_EQ(m_scene->classChangeFrames[ClassIds::Plant], 77u);
}

TEST_F(ObjectBase, MarksInPlanOnlyInTheInteractiveView)
{
    Object* object = AddObject();
    object->Select(true);
    EXPECT_TRUE(object->IsMarkedInPlan(1));
    EXPECT_FALSE(object->IsMarkedInPlan(2));
    object->BeginEdit();
    EXPECT_FALSE(object->IsMarkedInPlan(1));  // no outline: hidden while edited
    object->EndEdit();
    const ObjectHandle host = AddObject(ClassIds::Group)->Handle();
    object->SetHost(&host);
    EXPECT_FALSE(object->IsMarkedInPlan(1));
}

TEST_F(ObjectBase, RemovalAndPlanShadowOffset)
{
    Object* object = AddObject();
    EXPECT_TRUE(object->HasState(Object::StateInList));
    m_scene->RemoveObject(object);
    EXPECT_FALSE(object->HasState(Object::StateInList));
    EXPECT_TRUE(object->HasState(Object::StateRemoved));

    m_settings->PlanShadowOffset = 10.0f;
    object->PlanShadowOffset = 3.0f;
    EXPECT_FLOAT_EQ(object->GetPlanShadowOffset(), 10.0f);
    object->AdvFlags |= Object::AdvCustomShadowOffset;
    EXPECT_FLOAT_EQ(object->GetPlanShadowOffset(), 3.0f);
}

TEST_F(ObjectBase, LinksAfterReadingFollowTheMapOrBecomeNone)
{
    Object* group = AddObject(ClassIds::Group);
    Object* member = AddObject();
    Object* orphan = AddObject();
    Object* free = AddObject();
    const ObjectHandle saved{12, 40};
    const ObjectHandle unknown{13, 41};
    member->SetHost(&saved);
    orphan->SetHost(&unknown);
    const std::map<ObjectHandle, Control*> created{{saved, group}};
    member->ResolveLinks(created);
    orphan->ResolveLinks(created);
    free->ResolveLinks(created);
    EXPECT_EQ(member->GetHostLink(), group->Handle());
    EXPECT_EQ(orphan->GetHostLink(), kNoHandle);
    EXPECT_EQ(free->GetHostLink(), kNoHandle);
}

TEST(ObjectDefaults, AbstractBaseTableHoldsTheTitleRow)
{
    Object::InitDefaultProps();
    Object::InitDefaultProps();
    const PropList& table = Object::DefaultProps();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].id, 1);
    EXPECT_EQ(table[0].type, 0);
    EXPECT_EQ(table[0].value, L"Add Object");
}
