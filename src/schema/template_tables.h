// The contents of a new document's tables, as the template holds them.
#pragma once

namespace kesta::db {
class Database;
}

namespace kesta::schema {

// Creates every declared table in an empty database and fills them as the template holds them
// (the "MARK" row, the catalogues), inside the caller's transaction.
void writeTemplateTables(db::Database& database);

}  // namespace kesta::schema
