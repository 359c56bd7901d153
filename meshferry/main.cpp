// meshferry: converts one FBX, OBJ or COLLADA model into a model file with PNG textures and a
// converter log; the exit code says how it went, as modelbridge's does.
#include "meshferry/MeshFerryRun.h"
#include "modelbridge/ModelbridgeHost.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // A console converter's host, the same as modelbridge's.
    modelbridge::SetModelbridgeHost();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return meshferry::RunMeshFerry(arguments);
}
