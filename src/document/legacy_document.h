// Documents of the earlier Windows version (Jet 3.x files): converted into a new document beside
// the old one, which is only ever read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/jet_file.h"

namespace kesta::document {

// The converted document's path beside oldPath: "<name> (新).qzd", or the first of
// "<name> (新 2).qzd", "<name> (新 3).qzd" … that no file takes.
std::string convertedDocumentPath(const std::string& oldPath);

struct Conversion {
    std::string path;                 // the new document
    std::vector<std::string> skipped; // the old file's tables that no document declares
};

// Whether an old file can be a document at all, read up to its table names: DbError the
// reader's (3024, 3343, 3001, 3051, 3059), or 3078 when it has no "MARK". keepGoing as
// db::readJetFile takes it.
void checkLegacyDocument(const std::string& oldPath, const std::function<bool()>& keepGoing = {});

// Reads the old document and writes its conversion under convertedDocumentPath, once what
// earlier conversions of it that no longer run left beside it is removed. DbError: the reader's
// (3024, 3343, 3001, 3051; 3049 naming a table that cannot be read whole), 3049 naming a table
// whose columns do not match its declaration (writeConvertedDocument), 3078 when the old file has
// no "MARK" (nothing is written), 3051 when the folder takes no new file (the description names
// the folder and why), 3059 when keepGoing (called while it reads and writes) says stop, or any
// failure of the writing; then no new file is left.
Conversion convertLegacyDocument(const std::string& oldPath, const std::function<bool()>& keepGoing = {});

// Removes a new document that convertLegacyDocument wrote, with what an opening left beside it,
// when it is not kept (it did not open, or its opening was cancelled).
void removeConvertedDocument(const std::string& path);

// Writes a new document at path (which must not exist) from tables read out of an old one: every
// declared table (declarations) as the template holds it, those the old file has refilled row
// by row with its values in the declared types, field by field by name (a field the old table
// lacks Null), then its attached tables; "MARK" by its field names, its clear password replaced
// by the hash. An old column that names no field of its table's declaration, or the same field as
// another, fails the table (DbError 3049 naming it), as does a "MARK" without both fields. One
// transaction; DbError 3059 when keepGoing says stop. Returns the names of the tables it skipped.
std::vector<std::string> writeConvertedDocument(const std::vector<db::JetTable>& tables, const std::string& path,
                                                const std::function<bool()>& keepGoing = {});

}  // namespace kesta::document
