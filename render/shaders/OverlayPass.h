#pragma once

// The starts that the overlay and quad shaders share.
#include "platform/gpu/GpuTypes.h"

class Shader;

// An overlay shader's draw over the finished picture (the light target), with the scene's depth
// when asked: false when there is nothing to draw (no items, not in this pass, no target);
// otherwise its programs, layout and states are bound.
bool BeginOverlayPass(Shader& shader, gpu::Topology topology, bool withDepth);

// The layout, the topology and the programs of the shader, with the device's screen quad as
// vertex stream 0: how the quad children of the plan begin their runs.
void BindQuadProgram(const Shader& shader, gpu::Topology topology);
