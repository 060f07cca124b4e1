// Every catalogue's record type in one include.
#pragma once

#include "data/achi_def.h"
#include "data/enemy_def.h"
#include "data/item_def.h"
#include "data/missile_def.h"
