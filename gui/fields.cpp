// Delimited fields, line reading and path joining.
#include "gui/fields.h"
