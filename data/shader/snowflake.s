// Placeholder of SnowflakeShader (slot 55): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
