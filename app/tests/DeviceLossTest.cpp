// A failed graphics call takes the program's own route: logged, then the program ends.
#include "app/App.h"
#include "app/tests/LogFixture.h"
#include "app/tests/ProgramHostScope.h"
#include "core/CheckDx.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CheckDxTest : public LogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        m_program = std::make_unique<ProgramHostScope>();
    }
    void TearDown() override
    {
        m_program.reset();
        LogFixture::TearDown();
    }

private:
    std::unique_ptr<ProgramHostScope> m_program;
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
