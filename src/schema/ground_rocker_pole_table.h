// The record table of the ground-based rocker-arm gin pole, declared with every field in the
// order its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "H3座地抱杆": the pole's inputs and material, the lifted piece, the wind, the arm's inputs and
// material, then the six stresses; every value is the text shown in its box or list.
db::TableDef groundRockerPoleTable();

}  // namespace kesta::schema
