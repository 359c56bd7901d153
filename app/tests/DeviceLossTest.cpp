// A failed graphics call takes the route that start-up installs: logged, then the program ends.
#include "app/App.h"
#include "app/tests/LogFixture.h"
#include "core/CheckDx.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

class CheckDxTest : public LogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        App::InstallServices();
    }
    void TearDown() override
    {
        SetDeviceLossRoute({});
        Settings::SetServices({});
        App::SetFontList({});
        LogFixture::TearDown();
    }
};

} // namespace

TEST_F(CheckDxTest, FailureIsLoggedAndEndsTheProgram)
{
    // Forked without exec, so the child writes the log file this test reads.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(CheckDx(int32_t(0x8007000Eu), "/src/render/geom.cpp", 42), ::testing::ExitedWithCode(1),
                "Your video card reported an error");
    const std::wstring log = ReadLogText();
    EXPECT_NE(log.find(L"DirectX call failed: 8007000EH Not enough memory resources are available to complete this "
                       L"operation. (/src/render/geom.cpp, 42)\r\n"),
              std::wstring::npos)
        << WideToUtf8(log);
}
