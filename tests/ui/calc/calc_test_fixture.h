// The fixture of the calculation-window tests: a main window on a real document made from the
// template with the record book and the window under test registered, and the steps the user
// takes to reach the window (the catalogue, the common-data view, the record book) and to work
// in it (typing, leaving a box, calculating), with readers of the stored records.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/common_data_view.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/ui/masked_angle_box.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/record_sheet.h"
#include "records/records_register.h"
#include "records/report_print.h"
#include "session/window_registry.h"
#include "ui/shell_fixture.h"

namespace kesta::test {

// What sets one calculation window's tests apart.
struct CalcFixtureSpec {
    QString form{};                           // the window's object name, e.g. "FormK1"
    QString key{};                            // its catalogue entry, e.g. "K1"
    std::string table{};                      // its record table, e.g. "K1代表档距"
    std::function<void()> registerWindows{};  // registers the window (and what it opens)
    bool throughCommonData = false;           // a new calculation passes the common-data view first
    bool activate = false;                    // an opened window is made the active one
    bool quietRecordBook = false;             // the record book prints nothing and has no unload hook
};

// A stored record: every field as text, nullopt for Null.
using StoredRecord = std::map<std::string, std::optional<std::string>>;
// A stored row in field order, nullopt for Null.
using StoredRow = std::vector<std::optional<std::string>>;
// Field name and value pairs in table order.
using FieldList = std::vector<std::pair<std::string, std::string>>;

template <class W>
class CalcFixture : public ShellTest {
protected:
    explicit CalcFixture(CalcFixtureSpec s) : spec(std::move(s)) {}

    void SetUp() override {
        ShellTest::SetUp();
        savedPrint = records::RecordBookWindow::printHook;
        savedUnload = records::RecordBookWindow::unloadHook;
        if (spec.quietRecordBook) {
            records::RecordBookWindow::printHook = records::RecordBookWindow::printNotAvailable;
            records::RecordBookWindow::unloadHook = nullptr;
        }
        savedWindow = shell::findWindow(spec.form);
        savedBook = shell::findWindow("FormA");
        for (const char* d : keptDialogs) savedDialogs[d] = shell::findDialog(d);
        records::registerRecordBook();
        if (spec.registerWindows) spec.registerWindows();
        path = makeDocument();
        start().OpenDocument(path);
        ASSERT_TRUE(state->DocumentOpen);
        window->setRecordsMode(false);
        window->show();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible()) w->close();
        flush();
        shell::registerWindow(spec.form, savedWindow);
        shell::registerWindow("FormA", savedBook);
        for (const auto& [name, factory] : savedDialogs) shell::registerDialog(name, factory);
        records::RecordBookWindow::printHook = savedPrint;
        records::RecordBookWindow::unloadHook = savedUnload;
        ShellTest::TearDown();
    }

    // The room a window maximised on a screen of 1920 × 1080 has inside its frame.
    static inline const QSize FullScreen{1920, 1020};

    // Lets the posted events and the deferred deletions run.
    static void flush() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    db::Database& db() { return *state->DocumentDatabase; }

    // ---- the windows ----

