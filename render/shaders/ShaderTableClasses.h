#pragma once

// The classes of the shader table that have no behaviour of their own yet: each is made from
// its row alone. A class that gains behaviour moves to its own file and its row to kind Own.
#include "render/shaders/ChildShader.h"
#include "render/shaders/ParentShader.h"
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/ShaderList.h"
#include "render/shaders/SlotShader.h"

#define SODWICK_TABLE_CLASS_Own(cls)
#define SODWICK_TABLE_CLASS_Plain(cls)                                                             \
    class cls final : public SlotShader<Shader>                                                    \
    {                                                                                              \
    public:                                                                                        \
        using SlotShader::SlotShader;                                                              \
    };
#define SODWICK_TABLE_CLASS_Child(cls)                                                             \
    class cls final : public SlotShader<ChildShader>                                               \
    {                                                                                              \
    public:                                                                                        \
        using SlotShader::SlotShader;                                                              \
    };
#define SODWICK_TABLE_CLASS_PlanChild(cls)                                                         \
    class cls final : public SlotShader<PlanChildShader>                                           \
    {                                                                                              \
    public:                                                                                        \
        using SlotShader::SlotShader;                                                              \
    };
#define SODWICK_TABLE_CLASS_Parent(cls)                                                            \
    class cls final : public SlotShader<ParentShader>                                              \
    {                                                                                              \
    public:                                                                                        \
        using SlotShader::SlotShader;                                                              \
    };
#define SODWICK_TABLE_CLASS(slot, cls, kind, ...) SODWICK_TABLE_CLASS_##kind(cls)
SODWICK_SHADER_TABLE(SODWICK_TABLE_CLASS)
#undef SODWICK_TABLE_CLASS
#undef SODWICK_TABLE_CLASS_Own
#undef SODWICK_TABLE_CLASS_Plain
#undef SODWICK_TABLE_CLASS_Child
#undef SODWICK_TABLE_CLASS_PlanChild
#undef SODWICK_TABLE_CLASS_Parent
