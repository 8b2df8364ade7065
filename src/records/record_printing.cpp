#include "records/record_printing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <array>
#include <climits>
#include <exception>
#include <string_view>
#include <unistd.h>

#include "common/span_table_window.h"
#include "platform/db/db_error.h"
#include "platform/print/printer_targets.h"
#include "platform/ui/dialogs.h"
#include "records/record_book.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "session/main_window_link.h"

namespace kesta::records {

namespace {

const std::array<TypeReport, 21> kTypeReports{{
    {"C1方坑", "ReportC1", 1},
    {"D1基础分坑", "ReportD1", 2},
    {"E1地锚材料", "ReportE1", 1},
    {"E2地锚埋深", "ReportE2", 1},
    {"G4混凝土配方", "ReportG4", 2},
    {"G9不等高基础", "ReportG9", 2},
    {"G11基础模板", "ReportG11", 2},
    {"I1杆塔重心", "ReportI1_1", 2},
    {"M1拉线长", "ReportM1", 2},
    {"K1代表档距", "ReportK1", 2},
    {"K2平行四边形法", "ReportK2", 2},
    {"K3异长法", "ReportK3", 2},
    {"K4档端角度法", "ReportK4", 2},
    {"K5档内角度法", "ReportK5", 2},
    {"K6档外角度法", "ReportK6", 2},
    {"K7档侧角度法", "ReportK7", 2},
    {"K8平视法", "ReportK8", 2},
    {"K9倾斜档", "ReportK9", 2},
    {"L6地面画印", "ReportL6", 2},
    {"L9四分裂", "ReportL9", 2},
    {"N4跳线长", "ReportN4", 2},
}};

const std::array<std::pair<const char*, const char*>, 17> kAttachedReports{{
    {"D3装配线长", "Report装配线测量"},
    {"F1运输量", "Report运距"},
    {"F2环状索道", "Report环状索道"},
    {"G12回弹仪", "Report回弹仪表"},
    {"I9内抱杆", "Report内抱杆表"},
    {"I10外拉线小抱杆", "Report小抱杆"},
    {"I17无拉线小抱杆", "Report无拉线小抱杆"},
    {"I18外拉线内抱杆", "Report外拉线内抱杆"},
    {"J1展放导线", "Report展放档距"},
    {"J3配线计算", "Report线盘档距"},
    {"K9倾斜档", "Report连倾档距"},
    {"J2多次紧线", "Report档距"},
    {"L1线长计算", "Report档距"},
    {"L2任意应力张紧", "Report档距"},
    {"L4多段张紧", "Report档距"},
    {"L5调弛度", "Report档距"},
    {"N1交叉跨越", "Report档距"},
}};

report::Orientation toOrientation(int o) {
    return o == 2 ? report::Orientation::Landscape : report::Orientation::Portrait;
}

std::string currentTable(AppState& state) {
    return state.CurrentRecordset ? state.CurrentRecordset->name() : std::string();
}

// The printer dialog with the preset and the PDF file offered; the orientation chosen, or
// nullopt when cancelled.
std::optional<int> askPrinter(QWidget* parent, int preset, const QString& pdfFile) {
    ui::PrinterRequest request;
    request.orientation = preset;
    request.pdfFileName = pdfFile;
    return ui::Dialogs::current().printer(parent, programPrinter(), request);
}

std::optional<int> askPrinterForReport(QWidget* parent, int preset, AppState& state, const std::string& report) {
    return askPrinter(parent, preset, defaultPdfPath(state.CurrentDocumentPath, pdfLabelOfReport(report)));
}

const std::string& dataMemberOf(const std::string& reportName) {
    const report::ReportDefinition* def = findReport(reportName);
    if (!def) throw std::out_of_range("no report " + reportName);
    return def->dataMember;
}

void giveFocusBack(RecordBookWindow& book) {
    book.activateWindow();
    book.setFocus();
}

// Runs a print body; a failure of the document engine, the printer or the report data is
// reported with its cause.
template <typename Body>
void guarded(QWidget* parent, Body body, const std::function<void(const QString&)>& onFailure) {
    try {
        body();
    } catch (const db::DbError& e) {
        onFailure(QString::fromStdString(e.description));
    } catch (const print::PrintError& e) {
        onFailure(e.cause);
    } catch (const std::exception& e) {
        onFailure(QString::fromLocal8Bit(e.what()));
    }
    (void)parent;
}

}  // namespace

std::function<bool(QWidget*, DataEnv&, const std::string&, report::Orientation, QPrinter*)> reportShowHook =
    [](QWidget* parent, DataEnv& env, const std::string& name, report::Orientation orientation, QPrinter* printer) {
        return showReport(parent, env, name, orientation, printer);
    };

std::function<void(db::Recordset&, const RecordSheetContext&, QPrinter&)> sheetPrintHook =
    [](db::Recordset& rs, const RecordSheetContext& context, QPrinter& printer) {
        print::QPrinterTarget target(printer);
        PrintRecordSheet(rs, context, target);
    };

const TypeReport* findTypeReport(const std::string& table) {
    for (const TypeReport& r : kTypeReports)
        if (r.table == table) return &r;
    return nullptr;
}

std::string commonDataReport(const QString& key) {
    if (key == "I1") return "ReportI1_2";
    for (const char* k : {"K2", "K3", "K4", "K5", "K6", "K8", "L2", "L3", "L4"})
        if (key == k) return "Report线型温度资料";
    for (const char* k : {"J1", "J2", "J3", "L1", "L5", "L6", "L7", "L8", "N1"})
        if (key == k) return "Report线型资料";
    return {};
}

std::string attachedTableReport(const std::string& table) {
    for (const auto& [t, r] : kAttachedReports)
        if (table == t) return r;
    return {};
}

int sheetPreset(const std::string& table) { return table == "K9倾斜档" ? 2 : 1; }

DataEnv& dataEnvironment(AppState& state) {
    if (!state.DataEnvironment) state.DataEnvironment = std::make_shared<DataEnv>();
    if (state.DataEnvironment->database() != state.DocumentDatabase.get())
        state.DataEnvironment->setDatabase(state.DocumentDatabase.get());
    return *state.DataEnvironment;
}

QPrinter& programPrinter() {
    // Kept for the whole run (never destroyed after the application object).
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

namespace {

// A part of a file name: no control character, no format character (the bidirectional marks and
// overrides, zero widths, joiners, tags …) and no line or paragraph separator, and "_" for each
// character that a file name cannot hold.
QString fileNamePart(const QString& text) {
    QString out;
    for (const char32_t u : text.toUcs4()) {
        switch (QChar::category(u)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: continue;
        default: break;
        }
        if (std::u32string_view(U"/\\:*?\"<>|").find(u) != std::u32string_view::npos)
            out += QChar(u'_');
        else
            out += QString::fromUcs4(&u, 1);
    }
    return out;
}

// The longest name (bytes) of a file in the folder.
qsizetype nameLimit(const QString& folder) {
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : NAME_MAX;
}

// "<parts joined by "-">.pdf" (empty parts left out) within the folder's limit of a name: the
// parts are cut at their ends, the first ones first, as far as the name needs.
QString pdfFileName(const QString& folder, QStringList parts) {
    for (QString& part : parts) part = fileNamePart(part);
    const QString suffix = QStringLiteral(".pdf");
    auto name = [&] {
        QStringList kept;
        for (const QString& part : parts)
            if (!part.isEmpty()) kept << part;
        return kept.join(QLatin1Char('-')) + suffix;
    };
    const qsizetype limit = nameLimit(folder);
    for (QString& part : parts) {
        while (!part.isEmpty() && QFile::encodeName(name()).size() > limit) {
            part.chop(part.size() > 1 && part.back().isLowSurrogate() ? 2 : 1);
        }
    }
    return name();
}

}  // namespace

QString defaultPdfPath(const QString& documentPath, const QString& what, const QString& recordId) {
    if (documentPath.isEmpty()) {
        const QDir start(ui::startFolderOf(ui::FileRequest{}));
        return start.filePath(pdfFileName(start.path(), {recordId, what}));
    }
    const QFileInfo document(documentPath);
    const QDir folder = document.absoluteDir();
    return folder.filePath(pdfFileName(folder.path(), {document.completeBaseName(), recordId, what}));
}

QString attachedPdfPath(const QString& sheetFile, const QString& documentPath, const QString& recordId,
                        const QString& what) {
    const QDir folder = QFileInfo(sheetFile).absoluteDir();
    const QString base = documentPath.isEmpty() ? QString() : QFileInfo(documentPath).completeBaseName();
    return folder.filePath(pdfFileName(folder.path(), {base, recordId, what}));
}

std::optional<QString> attachedPdfFile(QWidget* parent, const QString& sheetFile, const QString& documentPath,
                                       const QString& recordId, const QString& what) {
    const QString offered = attachedPdfPath(sheetFile, documentPath, recordId, what);
    const bool isSheet = QFileInfo(offered).absoluteFilePath() == QFileInfo(sheetFile).absoluteFilePath();
    if (!isSheet && !QFileInfo::exists(offered)) return offered;
    // A file of that name is there (the sheet just written, an earlier print): the user names
    // the file, and the dialog asks before it replaces one.
    ui::FileRequest request;
    request.kind = ui::FileRequest::Kind::Save;
    request.title = QStringLiteral("打印到文件");
    request.filter = QStringLiteral("PDF 文件( *.pdf )|*.pdf");
    request.fileName = offered;
    request.startFolder = QFileInfo(offered).absolutePath();
    request.confirmOverwrite = true;
    return ui::Dialogs::current().file(parent, request);
}

QString pdfLabelOfReport(const std::string& reportName) {
    const report::ReportDefinition* def = findReport(reportName);
    if (def && !def->title.empty()) return QString::fromStdString(def->title);
    return QString::fromStdString(reportName);
}

void printTypeRecords(RecordBookWindow& book) {
    AppState& state = book.state();
    const TypeReport* entry = findTypeReport(currentTable(state));
    if (entry) {
        const std::optional<int> chosen = askPrinterForReport(&book, entry->preset, state, entry->report);
        if (!chosen) return;  // cancelled: nothing is printed or touched
        bool failed = false;
        guarded(
            &book,
            [&] {
                DataEnv& env = dataEnvironment(state);
                const std::string& member = dataMemberOf(entry->report);
                reportShowHook(&book, env, entry->report, toOrientation(*chosen), &programPrinter());
                env.recordset(member).close();
            },
            [&](const QString& cause) {
                failed = true;
                print::reportFailure(&book, cause);
            });
        if (failed) return;
    }
    giveFocusBack(book);
}

void printCommonData(RecordBookWindow& book) {
    AppState& state = book.state();
    const std::string name = commonDataReport(book.typeKey());
    const std::optional<int> chosen = askPrinterForReport(&book, 1, state, name);
    if (!chosen) return;
    if (!name.empty()) {
        bool failed = false;
        guarded(
            &book,
            [&] {
                const report::ReportDefinition* def = findReport(name);
                if (!def) throw std::out_of_range("no report " + name);
                // ReportI1_2 takes the dialog's orientation; the common-data reports keep theirs.
                const report::Orientation orientation =
                    name == "ReportI1_2" ? toOrientation(*chosen) : def->orientation;
                reportShowHook(&book, dataEnvironment(state), name, orientation, &programPrinter());
            },
            [&](const QString& cause) {
                failed = true;
                print::reportFailure(&book, cause);
            });
        if (failed) return;
    }
    giveFocusBack(book);
}

void printSelectedRecord(RecordBookWindow& book) {
    AppState& state = book.state();
    if (!state.CurrentRecordset) return;
    const std::string table = currentTable(state);
    RecordSheetContext context;
    context.title = book.mainWindow().selectedNodeText();
    const QString sheetLabel = context.title.isEmpty() ? QString::fromStdString(table) : context.title;
    const QString recordId = SheetValueText(state.CurrentRecordset->value("编号"), db::FieldType::Text);
    // Named with the record, so that the sheets of a type's records are files of their own.
    const std::optional<int> chosen =
        askPrinter(&book, sheetPreset(table), defaultPdfPath(state.CurrentDocumentPath, sheetLabel, recordId));
    if (!chosen) return;

    context.key = book.typeKey();
    context.documentPath = state.CurrentDocumentPath;
    context.showsDiagram = book.ShowsDiagram;
    context.showsAttachedTable = book.ShowsAttachedTable;
    context.auxTableName = book.AuxTableName;
    context.orientation = *chosen == 2 ? print::Orientation::Landscape : print::Orientation::Portrait;
    context.parent = &book;
    const report::Orientation reportOrientation = toOrientation(*chosen);
    context.previewAttachedTable = [&book, &state, table, reportOrientation, recordId](const QString&, const QString&) {
        const std::string name = attachedTableReport(table);
        if (name.empty()) return;
        // The sheet went to a PDF file: the attached rows go to a file of their own beside it.
        QPrinter& printer = programPrinter();
        if (!printer.outputFileName().isEmpty()) {
            const std::optional<QString> own = attachedPdfFile(&book, printer.outputFileName(), state.CurrentDocumentPath,
                                                               recordId, pdfLabelOfReport(name));
            if (!own) return;  // the user kept the file that is there: nothing is written
            printer.setOutputFileName(*own);
        }
        DataEnv& env = dataEnvironment(state);
        try {
            // The command is read afresh before the hint, so the preview shows the work table now.
            env.reopenRows(dataMemberOf(name));
        } catch (const std::exception&) {
            // Goes on with the next step: the report says what it cannot read.
        }
        ui::msgBox(&book, QString::fromUtf8(kAttachedPreviewHint), ui::Icon::None, ui::Buttons::Ok,
                   QStringLiteral("打印"));
        try {
            reportShowHook(&book, env, name, reportOrientation, &programPrinter());
        } catch (const std::exception&) {
            // No message of its own here.
        }
    };
    // The job's name (a PDF file's title) says whose sheet it is.
    programPrinter().setDocName(QStringLiteral("记录表-") + recordId);
    // Failures of the printer are reported by the sheet itself.
    sheetPrintHook(*state.CurrentRecordset, context, programPrinter());
}

void printSpanTable(common::SpanTableWindow& window) {
    const std::string name = "Report公共档距";
    const std::optional<int> chosen = askPrinterForReport(&window, 1, window.state(), name);
    if (!chosen) return;
    guarded(
        &window,
        [&] {
            reportShowHook(&window, dataEnvironment(window.state()), name, toOrientation(*chosen), &programPrinter());
        },
        [&](const QString& cause) { print::reportFailure(&window, cause); });
}

void installRecordPrinting() {
    RecordBookWindow::printHook = [](RecordBookWindow& book, const QString& what) {
        if (what == "print1")
            printTypeRecords(book);
        else if (what == "print2")
            printCommonData(book);
        else if (what == "print3")
            printSelectedRecord(book);
    };
    RecordBookWindow::unloadHook = [](RecordBookWindow& book) {
        if (book.state().DataEnvironment) book.state().DataEnvironment->closeAll();
    };
    common::SpanTableWindow::printHook = [](common::SpanTableWindow& window) { printSpanTable(window); };
}

}  // namespace kesta::records
