// The record table of the centrally loaded gin pole, declared with every field in the order its
// window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "H1抱杆稳定": the shape, the pole's inputs, the allowable axial force and, for the lattice
// shapes, the lacing and bolt inputs with the member and bolt results (Null for a tube; the four
// tube diameters are Null for a lattice).
db::TableDef centralGinPoleTable();

}  // namespace kesta::schema
