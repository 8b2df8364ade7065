/*
 * Keeps a fixed list of commands, each a read of one document table, and turns a command into rows
 * ordered and gathered for a report. DataEnv looks a command up by name, creates its
 * CommandRecordset on first use and opens it on the current database. Opening builds a
 * CommandRows, which settles the row order from keys and rowids alone; fetch() then reads the
 * texts of a range, scan() passes over the table once, and readAll() copies everything. Closing a
 * recordset destroys its CommandRows, so references to the rows end there.
 */
#include "records/report_data.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace kesta::records {

namespace {

std::vector<DataCommand> buildCommands() {
    std::vector<DataCommand> c;
    // Every record of a calculation table is its own group, keyed by its 序号.
    for (const char* table :
         {"C1方坑", "D1基础分坑", "E1地锚材料", "E2地锚埋深", "G4混凝土配方", "G6混凝土加热", "G7主材",
          "G8立柱基础", "G9不等高基础", "G11基础模板", "J1展放导线", "K1代表档距", "K2平行四边形法",
          "K3异长法", "K4档端角度法", "K5档内角度法", "K6档外角度法", "K7档侧角度法", "K8平视法",
          "L6地面画印", "L9四分裂", "M1拉线长", "N4跳线长"})
        c.push_back(DataCommand{std::string(table) + "_分组", table, table, "序号", "", {}});
    c.push_back(DataCommand{"K9倾斜档_分组", "K9倾斜档", "K9倾斜档", "观测方法", "", {}});
    c.push_back(DataCommand{"公共档距_分组", "公共档距", "公共档距", "杆号", "", {}});
    // This command and the next divide one table by 杆塔形式. A filter value is compared whole, so
    // "自立塔、拉猫塔" is a single value with the sign 、 inside it, not two.
    c.push_back(DataCommand{"I1塔重心_分组", "I1杆塔重心", "I1塔重心", "序号", "杆塔形式", {"自立塔、拉猫塔"}});
    c.push_back(DataCommand{"I1杆重心_分组", "I1杆塔重心", "I1杆重心", "序号", "杆塔形式",
                            {"杆、拉门塔", "拉V塔"}});
    // Without a grouping field these commands give one group holding the whole table in stored
    // order.
    for (const char* table : {"内抱杆表", "小抱杆", "座地摇臂抱杆", "悬浮摇臂抱杆", "连倾档距", "线盘档距",
                              "展放档距", "档距", "装配线测量", "运距", "回弹仪表", "环状索道", "无拉线小抱杆",
                              "外拉线内抱杆"})
        c.push_back(DataCommand{table, table, "", "", "", {}});
    c.push_back(DataCommand{"线型温度资料", "基本资料", "", "", "", {}});
    return c;
}

// A grouping key as the groups are ordered: Null, or its number when every key is a number,
// else its text.
struct SortKey {
    bool null = false;
    double number = 0;
    std::string text;
};

// As numbers, 9 comes before 10; as text, "10" comes before "9". One setting serves all keys of a
// command, since mixing the two would give no consistent order for the sort.
struct KeyOrder {
    bool numeric;
    SortKey keyOf(const db::Value& v) const {
        SortKey k;
        k.null = v.isNull();
        if (k.null) return k;
        if (numeric)
            k.number = v.toDouble();
        else
            k.text = v.toText();
        return k;
    }
    bool operator()(const SortKey& a, const SortKey& b) const {
        if (a.null != b.null) return a.null;  // Null keys first
        if (numeric) return a.number < b.number;
        return a.text < b.text;
    }
};

// Null counts as a number, so that an empty key does not push the whole table into text order.
bool isNumber(const db::Value& v) {
    switch (v.kind()) {
    case db::Value::Kind::Null:
    case db::Value::Kind::Integer:
    case db::Value::Kind::Double: return true;
    case db::Value::Kind::Text: return db::scanNumber(*v.text(), true).found;
    case db::Value::Kind::Bytes: return false;
    }
    return false;
}

}  // namespace

const std::vector<DataCommand>& dataCommands() {
    // Built on the first call and unchanged afterwards, so the pointers from findDataCommand() and
    // the reference a CommandRecordset keeps stay valid.
    static const std::vector<DataCommand> commands = buildCommands();
    return commands;
}

const DataCommand* findDataCommand(const std::string& name) {
    for (const DataCommand& c : dataCommands())
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

int fieldOf(const db::TableDef& def, const std::string& name) {
    for (std::size_t i = 0; i < def.fields.size(); ++i)
        if (db::sameName(def.fields[i].name, name)) return static_cast<int>(i);
    return -1;
}

std::string textOf(const db::Value& v) { return v.kind() == db::Value::Kind::Bytes ? std::string() : v.toText(); }

}  // namespace

