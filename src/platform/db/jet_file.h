// Files of the earlier Windows format (Jet 3.x databases): recognised by their header and read
// whole, table by table, with each column's type and every row's values.
//
// The file is read by a child program of its own ("kesta_jet_reader", beside the running
// program), which opens it for reading only, under limits of memory and time. A damaged or
// hostile file can only end that child: the caller gets DbError 3343, never a crash or a hang.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/db_error.h"
#include "platform/db/tabledef.h"
#include "platform/db/value.h"

namespace kesta::db {

enum class JetFormat {
    None,   // not a Jet database (or the file cannot be read)
    Jet3,   // the earlier Windows format
    Later,  // Jet 4.x or a later engine's format
};

// The format named by the first bytes of a file.
JetFormat jetFormatOf(const std::string& path);
JetFormat jetFormatOfHeader(const unsigned char* header, std::size_t n);

struct JetColumn {
    std::string name;
    FieldType type = FieldType::Text;  // the engine's type (binary as LongBinary, others as
                                       // the nearest: replication ids Text, decimals Double)
    int size = 0;                      // Text: characters; others their byte size
};

struct JetTable {
    std::string name;
    std::vector<JetColumn> columns;
    // Per row one value per column: Null, text (Text, Memo, ids), integer (Boolean as -1 or 0,
    // Byte, Integer, Long), double (Currency, Single, Double, Date as a day number) or bytes.
    std::vector<std::vector<Value>> rows;
    bool read = false;  // false: the table was not wanted; only its name is known
};

// Every user table of a Jet 3.x file, in the file's catalogue order; the columns and rows only of
// the tables whose names wanted accepts (all when it is empty), each with every row its
// definition counts and every value as its definition declares it. Throws DbError: 3024 for a
// missing file; 3343 for a file that is no Jet 3.x database, or is damaged before its table
// names (its catalogue); 3049 (tableNotWhole) when a wanted table cannot be read whole; 3001,
// its description naming the file, when the reader meets its limits of time or size; 3051 when
// the reader cannot be started. With keepGoing, the wait for the reader calls it about every
// 10 ms; when it returns false the reader is stopped and DbError 3059 thrown.
std::vector<JetTable> readJetFile(const std::string& path,
                                  const std::function<bool(const std::string&)>& wanted = {},
                                  const std::function<bool()>& keepGoing = {});

// The failure of a table of an old file that cannot be read whole: 3049, naming the table.
DbError tableNotWhole(const std::string& table);

// How long the reader may run before it is stopped, in ms (tests shorten it).
extern int JetReaderTimeLimitMs;

// How the reader program ends when it does not end with 0: the file (or a table of it) cannot
// be read; its answer cannot be written or the caller's read; it met its limits of size.
constexpr int JetReaderDamaged = 2;
constexpr int JetReaderCut = 3;
constexpr int JetReaderPastLimit = 4;

// What the reader and its caller say to each other: first the reader the table names, the
// caller one byte per name (1: wanted), then the reader each wanted table. The decoders throw
// DbError 3343 for anything that is not exactly such a message.
std::string encodeJetNames(const std::vector<std::string>& names);
std::string encodeJetTable(const JetTable& table);
std::string encodeJetEnd();
// The names, when bytes begins with a whole list of them (consumed is its length); nullopt
// while more bytes are needed.
std::optional<std::vector<std::string>> decodeJetNames(const std::string& bytes, std::size_t& consumed);
// The tables that follow the names up to the end mark, which must close bytes.
std::vector<JetTable> decodeJetTables(const std::string& bytes, std::size_t from);

}  // namespace kesta::db
