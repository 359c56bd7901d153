#pragma once

// The tool table: one row per tool id, the index that the menus, property panels and objects
// use literally. Everything that lists tools reads this one table.
class Tool;

struct ToolTableRow
{
    int index;
    const char* className; // null for the one id without a tool (98)
    int commandId;         // the command that selects the tool; 0 for none
};

constexpr int kToolCount = 137;

// The row of an id, or null outside 0..136.
const ToolTableRow* ToolTableRowOf(int index);
// The command id of the tool's row (its prompt string for the add and view tools); 0 for none.
int ToolCommandId(int index);
// A new tool for the id, or null while the id's class is not part of the program yet.
Tool* MakeTool(int index);
