// modelbridge: converts one SketchUp model into a model file with PNG textures and a converter
// log; the exit code says how it went.
#include "modelbridge/ModelBridgeRun.h"
#include "modelbridge/ModelbridgeHost.h"
#include "platform/skp/SkpUnavailableApi.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The layers below ask the converter through its host from the first line on.
    modelbridge::SetModelbridgeHost();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    SkpUnavailableApi api;
    return modelbridge::RunModelBridge(arguments, api);
}
