// What holds for every built calculation window, as it opens for a new calculation: each object
// name is used once; no control reaches beyond the container that holds it; no two labels that
// are shown together cover each other; every signed angle box shows its sign once left. And
// once the worked example of its help page is calculated, its trace holds no NUL and writes
// every line break as the window's calculation does.
#include <QClipboard>
#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include "platform/ui/flex_grid.h"
#include "platform/ui/masked_angle_box.h"
#include "ui/calc/framework/built_windows.h"
#include "ui/calc/heading_room.h"
#include "ui/help/example_run.h"
#include "ui/help/help_page.h"
#include "ui/test_env.h"

namespace kesta::test {
namespace {

using EveryWindow = BuiltWindowTest;

TEST_P(EveryWindow, NamesEachObjectOnce) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    QMap<QString, int> uses;
    for (QObject* o : w->findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (!name.isEmpty() && !name.startsWith("qt_")) ++uses[name];
    }
    for (auto it = uses.begin(); it != uses.end(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

TEST_P(EveryWindow, KeepsEveryControlInsideItsContainer) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    const QHash<QWidget*, QRect> all = controlGeometries(w);
    for (auto it = all.begin(); it != all.end(); ++it) {
        QWidget* c = it.key();
        if (c->isHidden() && c->objectName() == "Text_Debug") continue;  // the trace that is never shown
        if (inHiddenLayout(c, w)) continue;  // a layout places it when it is shown
        EXPECT_TRUE(c->parentWidget()->rect().contains(it.value()))
            << described(c) << " " << it.value().x() << "," << it.value().y() << " " << it.value().width() << "×"
            << it.value().height() << " in " << described(c->parentWidget()) << " " << c->parentWidget()->width()
            << "×" << c->parentWidget()->height();
    }
}

// Whether two widgets can be seen at once: nothing between either of them and the container
// that holds both is hidden (pages of one place are shown one at a time), and they do not stand
// on two views of one place (sketches of one place, the current one raised above the others).
bool shownTogether(QWidget* a, QWidget* b) {
    QList<QWidget*> up;
    for (QWidget* p = a; p; p = p->parentWidget()) up << p;
    QWidget* common = b;
    while (common && !up.contains(common)) common = common->parentWidget();
    QWidget* below[2] = {nullptr, nullptr};
    int side = 0;
    for (QWidget* from : {a, b}) {
        for (QWidget* p = from; p && p != common; p = p->parentWidget()) {
            if (p->isHidden()) return false;
            below[side] = p;
        }
        ++side;
    }
    const bool views = below[0] != a && below[1] != b && below[0]->geometry().intersects(below[1]->geometry());
    return !views;
}

// Where a label's text is inked, in the window's coordinates.
QRect inkArea(QLabel* l, QWidget* window) {
    const QRect inside = l->contentsRect();
    const QFontMetrics fm = l->fontMetrics();
    QRect ink;
    const QRect box = fm.boundingRect(inside, int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
    if (l->wordWrap() || l->text().contains('\n')) ink = box;
    else ink = fm.tightBoundingRect(l->text()).translated(box.left(), box.top() + fm.ascent());
    ink = ink.intersected(inside);
    return QRect(l->mapTo(window, ink.topLeft()), ink.size());
}

// Whether b is an index of the text a (a smaller text set after its start, as the "1" of "H1" or
// the "3" of "m3"), which is one symbol with it.
bool indexOf(QLabel* b, QLabel* a) {
    return b->parentWidget() == a->parentWidget() && QFontInfo(b->font()).pixelSize() < QFontInfo(a->font()).pixelSize() &&
           b->x() > a->x();
}

TEST_P(EveryWindow, ShowsNoTwoLabelsOverEachOther) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    QList<QLabel*> labels;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->window() == w && !insideComposite(l, w) && !l->text().trimmed().isEmpty()) labels << l;
    for (int i = 0; i < labels.size(); ++i)
        for (int j = i + 1; j < labels.size(); ++j) {
            QLabel* a = labels[i];
            QLabel* b = labels[j];
            if (!shownTogether(a, b) || indexOf(a, b) || indexOf(b, a)) continue;
            EXPECT_FALSE(inkArea(a, w).intersects(inkArea(b, w))) << described(a) << " and " << described(b);
        }
}

// The headings of a grid (its fixed row and column) that stand on one line show their whole
// text: a heading cut short names no column. (Headings in rows of several lines wrap, and a
// heading spanning several cells has their room.)
TEST_P(EveryWindow, ShowsEveryOneLineGridHeadingWhole) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    for (ui::FlexGrid* g : w->findChildren<ui::FlexGrid*>()) {
        for (int r = 0; r < g->rows(); ++r)
            for (int c = 0; c < g->cols(); ++c) {
                if (!g->isFixed(r, c) || g->isColumnHidden(c) || g->columnWidth(c) == 0) continue;
                if (g->rowSpan(r, c) > 1 || g->columnSpan(r, c) > 1) continue;
                const QTableWidgetItem* item = g->item(r, c);
                if (!item || item->text().isEmpty() || item->text().contains('\n')) continue;
                const QVariant own = item->data(Qt::FontRole);
                const QFontMetrics fm(own.isValid() ? own.value<QFont>() : g->font());
                if (g->rowHeight(r) >= 2 * fm.lineSpacing()) continue;
                const int needed = fm.horizontalAdvance(item->text()) + 2 * 3;  // the cell's own margins
                EXPECT_LE(needed, g->columnWidth(c))
                    << described(g) << " cell " << r << "," << c << " \"" << item->text().toStdString() << "\"";
            }
    }
}

// Every list and grid of the window, on every page, at the design size: each column heading
// stands whole within its list (wrapped where the list has no room for it on one line), each
// heading and row caption of a grid is shown whole in its cell, and a grid whose rows fit its
// height shows them without a vertical scroll bar.
TEST_P(EveryWindow, ShowsEveryHeadingAndRowCaptionWholeWithinItsList) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    const QSize design = w->size();
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QHeaderView*>(v) || v->window() != w || insideComposite(v, w)) continue;
        SCOPED_TRACE(described(v));
        // A view on a page that is not on view is looked at with its page shown.
        QList<QWidget*> shown;
        for (QWidget* p = v; p && p != w; p = p->parentWidget())
            if (p->isHidden()) shown << p;
        for (QWidget* p : shown) p->show();
        flush();
        ASSERT_EQ(w->size(), design);
        if (auto* g = qobject_cast<ui::FlexGrid*>(v)) {
            int rowsHigh = 0;
            for (int r = 0; r < g->rows(); ++r) rowsHigh += g->rowHeight(r);
            if (rowsHigh <= g->height()) { EXPECT_FALSE(g->verticalScrollBar()->isVisible()) << rowsHigh << " in " << g->height(); }
            for (int r = 0; r < g->rows(); ++r)
                for (int c = 0; c < g->cols(); ++c) {
                    const QTableWidgetItem* item = g->item(r, c);
                    if (!g->isFixed(r, c) || !item || item->text().isEmpty() || item->text().contains('\n')) continue;
                    if (g->isColumnHidden(c) || g->columnWidth(c) == 0 || g->rowSpan(r, c) > 1 || g->columnSpan(r, c) > 1) continue;
                    const QVariant own = item->data(Qt::FontRole);
                    const QFont font = own.isValid() ? own.value<QFont>() : g->font();
                    const QFontMetrics fm(font);
                    if (g->rowHeight(r) >= 2 * fm.lineSpacing()) continue;  // a caption of several lines wraps
                    // Where the style lays the cell's text out.
                    QStyleOptionViewItem o;
                    o.initFrom(g->viewport());
                    // The cell as the grid paints it (its grid line taken off).
                    o.rect = QRect(QPoint(0, 0), g->visualRect(g->model()->index(r, c)).size());
                    o.font = font;
                    o.fontMetrics = fm;
                    o.features = QStyleOptionViewItem::HasDisplay;
                    o.text = item->text();
                    const QRect text = g->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, g);
                    EXPECT_LE(fm.horizontalAdvance(item->text()), text.width())
                        << "cell " << r << "," << c << " \"" << item->text().toStdString() << "\"";
                }
        } else if (auto* tree = qobject_cast<QTreeView*>(v)) {
            if (!tree->header()->isHidden() && tree->header()->count() > 0) expectHeadingsReadable(tree, tree->header());
        } else if (auto* table = qobject_cast<QTableView*>(v)) {
            if (!table->horizontalHeader()->isHidden() && table->horizontalHeader()->count() > 0)
                expectHeadingsReadable(table, table->horizontalHeader());
        }
        for (QWidget* p : shown) p->hide();
    }
}

