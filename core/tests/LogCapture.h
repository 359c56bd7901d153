#pragma once

#include "app/App.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

// A log file of the test's own, for tests that check what was (or was not) logged.
class LogCapture
{
public:
    LogCapture()
    {
        m_home.UseAsHome();
        App::SetShuttingDown(false);
        App::OpenLogFile();
    }
    ~LogCapture() { App::CloseLogFile(); }

    // Everything logged since the capture began.
    std::wstring Text() const
    {
        App::FlushLog();
        std::ifstream in(App::LogFilePath(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const size_t start = bytes.size() >= 2 ? 2 : bytes.size();
        std::u16string units((bytes.size() - start) / 2, u'\0');
        std::memcpy(units.data(), bytes.data() + start, units.size() * 2);
        return Utf16ToWide(units);
    }

private:
    TempFolder m_home;
};