CommandRows::CommandRows(db::Database& database, const DataCommand& command) : database_(database) {
    def_ = database.tableDef(command.table);
    for (const db::FieldDef& f : def_.fields) columns_.push_back(f.name);
    const int filter = command.filterField.empty() ? -1 : fieldOf(def_, command.filterField);
    const int group = command.groupBy.empty() ? -1 : fieldOf(def_, command.groupBy);
    if ((!command.filterField.empty() && filter < 0) || (!command.groupBy.empty() && group < 0))
        throw db::DbError(db::err::ItemNotFound,
                          "表 " + command.table + " 中没有字段 " +
                              (filter < 0 && !command.filterField.empty() ? command.filterField : command.groupBy));

    // Of every row only the fields that keep and order it, in stored order, by one statement.
    std::vector<int> fields;
    // filterAt and groupAt are positions in the reader's short field list, not in the table: with
    // both fields they are 0 and 1, with grouping alone groupAt is 0.
    const int filterAt = filter < 0 ? -1 : static_cast<int>(fields.size());
    if (filter >= 0) fields.push_back(filter);
    const int groupAt = group < 0 ? -1 : static_cast<int>(fields.size());
    if (group >= 0) fields.push_back(group);
    std::vector<std::pair<db::Value, std::int64_t>> rows;  // key, rowid
    {
        db::TableReader reader(database, def_, fields);
        while (reader.next()) {
            if (filterAt >= 0) {
                const db::Value v = reader.value(filterAt);
                const std::string* text = v.text();
                // A value that is not text gives a null pointer here, and its row is dropped like
                // one that matches no filter value.
                if (!text || std::find(command.filterValues.begin(), command.filterValues.end(), *text) ==
                                 command.filterValues.end())
                    continue;
            }
            rows.emplace_back(groupAt >= 0 ? reader.value(groupAt) : db::Value(), reader.rowid());
        }
    }
    order_.reserve(rows.size());
    // An ungrouped command has one group with an empty key even when the table has no rows; a
    // grouped one then has no groups at all.
    if (group < 0) {
        sizes_.push_back(rows.size());
        keys_.emplace_back();
        for (const auto& r : rows) order_.push_back(r.second);
    } else {
        const KeyOrder order{std::all_of(rows.begin(), rows.end(), [](const auto& r) { return isNumber(r.first); })};
        // Each key as it is compared, worked out once per row rather than in every comparison.
        std::vector<SortKey> keys;
        keys.reserve(rows.size());
        for (const auto& r : rows) keys.push_back(order.keyOf(r.first));
        std::vector<std::size_t> sorted(rows.size());
        for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
        // Indexes are sorted instead of rows, and stably, so that rows with equal keys keep their
        // stored order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](std::size_t a, std::size_t b) { return order(keys[a], keys[b]); });
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            const std::size_t at = sorted[i];
            // In sorted order a key that is not greater than the one before it is equal to it.
            // Keys 2, 1, Null, 2 with rowids 10 to 13 give the order 12, 11, 10, 13 and the group
            // sizes 1, 1, 2.
            if (i == 0 || order(keys[sorted[i - 1]], keys[at])) {
                sizes_.push_back(0);
                keys_.push_back(rows[at].first.toText());
            }
            ++sizes_.back();
            order_.push_back(rows[at].second);
        }
    }
    // The lookup reads all fields in table order, so value k of a row belongs to columns_[k].
    std::vector<int> every(def_.fields.size());
    for (std::size_t i = 0; i < every.size(); ++i) every[i] = static_cast<int>(i);
    lookup_ = std::make_unique<db::RowLookup>(database, def_, every);
}

CommandRows::~CommandRows() = default;

void CommandRows::fetch(std::size_t first, std::size_t count, std::vector<const report::ReportRow*>& out) {
    out.clear();
    // Written as a subtraction so that first + count cannot overflow. Of 10 rows, first 8 with
    // count 3 throws, while first 10 with count 0 is allowed.
    if (first > order_.size() || count > order_.size() - first) throw std::out_of_range("report rows beyond the last");
    // With rows 20 to 29 held, a request for 22 to 26 is served from them; one for 28 to 32 reads
    // all five rows anew.
    const bool held = first >= fetchedFirst_ && first + count <= fetchedFirst_ + fetched_.size();
    if (!held) {
        fetched_.clear();
        // Set before the reads, so that if one throws, the rows already read still stand under
        // their right numbers.
        fetchedFirst_ = first;
        for (std::size_t i = first; i < first + count; ++i) {
            if (!lookup_->read(order_[i]))
                throw db::DbError(db::err::RecordDeleted, "表 " + def_.name + " 中的记录已被删除");
            report::ReportRow row;
            row.texts.reserve(columns_.size());
            for (int k = 0; k < lookup_->fieldCount(); ++k) row.texts.push_back(textOf(lookup_->value(k)));
            fetched_.push_back(std::move(row));
            ++rowsRead_;
        }
    }
    // Pointers are taken only after the last push_back, which may move the rows. They hold until a
    // fetch that reads anew, or readAll(), clears fetched_.
    for (std::size_t i = 0; i < count; ++i) out.push_back(&fetched_[first - fetchedFirst_ + i]);
}

