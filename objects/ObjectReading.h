#pragma once

#include <string_view>

class Control;
class PersistStream;

// What reading a design's objects met on the way.
struct ObjectReadReport
{
    int unknownClasses = 0;
};

// Creates the control of one "[Class]" record of a design being read. A class name no creator
// knows (a damaged or newer file) must not end the program: it is logged, the record's lines
// are skipped up to the next "[Class]" line and null is returned.
Control* CreateControlForReading(std::wstring_view className, PersistStream& stream,
                                 ObjectReadReport& report);
// After the read: tells the user once when objects were left out.
void ReportUnreadObjects(const ObjectReadReport& report);
