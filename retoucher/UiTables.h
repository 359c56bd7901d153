#pragma once

// The picture editor's tables for the shared interface kit: its small icon strip, its command
// tooltips and its help-bar tokens. Start-up installs them before the theme object is made.
#include <string>
#include <vector>

struct HelpbarOptions;
struct HelpbarToken;
struct TooltipEntry;

namespace retoucher {

// One row of the command text table: command, help topic, title and body.
using ToolTipText = TooltipEntry;

// Makes the kit draw with the editor's small icons and look up the editor's tooltips.
void InstallUiTables();

// The command's tooltip body; its help topic and title go to the outputs. A command without a
// row gives topic 0 and empty texts.
std::wstring GetCommandToolTip(int commandId, int& helpTopic, std::wstring& title);

// The help bar's token table, with its texts from the string table.
std::vector<HelpbarToken> HelpTokens();
// "$SELECT" expands to string 7004 first; the prompt is the current tool's from the program's
// prompt source (false: no picture open), or "Ready" (57345) when it is empty.
HelpbarOptions HelpbarSetup();

} // namespace retoucher