void CommandRows::scan(const std::vector<int>& columns, const RowTexts& visit) {
    if (order_.empty() || columns.empty()) return;
    std::unordered_map<std::int64_t, std::size_t> rowOf;
    rowOf.reserve(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) rowOf.emplace(order_[i], i);
    db::TableReader reader(database_, def_, columns);
    std::vector<std::string> texts(columns.size());
    while (reader.next()) {
        const auto it = rowOf.find(reader.rowid());
        if (it == rowOf.end()) continue;
        for (std::size_t k = 0; k < columns.size(); ++k) reader.text(static_cast<int>(k), texts[k]);
        // Rows arrive in stored order, so the visitor must place them by the index it is given,
        // which is the row's place in the report. The texts vector is refilled for the next row.
        visit(it->second, texts);
    }
}

report::ReportData CommandRows::readAll() {
    report::ReportData data;
    data.columns = columns_;
    std::vector<const report::ReportRow*> rows;
    std::size_t first = 0;
    for (std::size_t g = 0; g < sizes_.size(); ++g) {
        data.groups.push_back(report::ReportGroup{keys_[g], {}});
        fetch(first, sizes_[g], rows);
        for (const report::ReportRow* r : rows) data.groups.back().rows.push_back(*r);
        first += sizes_[g];
    }
    // The rows were copied into data, so the last group need not be held twice.
    fetched_.clear();
    return data;
}

report::ReportData runCommand(db::Database& database, const DataCommand& command) {
    return CommandRows(database, command).readAll();
}

CommandRecordset::CommandRecordset(const DataCommand& command) : command_(command) {}

CommandRecordset::~CommandRecordset() = default;

void CommandRecordset::open(db::Database& database) {
    // Closing first drops the old rows and data; if the new CommandRows throws, the recordset
    // stays closed.
    close();
    rows_ = std::make_unique<CommandRows>(database, command_);
}

void CommandRecordset::close() {
    rows_.reset();
    dataRead_ = false;
    data_ = report::ReportData{};
}

CommandRows& CommandRecordset::rows() {
    if (!rows_) throw db::DbError(db::err::ObjectInvalid, "记录集 " + command_.name + " 没有打开");
    return *rows_;
}

const report::ReportData& CommandRecordset::data() {
    if (rows_ && !dataRead_) {
        data_ = rows_->readAll();
        // Set only after readAll() succeeds, so a failed read is tried again on the next call.
        dataRead_ = true;
    }
    return data_;
}

void DataEnv::setDatabase(db::Database* database) {
    // Open recordsets hold a reference to the previous database, so they are closed before the
    // switch.
    closeAll();
    database_ = database;
}

CommandRecordset& DataEnv::recordset(const std::string& commandName) {
    auto it = recordsets_.find(commandName);
    if (it != recordsets_.end()) return *it->second;
    const DataCommand* command = findDataCommand(commandName);
    if (!command) throw std::out_of_range("no data command " + commandName);
    return *recordsets_.emplace(commandName, std::make_unique<CommandRecordset>(*command)).first->second;
}

CommandRows& DataEnv::reopenRows(const std::string& commandName) {
    CommandRecordset& rs = recordset(commandName);
    // Done before the document is checked: when none is open, the call throws and leaves the
    // recordset closed, without rows of an earlier document.
    if (rs.state() == 1) rs.close();
    if (!database_ || !database_->isOpen()) throw db::DbError(db::err::ObjectInvalid, "没有打开的文档");
    rs.open(*database_);
    return rs.rows();
}

const report::ReportData& DataEnv::reopen(const std::string& commandName) {
    reopenRows(commandName);
    return recordset(commandName).data();
}

void DataEnv::closeAll() {
    // The recordset objects stay in the map, so references to them remain valid; references to
    // their rows do not.
    for (auto& [name, rs] : recordsets_) rs->close();
}

}  // namespace kesta::records
