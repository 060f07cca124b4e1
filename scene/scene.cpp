// Scene objects and scenes.
#include "scene/scene.h"
