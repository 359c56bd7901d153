/*
 * Takes the prompt id from the tool table by index.
 */
#include "tools/StandInTool.h"

#include "tools/ToolTable.h"

int StandInTool::GetPromptId() const { return ToolCommandId(index); }
