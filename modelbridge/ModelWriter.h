#pragma once

// The converted tree as a model file of the program's own format (version 107), the file the
// renderer's model reader loads.
#include <vector>

namespace modelbridge {

class OutFile;
struct MaterialEntry;
struct ModelNode;
struct NodeMesh;

// The 12 bytes before the part tree.
bool WriteModelHeader(OutFile& file);
bool WriteModelPart(const ModelNode& node, OutFile& file, const std::vector<MaterialEntry>& materials);
bool WriteModelMesh(const NodeMesh& mesh, OutFile& file, const std::vector<MaterialEntry>& materials);

} // namespace modelbridge
