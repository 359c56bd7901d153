/*
 * Looks a class name up before asking the object table for its control, counts the names that fail
 * in the caller's report, and turns a count above zero into a single message after the read.
 */
#include "objects/ObjectReading.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "objects/CreatorRegistry.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "objects/PersistValues.h"


Control* CreateControlForReading(std::wstring_view className, PersistStream& stream,
                                 ObjectReadReport& report)
{
    // CreateControlByName raises a fatal error for an unknown name, so only names that pass this
    // lookup may reach it.
    if (FindCreatorByName(className))
        return ObjectTable::CreateControlByName(className);
    Log("Control class %s not found", WideToUtf8(className).c_str());
    ++report.unknownClasses;
    SeekToLineStartingWith(stream, L"[Class]=");
    return nullptr;
}

void ReportUnreadObjects(const ObjectReadReport& report)
{
    if (report.unknownClasses > 0)
        TheDesignHost().ShowMessage(L"Some objects of this design could not be read and were left out.");
}