// A text with its carriage returns and NULs shown.
std::string shownControl(const QString& text) {
    QString out = text;
    out.replace(QChar(0), "\\0").replace('\r', "\\r").replace('\n', "\\n");
    return out.toStdString();
}

// The trace of a calculation (on the clipboard, or what stays in the trace box) holds no NUL,
// and every line break in it stands as the window's own calculation writes it: a carriage
// return alone in the ground-marking, quad-bundle, four-point and inverted erection windows;
// elsewhere an item like any other, followed by "; ": "\r; " (where the erection windows break
// a line with a carriage return and a line feed, "\r\n; "). The calculation is the worked
// example of the window's help page.
TEST_P(EveryWindow, TracesEveryLineBreakAsItsCalculationWritesItAndNoNul) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    if (!w->spec().hasTrace) return;  // a window that keeps no trace
    const QString pagePath = helpDir() + QString::number(w->spec().helpContextId) + ".html";
    PageContents page = readHelpPage(pagePath);
    ASSERT_TRUE(page.error.isEmpty()) << pagePath.toStdString() << " " << page.error.toStdString();
    page = page.scopedTo(w->objectName());
    ASSERT_FALSE(page.example.empty()) << pagePath.toStdString() << " has no worked example";
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    ExampleRun example(w, *dialogs, QFileInfo(pagePath).fileName(), w->calculateButton());
    example.run(page.example);
    for (const QString& problem : example.problems) ADD_FAILURE() << problem.toStdString();
    // (A window whose calculation traces no item, M2's, leaves an empty trace.)
    const QString trace = QApplication::clipboard()->text() + w->traceBox()->text();
    EXPECT_FALSE(trace.contains(QChar(0))) << shownControl(trace);
    static const QStringList alone = {"FormL6", "FormL9", "FormL10", "FormI6", "FormI16"};
    const bool breakAlone = alone.contains(w->objectName());
    if (breakAlone) EXPECT_TRUE(trace.contains('\r')) << "the example's trace breaks no line";
    for (qsizetype at = trace.indexOf('\r'); at >= 0; at = trace.indexOf('\r', at + 1)) {
        const QString after = trace.mid(at + 1, 3);
        const bool itemLike = after.startsWith("; ") || after == "\n; ";
        EXPECT_EQ(itemLike, !breakAlone)
            << "at " << at << ": " << shownControl(trace.mid(std::max<qsizetype>(0, at - 30), 40));
    }
}

