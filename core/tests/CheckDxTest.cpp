#include "core/CheckDx.h"

#include "core/tests/FakeCoreHost.h"
#include "core/tests/LogFixture.h"
#include "platform/gpu/GpuDevice.h"

#include <vector>

TEST(HResultText, CodeAndItsText)
{
    EXPECT_EQ(HResultText(0), L"");
    EXPECT_EQ(HResultText(1), L"");
    EXPECT_EQ(HResultText(int32_t(0x8007000Eu)),
              L"8007000EH Not enough memory resources are available to complete this operation.");
    EXPECT_EQ(HResultText(int32_t(0x80991234u)), L"80991234H");
}

using CheckDxTest = LogFixture;

TEST_F(CheckDxTest, SuccessLogsNothing)
{
    CheckDx(0, "device.cpp", 10);
    CheckDx(1, "device.cpp", 11);
    EXPECT_EQ(ReadLogText(), L"");
}

// A failed call is logged with the device's loss reason, as the core host tells it, and handed
// to the host's recovery with its result.
TEST_F(CheckDxTest, FailuresGoToTheHostsRecovery)
{
    struct Lost : FakeCoreHost
    {
        int32_t DeviceRemovedReason() override { return reason; }
        void RecoverFromDeviceLoss(int32_t result) override { recovered.push_back(result); }
        int32_t reason = 0;
        std::vector<int32_t> recovered;
    } host;
    const struct
    {
        int32_t reason;
        const wchar_t* line;
    } cases[] = {{gpu::kErrDeviceRemoved, L"DirectX call failed: 80991234H (draw.cpp, 7, device removed)"},
                 {gpu::kErrDeviceHung, L"DirectX call failed: 80991234H (draw.cpp, 7, device hung)"},
                 {gpu::kErrDeviceReset, L"DirectX call failed: 80991234H (draw.cpp, 7, device reset)"},
                 {0, L"DirectX call failed: 80991234H (draw.cpp, 7)"}};
    for (const auto& c : cases) {
        host.reason = c.reason;
        // The capture lies over the test's host and hands it all but the log.
        ScopedHost<CoreHost> guard(host);
        LogCapture log;
        CheckDx(int32_t(0x80991234u), "draw.cpp", 7);
        ASSERT_EQ(LogLines().size(), 1u);
        EXPECT_TRUE(LogLines()[0].ends_with(c.line)) << WideToUtf8(LogLines()[0]);
    }
    EXPECT_EQ(host.recovered, std::vector<int32_t>(4, int32_t(0x80991234u)));
}
