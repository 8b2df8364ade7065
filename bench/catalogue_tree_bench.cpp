// Building the catalogue tree of an open document (96 nodes with their images), against the
// same tree built plainly with its three images loaded once. The reported time is the
// program's; "plain_ms" is the baseline's and "ratio" program/plain.
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "bench_document.h"

#include "schema/catalogue.h"
#include "session/app_state.h"
#include "shell/main_window.h"

namespace {

// Filled by the callback in main before any benchmark runs, because a registered benchmark
// function receives only its State. Each call of BM_CatalogueTree opens this same path in a new
// window.
QString g_document;

double msSince(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The baseline: the catalogue's nodes with their texts, keys and images, the top node current
// and expanded.
void plainTree(QTreeWidget& tree, const QString& path, const QIcon (&icons)[3]) {
    // Updates stay off and the tree hidden until every node and icon is in place, so the inserts
    // cause no repaints; the two closing calls undo this.
    tree.setUpdatesEnabled(false);
    tree.hide();
    tree.clear();
    QHash<QString, QTreeWidgetItem*> byKey;
    for (const kesta::schema::CatalogueEntry& e : kesta::schema::catalogue()) {
        // value() gives a null pointer for a key not yet inserted, which makes the entry a
        // top-level item. A parent must therefore come before its children in the catalogue.
        QTreeWidgetItem* parent = byKey.value(QString::fromStdString(e.parent));
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, e.parent.empty() ? path : QString::fromStdString(e.text));
        item->setData(0, Qt::UserRole, QString::fromStdString(e.key));
        item->setData(0, Qt::UserRole + 1, e.image);
        byKey.insert(QString::fromStdString(e.key), item);
    }
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        // Images are numbered from 1 but not in array order beyond a simple shift by case: 1 takes
        // icons[0], 3 takes icons[2], and any other number falls back to icons[1].
        const int image = (*it)->childCount() > 0 && (*it)->isExpanded() ? 3 : (*it)->data(0, Qt::UserRole + 1).toInt();
        (*it)->setIcon(0, icons[image == 1 ? 0 : image == 3 ? 2 : 1]);
        (*it)->setData(0, Qt::UserRole + 2, image);
    }
    if (QTreeWidgetItem* top = tree.topLevelItem(0)) {
        tree.setCurrentItem(top);
        top->setExpanded(true);
    }
    tree.show();
    tree.setUpdatesEnabled(true);
}

void BM_CatalogueTree(benchmark::State& st) {
    kesta::AppState state;
    kesta::MainWindow window(state);
    window.Form_Load();
    window.OpenDocument(g_document);
    if (!state.DocumentOpen) {
        st.SkipWithError("the document did not open");
        return;
    }
    window.show();
    QWidget plainWindow;
    // Both trees get the same size, so that layout and painting cover a like area.
    plainWindow.resize(window.tree()->size());
    auto* plain = new QTreeWidget(&plainWindow);
    plain->resize(window.tree()->size());
    plainWindow.show();
    QStyle* style = plain->style();
    const QIcon icons[3] = {style->standardIcon(QStyle::SP_FileIcon), style->standardIcon(QStyle::SP_DirClosedIcon),
                            style->standardIcon(QStyle::SP_DirOpenIcon)};
    double programMs = 0, plainMs = 0;
    for (auto _ : st) {
        QElapsedTimer t1;
        t1.start();
        // Clearing is inside the timed part because plainTree clears its tree too.
        window.tree()->clear();
        window.BuildCatalogueTree();
        const double p = msSince(t1);
        QElapsedTimer t2;
        t2.start();
        plainTree(*plain, state.CurrentDocumentPath, icons);
        plainMs += msSince(t2);
        programMs += p;
        // Manual time is given in seconds: a p of 5 ms is passed as 0.005. The baseline's time is
        // left out of it.
        st.SetIterationTime(p / 1e3);
    }
    int nodes = 0, plainNodes = 0;
    // Counted after the loop, so the check costs no measured time and sees the trees of the last
    // iteration.
    for (QTreeWidgetItemIterator it(window.tree()); *it; ++it) ++nodes;
    for (QTreeWidgetItemIterator it(plain); *it; ++it) ++plainNodes;
    if (nodes != 96 || plainNodes != 96) st.SkipWithError("a tree does not hold the 96 nodes");
    // kAvgIterations divides the sum by the iterations; the ratio can use the raw sums. With 30 ms
    // and 20 ms over 10 iterations, the counters show 3 and 2, the ratio 1.5.
    st.counters["plain_ms"] = benchmark::Counter(plainMs, benchmark::Counter::kAvgIterations);
    st.counters["program_ms"] = benchmark::Counter(programMs, benchmark::Counter::kAvgIterations);
    st.counters["ratio"] = plainMs > 0 ? programMs / plainMs : 0.0;
    window.mnuClose_Click();
}
BENCHMARK(BM_CatalogueTree)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return kesta::bench::runWindowBenchmarks(argc, argv, [](const QTemporaryDir& home) {
        // One record replaces the default of 10,000. The file lies in home, which outlives the
        // benchmark runs.
        g_document = kesta::bench::makeDocumentWithRecords(home, "K1代表档距", "K1", 1);
    });
}
