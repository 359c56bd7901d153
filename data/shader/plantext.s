// Plan texts, laid over the plan run by run.
#include "utils.h"
#include "textlayer.h"
