#pragma once

#include <string>
#include <vector>

class PersistStream;
class PropList;

// The class default tables in registration order, each with the values the program was built
// with. Designs store the tables positionally in their "[DefaultProps]" section.
struct DefaultPropsEntry
{
    int classId;
    PropList* table;  // not owned
    std::vector<std::wstring> factoryValues;
};

// Appends an entry with a copy of every row's value text; class id 0 adds nothing.
void RegisterDefaultProps(int classId, PropList& table);
// Every registered table gets its factory values back.
void ResetDefaultProps();
// Deletes every entry (at the end of the message loop); the tables themselves stay.
void ClearDefaultPropsRegistry();
const std::vector<DefaultPropsEntry>& GetDefaultPropsRegistry();

// The "[DefaultProps]" section: the entry count, "Version" 512, then per entry "Count" and one
// multi-line "ID<row id>" value per row.
void WriteDefaultProps(PersistStream& stream);
// Scans forward to the section and reads it into the tables. A count or version mismatch keeps
// the tables, a damaged entry resets them to the factory values; both are logged.
bool ReadDefaultProps(PersistStream& stream);
