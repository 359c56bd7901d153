#pragma once

// The table of command tooltips: for each command its help topic, title (the menu text with
// the shortcut from the text's leading parentheses) and body (simple HTML). Built once, at the
// first lookup, from the row list and the string table.
#include <cstdint>
#include <map>
#include <string>

struct TooltipEntry
{
    int commandId = 0;
    int helpTopic = 0; // 0: no help topic
    std::wstring title;
    std::wstring body;
};

// Fills the table from the rows (a later row for a command replaces the earlier one).
void BuildTooltipTable(std::map<int, TooltipEntry>& table);
// The process's table, built on first use.
const std::map<int, TooltipEntry>& TooltipTable();
// The entry of the command, or null.
const TooltipEntry* FindTooltip(int commandId);
// The entry for a command with the menu text and the tooltip text: a body that begins with "("
// and holds ")" gives the part up to the first ")" to the title after a space, and loses it with
// the line feeds that follow.
TooltipEntry MakeTooltipEntry(int commandId, int helpTopic, const std::wstring& menuText, const std::wstring& text);
