// What the window benchmarks share: a headless application with recording dialogs and settings
// in a temporary folder, and a document copied from the template with 10,000 (or more) records
// in one calculation table.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"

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
