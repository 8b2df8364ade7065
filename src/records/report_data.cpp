#include "records/report_data.h"

#include <algorithm>
#include <stdexcept>

#include "platform/db/recordset.h"
#include "platform/db/table_reader.h"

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
    c.push_back(DataCommand{"I1塔重心_分组", "I1杆塔重心", "I1塔重心", "序号", "杆塔形式", {"自立塔、拉猫塔"}});
    c.push_back(DataCommand{"I1杆重心_分组", "I1杆塔重心", "I1杆重心", "序号", "杆塔形式",
                            {"杆、拉门塔", "拉V塔"}});
    for (const char* table : {"内抱杆表", "小抱杆", "座地摇臂抱杆", "悬浮摇臂抱杆", "连倾档距", "线盘档距",
                              "展放档距", "档距", "装配线测量", "运距", "回弹仪表", "环状索道", "无拉线小抱杆",
                              "外拉线内抱杆"})
        c.push_back(DataCommand{table, table, "", "", "", {}});
    c.push_back(DataCommand{"线型温度资料", "基本资料", "", "", "", {}});
    return c;
}

struct KeyOrder {
    bool numeric;
    bool operator()(const db::Value& a, const db::Value& b) const {
        if (a.isNull() != b.isNull()) return a.isNull();  // Null keys first
        if (numeric) return a.toDouble() < b.toDouble();
        return a.toText() < b.toText();
    }
};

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
    static const std::vector<DataCommand> commands = buildCommands();
    return commands;
}

const DataCommand* findDataCommand(const std::string& name) {
    for (const DataCommand& c : dataCommands())
        if (c.name == name) return &c;
    return nullptr;
}

report::ReportData runCommand(db::Database& database, const DataCommand& command) {
    std::unique_ptr<db::Recordset> rs = database.openRecordset(command.table, db::RecordsetType::Dynaset);
    report::ReportData data;
    const int n = rs->fieldCount();
    for (int i = 0; i < n; ++i) data.columns.push_back(rs->field(i).name());
    const int filter = command.filterField.empty() ? -1 : rs->fieldIndex(command.filterField);
    const int group = command.groupBy.empty() ? -1 : rs->fieldIndex(command.groupBy);
    if ((!command.filterField.empty() && filter < 0) || (!command.groupBy.empty() && group < 0))
        throw db::DbError(db::err::ItemNotFound,
                          "表 " + command.table + " 中没有字段 " +
                              (filter < 0 && !command.filterField.empty() ? command.filterField : command.groupBy));

    // The rows in stored order, every field, read by one statement.
    std::vector<int> fields(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) fields[static_cast<std::size_t>(i)] = i;
    const db::TableDef def = rs->definition();
    rs->close();
    std::vector<std::pair<db::Value, report::ReportRow>> rows;
    db::TableReader reader(database, def, fields);
    while (reader.next()) {
        if (filter >= 0) {
            const db::Value v = reader.value(filter);
            const std::string* text = v.text();
            if (!text || std::find(command.filterValues.begin(), command.filterValues.end(), *text) ==
                             command.filterValues.end())
                continue;
        }
        report::ReportRow row;
        row.texts.reserve(static_cast<std::size_t>(n));
        db::Value key;
        for (int i = 0; i < n; ++i) {
            db::Value v = reader.value(i);
            row.texts.push_back(v.kind() == db::Value::Kind::Bytes ? std::string() : v.toText());
            if (i == group) key = std::move(v);
        }
        rows.emplace_back(std::move(key), std::move(row));
    }

    if (group < 0) {
        data.groups.emplace_back();
        for (auto& r : rows) data.groups.back().rows.push_back(std::move(r.second));
        return data;
    }
    const KeyOrder order{std::all_of(rows.begin(), rows.end(), [](const auto& r) { return isNumber(r.first); })};
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return order(a.first, b.first); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || order(rows[i - 1].first, rows[i].first))
            data.groups.push_back(report::ReportGroup{rows[i].first.toText(), {}});
        data.groups.back().rows.push_back(std::move(rows[i].second));
    }
    return data;
}

void CommandRecordset::open(db::Database& database) {
    data_ = runCommand(database, command_);
    open_ = true;
}

void CommandRecordset::close() {
    open_ = false;
    data_ = report::ReportData{};
}

void DataEnv::setDatabase(db::Database* database) {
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

const report::ReportData& DataEnv::reopen(const std::string& commandName) {
    CommandRecordset& rs = recordset(commandName);
    if (rs.state() == 1) rs.close();
    if (!database_ || !database_->isOpen()) throw db::DbError(db::err::ObjectInvalid, "没有打开的文档");
    rs.open(*database_);
    return rs.data();
}

void DataEnv::closeAll() {
    for (auto& [name, rs] : recordsets_) rs->close();
}

}  // namespace kesta::records
