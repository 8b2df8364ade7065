// What the window benchmarks share: a headless application with recording dialogs and settings
// in a temporary folder, and documents copied from the template with 10,000 (or more) records
// in one calculation table: records with their head only, records with every field filled, with
// a diagram, or with an attached table each. The largest documents (K9 records with an attached
// table each, up to 50,000 tables) are made once and kept in the build folder.
#pragma once

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "schema/tables.h"

namespace kesta::bench {

// A new document in home (file name fileName), made from the template, with count records in
// table (identifiers prefix-1, prefix-2, ...).
inline QString makeDocumentWithRecords(const QTemporaryDir& home, const std::string& table, const std::string& prefix,
                                       int count = 10000, const QString& fileName = "bench.qzd") {
    const QString path = home.filePath(fileName);
    QFile::copy(QStringLiteral(KESTA_TEMPLATE_PATH), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = db::Database::open(path.toStdString());
    db->beginTrans();
    auto rs = db->openRecordset(table);
    for (int i = 1; i <= count; ++i) {
        rs->addNew();
        rs->setValue("序号", db::Value(i));
        rs->setValue("编号", db::Value(prefix + "-" + std::to_string(i)));
        rs->setValue("计算日期", db::Value("2026-12-15 9:30"));
        rs->setValue("——————计算结果——————", db::Value(" "));
        rs->update();
    }
    db->commitTrans();
    return path;
}

// A diagram as the erection windows store it in "tu": PNG bytes of a moment curve the size of
// the record book's diagram pane.
inline db::Bytes diagramPng() {
    QImage image(582, 86, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(10, 43, 572, 43);
        QPolygonF curve;
        for (int x = 10; x <= 572; x += 4) curve << QPointF(x, 43 - 35 * std::sin((x - 10) / 562.0 * 3.14159265358979));
        p.drawPolyline(curve);
        for (int x = 10; x <= 572; x += 40) p.drawLine(QPointF(x, 43), curve[(x - 10) / 4]);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return db::Bytes(png.begin(), png.end());
}

// Adds count records to table (序号 first, first + 1, ...; 编号 key-序号), each with every field
// filled: numbers as numbers, texts as long as their field takes, "tu" with the diagram when one
// is given. With attachedFrom, each record also gets its attached copy of that work table.
inline void addFilledRecords(db::Database& db, const std::string& table, const std::string& key, int count,
                             int first = 1, const std::string& attachedFrom = std::string(),
                             const db::Bytes& diagram = db::Bytes()) {
    auto rs = db.openRecordset(table);
    for (int i = first; i < first + count; ++i) {
        rs->addNew();
        for (int f = 0; f < rs->fieldCount(); ++f) {
            const auto field = rs->field(f);
            if (field.name() == "序号")
                rs->setValue(f, db::Value(i));
            else if (field.name() == "编号")
                rs->setValue(f, db::Value(key + "-" + std::to_string(i)));
            else if (field.type() == db::FieldType::Double)
                rs->setValue(f, db::Value(250.125 + i % 97));
            else if (field.type() == db::FieldType::Long || field.type() == db::FieldType::Integer)
                rs->setValue(f, db::Value(i % 40 - 20));
            else if (field.type() == db::FieldType::Text)
                rs->setValue(f, db::Value(std::to_string(1000000 + i * 7 + f).substr(0, static_cast<std::size_t>(field.size()))));
            else if (field.type() == db::FieldType::LongBinary && !diagram.empty())
                rs->setValue(f, db::Value(diagram));
        }
        rs->update();
        if (!attachedFrom.empty()) {
            const std::string attached = common::AttachedTableName(key, attachedFrom, i);
            common::CreateTableLike(db, attachedFrom, attached);
            common::CopyTableRows(db, attachedFrom, attached);
        }
    }
}

// Adds rows rows to a work table, every text field filled.
inline void addWorkTableRows(db::Database& db, const std::string& workTable, int rows) {
    auto work = db.openRecordset(workTable);
    for (int r = 1; r <= rows; ++r) {
        work->addNew();
        for (int f = 0; f < work->fieldCount(); ++f) {
            const auto field = work->field(f);
            if (field.type() == db::FieldType::Text)
                work->setValue(f, db::Value(std::to_string(r * 37 + f).substr(0, static_cast<std::size_t>(field.size()))));
        }
        work->update();
    }
}

// A new document in home made from the template with count records in table, each with every
// field filled (addFilledRecords), the diagram in "tu" when one is given.
inline QString makeDocumentWithFilledRecords(const QTemporaryDir& home, const std::string& table,
                                             const std::string& key, int count, const QString& fileName,
                                             const db::Bytes& diagram = db::Bytes()) {
    const QString path = makeDocumentWithRecords(home, table, key, 0, fileName);
    auto db = db::Database::open(path.toStdString());
    db->beginTrans();
    addFilledRecords(*db, table, key, count, 1, std::string(), diagram);
    db->commitTrans();
    db->close();
    return path;
}

// A new document in home made from the template with count records in table, each with every
// field filled and with its attached copy of the work table workTable, which first gets rows
// rows: the records a long-used document holds. key is the calculation's key ("K9").
inline QString makeDocumentWithAttachedTables(const QTemporaryDir& home, const std::string& table,
                                              const std::string& key, const std::string& workTable, int count,
                                              int rows, const QString& fileName) {
    const QString path = makeDocumentWithRecords(home, table, key, 0, fileName);
    auto db = db::Database::open(path.toStdString());
    db->beginTrans();
    addWorkTableRows(*db, workTable, rows);
    addFilledRecords(*db, table, key, count, 1, workTable);
    db->commitTrans();
    db->close();
    return path;
}

// The K9 documents with an attached table per record: the sizes every such benchmark measures.
inline constexpr int AttachedSizes[] = {1000, 10000, 50000};
inline constexpr const char* AttachedKey = "K9";
inline constexpr const char* AttachedTable = "K9倾斜档";
inline constexpr const char* AttachedWorkTable = "连倾档距";
inline constexpr int AttachedRows = 4;

// Makes, at path, a document from the template with count K9 records, every field filled
// (addFilledRecords), each with its attached table "附属K9连倾档距" & 序号 holding the 4 rows
// that the work table "连倾档距" holds too. The tables are created as the declaration of the
// work table gives them and filled by plain statements, in one transaction: SQLite's own cost
// of a new table grows with the number of tables, so 50,000 take minutes.
inline void writeAttachedTablesDocument(const QString& path, int count) {
    QFile::copy(QStringLiteral(KESTA_TEMPLATE_PATH), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = db::Database::open(path.toStdString());
    db->beginTrans();
    addWorkTableRows(*db, AttachedWorkTable, AttachedRows);
    addFilledRecords(*db, AttachedTable, AttachedKey, count);
    const db::TableDef* work = schema::findTableDef(AttachedWorkTable);
    db::TableDef def;
    for (db::FieldDef f : work->fields) {
        f.allowZeroLength = true;
        def.fields.push_back(f);
    }
    sqlite3* h = db->handle();
    for (int i = 1; i <= count; ++i) {
        def.name = common::AttachedTableName(AttachedKey, AttachedWorkTable, i);
        db->createTable(def);
        const std::string sql = "INSERT INTO \"" + def.name + "\" SELECT * FROM \"" + AttachedWorkTable + "\"";
        sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
    }
    db->commitTrans();
    db->close();
}

// The K9 document of count records with attached tables (writeAttachedTablesDocument), copied
// into home as fileName. The document itself is made once per template and kept in the build
// folder ("bench-documents"), so that later runs only copy it.
inline QString attachedTablesDocument(const QTemporaryDir& home, int count, const QString& fileName) {
    QFile templ(QStringLiteral(KESTA_TEMPLATE_PATH));
    templ.open(QIODevice::ReadOnly);
    const QString stamp = QString::fromLatin1(QCryptographicHash::hash(templ.readAll(), QCryptographicHash::Sha1).toHex().left(12));
    const QDir kept(QStringLiteral(KESTA_BENCH_DOCUMENTS));
    kept.mkpath(".");
    const QString made = kept.filePath(QStringLiteral("k9-attached-%1-%2.qzd").arg(count).arg(stamp));
    if (!QFileInfo::exists(made)) {
        // Made under another name first: a run stopped half way leaves no document behind.
        const QString part = made + ".part";
        QFile::remove(part);
        QFile::remove(part + "-journal");
        writeAttachedTablesDocument(part, count);
        QFile::rename(part, made);
    }
    const QString path = home.filePath(fileName);
    QFile::remove(path);
    QFile::copy(made, path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// Runs the registered benchmarks inside a headless application; prepare(home) makes the
// document and returns its path.
template <class Prepare>
int runWindowBenchmarks(int argc, char** argv, Prepare prepare) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    QApplication app(argc, argv);
    ui::Dialogs::install(std::make_unique<ui::ScriptedDialogs>());
    prepare(home);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace kesta::bench
