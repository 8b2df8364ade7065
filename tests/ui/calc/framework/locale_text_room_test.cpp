// Every text of every window stands whole in the C and in the zh_CN.UTF-8 locale, where the
// interface font (Noto Sans CJK SC) has taller lines than the C locale's: each label, button,
// check and option box, drop-down list, group title, tab, list heading, grid heading and row
// caption shown, on each page that the worked example of the window's help page reaches, and the
// record book of the window's calculation. A text may pass its room by no more than its glyphs'
// side bearings, and a grid shows every line of its headings.
//
// The texts are measured at the desktop interface fonts of 9, 10, 11 and 12 pt (KDE's default is
// 10 pt, several Chinese desktops use 10.5 to 11): each window is opened and measured at each size
// in turn, with the common-data view it is reached through and its record book, and its worked
// example is run at the smallest and the largest size. The other windows laid out in twips
// or pixels (the main window, the common-data entry, the type picker, the span table) and the
// windows laid out by Qt's layouts (the f-σ tool, the password dialogs, the progress dialog, the
// help window) are measured at each size as well.
//
// Qt and fontconfig take the locale from LANG when the application starts, so each locale is
// measured in a child run of this program with LANG set; each child measures the windows of a
// few chapters of the catalogue at every font size.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTreeView>
#include <set>

#include "platform/ui/fitted_label.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "ui/calc/framework/built_windows.h"
#include "ui/calc/framework/child_runs.h"
#include "ui/calc/heading_room.h"
#include "ui/help/example_run.h"
#include "ui/help/help_page.h"
#include "ui/test_env.h"

namespace kesta::test {
namespace {

// The child run: the chapters (catalogue key letters) it measures, and the locale it expects.
constexpr const char* ChaptersVariable = "KESTA_TEXT_ROOM_CHAPTERS";
constexpr const char* LocaleVariable = "KESTA_TEXT_ROOM_LOCALE";
// Set (to 1) where the child also measures the windows other than the calculation windows.
constexpr const char* OthersVariable = "KESTA_TEXT_ROOM_OTHERS";
// The desktop interface font sizes in points at which the child measures, e.g. "9 10 11 12".
constexpr const char* PointsVariable = "KESTA_TEXT_ROOM_POINTS";

// The font sizes the child run measures at: the desktop's own where the run names none.
std::vector<double> measuredPointSizes() {
    std::vector<double> out;
    for (const QString& p : qEnvironmentVariable(PointsVariable).split(' ', Qt::SkipEmptyParts)) out.push_back(p.toDouble());
    if (out.empty()) out.push_back(QApplication::font().pointSizeF());
    return out;
}

// ---- the measure -------------------------------------------------------------------------------

// Whether the widget is shown as part of the window (its page shown).
bool onView(const QWidget* c, const QWidget* window) { return c->isVisibleTo(window) && c->width() > 0 && c->height() > 0; }

// Where a line of text drawn in room with this alignment leaves ink within its advance (an
// italic glyph's overhang past it belongs to its neighbour), in room's coordinates.
QRect inkOf(const QFontMetrics& fm, const QRect& room, Qt::Alignment align, const QString& text) {
    const QRect box = fm.boundingRect(room, int(align) | Qt::TextSingleLine, text);
    const QRect ink = fm.tightBoundingRect(text).translated(box.left(), box.top() + fm.ascent());
    return QRect(QPoint(std::max(ink.left(), box.left()), ink.top()), QPoint(std::min(ink.right(), box.right()), ink.bottom()));
}

class TextRoom {
public:
    explicit TextRoom(QWidget* window) : w_(window) {}

