// The report data environment: one command per report, each a fixed read of one document
// table, optionally filtered on one field and grouped by one field. A command's recordset is
// closed and opened again before every print, so each report reads the document as it is.
// The tables are read through the document engine; no statement text is built here.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/report/report.h"

namespace kesta::records {

struct DataCommand {
    std::string name;         // "C1方坑_分组", "档距", "线型温度资料"
    std::string table;        // "C1方坑", "档距", "基本资料"
    std::string alias;        // the child alias of a grouping command ("I1塔重心"); else ""
    std::string groupBy;      // "序号", "观测方法", "杆号"; "" for a plain table command
    std::string filterField;  // "" or the field whose value must be one of filterValues
    std::vector<std::string> filterValues;
};

// Every command, in a fixed order.
const std::vector<DataCommand>& dataCommands();
const DataCommand* findDataCommand(const std::string& name);

// Runs a command on a database: the table's rows in stored order, kept when the filter
// matches, gathered into groups by the grouping field (groups in ascending order of their
// key: numerically when every key is a number, else by text; rows keep their order within a
// group). Throws db::DbError when the table or a named field is missing.
report::ReportData runCommand(db::Database& database, const DataCommand& command);

// A command's recordset: open or closed; opening reads the document afresh.
class CommandRecordset {
public:
    explicit CommandRecordset(const DataCommand& command) : command_(command) {}
    int state() const { return open_ ? 1 : 0; }  // 1 while open
    void open(db::Database& database);
    void close();
    const report::ReportData& data() const { return data_; }  // empty while closed
    const DataCommand& command() const { return command_; }

private:
    const DataCommand& command_;
    bool open_ = false;
    report::ReportData data_;
};

class DataEnv {
public:
    // The connection follows the open document; nullptr when none is open.
    void setDatabase(db::Database* database);
    db::Database* database() const { return database_; }

    // The recordset of a command, by the command's name (the member "rs" + name). Throws
    // std::out_of_range for an unknown name.
    CommandRecordset& recordset(const std::string& commandName);
    // Closes the recordset when it is open and opens it again on the current document.
    // Throws db::DbError (3420 when no document is open).
    const report::ReportData& reopen(const std::string& commandName);
    void closeAll();

private:
    db::Database* database_ = nullptr;
    std::map<std::string, std::unique_ptr<CommandRecordset>> recordsets_;
};

}  // namespace kesta::records
