#pragma once

#include "tools/ToolPreview.h"
