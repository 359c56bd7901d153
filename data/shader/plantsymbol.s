// Placeholder of PlantSymbolShader (slot 103): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 7
#define PLACEHOLDER_SECOND_PIXEL
#include "placeholdermesh.h"
