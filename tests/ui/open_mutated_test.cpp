// Opening damaged documents: random byte changes and truncations of a real document never
// crash the program; a copy that fails to open is left as it was, and one that opens shows
// the whole catalogue.
#include <QAbstractButton>
#include <QTimer>
#include <QTreeWidget>
#include <random>

#include "platform/db/recordset.h"
#include "shell_fixture.h"

using namespace kesta;
using kesta::test::ShellTest;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

TEST_F(ShellTest, ThousandMutatedDocumentsNeverCrash) {
    // A real document with records in a few tables.
    const QString original = makeDocument("original.qzd");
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
    const QByteArray base = readAll(original);
    ASSERT_GT(base.size(), 4096);

    MainWindow& w = start();
    dialogs->onMessage = [](const ui::ScriptedDialogs::Shown&) { return ui::Answer::Yes; };
    // A damaged password field may ask for a password: the prompt is cancelled.
    QTimer cancelPrompts;
    QObject::connect(&cancelPrompts, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            if (auto* cancel = m->findChild<QAbstractButton*>("Comcancel")) cancel->click();
    });
    cancelPrompts.start(5);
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
