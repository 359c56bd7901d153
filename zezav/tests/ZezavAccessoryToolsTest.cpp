// The photo accessory and light tools: their table places, prompts and classes, and what a
// placed preview takes from the class defaults.
#include "tools/ToolTable.h"
#include "zezav/AddZezavAccessoryTool.h"
#include "zezav/AddZezavLightTool.h"
#include "zezav/ZezavAccessory.h"
#include "zezav/ZezavLight.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "core/StringTable.h"
#include "objects/properties/PropList.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zezavtest;

namespace {

// The host and its guard are rebuilt for each test, while the string table is loaded once for the
// suite. The class defaults of the accessory and the light are not part of the fixture, so a test
// that changes them has to put them back.
class ZezavAccessoryTools : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
    FakeDesignHost m_host;
    ScopedHost<DesignHost> m_guard{m_host};
};

TEST_F(ZezavAccessoryTools, EachToolHasItsPlacePromptAndClass)
{
    struct Case
    {
        int index, prompt, classId;
    };
    // Each row ties a place in the tool table to a prompt and a class; 132 has to make a light
    // although it is checked through the accessory tool's type.
    const Case cases[] = {{131, 1500, ZezavAccessory::kClassId}, {132, 1517, ZezavLight::kClassId}};
    for (const Case& c : cases) {
        std::unique_ptr<Tool> tool(MakeTool(c.index));
        // The cast also succeeds for a class derived from AddZezavAccessoryTool. The ASSERT after
        // it ends the test on null, because the lines below dereference the pointer.
        auto* create = dynamic_cast<AddZezavAccessoryTool*>(tool.get());
        ASSERT_NE(create, nullptr) << c.index;
        EXPECT_EQ(create->GetPromptId(), c.prompt) << c.index;
        EXPECT_EQ(create->GetClassId(), c.classId) << c.index;
        ASSERT_NE(create->GetDefaults(), nullptr) << c.index;
    }
    // The accessory prompt's help-bar text.
    EXPECT_NE(StringTable::Text(1500).find(L"to add an accessory"), std::wstring::npos);
}

TEST_F(ZezavAccessoryTools, TheDefaultsNameTheirModelsAndALightStartsAsTheyAsk)
{
    ZezavAccessory::InitDefaultProps();
    EXPECT_EQ(ZezavAccessory::DefaultProps().ValueOf(13), L"data\\accessory\\Patio Set8.bfm");
    EXPECT_EQ(ZezavAccessory::DefaultProps().ValueOf(16), L"1");
    ZezavLight::InitDefaultProps();
    PropList& rows = ZezavLight::DefaultProps();
    EXPECT_EQ(rows.ValueOf(13), L"data\\light\\Garden Light18.bfm");
    // A light placed with "Enable light" unchecked in the panel starts switched off.
    Settings settings;
    // This writes to the list shared by the whole class, not to a copy, which is how Setup comes
    // to see the unchecked row.
    rows.SetInt(31, 0);
    ZezavLight light(kNoHandle);
    light.Setup({40, 7, 30});
    EXPECT_FALSE(light.EnableLight);
    EXPECT_TRUE(light.ShowFixture);
    // Setup was given a height of 7, yet the light stands at 0: x and z place it on the plan.
    EXPECT_EQ(light.Pos.y, 0.0f);
    EXPECT_EQ(light.Persp, 10.0f);
    EXPECT_EQ(light.Brightness, 60.0f);
    EXPECT_EQ(light.LightColor, 0xFFFFFFFFu);
    // Switched on again for later tests in the same process. The checks above are EXPECTs, which
    // carry on after a failure, so this line is still reached.
    rows.SetInt(31, 1);
}

} // namespace