    // Measures every text of the window as it shows now; each cut text is reported once.
    void measure() {
        for (QWidget* c : w_->findChildren<QWidget*>()) {
            if (c->window() != w_ || !onView(c, w_)) continue;
            if (auto* l = qobject_cast<QLabel*>(c)) label(l);
            else if (auto* b = qobject_cast<QPushButton*>(c)) pushButton(b);
            else if (auto* b = qobject_cast<QCheckBox*>(c)) markedButton(b, QStyle::SE_CheckBoxContents);
            else if (auto* b = qobject_cast<QRadioButton*>(c)) markedButton(b, QStyle::SE_RadioButtonContents);
            else if (auto* b = qobject_cast<QComboBox*>(c)) comboBox(b);
            else if (auto* g = qobject_cast<QGroupBox*>(c)) groupBox(g);
            else if (auto* t = qobject_cast<QTabBar*>(c)) tabBar(t);
            else if (auto* g = qobject_cast<ui::FlexGrid*>(c)) grid(g);
            else if (auto* t = qobject_cast<QTreeView*>(c)) {
                if (!t->header()->isHidden() && t->header()->count() > 0) headings(t, t->header());
            } else if (auto* t = qobject_cast<QTableView*>(c)) {
                if (!t->horizontalHeader()->isHidden() && t->horizontalHeader()->count() > 0) headings(t, t->horizontalHeader());
            }
        }
    }

private:
    void cut(const QWidget* c, const QString& text, const QString& how) {
        const QString line = QString::fromStdString(described(c)) + " \"" + text + "\": " + how;
        if (reported_.insert(line).second) ADD_FAILURE() << line.toStdString();
    }
    // The ink of a one-line text within the room it is drawn in, which clip cuts.
    void inkWithin(const QWidget* c, const QFontMetrics& fm, const QRect& room, const QRect& clip, Qt::Alignment align,
                   const QString& text) {
        // (The outermost pixels of the ink, which the glyphs' edges may only touch, may fall on
        // the room's edge.)
        const QRect ink = inkOf(fm, room, align, text).adjusted(1, 1, -1, -1);
        if (!clip.contains(ink))
            cut(c, text,
                QString("ink %1,%2 %3×%4 in %5,%6 %7×%8")
                    .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                    .arg(clip.x()).arg(clip.y()).arg(clip.width()).arg(clip.height()));
    }

    void label(QLabel* l) {
        // (A rich text lays itself out in a document of its own.)
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) return;
        const QString text = l->text();
        if (text.trimmed().isEmpty() || insideComposite(l, w_)) return;
        QFont font = l->font();
        if (auto* f = qobject_cast<ui::FittedLabel*>(l)) font = f->shownFont();
        const QFontMetrics fm(font);
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            const QRect needed = fm.boundingRect(room, int(l->alignment()) | Qt::TextWordWrap, text);
            if (needed.height() > l->height() || needed.width() > room.width())
                cut(l, text, QString("wrapped %1×%2 in %3×%4").arg(needed.width()).arg(needed.height()).arg(room.width()).arg(l->height()));
            return;
        }
        const QStringList lines = text.split('\n');
        if (lines.size() > 1) {
            const QRect needed = fm.boundingRect(room, int(l->alignment()), text);
            if (needed.height() > l->height() + fm.descent())
                cut(l, text, QString("%1 lines %2 high in %3").arg(lines.size()).arg(needed.height()).arg(l->height()));
            for (const QString& line : lines)
                if (fm.horizontalAdvance(line) - fm.rightBearing(line.isEmpty() ? QChar(' ') : line.back()) > l->width())
                    cut(l, line, QString("line wider than %1").arg(l->width()));
            return;
        }
        inkWithin(l, fm, room, l->rect(), l->alignment(), text);
    }

    void pushButton(QPushButton* b) {
        if (b->text().trimmed().isEmpty()) return;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        const QString text = QString(b->text()).remove('&');
        inkWithin(b, b->fontMetrics(), room, b->rect(), Qt::AlignCenter, text);
    }

    void markedButton(QAbstractButton* b, QStyle::SubElement contents) {
        if (b->text().trimmed().isEmpty()) return;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        const QRect room = b->style()->subElementRect(contents, &o, b);
        const QString text = QString(b->text()).remove('&');
        inkWithin(b, b->fontMetrics(), room, b->rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    void comboBox(QComboBox* b) {
        if (b->isEditable() || b->currentText().trimmed().isEmpty()) return;  // an editable one shows what was typed
        QStyleOptionComboBox o;
        o.initFrom(b);
        o.editable = false;
        const QRect room = b->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, b);
        inkWithin(b, b->fontMetrics(), room, room, Qt::AlignLeft | Qt::AlignVCenter, b->currentText());
    }

    void groupBox(QGroupBox* g) {
        if (g->title().trimmed().isEmpty()) return;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        o.textAlignment = g->alignment();
        const QRect room = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        inkWithin(g, g->fontMetrics(), room, g->rect(), Qt::AlignLeft | Qt::AlignVCenter, QString(g->title()).remove('&'));
    }

    void tabBar(QTabBar* t) {
        const int space = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            const QString text = QString(t->tabText(i)).remove('&');
            const int needed = t->fontMetrics().horizontalAdvance(text) + space;
            if (needed > t->tabRect(i).width()) cut(t, text, QString("tab %1 wide for %2").arg(t->tabRect(i).width()).arg(needed));
        }
    }