    // The shown top-level window of this object name.
    static QWidget* shown(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
    // The window under test, when shown.
    W* shown() {
        flush();
        return dynamic_cast<W*>(shown(spec.form));
    }
    W* activated(W* w) {
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    records::RecordBookWindow* book() { return qobject_cast<records::RecordBookWindow*>(shown("FormA")); }

    // A new calculation as the user starts it from the catalogue entry (the fixture's by default),
    // through the common-data view and its "下一步 >>" where the window has one.
    W* openNew(const QString& key = QString()) {
        const QString entry = key.isEmpty() ? spec.key : key;
        window->setRecordsMode(false);
        if (spec.throughCommonData) window->show();
        window->tree()->setCurrentItem(node(entry));
        window->OpenSelectedEntry();
        if (spec.throughCommonData) {
            flush();
            auto* view = qobject_cast<common::CommonDataViewWindow*>(shown("Form基本2"));
            if (!view) {
                std::string names;
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->isVisible()) names += " " + t->objectName().toStdString();
                for (const auto& m : dialogs->messages) names += " [" + m.text.toStdString() + "]";
                ADD_FAILURE() << entry.toStdString() << " shown:" << names;
                return nullptr;
            }
            view->Cmd下一步_Click();
        }
        W* w = shown();
        EXPECT_TRUE(w || !spec.throughCommonData) << entry.toStdString();
        return spec.activate ? activated(w) : w;
    }

    // The record book of the catalogue entry, with the record of this identifier selected.
    records::RecordBookWindow* openBook(const QString& id = QString()) {
        window->setRecordsMode(true);
        if (spec.throughCommonData) window->show();
        window->tree()->setCurrentItem(node(spec.key));
        window->OpenSelectedEntry();
        flush();
        records::RecordBookWindow* b = book();
        if (b && !id.isEmpty()) select(b, id);
        return b;
    }
    static void select(records::RecordBookWindow* b, const QString& id) {
        QAbstractItemModel* rows = b->list1()->model();
        for (int i = 0; i < rows->rowCount(); ++i)
            if (rows->index(i, 0).data().toString() == id) {
                b->list1()->setCurrentIndex(rows->index(i, 0));
                b->List1_ItemClick(rows->index(i, 0));
            }
    }
    // The record book's entry at this row, selected.
    static void selectAt(records::RecordBookWindow* b, int row) {
        b->list1()->setCurrentIndex(b->list1()->model()->index(row, 0));
        b->List1_ItemClick(b->list1()->model()->index(row, 0));
    }
    // The window under test once the common-data view, where it stands in front, is passed.
    W* pastCommonData() {
        flush();
        if (auto* view = qobject_cast<common::CommonDataViewWindow*>(shown("Form基本2"))) {
            view->Cmd下一步_Click();
            flush();
        }
        return qobject_cast<W*>(shown(spec.form));
    }
    // The window opened from the record book on a stored record: "edit" recalculates it, "add"
    // starts a new calculation filled from it.
    W* fromBook(const QString& id, const QString& command = "edit") {
        records::RecordBookWindow* b = openBook(id);
        if (!b) return nullptr;
        b->Toolbar_ButtonClick(command);
        W* w = shown();
        return spec.activate ? activated(w) : w;
    }
    W* recalculate(const QString& id) { return fromBook(id, "edit"); }

    // The name and value pairs that the record book shows for the selected record.
    static std::map<QString, QString> shownFields(records::RecordBookWindow* b) {
        std::map<QString, QString> out;
        for (int i = 0; i < b->list2()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* line = b->list2()->topLevelItem(i);
            if (!line->text(0).isEmpty()) out[line->text(0)] = line->text(1);
            QString right = line->text(2);
            right.remove(QChar(u'┆'));
            if (!right.isEmpty()) out[right] = line->text(3);
        }
        return out;
    }

    // ---- working in the window ----

    template <class T = QWidget>
    static T* child(QWidget* w, const QString& name) {
        return w->findChild<T*>(name);
    }
    // The text a control shows: a box's text, a list's current text, a caption or a title.
    static QString text(QWidget* w, const QString& name) {
        if (auto* box = child<ui::MaskedAngleBox>(w, name)) return box->fullText();
        if (auto* box = child<QLineEdit>(w, name)) return box->text();
        if (auto* c = child<QComboBox>(w, name)) return c->currentText();
        if (auto* l = child<QLabel>(w, name)) return l->text();
        if (auto* b = child<QAbstractButton>(w, name)) return b->text();
        if (auto* g = child<QGroupBox>(w, name)) return g->title();
        return "<missing " + name + ">";
    }
    // Types into a box as the user does (an angle box from its first place).
    static void type(QWidget* w, const QString& text) {
        w->setFocus();
        QApplication::processEvents();
        if (auto* box = qobject_cast<ui::MaskedAngleBox*>(w)) {
            box->deselect();
            box->setCursorPosition(0);
        }
        QTest::keyClicks(w, text);
    }
    // Moves the focus away as the user does.
    static void leave(QWidget* w) {
        w->nextInFocusChain()->setFocus();
        QApplication::processEvents();
    }
    // Types each value into its emptied box and leaves it, box by box (name and value pairs).
    template <class Values>
    static void typeAll(QWidget* w, const Values& values) {
        for (const auto& [name, value] : values) {
            auto* box = child<QLineEdit>(w, name);
            ASSERT_TRUE(box) << QString(name).toStdString();
            box->clear();
            type(box, value);
            leave(box);
        }
    }
    static void typeAll(QWidget* w, std::initializer_list<std::pair<const char*, const char*>> values) {
        typeAll<std::initializer_list<std::pair<const char*, const char*>>>(w, values);
    }
    // Exactly one message box was shown, with this text, title and icon; it is forgotten then.
    void expectMessage(const QString& text, const QString& title, ui::Icon icon = ui::Icon::None) {
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, text);
        EXPECT_EQ(dialogs->messages[0].title, title);
        EXPECT_EQ(dialogs->messages[0].icon, icon);
        dialogs->messages.clear();
    }
    // The controls of order, each once, in the order Tab reaches them from the identifier box.
    static QStringList tabReach(W* w, const QStringList& order) {
        QStringList seen;
        QWidget* at = w->identifierBox();
        for (int i = 0; i < 400 && seen.size() < order.size(); ++i, at = at->nextInFocusChain())
            if (order.contains(at->objectName()) && !seen.contains(at->objectName())) seen << at->objectName();
        return seen;
    }
    static void calculate(W* w) { QTest::mouseClick(w->calculateButton(), Qt::LeftButton); }
    static bool saving(W* w) { return w->saveButton(2)->isEnabled() && w->saveButton(3)->isEnabled(); }
    static bool savingOff(W* w) { return !w->saveButton(2)->isEnabled() && !w->saveButton(3)->isEnabled(); }

