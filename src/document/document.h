// The document file: its identification table "MARK" (password and format version), the
// check made before a document is put in use, and the password routines.
//
// The password is kept as a salted hash of its upper-cased text. It is the program's own
// check: the file itself is not encrypted.
#pragma once

#include <memory>
#include <string>

#include "platform/db/database.h"

namespace kesta::document {

// Field 0 and field 1 of the one row of "MARK".
struct Mark {
    db::Value password;  // Null or "" means none; else a hash (or a clear legacy value)
    db::Value version;   // "2.0.0" in documents of this version
};

// Reads "MARK" of an open database. A database without "MARK" or without its row, or whose
// password field fails checkPasswordField, gives DbError 3343.
Mark readMark(db::Database& database);

// Checks a stored password field before anything is compared with it: none, a clear legacy
// value, or a hash made exactly as storedFormOf makes one (the same Argon2id parameters). A
// hash with any other parameters, or one that cannot be read, marks a damaged field: DbError
// 3343, without any hashing.
void checkPasswordField(const db::Value& stored, const std::string& path);

// Whether a stored password field means "no password".
bool hasNoPassword(const db::Value& stored);
// Whether what the user entered is the stored password. Letters compare without regard to
// case. A Null or empty stored field matches only the empty entry. A damaged stored field
// (see checkPasswordField) matches nothing and is never hashed against.
bool passwordMatches(const db::Value& stored, const std::string& entered);
// Whether the stored field is a clear (legacy) value rather than a hash.
bool isLegacyClear(const db::Value& stored);
// Whether what the user entered is exactly the stored password, letter case included, as the
// change of a password compares it. A password is stored as its upper-cased text (typed letters
// arrive upper case), so an entry with a lower-case letter (pasted) is not the stored password.
bool passwordEquals(const db::Value& stored, const std::string& entered);
// The stored form of a new password: "" for none, else the hash of its upper-cased text.
std::string storedFormOf(const std::string& password);
// Writes field 0 of "MARK" (the stored form of the password). DbError on failure.
void writePassword(db::Database& database, const std::string& password);

// Upper-cases ASCII letters a-z; other characters pass unchanged.
std::string upperAscii(const std::string& text);

// Whether the whole file is sound: the engine's full integrity check, indexes against their
// tables included. DbError 3343 when not, 3356 when another program holds the file busy.
void checkIntegrity(db::Database& database);

}  // namespace kesta::document
