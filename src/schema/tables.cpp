#include "schema/tables.h"
#include "schema/template_tables.h"
#include "schema/table_groups.h"
#include "schema/erection_tables.h"
#include "schema/offset_single_pole_table.h"
#include "schema/rotating_lift_table.h"
#include "schema/foundation_check_tables.h"
#include "schema/cableway_tables.h"
#include "schema/loop_cableway_tables.h"
#include "schema/sag_tables.h"
#include "schema/stringing_tables.h"
#include "schema/pilot_rope_tables.h"
#include "schema/constant_sag_stringing_table.h"
#include "schema/cross_line_tables.h"
#include "schema/line_length_table.h"
#include "schema/central_gin_pole_table.h"
#include "schema/formwork_tables.h"
#include "schema/edge_line_tables.h"
#include "schema/ground_rocker_pole_table.h"
#include "schema/length_adjustment_tables.h"
#include "schema/multi_section_table.h"
#include "schema/pit_support_tables.h"
#include "schema/sag_adjustment_table.h"
#include "schema/pre_tightening_table.h"
#include "schema/ground_marking_table.h"
#include "schema/over_pull_table.h"
#include "schema/quad_bundle_tables.h"
#include "schema/suspended_rocker_pole_table.h"
#include "schema/inclined_sag_tables.h"
#include "schema/guyed_small_pole_tables.h"
#include "schema/lift_tables.h"
#include "schema/outer_guyed_pole_tables.h"
#include "schema/unguyed_small_pole_tables.h"
#include "schema/guy_tables.h"
#include "schema/theodolite_span_tables.h"
#include "schema/frost_cover_tables.h"
#include "schema/concrete_tables.h"
#include "schema/anchor_tables.h"
#include "schema/survey_tables.h"
#include "schema/earthwork_tables.h"
#include "schema/haulage_tables.h"
#include "schema/piping_tables.h"
#include "schema/blasting_tables.h"
#include "schema/well_point_tables.h"
#include "schema/contact_pulley_tables.h"
#include "schema/jumper_table.h"
#include "schema/spacer_cart_table.h"
#include "schema/state_equation_table.h"
#include "schema/crossing_clearance_table.h"
#include "schema/spacer_spacing_table.h"

#include <filesystem>
#include <system_error>

#include "platform/db/database.h"
#include "platform/db/file_state.h"
#include "platform/db/recordset.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::TableDef;

const char* const MarkTable = "MARK";
const char* const FormatVersion = "2.0.0";
const char* const ResultSeparator = "——————计算结果——————";

