#pragma once

// The table of command tooltips: for each command its help topic, title (the menu text with
// the shortcut from the text's leading parentheses) and body (simple HTML). Built once, at the
// first lookup, from the row list and the string table.
#include <cstdint>
#include <map>
#include <span>
#include <string>

struct TooltipEntry
{
    int commandId = 0;
    int helpTopic = 0; // 0: no help topic
    std::wstring title;
    std::wstring body;
};

// One row of a program's tooltip list: the command, the string of its tooltip text and its help
// topic.
struct TooltipRow
{
    int command;
    uint32_t text;
    int helpTopic;
    // The command whose text is the title; 0: the row's own.
    int titleCommand = 0;
};
// A word of the tooltip texts replaced by a string of the table, in the order given (a longer
// word before a word it starts with).
struct TooltipMacro
{
    const wchar_t* word;
    uint32_t text;
};

// Fills the table from the design programs' rows (a later row for a command replaces the
// earlier one).
void BuildTooltipTable(std::map<int, TooltipEntry>& table);
// The same from a program's own rows and macros.
void BuildTooltipTable(std::map<int, TooltipEntry>& table, std::span<const TooltipRow> rows,
                       std::span<const TooltipMacro> macros);
// Names the program's own rows and macros (they must live as long as the process); the table
// is built from them at the next lookup. Until then the design programs' rows hold.
void UseTooltipRows(std::span<const TooltipRow> rows, std::span<const TooltipMacro> macros, uint32_t footerText);
// The string of the footer link of tips with a help topic.
uint32_t TooltipFooterText();
// The process's table, built on first use.
const std::map<int, TooltipEntry>& TooltipTable();
// The entry of the command, or null.
const TooltipEntry* FindTooltip(int commandId);
// The entry for a command with the menu text and the tooltip text: a body that begins with "("
// and holds ")" gives the part up to the first ")" to the title after a space, and loses it with
// the line feeds that follow.
TooltipEntry MakeTooltipEntry(int commandId, int helpTopic, const std::wstring& menuText, const std::wstring& text);
