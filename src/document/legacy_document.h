// Documents of the earlier Windows version (Jet 3.x files): converted into a new document beside
// the old one, which is only ever read.
#pragma once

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
// reader's (3024, 3343, 3051), or 3078 when it has no "MARK".
void checkLegacyDocument(const std::string& oldPath);

// Reads the old document and writes its conversion under convertedDocumentPath. DbError: the
// reader's (3024, 3343, 3051; 3049 naming a table that cannot be read whole), 3078 when the old
// file has no "MARK" (nothing is written), 3051 when the folder takes no new file (the
// description names the folder and why), or any failure of the writing; then no new file is
// left.
Conversion convertLegacyDocument(const std::string& oldPath);

// Removes a new document that convertLegacyDocument wrote, with what an opening left beside it,
// when it is not kept (it did not open, or its opening was cancelled).
void removeConvertedDocument(const std::string& path);

// Writes a new document at path (which must not exist) from tables read out of an old one: every
// declared table (declarations) as the template holds it, those the old file has refilled row
// by row with its values in the declared types (a field the old table lacks Null, one the
// declarations lack dropped), then its attached tables; "MARK" by position, its clear password
// replaced by the hash. One transaction. Returns the names of the tables it skipped.
std::vector<std::string> writeConvertedDocument(const std::vector<db::JetTable>& tables, const std::string& path);

}  // namespace kesta::document
