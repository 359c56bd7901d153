#include "objects/ObjectReading.h"
#include "app/App.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "objects/CreatorRegistry.h"

#include <string>

Control* CreateControlForReading(std::wstring_view className, PersistStream& stream,
                                 ObjectReadReport& report)
{
    if (FindCreatorByName(className))
        return App::CreateControlByName(className);
    App::Log("Unknown object class %s skipped", WideToUtf8(className).c_str());
    ++report.unknownClasses;
    constexpr std::wstring_view kClassLine = L"[Class]=";
    std::wstring line;
    for (size_t position = stream.Tell(); stream.ReadLine(line); position = stream.Tell()) {
        if (line.size() >= kClassLine.size() &&
            EqualNoCase(std::wstring_view(line).substr(0, kClassLine.size()), kClassLine)) {
            stream.Seek(position);
            break;
        }
    }
    return nullptr;
}

void ReportUnreadObjects(const ObjectReadReport& report)
{
    if (report.unknownClasses > 0)
        App::ShowMessage(L"Some objects of this design could not be read and were left out.");
}