    void headings(QAbstractItemView* v, QHeaderView* h) {
        SCOPED_TRACE(described(v));
        expectHeadingsReadable(v, h);
    }

    void grid(ui::FlexGrid* g) {
        for (int r = 0; r < g->rows(); ++r)
            for (int c = 0; c < g->cols(); ++c) {
                if (!g->isFixed(r, c) || g->isColumnHidden(c) || g->columnWidth(c) == 0 || g->rowHeight(r) == 0) continue;
                const QTableWidgetItem* item = g->item(r, c);
                if (!item || item->text().trimmed().isEmpty()) continue;
                const CellText shown = cellText(g, r, c);
                if (shown.lines == 1) {  // a line taller than its cell is drawn on its middle
                    const QVariant own = item->data(Qt::FontRole);
                    const QFontMetrics fm(own.isValid() ? own.value<QFont>() : g->font());
                    const QRect cell = QRect(QPoint(0, 0), g->visualRect(g->model()->index(r, c)).size());
                    const QRect ink = inkOf(fm, cell, Qt::AlignLeft | Qt::AlignVCenter, item->text()).adjusted(0, 1, 0, -1);
                    if (ink.top() < 0 || ink.bottom() >= cell.height())
                        cut(g, item->text(), QString("cell %1,%2: ink %3 high in %4").arg(r).arg(c).arg(ink.height()).arg(cell.height()));
                    if (shown.overhang > 0) cut(g, item->text(), QString("cell %1,%2 passes its room by %3 px").arg(r).arg(c).arg(shown.overhang));
                    continue;
                }
                if (shown.linesShown < shown.lines)
                    cut(g, item->text(),
                        QString("cell %1,%2 shows %3 of its %4 lines in %5 px").arg(r).arg(c).arg(shown.linesShown).arg(shown.lines).arg(g->rowHeight(r)));
                if (shown.overhang > 0) cut(g, item->text(), QString("cell %1,%2 passes its room by %3 px").arg(r).arg(c).arg(shown.overhang));
            }
    }

    QWidget* w_;
    std::set<QString> reported_;
};

// ---- the child run: the windows of its chapters ------------------------------------------------

std::vector<BuiltWindow> measuredWindows() {
    const QString chapters = qEnvironmentVariable(ChaptersVariable);
    std::vector<BuiltWindow> out;
    if (chapters.isEmpty()) return out;
    for (const BuiltWindow& w : builtWindows())
        if (chapters.contains(QChar(w.key[0]))) out.push_back(w);
    return out;
}

using TextsInLocale = BuiltWindowTest;
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TextsInLocale);

// A signature of what the window shows: the widgets on view.
std::size_t onViewSignature(QWidget* w) {
    std::size_t h = 0;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->window() == w && onView(c, w)) h = h * 1000003u + std::hash<const void*>()(c);
    return h;
}

TEST_P(TextsInLocale, StandWhole) {
    ASSERT_EQ(QLocale::system().name(), qEnvironmentVariable(LocaleVariable));
    for (const double points : measuredPointSizes()) {
        SCOPED_TRACE(QString("interface font %1 pt").arg(points).toStdString());
        const InterfaceFont font(points);
        // The window as the user reaches it, through its common-data view where it has one.
        setCommonData(openingCommonData());
        window->show();
        openNew();
        flush();
        if (QWidget* view = shown("Form基本2")) {
            TextRoom viewRoom(view);
            viewRoom.measure();
        }
        calc::CalcWindow* w = pastCommonData();
        ASSERT_TRUE(w);
        w->showNormal();
        flush();
        TextRoom room(w);
        room.measure();
        // (A picture of it where one is asked for.)
        if (const QString shots = qEnvironmentVariable("KESTA_SHOTS"); !shots.isEmpty())
            w->grab().save(QString("%1/%2-%3-%4pt.png").arg(shots, w->objectName(), QLocale::system().name()).arg(points));
        // Each page the worked example reaches, as it reaches it: at the smallest and the largest
        // size (the window is drawn in its design size at every size; what the example shows in
        // between is shown as at these).
        const std::vector<double> sizes = measuredPointSizes();
        const bool atEnd = points == sizes.front() || points == sizes.back();
        if (atEnd && w->spec().helpContextId != 0) {
            const QString pagePath = helpDir() + QString::number(w->spec().helpContextId) + ".html";
            PageContents page = readHelpPage(pagePath);
            if (page.error.isEmpty()) page = page.scopedTo(w->objectName());
            if (page.error.isEmpty() && !page.example.empty()) {
                std::size_t seen = onViewSignature(w);
                ExampleRun example(w, *dialogs, QFileInfo(pagePath).fileName(), w->calculateButton());
                example.afterStep = [&] {
                    const std::size_t now = onViewSignature(w);
                    if (now != seen) room.measure();
                    seen = now;
                };
                example.run(page.example);
                room.measure();
            }
        }
        records::RecordBookWindow* book = openBook();
        ASSERT_TRUE(book);
        TextRoom bookRoom(book);
        bookRoom.measure();
        if (const QString shots = qEnvironmentVariable("KESTA_SHOTS"); !shots.isEmpty())
            book->grab().save(QString("%1/FormA-%2-%3-%4pt.png").arg(shots, w->objectName(), QLocale::system().name()).arg(points));
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != window.get() && t->isVisible()) t->close();
        flush();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TextsInLocale, ::testing::ValuesIn(measuredWindows()), builtWindowName);

