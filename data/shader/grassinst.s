// Placeholder of GrassInstShader (slot 16): the grass shader loads its programs itself, one
// pair per grass kind ("VS0", "PS0", "VS1", "PS1"); each kind is a mesh surface until then.
#include "utils.h"
#include "grass.h"
#include "placeholdermesh.h"

VSOut VS0(MeshVertex v) { return VS(v); }
VSOut VS1(MeshVertex v) { return VS(v); }
GBufferOut PS0(VSOut i) { return MakeGBuffer(i.depth, float4(0.3, 0.5, 0.2, 1), i.normal); }
GBufferOut PS1(VSOut i) { return MakeGBuffer(i.depth, float4(0.35, 0.55, 0.2, 1), i.normal); }