namespace {

FieldDef textField(const std::string& name, int size) {
    return FieldDef{name, FieldType::Text, size, true};
}

FieldDef longField(const std::string& name) {
    return FieldDef{name, FieldType::Long, db::fixedSizeOf(FieldType::Long), true};
}

// The identification row of a document: the password hash and the format version.
TableDef markTable() {
    TableDef t;
    t.name = MarkTable;
    t.fields = {textField("密码", 128), textField("版本", 10)};
    return t;
}

// ---- the calculation tables, one function per chapter, in catalogue order -----------------
// Each entry is one table; its inputs and results go into its calculationTable call.

// 土石方开挖及爆破
void addChapterC(std::vector<TableDef>& t) {
    t.push_back(pitVolumeTable());
    t.push_back(basePlaneTable());
    t.push_back(cliffCutTable());
    t.push_back(shallowHoleBlastingTable());
    t.push_back(deepHoleBlastingTable());
}

// 测量
void addChapterD(std::vector<TableDef>& t) {
    t.push_back(pitStakingTable());
    t.push_back(guyPitTable());
    t.push_back(assembledLineTable());
    t.push_back(theodoliteSpanTable());
}

// 地锚
void addChapterE(std::vector<TableDef>& t) {
    t.push_back(anchorStrengthTable());
    t.push_back(anchorPullOutTable());
    t.push_back(helicalAnchorTable());
    t.push_back(rockAnchorTable());
}

// 运输
void addChapterF(std::vector<TableDef>& t) {
    t.push_back(haulageTable());
    t.push_back(loopCablewayTable());
    t.push_back(loadClearanceTable());
    t.push_back(cableCraneTable());
}

// 基础施工
void addChapterG(std::vector<TableDef>& t) {
    t.push_back(pitShoringTable());
    t.push_back(retainingRingTable());
    t.push_back(pipingCheckTable());
    t.push_back(concreteMixTable());
    t.push_back(concreteHeatingTable());
    t.push_back(frostCoverTable());
    t.push_back(crossLineTable());
    t.push_back(crossLineHalfTable());
    t.push_back(halfDiagonalSettingOutTable());
    t.push_back(legTopCheckTable());
    t.push_back(edgeLineTable());
    t.push_back(wellPointTable());
    t.push_back(formworkListTable());
    t.push_back(reboundHammerTable());
}

// 抱杆
void addChapterH(std::vector<TableDef>& t) {
    t.push_back(centralGinPoleTable());
    t.push_back(suspendedRockerPoleTable());
    t.push_back(groundRockerPoleTable());
}

// 杆塔起立
void addChapterI(std::vector<TableDef>& t) {
    t.push_back(towerWeightTable());
    t.push_back(fallingGinPoleTable());
    t.push_back(offsetSinglePoleTable());
    t.push_back(fourPointLiftTable());
    t.push_back(aFrameFiveSlingTable());
    t.push_back(rotatingLiftTable());
    t.push_back(slidingLiftTable());
    t.push_back(innerSuspendedPoleTable());
    t.push_back(outerGuyedPoleTable());
    t.push_back(guyedSmallPoleTable());
    t.push_back(unguyedSmallPoleTable());
    t.push_back(invertedErectionTable());
}

// 拉线
void addChapterM(std::vector<TableDef>& t) {
    t.push_back(guyAngleTable());
    t.push_back(shockWaveTable());
}

// 放线
void addChapterJ(std::vector<TableDef>& t) {
    t.push_back(reelLayoutTable());
    t.push_back(tensionStringingTable());
    t.push_back(ropeContactTable());
    t.push_back(cablewayStringingTable());
    t.push_back(helicopterStringingTable());
    t.push_back(balloonPilotRopeTable());
    t.push_back(turningPulleyTable());
    t.push_back(constantSagStringingTable());
}

// 弛度观测
void addChapterK(std::vector<TableDef>& t) {
    t.push_back(rulingSpanTable());
    t.push_back(sagObservationTable("K2平行四边形法"));
    t.push_back(sagObservationTable("K3异长法"));
    t.push_back(sagObservationTable("K4档端角度法"));
    t.push_back(sagObservationTable("K6档外角度法"));
    t.push_back(sagObservationTable("K5档内角度法"));
    t.push_back(spanSideAngleTable());
    t.push_back(sagObservationTable("K8平视法"));
    t.push_back(inclinedSagTable());
    t.push_back(outerPhaseSagTable());
}

// 紧线和线长调整
void addChapterL(std::vector<TableDef>& t) {
    t.push_back(sectionalTighteningTable());
    t.push_back(lineLengthTable());
    t.push_back(arbitraryTensionTable());
    t.push_back(overPullTable());
    t.push_back(multiSectionTable());
    t.push_back(sagAdjustmentTable());
    t.push_back(groundMarkingTable());
    t.push_back(parallelQuadBundleTable());
    t.push_back(nonParallelQuadBundleTable());
    t.push_back(preTighteningTable());
}

// 其他
void addChapterN(std::vector<TableDef>& t) {
    t.push_back(crossingClearanceTable());
    t.push_back(jumperTable());
    t.push_back(spacerCartTable());
    t.push_back(spacerSpacingTable());
    t.push_back(stateEquationTable());
}
std::vector<TableDef> buildDocumentTables() {
    std::vector<TableDef> t;
    t.push_back(markTable());
    addChapterC(t);
    addChapterD(t);
    addChapterE(t);
    addChapterF(t);
    addChapterG(t);
    addChapterH(t);
    addChapterI(t);
    addChapterM(t);
    addChapterJ(t);
    addChapterK(t);
    addChapterL(t);
    addChapterN(t);
    addCommonDataTables(t);
    addSpanTables(t);
    t.push_back(reboundConversionTable());
    // The work tables of the calculation windows (a table without fields is not declared yet).
    for (TableDef w : {
             spanWorkTable(),
             reelSpanWorkTable(),
             stringingSpanWorkTable(),
             formworkWorkTable(),
             inclinedSpanWorkTable(),
             innerSuspendedPoleWorkTable(),
             guyedSmallPoleWorkTable(),
             outerGuyedPoleWorkTable(),
             unguyedSmallPoleWorkTable(),
             reboundWorkTable(),
             loopCablewayWorkTable(),
             assembledLineWorkTable(),
             haulageWorkTable(),
             foundationWeightWorkTable(),
             towerWeightWorkTable(),
             insulatorWeightWorkTable(),
         })
        if (!w.fields.empty()) t.push_back(std::move(w));
    return t;
}

}  // namespace

