// From the press to the shown results in the real calculation windows on a document made from
// the template, each opened from the catalogue and filled as the user fills it (untimed): the
// press is a real click, timed until the window has handled it and the events it posted (the
// list shaped, the page shown and painted). Each prints its median time against the goal of
// 100 ms ("goal_ratio" time/100 ms).
// - BM_FourPointLiftNext: FormI6 "下一步 >>" from the tower page, the shared tower (two segments
//   of 10 m, 20 and 40 kN) with moments and the inner gin pole, to the lifting list;
// - BM_OffsetSinglePolePageTurn: FormI19 "下一步 >>" from page 1 (three lifting points, gin pole
//   8 m at 60°, moments, inner) to the pole page, and from the pole page (a uniform pole of
//   15 m and 20 kN) to the lifting list (range "turn" 1 and 2);
// - BM_ConstantSagThirtyRows: FormJ9 "进行计算" over 2999 m, thirty traction distances;
// - BM_LiftTableOpen: FormI9, FormI10 and FormI18 opened from the catalogue, from the entry's
//   open until the window stands shown (its grids and their heading rows laid out), in the
//   process's CPU time (range "window" 9, 10, 18; "heading_layouts" the headings its grids laid
//   out to fit their heading rows); no goal ratio.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <benchmark/benchmark.h>
#include <ctime>

#include <memory>
#include <utility>
#include <vector>

#include "bench_document.h"
#include "calc/framework/calc_window.h"
#include "calc/i/four_point_lift_window.h"
#include "calc/i/i_windows_four_point.h"
#include "calc/i/i_windows_guyed_small.h"
#include "calc/i/i_windows_lift.h"
#include "calc/i/i_windows_offset_single.h"
#include "calc/i/i_windows_outer_guyed.h"
#include "calc/i/offset_single_pole_window.h"
#include "calc/j/constant_sag_stringing_window.h"
#include "calc/j/j_windows_constant_sag.h"
#include "platform/ui/flex_grid.h"
#include "session/app_state.h"
#include "shell/main_window.h"

namespace {

using Typed = std::vector<std::pair<QString, QString>>;
constexpr double GoalMs = 100;

QString g_document;

struct Program {
    kesta::AppState state;
    kesta::MainWindow window{state};
    Program() {
        window.Form_Load();
        window.OpenDocument(g_document);
        window.setRecordsMode(false);
        window.show();
    }
};
// Made on first use, gone before the application.
std::unique_ptr<Program> g_program;
Program& program() {
    if (!g_program) g_program = std::make_unique<Program>();
    return *g_program;
}

void flush() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

template <class T = QWidget>
T* child(QWidget* w, const QString& name) {
    return w->findChild<T*>(name);
}

// A new calculation of the catalogue entry, as the user opens it.
template <class W>
W* openFromCatalogue(const QString& key, const QString& form) {
    Program& p = program();
    QTreeWidgetItemIterator it(p.window.tree());
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) break;
    if (!*it) return nullptr;
    p.window.tree()->setCurrentItem(*it);
    p.window.OpenSelectedEntry();
    flush();
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == form && t->isVisible()) return qobject_cast<W*>(t);
    return nullptr;
}

// The window of key, open, or nothing with the benchmark skipped.
template <class W>
W* openNew(benchmark::State& st, const QString& key, const QString& form) {
    W* w = openFromCatalogue<W>(key, form);
    if (!w) st.SkipWithError((form + " did not open").toUtf8().constData());
    return w;
}

void closeAll() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t != &program().window && t->isVisible()) t->close();
    flush();
}

void leave(QWidget* w) {
    w->nextInFocusChain()->setFocus();
    QApplication::processEvents();
}
void typeAll(QWidget* w, const Typed& values) {
    for (const auto& [name, value] : values) {
        auto* box = child<QLineEdit>(w, name);
        if (!box) continue;
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, value);
        leave(box);
    }
}
bool choose(QWidget* w, const QString& list, const QString& item) {
    auto* c = child<kesta::calc::ChoiceList>(w, list);
    return c && c->choose(item);
}
void click(QWidget* w, const QString& name) {
    if (auto* b = child<QAbstractButton>(w, name)) QTest::mouseClick(b, Qt::LeftButton);
}
void typeEfficiency(QWidget* w, const QString& value) {
    auto* mu = child<QComboBox>(w, "Combo_μ");
    mu->setFocus();
    mu->lineEdit()->selectAll();
    QTest::keyClicks(mu->lineEdit(), value);
    leave(mu);
}

