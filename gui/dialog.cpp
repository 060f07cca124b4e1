// Dialog widgets.
#include "gui/dialog.h"