FieldDef shownText(const std::string& name) { return FieldDef{name, FieldType::Text, 50, true}; }
FieldDef wholeNumber(const std::string& name) { return FieldDef{name, FieldType::Long, 4, true}; }

std::vector<FieldDef> shownTexts(const std::vector<std::string>& names) {
    std::vector<FieldDef> fields;
    fields.reserve(names.size());
    for (const std::string& n : names) fields.push_back(shownText(n));
    return fields;
}

TableDef calculationTable(const std::string& name, std::vector<FieldDef> inputs,
                          std::vector<FieldDef> results) {
    TableDef t;
    t.name = name;
    t.fields.reserve(4 + inputs.size() + results.size());
    t.fields.push_back(longField("序号"));
    t.fields.push_back(textField("编号", 14));  // the identifier box takes at most 14 characters
    t.fields.push_back(textField("计算日期", 20));
    for (FieldDef& f : inputs) t.fields.push_back(std::move(f));
    t.fields.push_back(textField(ResultSeparator, 2));
    for (FieldDef& f : results) t.fields.push_back(std::move(f));
    t.indexes.push_back(IndexDef{"序号", {"序号"}, false});
    t.indexes.push_back(IndexDef{"编号", {"编号"}, true});
    return t;
}

const std::vector<TableDef>& documentTables() {
    static const std::vector<TableDef> tables = buildDocumentTables();
    return tables;
}

const TableDef* findTableDef(const std::string& name) {
    for (const TableDef& t : documentTables())
        if (t.name == name) return &t;
    return nullptr;
}

void writeTemplateTables(db::Database& database) {
    for (const TableDef& def : documentTables()) database.createTable(def);
    {
        std::unique_ptr<db::Recordset> mark = database.openRecordset(MarkTable, db::RecordsetType::Dynaset);
        mark->addNew();
        mark->setValue(0, db::Value(""));
        mark->setValue(1, db::Value(FormatVersion));
        mark->update();
        mark->close();
    }
    seedCommonDataTables(database);
    seedReboundConversionTable(database);
}

void writeTemplate(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (fs::exists(status)) {
        if (fs::is_directory(status))
            throw db::DbError(db::err::InvalidPath, "a folder stands at " + path);
        if (!fs::remove(file, ec) || ec)
            throw db::DbError(db::err::PathFileAccess,
                              "cannot remove the old file " + path + ": " + ec.message());
    }
    // What a killed run left beside the old file would be taken up by the new one.
    for (const std::string& leftover : db::leftoversBeside(path)) fs::remove(leftover, ec);

    bool created = false;
    try {
        std::unique_ptr<db::Database> database = db::Database::create(path);
        created = true;
        database->beginTrans();
        writeTemplateTables(*database);
        database->commitTrans();
        database->close();
    } catch (...) {
        // A half-written file is no template: leave nothing behind.
        if (created) fs::remove(file, ec);
        throw;
    }
}

}  // namespace kesta::schema