// The press: a click, timed until it and what it posted are handled; in ms.
double timedClick(QAbstractButton* button) {
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(button, Qt::LeftButton);
    flush();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// One timed press, when the window shows what it should (else the run is skipped with what);
// the window is closed for the next one.
bool recorded(benchmark::State& st, double ms, bool shown, const char* what, double& totalMs) {
    if (!shown) {
        st.SkipWithError(what);
        return false;
    }
    st.SetIterationTime(ms / 1e3);
    totalMs += ms;
    closeAll();
    return true;
}

void report(benchmark::State& st, double totalMs) {
    const double ms = totalMs / static_cast<double>(st.iterations());
    st.counters["ms"] = ms;
    st.counters["goal_ratio"] = ms / GoalMs;
}

// ---- FormI6 ------------------------------------------------------------------------------------

void BM_FourPointLiftNext(benchmark::State& st) {
    using kesta::calc::i::FourPointLiftWindow;
    double total = 0;
    for (auto _ : st) {
        auto* w = openNew<FourPointLiftWindow>(st, "I6", "FormI6");
        if (!w) return;
        choose(w, "ComboMT", "需要");
        choose(w, "Combo塔形", "自立塔、拉猫塔等");
        choose(w, "Combo_N滑车", "1");
        typeEfficiency(w, "0.9");
        typeAll(w, {{"Text_b", "4"}, {"Text_c", "6"}, {"Text_d", "4"}, {"Text_e", "8"}, {"Text_g", "14"},
                    {"Text_a", "60"}, {"Text_f", "4"}, {"Text_i", "3"}, {"Text_s", "6"}, {"Text_r", "6"},
                    {"Text_n", "25"}, {"Text_m", "2"}, {"Text_z", "0"}});
        QTest::mouseClick(w->nextButton(), Qt::LeftButton);
        flush();
        choose(w, "Combo分段数", "2");
        kesta::ui::FlexGrid* grid = w->segmentGrid();
        const QString cells[2][2] = {{"10", "20"}, {"10", "40"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                grid->setCurrentCell(r + 1, c + 1);
                grid->setFocus();
                QApplication::processEvents();
                auto* editor = child<QLineEdit>(w, "Text表");
                editor->selectAll();
                QTest::keyClick(editor, Qt::Key_Delete);
                QTest::keyClicks(editor, cells[r][c]);
            }
        child(w, "Text_P塔补")->setFocus();
        QApplication::processEvents();
        typeAll(w, {{"Text_P塔补", "0"}});
        if (w->towerPage()->isHidden()) {
            st.SkipWithError("FormI6 did not turn to the tower page");
            return;
        }
        const double ms = timedClick(w->nextButton());
        if (!recorded(st, ms, !w->resultPage()->isHidden() && w->list1()->topLevelItemCount() > 0,
                      "FormI6 showed no results", total))
            return;
    }
    report(st, total);
}
BENCHMARK(BM_FourPointLiftNext)->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// ---- FormI19 -----------------------------------------------------------------------------------

void BM_OffsetSinglePolePageTurn(benchmark::State& st) {
    using kesta::calc::i::OffsetSinglePoleWindow;
    const bool toResults = st.range(0) == 2;
    double total = 0;
    for (auto _ : st) {
        auto* w = openNew<OffsetSinglePoleWindow>(st, "I19", "FormI19");
        if (!w) return;
        choose(w, "ComboMT", "需要");
        choose(w, "Combo抱杆", "内支式");
        choose(w, "Combo_N滑车", "1");
        typeEfficiency(w, "0.9");
        Typed boxes = {{"Text_q", "6"}, {"Text_z", "0"}, {"Text_e", "8"}, {"Text_g", "60"},
                       {"Text_x", "0.5"}, {"Text_n", "20"}, {"Text_y", "5"}};
        for (const auto& [name, value] : Typed{{"Text_o", "3"}, {"Text_p", "2"}, {"Text_r", "2.5"}, {"Text_m", "1"}})
            if (QWidget* box = child(w, name); box && !box->isHidden()) boxes.push_back({name, value});
        typeAll(w, boxes);
        double ms = 0;
        if (toResults) {
            QTest::mouseClick(w->nextButton(), Qt::LeftButton);
            flush();
            click(w, "Option_杆型(1)");
            typeAll(w, {{"Text_h杆", "15"}, {"Text_P单杆", "20"}, {"Text_P下横担", "0"}});
            if (w->polePage()->isHidden()) {
                st.SkipWithError("FormI19 did not turn to the pole page");
                return;
            }
            ms = timedClick(w->nextButton());
            if (!recorded(st, ms, !w->resultPage()->isHidden() && w->list1()->topLevelItemCount() > 0,
                          "FormI19 showed no results", total))
                return;
        } else {
            ms = timedClick(w->nextButton());
            if (!recorded(st, ms, !w->polePage()->isHidden(), "FormI19 did not turn to the pole page", total)) return;
        }
    }
    report(st, total);
}
BENCHMARK(BM_OffsetSinglePolePageTurn)
    ->ArgName("turn")
    ->DenseRange(1, 2)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// ---- FormJ9 ------------------------------------------------------------------------------------

void BM_ConstantSagThirtyRows(benchmark::State& st) {
    using kesta::calc::j::ConstantSagWindow;
    double total = 0;
    for (auto _ : st) {
        auto* w = openNew<ConstantSagWindow>(st, "J9", "FormJ9");
        if (!w) return;
        w->conductorList()->choose("4");
        typeAll(w, {{"Text_w1", "20"}, {"Text_w", "10"}, {"Text_c", "100"}, {"Text_h", "10"}, {"Text_L", "2999"},
                    {"Text_b", "60"}});
        QTest::mouseClick(w->sideOptions()->button(1), Qt::LeftButton);
        const double ms = timedClick(w->calculateButton());
        if (!recorded(st, ms, w->resultList()->topLevelItemCount() == 30, "FormJ9 did not list thirty distances", total))
            return;
    }
    report(st, total);
}
BENCHMARK(BM_ConstantSagThirtyRows)->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// ---- FormI9, FormI10, FormI18 ----------------------------------------------------------------

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_LiftTableOpen(benchmark::State& st) {
    const QString key = "I" + QString::number(st.range(0));
    double total = 0;
    int layouts = 0;
    for (auto _ : st) {
        const double from = cpuMs();
        QWidget* w = openNew<QWidget>(st, key, "Form" + key);
        if (!w) return;
        const double ms = cpuMs() - from;
        st.SetIterationTime(ms / 1e3);
        total += ms;
        layouts = 0;
        for (const kesta::ui::FlexGrid* g : w->findChildren<kesta::ui::FlexGrid*>()) layouts += g->headingMeasures();
        closeAll();
    }
    st.counters["cpu_ms"] = total / static_cast<double>(st.iterations());
    st.counters["heading_layouts"] = layouts;
}
BENCHMARK(BM_LiftTableOpen)
    ->ArgName("window")
    ->Arg(9)
    ->Arg(10)
    ->Arg(18)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    QApplication app(argc, argv);
    kesta::ui::Dialogs::install(std::make_unique<kesta::ui::ScriptedDialogs>());
    kesta::calc::i::registerFourPointLiftWindow();
    kesta::calc::i::registerOffsetSinglePoleWindow();
    kesta::calc::i::registerInnerSuspendedPoleWindow();
    kesta::calc::i::registerGuyedSmallPoleWindow();
    kesta::calc::i::registerOuterGuyedPoleWindow();
    kesta::calc::j::registerConstantSagWindow();
    g_document = kesta::bench::makeDocumentWithRecords(home, "K1代表档距", "K1", 1, "press.qzd");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_program.reset();
    benchmark::Shutdown();
    return 0;
}
