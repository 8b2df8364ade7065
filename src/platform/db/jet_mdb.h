// The Jet 3.x reader over the Linux Jet reader library, in the process that calls it. Only the
// reader program (tools/jet_reader.cpp) uses it: the program itself reads such files through
// readJetFile (jet_file.h), which runs that reader as a child.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/jet_file.h"

namespace kesta::db {

class JetMdbFile {
public:
    // The file at path, opened for reading only. Throws DbError 3343 when it is no Jet 3.x
    // database.
    explicit JetMdbFile(const std::string& path);
    ~JetMdbFile();
    JetMdbFile(const JetMdbFile&) = delete;
    JetMdbFile& operator=(const JetMdbFile&) = delete;

    // The user tables, in catalogue order.
    const std::vector<std::string>& tableNames() const { return names_; }
    // A table's columns and rows. Throws DbError 3343 when it cannot be read whole: a row that
    // cannot be read, or fewer rows than its definition counts.
    JetTable readTable(std::size_t index);

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::vector<std::string> names_;
};

}  // namespace kesta::db