    // Imports the towers from .. to of the common span table through the span window that this
    // button opens (no from: the window is closed without an export); seen, when given, looks
    // at the window first.
    static void importSpans(QAbstractButton* button, const QString& from, const QString& to,
                            const std::function<void(QWidget*)>& seen = {}) {
        onModal([from, to, seen](QWidget* m) {
            if (seen) seen(m);
            if (from.isEmpty()) {
                m->findChild<QPushButton*>("Cmd放弃")->click();
                return;
            }
            m->findChild<QLineEdit*>("Text开始杆号")->setText(from);
            m->findChild<QLineEdit*>("Text结束杆号")->setText(to);
            m->findChild<QPushButton*>("Cmd导出")->click();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        flush();
    }
    // Towers 1 .. n (0: closed without an export).
    static void importSpans(QAbstractButton* button, int towers, const std::function<void(QWidget*)>& seen = {}) {
        importSpans(button, towers ? QStringLiteral("1") : QString(), QString::number(towers), seen);
    }

    // Saves a picture of the widget into $KESTA_SHOTS (or $KESTA_GRAB_DIR, else the temporary
    // folder); a name without a suffix is saved as PNG.
    static void grab(QWidget* w, const QString& file) {
        QString dir = qEnvironmentVariable("KESTA_SHOTS");
        if (dir.isEmpty()) dir = qEnvironmentVariable("KESTA_GRAB_DIR");
        if (dir.isEmpty()) dir = QDir::tempPath();
        const QString name = QFileInfo(file).suffix().isEmpty() ? file + ".png" : file;
        EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name))) << name.toStdString();
    }

    // ---- the document ----

    // The common line data "基本资料": one row of these fields.
    void setCommonData(const StoredRecord& fields) {
        auto rs = db().openRecordset("基本资料");
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rs->deleteCurrent();
        rs->addNew();
        for (const auto& [k, v] : fields)
            if (v) rs->setValue(k, db::Value(*v));
        rs->update();
    }
    // What the record book printed while its buttons were pressed: each report laid out (its name
    // and every text, each followed by "|") and the record sheets; no preview or printer is reached.
    struct BookPrints {
        std::vector<std::pair<std::string, std::string>> reports;
        std::size_t sheets = 0;
    };
    BookPrints pressPrintButtons(records::RecordBookWindow* b, std::initializer_list<const char*> buttons) {
        records::installRecordPrinting();
        BookPrints out;
        const auto savedShow = records::reportShowHook;
        const auto savedSheet = records::sheetPrintHook;
        print::RecordingTarget sheets;
        records::reportShowHook = [&](QWidget*, records::DataEnv& env, const std::string& name, report::Orientation o,
                                      QPrinter*) {
            std::string texts;
            for (const auto& page : records::prepareReport(env, name, o).pages)
                for (const auto& item : page.items) texts += item.text + "|";
            out.reports.emplace_back(name, texts);
            return true;
        };
        records::sheetPrintHook = [&](db::Recordset& rs, const records::RecordSheetContext& context, QPrinter&) {
            records::PrintRecordSheet(rs, context, sheets);
        };
        for (const char* button : buttons) b->Toolbar_ButtonClick(button);
        flush();
        records::reportShowHook = savedShow;
        records::sheetPrintHook = savedSheet;
        out.sheets = sheets.documents.size();
        return out;
    }

    // Replaces every row of a table by rows, cell by position (a missing cell stays Null), as an
    // import or a reopened record fills a work table.
    void replaceRows(const std::string& table, const std::vector<StoredRow>& rows) {
        auto rs = db().openRecordset(table);
        for (rs->moveFirst(); !rs->eof(); rs->moveFirst()) rs->deleteCurrent();
        for (const StoredRow& r : rows) {
            rs->addNew();
            for (std::size_t i = 0; i < r.size(); ++i)
                if (r[i]) rs->setValue(static_cast<int>(i), db::Value(*r[i]));
            rs->update();
        }
    }
    // The rows of a table in stored order.
    std::vector<StoredRow> tableRows(const std::string& table) {
        std::vector<StoredRow> out;
        auto rs = db().openRecordset(table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            StoredRow row;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const db::Value v = rs->value(i);
                row.push_back(v.isNull() ? std::nullopt : std::optional<std::string>(v.toText()));
            }
            out.push_back(row);
        }
        return out;
    }
    // The record of a table (the fixture's by default) with this identifier.
    StoredRecord record(const std::string& table, const std::string& id) {
        StoredRecord out;
        auto rs = db().openRecordset(table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (rs->value("编号").toText() != id) continue;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const db::Value v = rs->value(i);
                out[rs->definition().fields[static_cast<std::size_t>(i)].name] =
                    v.isNull() ? std::nullopt : std::optional<std::string>(v.toText());
            }
        }
        return out;
    }
    StoredRecord record(const std::string& id) { return record(spec.table, id); }
    // The fields after the record head of the record with this identifier, in table order
    // ("<null>" for Null); the head's result marker and date are checked on the way.
    FieldList storedFields(const std::string& id, long long* seq = nullptr) {
        FieldList out;
        auto rs = db().openRecordset(spec.table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (rs->value("编号").toText() != id) continue;
            if (seq) *seq = rs->value("序号").toInt();
            EXPECT_EQ(rs->value("——————计算结果——————").toText(), " ");
            EXPECT_FALSE(rs->value("计算日期").toText().empty());
            for (int i = 4; i < rs->fieldCount(); ++i) {
                const db::Value v = rs->value(i);
                out.emplace_back(rs->definition().fields[static_cast<std::size_t>(i)].name,
                                 v.isNull() ? "<null>" : v.toText());
            }
        }
        return out;
    }
    // A stored record of the fixture's table: sequence number, identifier, then these fields.
    void addRecord(int seq, const std::string& id, const FieldList& fields) {
        auto rs = db().openRecordset(spec.table);
        rs->addNew();
        rs->setValue("序号", db::Value(seq));
        rs->setValue("编号", db::Value(id));
        for (const auto& [name, value] : fields) rs->setValue(name, db::Value(value));
        rs->update();
    }
    int recordCount() {
        auto rs = db().openRecordset(spec.table);
        int n = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) ++n;
        return n;
    }
    // The common span table "公共档距" with towers 0001 .. n: span 100 + i and height difference
    // i / 10 to the next tower, rising and falling by turns.
    void putCommonSpans(int n) {
        db().beginTrans();
        auto rs = db().openRecordset("公共档距");
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rs->deleteCurrent();
        for (int i = 1; i <= n; ++i) {
            rs->addNew();
            rs->setValue("杆号", db::Value(QString::asprintf("%04d", i).toStdString()));
            if (i < n) {
                rs->setValue("档距(m)", db::Value(std::to_string(100 + i)));
                rs->setValue("悬挂点高差(m)", db::Value(QString::number(i / 10.0).toStdString()));
                rs->setValue("悬挂点升降(+或-)", db::Value(i % 2 ? "+" : "-"));
            }
            rs->update();
        }
        db().commitTrans();
    }

    // ---- failing saves ----

    // What a second program holds of the document: while it lives, the window's own writes to
    // the held table are refused.
    struct HeldTable {
        std::unique_ptr<db::Database> database;
        std::unique_ptr<db::Recordset> recordset;
        void release() {
            recordset.reset();
            database.reset();
        }
        HeldTable() = default;
        HeldTable(HeldTable&&) = default;
        HeldTable& operator=(HeldTable&&) = delete;
        ~HeldTable() { release(); }
    };
    // A table of this name left in the document by an earlier save (made as a save makes it,
    // with one row), held by a second program.
    HeldTable holdStaleAttachedTable(const std::string& workTable, const std::string& name) {
        common::CreateTableLike(db(), workTable, name);
        {
            auto rs = db().openRecordset(name);
            rs->addNew();
            rs->setValue(0, db::Value("旧"));
            rs->update();
        }
        HeldTable held;
        held.database = db::Database::open(path.toStdString());
        held.recordset = held.database->openRecordset(name, db::RecordsetType::Table, db::DenyWrite);
        return held;
    }
    // Two faults of a new record's save in a window with an attached table: an identifier
    // longer than the 14 characters of "编号" (for the first record), and a table left under
    // the second record's attached-table name and held by another program.
    struct SaveFault {
        const char* what;
        QString failingId;
        std::string attached;
        bool staleAttachedHeld;
        QString description;
    };
    static std::vector<SaveFault> attachedSaveFaults(const QString& idPrefix, const std::string& key,
                                                     const std::string& workTable) {
        const std::string first = "附属" + key + workTable + "1";
        const std::string second = "附属" + key + workTable + "2";
        return {
            {"identifier longer than its field", idPrefix + "1234567890123", first, false,
             "字段 '编号' 太小，不能接受所要添加的数据。"},
            {"attached table held by another program", idPrefix + " 2", second, true,
             QString::fromStdString("无法锁定表 '" + second + "'; 当前它正被另一个人或进程使用。")},
        };
    }
    // After the failed save: the held table as it was left, or no attached table at all.
    void expectAttachedUntouched(const SaveFault& fault) {
        if (!fault.staleAttachedHeld) {
            EXPECT_FALSE(db().hasTable(fault.attached));
            return;
        }
        const std::vector<StoredRow> rows = tableRows(fault.attached);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], "旧");
    }
    // The message of a failure other than a duplicate identifier or a disk error.
    static QString saveFailureText(const QString& description) { return " 无法保存数据 ( " + description + " ) "; }
    // Saves with this button and expects the save to fail whole: exactly this message titled
    // "保存" without an icon, no record added, no transaction left open, the window still open
    // and ready to save again.
    void expectFailedSave(W* w, int button, const QString& text) {
        const int before = recordCount();
        dialogs->messages.clear();
        QTest::mouseClick(w->saveButton(button), Qt::LeftButton);
        flush();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, text);
        EXPECT_EQ(dialogs->messages[0].title, "保存");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        ASSERT_EQ(shown(), w);
        EXPECT_EQ(recordCount(), before);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_TRUE(saving(w));
        dialogs->messages.clear();
    }

    // Every fault in building the attached table of a save: the save fails whole (expectFailedSave)
    // and leaves the work table and the attached table as they were; the window keeps what
    // keptAfter checks; once the fault is gone the next save goes through with rows rows in its
    // attached table (exactly savedRows() where given). computed() opens a new calculation and
    // computes it; the failing save uses failingButton, the one that goes through "返回到目录".
    void expectAttachedFaultsRollBack(const std::function<W*()>& computed, const QString& idPrefix,
                                      const std::string& key, const std::string& workTable, std::size_t rows,
                                      const std::function<void(W*)>& keptAfter = {}, int failingButton = 3,
                                      const std::function<std::vector<StoredRow>()>& savedRows = {}) {
        int saved = 0;
        for (const SaveFault& c : attachedSaveFaults(idPrefix, key, workTable)) {
            SCOPED_TRACE(c.what);
            W* w = computed();
            ASSERT_TRUE(w);
            ASSERT_TRUE(saving(w));
            HeldTable held = c.staleAttachedHeld ? holdStaleAttachedTable(workTable, c.attached) : HeldTable{};
            const auto work = tableRows(workTable);
            w->identifierBox()->setText(c.failingId);
            expectFailedSave(w, failingButton, saveFailureText(c.description));
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(tableRows(workTable), work);
            expectAttachedUntouched(c);
            if (keptAfter) keptAfter(w);
            held.release();
            w->identifierBox()->setText(QStringLiteral("%1 %2").arg(idPrefix).arg(++saved));
            QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
            flush();
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_FALSE(shown());
            EXPECT_EQ(recordCount(), saved);
            EXPECT_EQ(tableRows(c.attached).size(), rows);
            if (savedRows) {
                EXPECT_EQ(tableRows(c.attached), savedRows());
            }
            window->show();
        }
    }

    // Saves under an identifier the table holds already with this button and expects the refusal:
    // exactly this message titled "检验" without an icon, the focus in the identifier box, no
    // record added, no transaction left open, the window still open.
    void expectDuplicateRefused(W* w, int button, const QString& identifier, const QString& text) {
        const int before = recordCount();
        w->identifierBox()->setText(identifier);
        dialogs->messages.clear();
        QTest::mouseClick(w->saveButton(button), Qt::LeftButton);
        flush();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, text);
        EXPECT_EQ(dialogs->messages[0].title, "检验");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        ASSERT_EQ(shown(), w);
        EXPECT_EQ(QApplication::focusWidget(), w->identifierBox());
        EXPECT_EQ(recordCount(), before);
        EXPECT_FALSE(db().inTransaction());
    }

    const CalcFixtureSpec spec;
    QString path;

private:
    static constexpr const char* keptDialogs[] = {"Form档距", "Form_fσ"};
    std::function<void(records::RecordBookWindow&, const QString&)> savedPrint;
    std::function<void(records::RecordBookWindow&)> savedUnload;
    shell::WindowFactory savedWindow, savedBook;
    std::map<QString, shell::DialogFactory> savedDialogs;
};

}  // namespace kesta::test
