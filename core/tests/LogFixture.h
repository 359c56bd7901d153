#pragma once

// A test with a log of its own.
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

class LogFixture : public ::testing::Test
{
protected:
    void SetUp() override { m_capture = std::make_unique<LogCapture>(); }
    void TearDown() override { m_capture.reset(); }

private:
    std::unique_ptr<LogCapture> m_capture;
};