// ---- the child run: the other windows ---------------------------------------------------------

using OtherWindowsInLocale = OtherWindowsTest;
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OtherWindowsInLocale);

TEST_P(OtherWindowsInLocale, StandWhole) {
    ASSERT_EQ(QLocale::system().name(), qEnvironmentVariable(LocaleVariable));
    for (const double points : measuredPointSizes()) {
        SCOPED_TRACE(QString("interface font %1 pt").arg(points).toStdString());
        const InterfaceFont font(points);
        visitOtherWindows([&](QWidget* w) {
            if (const QString shots = qEnvironmentVariable("KESTA_SHOTS"); !shots.isEmpty())
                w->grab().save(QString("%1/%2-%3-%4pt.png").arg(shots, w->objectName(), QLocale::system().name()).arg(points));
            TextRoom room(w);
            room.measure();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, OtherWindowsInLocale,
                         ::testing::ValuesIn(otherWindowsRun(OthersVariable)));

// ---- the runs in both locales ------------------------------------------------------------------

struct LocaleRun {
    const char* lang;      // LANG of the run
    const char* locale;    // the system locale's name that Qt takes from it
    const char* chapters;  // the catalogue chapters measured
    bool others = false;   // the other windows too
};

// The desktop interface fonts every run measures at, in points.
constexpr const char* MeasuredPoints = "9 10 11 12";

void PrintTo(const LocaleRun& r, std::ostream* os) { *os << r.lang << " " << r.chapters; }

class TextsWholeInBothLocales : public ::testing::TestWithParam<LocaleRun> {};

TEST_P(TextsWholeInBothLocales, InEveryWindowOfTheChapters) {
    const LocaleRun run = GetParam();
    // The child's environment: this one, with the locale of the run and nothing that overrides it.
    std::vector<std::string> added = {std::string("LANG=") + run.lang, std::string(ChaptersVariable) + "=" + run.chapters,
                                      std::string(LocaleVariable) + "=" + run.locale,
                                      std::string(PointsVariable) + "=" + MeasuredPoints, "QT_QPA_PLATFORM=offscreen"};
    if (run.others) added.push_back(std::string(OthersVariable) + "=1");
    expectChildRunPasses("Windows/TextsInLocale.*:Windows/OtherWindowsInLocale.*",
                         {"LANG", "LANGUAGE", "LC_", "QT_QPA_PLATFORM", ChaptersVariable, LocaleVariable, PointsVariable,
                          OthersVariable},
                         added);
}

INSTANTIATE_TEST_SUITE_P(Runs, TextsWholeInBothLocales,
                         ::testing::Values(LocaleRun{"C", "C", "CDEFGH", true}, LocaleRun{"C", "C", "I"},
                                           LocaleRun{"C", "C", "JK"}, LocaleRun{"C", "C", "LMN"},
                                           LocaleRun{"zh_CN.UTF-8", "zh_CN", "CDEFGH", true}, LocaleRun{"zh_CN.UTF-8", "zh_CN", "I"},
                                           LocaleRun{"zh_CN.UTF-8", "zh_CN", "JK"}, LocaleRun{"zh_CN.UTF-8", "zh_CN", "LMN"}),
                         [](const ::testing::TestParamInfo<LocaleRun>& info) {
                             std::string lang = info.param.lang;
                             lang = lang.substr(0, lang.find('.'));
                             return lang + "_" + info.param.chapters;
                         });

}  // namespace
}  // namespace kesta::test
