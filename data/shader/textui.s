// Interface texts over the finished picture.
#include "utils.h"
#include "textlayer.h"
