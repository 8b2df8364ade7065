// Creating a table with the fields of another, and appending the rows of one table to another:
// the attached tables of the calculation records; emptying a work table.
#pragma once

#include <string>

#include "platform/db/database.h"

namespace kesta::common {

// The work tables whose rows a record may keep in an attached table.
bool isWorkTable(const std::string& name);
// "附属" + key + work table + sequence number; empty when key or work table is not one of the
// fixed names (only such names are ever created or dropped).
std::string AttachedTableName(const std::string& key, const std::string& workTable, long sequenceNo);
// Whether a name is exactly such an attached-table name (sequence number 1 or more, written
// without leading zeros).
bool isAttachedTableName(const std::string& name);

// Both throw db::DbError on any failure, without a message, and neither begins nor ends a
// transaction: they run inside the caller's, whose rollback takes back what they did so far.
// CreateTableLike refuses a new name that is not an attached-table name (InvalidName, nothing
// dropped).
void CreateTableLike(db::Database& database, const std::string& templateName, const std::string& newName);
void CopyTableRows(db::Database& database, const std::string& source, const std::string& destination);
// The same from a recordset the caller holds open on the source table (its position moves).
void CopyTableRows(db::Database& database, db::Recordset& source, const std::string& destination);

// Deletes every row of a work table with one statement: inside the caller's transaction when
// one is open, else in one transaction of its own, so that the table is either emptied whole or
// left as it was. Throws db::DbError (3078 when the table is missing).
void EmptyWorkTable(db::Database& database, const std::string& table);
// Rewrites the first three fields of every row of a span work table (杆号, 档距, 高差) as their
// magnitudes, Null as the empty text.
void NormaliseWorkTable(db::Database& database, const std::string& table);

}  // namespace kesta::common
