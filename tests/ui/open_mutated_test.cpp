// Opening damaged documents: random byte changes and truncations of a real document never
// crash the program; a copy that fails to open is left as it was, and one that opens shows
// the whole catalogue.
#include <QAbstractButton>
#include <QTimer>
#include <QTreeWidget>
#include <random>
#include <sqlite3.h>

#include "platform/db/recordset.h"
#include "file_bytes.h"
#include "shell_fixture.h"

using namespace kesta;
using kesta::test::ShellTest;
using kesta::test::readAll;
using kesta::test::writeAll;

namespace {

// The document with records in a few tables; its bytes.
QByteArray withRecords(const QString& original) {
    {
        auto d = db::Database::open(original.toStdString());
        for (const char* table : {"C1方坑", "K1代表档距", "N6状态方程"}) {
            auto rs = d->openRecordset(table);
            for (int i = 1; i <= 40; ++i) {
                rs->addNew();
                rs->setValue("序号", db::Value(i));
                rs->setValue("编号", db::Value("R" + std::to_string(i)));
                rs->setValue("计算日期", db::Value("2026-12-15 10:30"));
                rs->update();
            }
        }
    }
    return readAll(original);
}

// Cancels, through the timer, every password prompt that appears.
void cancelEveryPrompt(QTimer& timer) {
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            if (auto* cancel = m->findChild<QAbstractButton*>("Comcancel")) cancel->click();
    });
    timer.start(5);
}

}  // namespace

TEST_F(ShellTest, ThousandMutatedDocumentsNeverCrash) {
    const QByteArray base = withRecords(makeDocument("original.qzd"));
    ASSERT_GT(base.size(), 4096);

    MainWindow& w = start();
    dialogs->onMessage = [](const ui::ScriptedDialogs::Shown&) { return ui::Answer::Yes; };
    // A damaged password field may ask for a password: the prompt is cancelled.
    QTimer cancelPrompts;
    cancelEveryPrompt(cancelPrompts);
    std::mt19937 rng(20261215);
    const QString path = dir.filePath("mutated.qzd");
    int opened = 0, refused = 0;
    for (int round = 0; round < 1000; ++round) {
        QByteArray bytes = base;
        const int kind = round % 4;
        if (kind == 3) {
            bytes.truncate(static_cast<int>(rng() % bytes.size()));
        } else {
            const int changes = 1 + static_cast<int>(rng() % (kind == 0 ? 4 : 64));
            for (int c = 0; c < changes; ++c) {
                // Most changes fall into the first pages, where the schema and "MARK" live.
                const int limit = kind == 1 ? std::min<int>(bytes.size(), 8192) : bytes.size();
                bytes[static_cast<int>(rng() % limit)] = static_cast<char>(rng() & 0xff);
            }
        }
        writeAll(path, bytes);
        dialogs->messages.clear();
        w.OpenDocument(path);
        if (state->DocumentOpen && state->CurrentDocumentPath == path) {
            ++opened;
            int nodes = 0;
            QTreeWidgetItemIterator it(w.tree());
            for (; *it; ++it) ++nodes;
            EXPECT_EQ(nodes, 96);
            // The catalogue's tables can be entered or refuse quietly.
            for (const char* key : {"C1", "K1", "N6", "D1"}) w.OpenCalculationTable(key);
            w.mnuClose_Click();
        } else {
            ++refused;
            EXPECT_FALSE(state->DocumentOpen);
            EXPECT_LE(dialogs->messages.size(), 2u) << "round " << round;
            EXPECT_EQ(readAll(path), bytes) << "a refused file was changed, round " << round;
        }
    }
    EXPECT_EQ(opened + refused, 1000);
    EXPECT_GT(refused, 0);
}

// Whole 4096-byte pages of a real document copied over others or swapped: a copy that opens
// is whole by the full check, and one that is refused is left as it was.
TEST_F(ShellTest, PageCopiesAndSwapsOpenWholeOrAreRefused) {
    const QByteArray base = withRecords(makeDocument("original.qzd"));
    constexpr int Page = 4096;
    ASSERT_EQ(base.size() % Page, 0);
    const int pages = static_cast<int>(base.size() / Page);

    MainWindow& w = start();
    dialogs->onMessage = [](const ui::ScriptedDialogs::Shown&) { return ui::Answer::Yes; };
    QTimer cancelPrompts;
    cancelEveryPrompt(cancelPrompts);
    std::mt19937 rng(20261216);
    const QString path = dir.filePath("mutated.qzd");
    int opened = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = base;
        const int operations = 1 + static_cast<int>(rng() % 3);
        for (int o = 0; o < operations; ++o) {
            // Most pages moved are the schema's and the tables' first ones.
            const int limit = rng() % 2 ? std::min(pages, 64) : pages;
            const int from = static_cast<int>(rng() % limit), to = static_cast<int>(rng() % limit);
            if (from == to) continue;
            const QByteArray a = bytes.mid(from * Page, Page);
            if (rng() % 2) {
                bytes.replace(to * Page, Page, base.mid(from * Page, Page));
            } else {
                bytes.replace(from * Page, Page, bytes.mid(to * Page, Page));
                bytes.replace(to * Page, Page, a);
            }
        }
        writeAll(path, bytes);
        dialogs->messages.clear();
        w.OpenDocument(path);
        if (state->DocumentOpen && state->CurrentDocumentPath == path) {
            ++opened;
            std::string check;
            {
                db::Database& d = *state->DocumentDatabase;
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(d.handle(), "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
                    sqlite3_step(st) == SQLITE_ROW)
                    check = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                sqlite3_finalize(st);
            }
            EXPECT_EQ(check, "ok") << "round " << round << ": a damaged document was opened";
            for (const char* key : {"C1", "K1", "N6"}) w.OpenCalculationTable(key);
            w.mnuClose_Click();
        } else {
            ++refused;
            EXPECT_FALSE(state->DocumentOpen);
            EXPECT_EQ(readAll(path), bytes) << "a refused file was changed, round " << round;
        }
    }
    EXPECT_EQ(opened + refused, 300);
    EXPECT_GT(refused, 0);
}
