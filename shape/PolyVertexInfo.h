#pragma once

// The record is defined in core, whose geometry builders fill it; outlines name it here.
#include "core/PolyVertexInfo.h"
