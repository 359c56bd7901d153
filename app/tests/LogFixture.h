#pragma once

// A test with a home and a log file of its own.
#include "app/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

class LogFixture : public ::testing::Test
{
protected:
    void SetUp() override { m_capture = std::make_unique<LogCapture>(); }
    void TearDown() override { m_capture.reset(); }
    const TempFolder& Home() const { return m_capture->Home(); }

private:
    std::unique_ptr<LogCapture> m_capture;
};