// A signed angle box shows its sign once left: "-" for a negative angle, "+" for every other
// (zero included, a zero typed with "-" too, and whatever else stands in the sign place).
TEST_P(EveryWindow, ShowsTheSignOfEverySignedAngleOnLeaving) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    QList<ui::MaskedAngleBox*> boxes;
    for (ui::MaskedAngleBox* b : w->findChildren<ui::MaskedAngleBox*>())
        if (b->mask() == common::AngleMask::Signed) boxes << b;
    if (boxes.isEmpty()) return;  // no signed angle in this window
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    struct Case {
        const char* keys;  // typed from the sign place
        const char* shown;
        double degrees;
    };
    const Case cases[] = {
        {"0053000", "+05°30′00″", 5.5},     {"-053000", "-05°30′00″", -5.5}, {"-000000", "+00°00′00″", 0},
        {"", "+00°00′00″", 0},              {"+123456", "+12°34′56″", 12 + 34 / 60.0 + 56 / 3600.0},
        {" 010000", "+01°00′00″", 1},       {"x000030", "+00°00′30″", 30 / 3600.0},
        {"-000001", "-00°00′01″", -1 / 3600.0},
    };
    for (ui::MaskedAngleBox* box : boxes) {
        box->show();  // a box the window keeps hidden for another choice
        for (const Case& c : cases) {
            SCOPED_TRACE(box->objectName().toStdString() + " typed \"" + c.keys + "\"");
            box->setFullText("");
            box->setFocus();
            QApplication::processEvents();
            ASSERT_TRUE(box->hasFocus());
            box->deselect();
            box->setCursorPosition(0);
            QTest::keyClicks(box, QString::fromUtf8(c.keys));
            w->identifierBox()->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(box->fullText(), QString::fromUtf8(c.shown));
            // (d + m / 60 + s / 3600) · 3.14159265358979 / 180, negative only with its "-".
            EXPECT_NEAR(box->radians(), c.degrees * 3.14159265358979 / 180, 1e-12);
            // Left again, it stays.
            box->setFocus();
            QApplication::processEvents();
            w->identifierBox()->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(box->fullText(), QString::fromUtf8(c.shown));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(builtWindows()), builtWindowName);

}  // namespace
}  // namespace kesta::test
