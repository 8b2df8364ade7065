// Failures of the document engine, numbered as the original engine numbered them, so that
// callers can tell the cases apart by number.
#pragma once

#include <stdexcept>
#include <string>

namespace kesta::db {

namespace err {
constexpr int FileNotFound = 53;          // runtime file operation: file not found
constexpr int PathNotFound = 76;
constexpr int PathFileAccess = 75;
constexpr int DialogCancelled = 32755;
constexpr int DuplicateKey = 3022;        // a duplicate value in a unique index
constexpr int FileNotFoundDb = 3024;      // could not find the file
constexpr int DiskOrNetwork = 3043;       // disk or network error (failed write)
constexpr int InvalidPath = 3044;         // not a valid path
constexpr int AlreadyOpenExclusive = 3045;
constexpr int NoCurrentRecord = 3021;
constexpr int UpdateWithoutEdit = 3020;
constexpr int ItemNotFound = 3265;        // no field or index of that name
constexpr int TableLocked = 3262;         // table locked by another user or program
constexpr int ObjectExists = 3010;        // table already exists
constexpr int ZeroLengthText = 3315;      // field cannot be a zero-length string
constexpr int ValueTooLong = 3163;        // the field is too small for the data
constexpr int NotInTransaction = 3034;
constexpr int MissingTable = 3078;        // cannot find the input table
constexpr int UnrecognizedFormat = 3343;  // not a database of a known format, or damaged
constexpr int DamagedPart = 3049;         // a database whose part (a table) cannot be read whole
constexpr int FileInUse = 3356;           // held by another process
constexpr int Operation = 3001;           // invalid argument / operation
constexpr int NoPermission = 3051;        // cannot open the file for reading and writing
constexpr int NoCurrentIndex = 3019;      // seek without a current index
constexpr int InvalidName = 3125;         // not a valid table, field or index name
constexpr int RecordDeleted = 3167;       // the current row was deleted
constexpr int NotSupported = 3251;        // operation not supported for this recordset type
constexpr int NoFieldDefined = 3264;      // a table definition without fields
constexpr int NumericOverflow = 3349;     // a number outside the range of its field
constexpr int ObjectInvalid = 3420;       // the database or recordset was closed
constexpr int TypeConversion = 3421;      // a value that the field's type cannot take
}  // namespace err

struct DbError : std::runtime_error {
    DbError(int number, std::string description)
        : std::runtime_error(description), number(number), description(std::move(description)) {}
    int number;
    std::string description;
};

}  // namespace kesta::db
