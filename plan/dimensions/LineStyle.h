#pragma once

// The line style is a plain value every layer uses (object materials keep one); it lives in core.
#include "core/LineStyle.h"
