// The report data environment: one command per report, each a fixed read of one document
// table, optionally filtered on one field and grouped by one field. A command's recordset is
// closed and opened again before every print, so each report reads the document as it is; a
// report's pages read the rows they show as they are laid out.
// The tables are read through the document engine; no statement text is built here.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/table_reader.h"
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

// The rows of a command, read as a report's pages ask for them. Opening reads, of every row of
// the table, only what orders and gathers them (the grouping and the filter field): the rows in
// stored order, kept when the filter matches, gathered into groups by the grouping field
// (groups in ascending order of their key: numerically when every key is a number, else by
// text; rows keep their order within a group). The texts of a row are read when a page shows
// it. Throws db::DbError when the table or a named field is missing, and when a row cannot be
// read (3167 for a row deleted since the command was opened).
class CommandRows : public report::ReportSource {
public:
    CommandRows(db::Database& database, const DataCommand& command);
    ~CommandRows() override;

    const std::vector<std::string>& columns() const override { return columns_; }
    const std::vector<std::size_t>& groupSizes() const override { return sizes_; }
    void fetch(std::size_t first, std::size_t count, std::vector<const report::ReportRow*>& out) override;
    // The fields of every row in stored order, by one statement; rows the command does not keep
    // are passed over.
    void scan(const std::vector<int>& columns, const RowTexts& visit) override;

    std::size_t rowCount() const { return order_.size(); }
    // The rows whose texts were read by a lookup since the command was opened (a row read again
    // counts again); a scan looks up no row.
    std::size_t rowsRead() const { return rowsRead_; }
    // Every row, read now, in its group.
    report::ReportData readAll();

private:
    db::Database& database_;
    db::TableDef def_;
    std::vector<std::string> columns_;
    std::vector<std::size_t> sizes_;
    std::vector<std::string> keys_;     // of each group
    std::vector<std::int64_t> order_;   // the rowid of each row, in report order
    std::unique_ptr<db::RowLookup> lookup_;
    std::vector<report::ReportRow> fetched_;  // rows fetchedFirst_ ... of the last fetch
    std::size_t fetchedFirst_ = 0;
    std::size_t rowsRead_ = 0;
};

// Runs a command on a database: every row, read at once, in its group (as CommandRows orders
// and gathers them). Throws db::DbError when the table or a named field is missing.
report::ReportData runCommand(db::Database& database, const DataCommand& command);

// A command's recordset: open or closed; opening reads the document afresh (the order of the
// rows; their texts as they are asked for).
class CommandRecordset {
public:
    explicit CommandRecordset(const DataCommand& command);
    ~CommandRecordset();
    int state() const { return rows_ ? 1 : 0; }  // 1 while open
    void open(db::Database& database);
    void close();
    // The rows, read as they are asked for. Throws db::DbError (3420) while closed.
    CommandRows& rows();
    // Every row, read on the first call after opening; empty while closed.
    const report::ReportData& data();
    const DataCommand& command() const { return command_; }

private:
    const DataCommand& command_;
    std::unique_ptr<CommandRows> rows_;
    bool dataRead_ = false;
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
    // Closes the recordset when it is open and opens it again on the current document: its rows
    // read as they are asked for. Throws db::DbError (3420 when no document is open).
    CommandRows& reopenRows(const std::string& commandName);
    // reopenRows, with every row read at once.
    const report::ReportData& reopen(const std::string& commandName);
    void closeAll();

private:
    db::Database* database_ = nullptr;
    std::map<std::string, std::unique_ptr<CommandRecordset>> recordsets_;
};

}  // namespace kesta::records
