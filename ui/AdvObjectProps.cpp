#include "ui/AdvObjectProps.h"
