/*
 * Builds and parses the names of attached tables, and creates, fills, empties and normalises the
 * tables themselves. A name is put together from a prefix, a catalogue key, a work table name and
 * a number, and the parser takes it apart by the same fixed lists. Table creation goes through
 * that parser before it drops anything, so a name that does not parse can't cost a table. Row
 * copying expects the destination to exist already and appends to it.
 */
#include "document/table_copy.h"
#include "document/attached_tables.h"

#include "platform/numbers/number_text.h"

#include <array>
#include <exception>
#include <string_view>

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/tabledef.h"
#include "schema/catalogue.h"

namespace kesta::common {

namespace {

constexpr std::string_view kAttachedPrefix = "附属";

// Some names end with another one (展放档距 and 档距), but none begins with another, so after a given
// key at most one entry can match.
constexpr std::array<std::string_view, 13> kWorkTables = {
    "档距", "展放档距", "线盘档距", "连倾档距", "运距", "环状索道", "装配线测量",
    "回弹仪表", "内抱杆表", "小抱杆", "无拉线小抱杆", "外拉线内抱杆", "基础模板",
};

bool isCalculationKey(std::string_view key) {
    if (key.empty()) return false;
    const schema::CatalogueEntry* entry = schema::findKey(key);
    return entry != nullptr && !entry->table.empty();
}

// Decimal digits without leading zeros, 1 or more, within a long.
bool isSequenceNumber(std::string_view s) {
    // Eighteen digits stay below the largest 64-bit long; a leading zero is refused so that each
    // number has one spelling.
    if (s.empty() || s.size() > 18 || s.front() == '0') return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool isWorkTable(const std::string& name) {
    for (std::string_view w : kWorkTables)
        if (w == name) return true;
    return false;
}

std::string AttachedTableName(const std::string& key, const std::string& workTable, long sequenceNo) {
    if (sequenceNo < 1 || !isCalculationKey(key) || !isWorkTable(workTable)) return "";
    return std::string(kAttachedPrefix) + key + workTable + std::to_string(sequenceNo);
}

bool isAttachedTableName(const std::string& name) { return !workTableOfAttached(name).empty(); }

std::string workTableOfAttached(const std::string& name) {
    std::string_view rest(name);
    if (rest.substr(0, kAttachedPrefix.size()) != kAttachedPrefix) return "";
    rest.remove_prefix(kAttachedPrefix.size());
    // Keys may be prefixes of one another ("J1", "J10"): try every split.
    for (const schema::CatalogueEntry& entry : schema::catalogue()) {
        // Entries without a table are passed over, as isCalculationKey refuses them too, so both
        // directions accept the same keys.
        if (entry.table.empty() || entry.key.empty()) continue;
        if (rest.substr(0, entry.key.size()) != entry.key) continue;
        // With keys J1 and J10, "附属J10档距3" split after J1 leaves "0档距3", which no work table
        // begins; split after J10 it leaves "档距3", which gives 档距.
        std::string_view afterKey = rest.substr(entry.key.size());
        for (std::string_view w : kWorkTables) {
            if (afterKey.substr(0, w.size()) != w) continue;
            if (isSequenceNumber(afterKey.substr(w.size()))) return std::string(w);
        }
    }
    return "";
}

void CreateTableLike(db::Database& database, const std::string& templateName, const std::string& newName) {
    if (!isAttachedTableName(newName))
        throw db::DbError(db::err::InvalidName, "'" + newName + "' 不是一个有效的附属表名称。");
    // Must stay after the name check, which limits the drop to attached tables. The template is
    // read only afterwards, so if that fails the old table is already gone until the caller rolls
    // back.
    if (const std::optional<std::string> existing = database.findTable(newName)) database.deleteTable(*existing);
    db::TableDef source = database.tableDef(templateName);
    db::TableDef def;
    def.name = newName;
    for (const db::FieldDef& f : source.fields) {
        db::FieldDef field;
        field.name = f.name;
        field.type = f.type;
        field.size = f.size;
        // Only name, type and size come from the template; empty text is allowed throughout, since
        // normalised work rows can hold it.
        field.allowZeroLength = true;
        def.fields.push_back(field);
    }
    database.createTable(def);
}

void CopyTableRows(db::Database& database, const std::string& source, const std::string& destination) {
    auto src = database.openRecordset(source, db::RecordsetType::Table);
    CopyTableRows(database, *src, destination);
    src->close();
}

void CopyTableRows(db::Database& database, db::Recordset& src, const std::string& destination) {
    auto dst = database.openRecordset(destination, db::RecordsetType::Table);
    try {
        if (src.recordCount() > 0) {
            src.moveFirst();
            while (!src.eof()) {
                dst->addNew();
                for (int i = 0; i < src.fieldCount(); ++i) {
                    db::Value v = src.value(i);
                    // Fields are paired by name, so their order may differ between the tables; a
                    // Null is not set at all.
                    if (!v.isNull()) dst->setValue(src.field(i).name(), v);
                }
                dst->update();
                src.moveNext();
            }
        }
    } catch (...) {
        // The row that failed is not left half-written in the destination's edit buffer.
        try {
            // A failure of the cancel is swallowed so that the rethrow below still reports the
            // original error.
            if (dst->editing()) dst->cancelUpdate();
        } catch (const std::exception&) {
        }
        throw;
    }
    dst->close();
}

void EmptyWorkTable(db::Database& database, const std::string& table) { database.deleteAllRows(table); }

void NormaliseWorkTable(db::Database& database, const std::string& table) {
    auto rs = database.openRecordset(table);
    const long n = rs->recordCount();
    if (n == 0) return;
    rs->moveFirst();
    // The count taken before the edits bounds the loop as well as the end of the recordset.
    for (long i = 0; i < n && !rs->eof(); ++i) {
        rs->edit();
        for (int f = 0; f < 3 && f < rs->fieldCount(); ++f) {
            const db::Value v = rs->value(f);
            rs->setValue(f, db::Value(v.isNull() ? std::string() : common::FormatMagnitude(v.toText())));
        }
        rs->update();
        rs->moveNext();
    }
}

}  // namespace kesta::common
