#pragma once

// One pass of the current render context over the frame already in its target (nothing is
// cleared): the items queue, their meshes are submitted and the plan shaders draw and close the
// pass. The company logo is drawn so, over the finished frame.
class Device;
class RenderItems;

void RenderOverlayPass(Device& device, RenderItems& items);
