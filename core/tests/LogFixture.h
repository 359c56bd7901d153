#pragma once

// A test with a home and a log file of its own, and reading that log back.
#include "app/App.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

inline std::wstring ReadLogText()
{
    App::FlushLog();
    std::ifstream in(App::LogFilePath(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 2)
        return {};
    std::u16string units((bytes.size() - 2) / 2, u'\0');
    std::memcpy(units.data(), bytes.data() + 2, units.size() * 2);
    return Utf16ToWide(units);
}

inline bool LogContains(const std::string& text)
{
    return ReadLogText().find(Utf8ToWide(text)) != std::wstring::npos;
}

class LogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home.UseAsHome();
        App::SetShuttingDown(false);
        App::OpenLogFile();
    }
    void TearDown() override { App::CloseLogFile(); }
    TempFolder m_home;
};
