// Graphics records and collision circles.
#include "scene/graphics.h"
