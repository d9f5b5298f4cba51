#pragma once

// Every client table that the program reads. Each class names its columns; those that move with
// the content version or the language are functions. A `get...` lookup throws `DBCFile::NotFound`
// where the `find...` beside it returns nothing.

#include "data/tables/character_tables.h"
#include "data/tables/creature_tables.h"
#include "data/tables/item_tables.h"
#include "data/tables/scene_tables.h"
