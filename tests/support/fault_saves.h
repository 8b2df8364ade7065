// The save that the fault tests interrupt and the check of a document after it: a record of
// the reel layout with its attached table, written in one transaction as a calculation window
// writes it, and the reading of what a document holds afterwards. Also the emptying of the work
// table as a closing window empties it, and its check.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace kesta::test::fault {

inline constexpr const char* RecordTable = "J3配线计算";
inline constexpr const char* WorkTable = "线盘档距";
inline constexpr const char* Key = "J3";
inline constexpr int WorkRows = 24;
// The rows of the work table that a closing window empties in the emptying runs.
inline constexpr int EmptyingRows = 100;

// Puts rows rows into the work table, in one transaction, when it does not hold that many.
inline void fillWorkTable(db::Database& d, int rows = WorkRows) {
    if (d.rowCount(WorkTable) == rows) return;
    d.beginTrans();
    try {
        auto rs = d.openRecordset(WorkTable);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rs->deleteCurrent();
        for (int i = 1; i <= rows; ++i) {
            rs->addNew();
            rs->setValue("杆号", db::Value("N" + std::to_string(i)));
            rs->setValue("档距(m)", db::Value(std::to_string(250 + i)));
            rs->setValue("悬挂点高差(m)", db::Value(std::to_string(i % 7)));
            rs->setValue("接头位置", db::Value(std::string(40 + i, 'j')));
            rs->update();
        }
        d.commitTrans();
    } catch (...) {
        if (d.inTransaction()) d.rollback();
        throw;
    }
}

// What one save writes inside its transaction: the record (序号 = the largest + 1, 编号 =
// prefix + 序号) and its attached table filled from the work table. Returns the 序号.
inline long writeRecord(db::Database& d, const std::string& prefix) {
    auto rs = d.openRecordset(RecordTable);
    long last = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        last = std::max<long>(last, static_cast<long>(rs->value("序号").toInt()));
    const long seq = last + 1;
    rs->addNew();
    rs->setValue("序号", db::Value(static_cast<std::int64_t>(seq)));
    rs->setValue("编号", db::Value(prefix + std::to_string(seq)));
    rs->setValue("计算日期", db::Value("2026-12-15 09:30"));
    rs->setValue("线盘个数", db::Value("3"));
    rs->update();
    const std::string attached = common::AttachedTableName(Key, WorkTable, seq);
    common::CreateTableLike(d, WorkTable, attached);
    common::CopyTableRows(d, WorkTable, attached);
    return seq;
}

// One save: writeRecord, committed. Returns the 序号.
inline long saveRecord(db::Database& d, const std::string& prefix) {
    d.beginTrans();
    try {
        const long seq = writeRecord(d, prefix);
        d.commitTrans();
        return seq;
    } catch (...) {
        if (d.inTransaction()) d.rollback();
        throw;
    }
}

// What is wrong with a document after an interrupted run: a committed record that is missing,
// a record without its attached table (or with a short one), an attached table without its
// record, a work table that lost rows. Empty when the document is whole.
inline std::vector<std::string> problemsOf(db::Database& d, const std::set<long>& committed) {
    std::vector<std::string> problems;
    std::set<long> stored;
    {
        auto rs = d.openRecordset(RecordTable);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) stored.insert(static_cast<long>(rs->value("序号").toInt()));
    }
    for (long seq : committed)
        if (!stored.count(seq)) problems.push_back("committed record " + std::to_string(seq) + " is missing");
    for (long seq : stored) {
        const std::string attached = common::AttachedTableName(Key, WorkTable, seq);
        if (!d.hasTable(attached))
            problems.push_back("record " + std::to_string(seq) + " has no attached table");
        else if (d.rowCount(attached) != WorkRows)
            problems.push_back("attached table " + attached + " has " + std::to_string(d.rowCount(attached)) + " rows");
    }
    const std::string prefix = std::string("附属") + Key + WorkTable;
    for (const std::string& name : d.tableNames()) {
        if (name.rfind(prefix, 0) != 0) continue;
        const long seq = std::stol(name.substr(prefix.size()));
        if (!stored.count(seq)) problems.push_back("attached table " + name + " has no record");
    }
    if (d.rowCount(WorkTable) != WorkRows) problems.push_back("the work table lost rows");
    return problems;
}

// After an interrupted emptying the work table holds all its rows or none.
inline std::vector<std::string> emptyingProblemsOf(db::Database& d) {
    const long long rows = d.rowCount(WorkTable);
    if (rows == 0 || rows == EmptyingRows) return {};
    return {"the work table holds " + std::to_string(rows) + " of its " + std::to_string(EmptyingRows) + " rows"};
}

}  // namespace kesta::test::fault
