#pragma once

#include "platform/texkit/TexImage.h"

#include <cstdint>
#include <memory>
#include <string>

class Model;

// The model (a private copy of the path's model when null) scaled to fit and lit, rendered into
// a new 32-bit picture of width x height: from straight above when it is flat, else from 30
// degrees above and to the side. Null when the model or a renderer cannot be had.
std::unique_ptr<texkit::ScratchImage> RenderModelPreviewImage(const std::wstring& path, Model* model, float factor,
                                                              int width, int height, int flags, uint32_t purpose);
