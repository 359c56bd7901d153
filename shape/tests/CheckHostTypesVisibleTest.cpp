// The add tools of attached objects start only when a host can be clicked: a refusal names the
// hosts, "hidden by type" before "none visible".
#include "objects/tests/FakeDesignHost.h"
#include "objects/tests/SceneFixture.h"
#include "platform/window/MessageBox.h"
#include "shape/CheckHostTypesVisible.h"

#include <optional>
#include <string>
#include <vector>

namespace {
struct Warning
{
    int id = 0;
    std::wstring text;
};
// Lives outside the fixture, so entries would carry over from test to test if SetUp did not clear
// it.
std::vector<Warning> g_warnings;

class HostCheck : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        g_warnings.clear();
        // The recording host goes in after the base set-up and comes out before the base
        // tear-down, so the two nest.
        m_guard.emplace(m_boxes);
    }
    void TearDown() override
    {
        m_guard.reset();
        SceneFixture::TearDown();
    }
    // The warning boxes shown are kept.
    struct Warnings : FakeDesignHost
    {
        int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) override
        {
            // Other kinds of box go to the base fake, so they cannot be counted as a refusal.
            if (type != (MB_OK | MB_ICONWARNING))
                return FakeDesignHost::MessageBoxRes(stringId, argument, type, owner);
            g_warnings.push_back({stringId, std::wstring(argument)});
            return IDOK;
        }
    };
    Warnings m_boxes;
    std::optional<ScopedHost<DesignHost>> m_guard;
    // The entry is the class id with bit 0x10000 set, and it hides a whole type rather than one
    // object.
    void HideType(int classId) { m_scene->GetObjectList().Filters().push_back(0x10000u | uint32_t(classId)); }

    // The curb ramp's hosts, and the fence gate's.
    const std::vector<int32_t> rampHosts{ClassIds::Sidewalk, ClassIds::Road, ClassIds::Curb};
    // String ids in the order of rampHosts; the warning joins these names with slashes.
    const std::vector<int32_t> rampNames{8204, 7238, 8203};
    const std::vector<int32_t> fenceHost{ClassIds::Fence};
    const std::vector<int32_t> fenceName{6080};
};
} // namespace

TEST_F(HostCheck, EveryHostTypeHiddenNamesThemAll)
{
    // A curb exists, yet the refusal is 8454, because the type filters are looked at before the
    // objects.
    AddObject(ClassIds::Curb);
    for (int classId : rampHosts)
        HideType(classId);
    EXPECT_FALSE(CheckHostTypesVisible(rampHosts, rampNames));
    ASSERT_EQ(g_warnings.size(), 1u);
    EXPECT_EQ(g_warnings[0].id, 8454);
    EXPECT_EQ(g_warnings[0].text, L"Sidewalk/Road/Curb");
}

TEST_F(HostCheck, SomeTypesHiddenAndNoHostThereSaysNoneVisible)
{
    // One hidden type of three is not enough for 8454. With no host in the scene the refusal is
    // 8453, and it still names all three types.
    HideType(ClassIds::Road);
    EXPECT_FALSE(CheckHostTypesVisible(rampHosts, rampNames));
    ASSERT_EQ(g_warnings.size(), 1u);
    EXPECT_EQ(g_warnings[0].id, 8453);
    EXPECT_EQ(g_warnings[0].text, L"Sidewalk/Road/Curb");
}

TEST_F(HostCheck, FencesHiddenOneByOneAreNotHiddenByType)
{
    Object* fence = AddObject(ClassIds::Fence);
    EXPECT_TRUE(CheckHostTypesVisible(fenceHost, fenceName));
    EXPECT_TRUE(g_warnings.empty());
    // Hides this one object and leaves its type unfiltered, so the same call turns from true to
    // 8453.
    fence->SetStateBits(Object::StateHidden, true);
    EXPECT_FALSE(CheckHostTypesVisible(fenceHost, fenceName));
    ASSERT_EQ(g_warnings.size(), 1u);
    EXPECT_EQ(g_warnings[0].id, 8453);
    EXPECT_EQ(g_warnings[0].text, L"Fence");
}
