// The Jet 3.x reader over the Linux Jet reader library, in the process that calls it. Only the
// reader program (tools/jet_reader.cpp) uses it: the program itself reads such files through
// readJetFile (jet_file.h), which runs that reader as a child.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/db_error.h"
#include "platform/db/jet_file.h"

namespace kesta::db {

class JetMdbFile {
public:
    // The file at path, opened for reading only, with its catalogue read. Throws DbError 3343
    // when it is no Jet 3.x database or its catalogue cannot be read whole: every row its
    // definition counts, each of a known kind of object, a table a user or a system one, named by
    // a text of the file's code page.
    explicit JetMdbFile(const std::string& path);
    ~JetMdbFile();
    JetMdbFile(const JetMdbFile&) = delete;
    JetMdbFile& operator=(const JetMdbFile&) = delete;

    // The user tables, in catalogue order.
    const std::vector<std::string>& tableNames() const { return names_; }
    // A table's columns and rows. Throws DbError 3343 when it cannot be read as its definition
    // declares it: a definition whose pages or columns do not fit the format or whose column
    // entries are not in the order the format writes them, a row that cannot be read, another
    // number of rows than the definition counts, a value outside its row, a long value that
    // cannot be read to its declared length. DbError 3001 when it goes past the reader's limits.
    JetTable readTable(std::size_t index);

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::vector<std::string> names_;
};

// The failure of a reader that met one of its limits (of size), as readTable throws it.
bool isReaderLimit(const DbError& e);

}  // namespace kesta::db
