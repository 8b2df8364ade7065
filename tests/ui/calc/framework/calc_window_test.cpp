// The calculation-window skeleton, driven through a small window of its own over a real
// document: opened from the catalogue and the record book, computed, saved, left.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <stdexcept>

#include "calc/framework/calc_window.h"
#include "platform/db/database.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/placement.h"
#include <QPointer>

#include "records/record_book.h"
#include "records/records_register.h"
#include "schema/tables.h"
#include "session/window_registry.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::CalcWindow;
using calc::InputBox;
using records::RecordBookWindow;

const char* const Table = "C1方坑";

// c = a + b; a missing a fails its check; a = 13 raises a run-time fault after one trace item.
class SumWindow : public CalcWindow {
public:
    SumWindow(AppState& state, MainWindowLink& main)
        : CalcWindow(state, main, [] {
              calc::WindowSpec s;
              s.name = "FormC1";
              s.designCaption = "求和";
              s.helpContextId = 999;
              s.hasTrace = true;
              s.identifierReenablesSaveOn = "Text_c";
              s.diskErrorMessage = ownDiskText;
              s.traceCutsAtNul = cutAtNul;
              return s;
          }()) {}

    InputBox* a = nullptr;
    InputBox* b = nullptr;
    QLineEdit* c = nullptr;
    QLabel* sketchA = nullptr;
    calc::OptionGroup* kind = nullptr;
    QString kindSeen;
    // Whether the next window opened has its own disk-error text; what its save does after
    // the record.
    static inline bool ownDiskText = true;
    static inline std::function<void()> duringSave;
    // Whether the computation ends its trace with line breaks of every form; whether the next
    // window opened keeps an item with a NUL only up to it.
    static inline bool lineBreaks = false;
    static inline bool cutAtNul = false;
    // Whether the next window opened shows a and b on two pages that it turns by hand, declaring
    // neither.
    static inline bool paged = false;
    QWidget* page1 = nullptr;
    QWidget* page2 = nullptr;

protected:
    void setupOwn() override {
        placeCommands(8000, 300);
        a = addInput("Text_a", 8);
        b = addInput("Text_b", 8, true);
        kind = addOptions("Option_类", {"甲", "乙"}, [this](int) { kindSeen = kind->chosenCaption(); });
        c = addResult("Text_c");
        sketchA = addSketchLabel("Label_a", "a");
        bindSketchLabels(a, {sketchA});
        place(a, 300, 300, 1500, 330);
        place(b, 300, 800, 1500, 330);
        place(c, 300, 1300, 1500, 330);
        addCheck({[this] { return a->value() == 0; }, " 请输入 a ", "缺少参数", calc::Style::Information,
                  [this] { return a; }});
        if (paged) {
            page1 = new QFrame(this);
            page2 = new QFrame(this);
            page1->setObjectName("Picture1");
            page2->setObjectName("Picture2");
            for (QWidget* p : {page1, page2}) p->setGeometry(0, 0, 150, 80);
            a->setParent(page1);
            b->setParent(page2);
            a->show();
            b->show();
            page2->hide();
        }
    }
    void setDefaults() override { kind->choose(2); }
    void prefill(db::Recordset& rs) override {
        a->setText(fieldText(rs, "a"));
        b->setText(fieldText(rs, "b"));
        kind->choose(fieldText(rs, "类"));
        c->setText(fieldText(rs, "c"));
    }
    void compute() override {
        AppendDebug("a=" + QString::fromStdString(common::FormatPattern(a->value(), "0.000")));
        if (a->value() == 13) (void)common::div(1, 0);
        c->setText(QString::fromStdString(common::FormatPattern(a->value() + b->value(), "0.000")));
        AppendDebug("c=" + c->text());
        if (lineBreaks) {
            AppendDebug(QString("\r") + QChar(0));
            AppendLineBreak();
            AppendDebugItems({"x=1", "\r", "y=2"});
            AppendDebug(QString("前") + QChar(0) + "后");
        }
    }
    void writeFields(db::Recordset& rs) override {
        putText(rs, "a", a->text());
        putText(rs, "b", b->text());
        putText(rs, "类", kind->chosenCaption());
        putText(rs, "c", c->text());
    }
    void saveMore(db::Database&, std::int32_t) override {
        if (duringSave) duringSave();
    }
};

class CalcWindowTest : public CalcFixture<SumWindow> {
protected:
    CalcWindowTest()
        : CalcFixture({.form = "FormC1", .key = "C1", .table = Table, .registerWindows = [] {
                           shell::registerWindow("FormC1", calc::calcWindowFactory<SumWindow>());
                       }}) {}

    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        auto text = [](const char* n) { return db::FieldDef{n, db::FieldType::Text, 20, true}; };
        db().deleteTable(Table);
        db().createTable(schema::calculationTable(Table, {text("a"), text("b"), text("类")}, {text("c")}));
        SumWindow::ownDiskText = true;
        SumWindow::duringSave = nullptr;
        SumWindow::lineBreaks = false;
        SumWindow::cutAtNul = false;
        SumWindow::paged = false;
    }
    void TearDown() override {
        SumWindow::paged = false;
        SumWindow::ownDiskText = true;
        SumWindow::duringSave = nullptr;
        SumWindow::lineBreaks = false;
        SumWindow::cutAtNul = false;
        CalcFixture::TearDown();
    }

    void addRecord(int seq, const std::string& id, const std::string& a, const std::string& c) {
        CalcFixture::addRecord(seq, id, {{"a", a}, {"b", "1"}, {"类", "甲"}, {"c", c}});
    }

    struct Row {
        long long seq;
        std::string id, a, c;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows() {
        std::vector<Row> out;
        auto rs = db().openRecordset(Table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out.push_back({rs->value("序号").toInt(), rs->value("编号").toText(), rs->value("a").toText(),
                           rs->value("c").toText()});
        return out;
    }
};

TEST_F(CalcWindowTest, NewCalculationOpensWithItsCaptionDefaultsAndSavingOff) {
    SumWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "带边坡基础坑土石方量计算 - " + path + " - 新计算");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(w->kind->chosenIndex(), 2);
    EXPECT_EQ(w->kindSeen, "乙");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->ReturnTarget, "目录");
    EXPECT_EQ(w->minimumSize(), QSize(798, 572));
    const char* names[] = {"Cmd计算", "Cmd保存(2)", "Cmd保存(3)", "Cmd放弃(1)", "Cmd放弃(2)", "Text编号", "Text_Debug",
                           "Frame2", "Frame1", "Label1"};
    for (const char* n : names) EXPECT_TRUE(w->findChild<QWidget*>(n)) << n;
    EXPECT_EQ(w->saveFrame()->title(), "保存计算结果 并");
    EXPECT_EQ(w->abandonFrame()->title(), "放弃计算 并");
    EXPECT_EQ(w->helpPicture()->toolTip(), "显示帮助(F1)");
}

TEST_F(CalcWindowTest, PlacementByScreenHeight) {
    struct Case {
        int screenHeight;
        bool centred;
    } cases[] = {{600, false}, {601, true}, {768, true}};
    for (const Case& c : cases) {
        ui::screenSizeProvider = [c] { return QSize(1024, c.screenHeight); };
        SumWindow* w = openNew();
        ASSERT_TRUE(w);
        const QPoint expected = c.centred ? QPoint((1024 - w->width()) / 2, (c.screenHeight - w->height()) / 2) : QPoint(0, 0);
        EXPECT_EQ(w->pos(), expected) << c.screenHeight;
        w->close();
        flush();
    }
}

TEST_F(CalcWindowTest, LeavingABoxNormalisesItsText) {
    SumWindow* w = openNew();
    ASSERT_TRUE(w);
    struct Case {
        const char* box;
        const char* typed;
        const char* after;
    } cases[] = {
        {"Text_a", "-3.5", "3.5"}, {"Text_a", ".25", "0.25"}, {"Text_a", "12abc", "12"},
        {"Text_b", "-3.5", "-3.5"}, {"Text_b", " -0.5", "-0.5"}, {"Text_a", "", ""},
    };
    for (const Case& c : cases) {
        auto* box = w->findChild<InputBox*>(c.box);
        box->clear();
        type(box, c.typed);
        leave(box);
        EXPECT_EQ(box->text(), c.after) << c.box << " " << c.typed;
    }
    // The identifier: leading blanks go, an inner run becomes one blank, the last blank goes.
    type(w->identifierBox(), "  A1   B ");
    leave(w->identifierBox());
    EXPECT_EQ(w->identifierBox()->text(), "A1 B");
}

TEST_F(CalcWindowTest, FocusLightsTheBoxAndItsSketchLabels) {
    SumWindow* w = openNew();
    ASSERT_TRUE(w);
    w->a->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->a->palette().color(QPalette::Base), qApp->palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(w->sketchA->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    leave(w->a);
    EXPECT_EQ(w->a->palette().color(QPalette::Base), qApp->palette().color(QPalette::Base));
    EXPECT_EQ(w->sketchA->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(CalcWindowTest, EnterMovesToTheNextControlAndTypingIsLimited) {
    SumWindow* w = openNew();
    ASSERT_TRUE(w);
    w->identifierBox()->setFocus();
    QTest::keyClick(w->identifierBox(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->a);
    QTest::keyClick(w->a, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), w->b);
    // Typed text stops at the box's length; text set by the program is kept whole.
    w->a->clear();
    type(w->a, "1234567890");
    EXPECT_EQ(w->a->text(), "12345678");
    w->a->setText("1234567890123");
    EXPECT_EQ(w->a->text(), "1234567890123");
    type(w->identifierBox(), "123456789012345678");
    EXPECT_EQ(w->identifierBox()->text().size(), 14);
}

// By keyboard alone, Enter after each value: the window opens on the identifier, Enter passes
// every button without pressing it (after a calculation the save buttons too), and only Space
// presses the one that has the focus.
TEST_F(CalcWindowTest, EnterNeverPressesAButtonAndSpaceDoes) {
    QPointer<SumWindow> w = openNew();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    flush();
    ASSERT_EQ(QApplication::focusWidget(), w->identifierBox());
    const auto typeAndEnter = [](const char* text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    typeAndEnter("K-1");
    typeAndEnter("4");
    typeAndEnter("-2");
    QStringList walked;
    for (int i = 0; i < 8 && w && QApplication::focusWidget(); ++i) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        flush();
    }
    ASSERT_TRUE(w) << "Enter closed the window";
    EXPECT_TRUE(w->isVisible());
    // The option group at its chosen "乙" (one stop), the compute button and the two abandon
    // buttons (saving is off).
    EXPECT_EQ(walked.join(" "),
              "Option_类(2) Cmd计算 Cmd放弃(1) Cmd放弃(2) Text编号 Text_a Text_b Option_类(2)");
    EXPECT_EQ(w->c->text(), "");
    // Space presses the compute button; Enter on the save buttons saves nothing.
    w->calculateButton()->setFocus();
    QTest::keyClick(w->calculateButton(), Qt::Key_Space);
    EXPECT_EQ(w->c->text(), "2.000");
    ASSERT_TRUE(w->saveButton(2)->isEnabled());
    QTest::keyClick(w->calculateButton(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->saveButton(2));
    QTest::keyClick(w->saveButton(2), Qt::Key_Return);
    QTest::keyClick(w->saveButton(3), Qt::Key_Return);
    flush();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->abandonButton(1));
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(dialogs->messages.empty());
    // Space on a save button saves and leaves.
    w->saveButton(3)->setFocus();
    QTest::keyClick(w->saveButton(3), Qt::Key_Space);
    flush();
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_EQ(rows(), (std::vector<Row>{{1, "K-1", "4", "2.000"}}));
}

// An option group is one stop of the tab order: Tab and Enter land on its chosen button (the
// first where none is chosen), so a Space there keeps the choice; the arrows move the choice
// round the group, each running the click handler (Clear and the window's own) as a click does.
TEST_F(CalcWindowTest, AnOptionGroupIsOneStopAtItsChoiceAndTheArrowsChoose) {
    SumWindow* w = openNew();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QRadioButton* first = w->kind->button(1);
    QRadioButton* second = w->kind->button(2);
    const auto tabFrom = [](QWidget* from, Qt::Key key = Qt::Key_Tab, Qt::KeyboardModifiers m = Qt::NoModifier) {
        from->setFocus();
        QTest::keyClick(from, key, m);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    // 乙 chosen as the window opens: Tab, Enter and Shift+Tab land on it.
    EXPECT_EQ(tabFrom(w->b), second);
    EXPECT_EQ(tabFrom(w->b, Qt::Key_Return), second);
    EXPECT_EQ(tabFrom(w->calculateButton(), Qt::Key_Backtab, Qt::ShiftModifier), second);
    EXPECT_EQ(tabFrom(second), w->calculateButton());
    QTest::keyClick(second, Qt::Key_Space);
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
    // The arrows choose, round the group, and clear the results.
    type(w->a, "4");
    calculate(w);
    ASSERT_TRUE(saving(w));
    second->setFocus();
    w->kindSeen.clear();
    const struct {
        Qt::Key key;
        QRadioButton* chosen;
    } arrows[] = {{Qt::Key_Down, first}, {Qt::Key_Down, second}, {Qt::Key_Up, first}, {Qt::Key_Left, second},
                  {Qt::Key_Right, first}};
    for (const auto& a : arrows) {
        const QString caption = a.chosen->text();
        SCOPED_TRACE(caption.toStdString());
        w->kindSeen.clear();
        QTest::keyClick(QApplication::focusWidget(), a.key);
        EXPECT_EQ(QApplication::focusWidget(), a.chosen);
        EXPECT_TRUE(a.chosen->isChecked());
        EXPECT_EQ(w->kind->chosenIndex(), a.chosen == first ? 1 : 2);
        EXPECT_EQ(w->kindSeen, caption);
        EXPECT_TRUE(savingOff(w));
    }
    // 甲 chosen now: the group's stop is 甲.
    EXPECT_EQ(tabFrom(w->b), first);
    EXPECT_EQ(tabFrom(first), w->calculateButton());
    // With no choice, the group's stop is its first button.
    for (QRadioButton* b : {first, second}) b->setChecked(false);
    EXPECT_EQ(w->kind->chosenIndex(), 0);
    EXPECT_EQ(tabFrom(w->b), first);
    EXPECT_EQ(tabFrom(first), w->calculateButton());
}

// A button of an option group that is hidden or disabled is no stop and no arrow chooses it: the
// group's stop goes to the button left (and back once the chosen one can take it again). An arrow
// with Ctrl or Shift held chooses nothing (it moves on as the button's own arrows do).
TEST_F(CalcWindowTest, AnOptionGroupsHiddenOrDisabledButtonIsNoStopAndNoArrowChoosesIt) {
    SumWindow* w = openNew();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QRadioButton* first = w->kind->button(1);
    QRadioButton* second = w->kind->button(2);
    const auto tabFrom = [](QWidget* from) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    const struct {
        const char* what;
        std::function<void(bool)> apart;  // sets 乙 apart (true) and back (false)
        Qt::KeyboardModifiers held;
    } cases[] = {
        {"乙 hidden", [second](bool on) { second->setVisible(!on); }, Qt::NoModifier},
        {"乙 disabled", [second](bool on) { second->setEnabled(!on); }, Qt::NoModifier},
        {"Ctrl held", [](bool) {}, Qt::ControlModifier},
        {"Shift held", [](bool) {}, Qt::ShiftModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->kind->choose(2);
        c.apart(true);
        QApplication::processEvents();
        QRadioButton* stop = second->isVisibleTo(w) && second->isEnabled() ? second : first;
        EXPECT_EQ(tabFrom(w->b), stop);
        w->kindSeen.clear();
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}) {
            QTest::keyClick(stop, k, c.held);
            QApplication::processEvents();
            EXPECT_EQ(w->kind->chosenIndex(), 2) << k;
            if (c.held == Qt::NoModifier) EXPECT_EQ(QApplication::focusWidget(), stop) << k;
            stop->setFocus();
        }
        EXPECT_EQ(w->kindSeen, "");
        c.apart(false);
        QApplication::processEvents();
        EXPECT_EQ(tabFrom(w->b), second);
    }
}

// Enter is Tab in the calculation window's own controls only: a dialog opened beside it keeps its
// Enter, which presses the dialog's default button.
TEST_F(CalcWindowTest, EnterInAnotherWindowIsThatWindowsOwn) {
    SumWindow* w = openNew();
    ASSERT_TRUE(w);
    QDialog other;
    auto* box = new QLineEdit(&other);
    auto* ok = new QPushButton("确定", &other);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &other, &QDialog::accept);
    auto* layout = new QVBoxLayout(&other);
    layout->addWidget(box);
    layout->addWidget(ok);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(other.result(), QDialog::Accepted);
    EXPECT_FALSE(other.isVisible());
    EXPECT_TRUE(w->isVisible());
}

// Pages that a window turns by hand, declaring none, are found by the skeleton: a turn gives the
// focus to the first box of the page now shown as Tab does, so that typing replaces its text. So
// also on a screen smaller than the window, where its controls stand in a scrolled canvas.
TEST_F(CalcWindowTest, PagesTurnedByHandAreFoundAndTheTypingGoesOnOnTheNewPage) {
    const struct {
        QSize screen;
        bool scrolls;
    } screens[] = {{QSize(1024, 768), false}, {QSize(320, 200), true}};
    for (const auto& [screen, scrolls] : screens) {
        SCOPED_TRACE(screen.height());
        ui::screenSizeProvider = [screen] { return screen; };
        SumWindow::paged = true;
        SumWindow* w = openNew();
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->page1 && w->page2);
        EXPECT_EQ(ui::WindowScroll::of(w) != nullptr, scrolls);
        EXPECT_EQ(w->pages(), (std::vector<QWidget*>{w->page1, w->page2}));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->b->setText("12");
        w->a->setFocus();
        w->page1->hide();
        w->page2->show();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w->b);
        EXPECT_EQ(w->b->selectedText(), "12");
        QTest::keyClicks(QApplication::focusWidget(), "7");
        EXPECT_EQ(w->b->text(), "7");
        w->page2->hide();
        w->page1->show();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w->a);
        w->close();
        flush();
    }
}

TEST_F(CalcWindowTest, CalculationChecksComputesAndAnyChangeClears) {
    SumWindow* w = openNew();
    ASSERT_TRUE(w);
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请输入 a ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(QApplication::focusWidget(), w->a);
    EXPECT_TRUE(savingOff(w));

    w->a->setText("2");
    w->b->setText("-0.5");
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    EXPECT_EQ(w->c->text(), "1.500");
    EXPECT_TRUE(saving(w));
    // Every kind of change discards the result and disables both saves.
    const std::function<void()> changes[] = {
        [&] { w->a->setText("3"); },
        [&] { w->b->setText("1"); },
        [&] { w->kind->choose(1); },
    };
    for (const auto& change : changes) {
        QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
        ASSERT_TRUE(saving(w));
        change();
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(w->c->text(), "");
    }
}

TEST_F(CalcWindowTest, TraceGoesToTheClipboardAndAFailedRunStaysInFront) {
    SumWindow* w = openNew();
    ASSERT_TRUE(w);
    w->a->setText("2");
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "a=2.000; c=2.000; ");
    EXPECT_EQ(w->traceBox()->text(), "");
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "a=2.000; c=2.000; ");

    w->a->setText("13");
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(QApplication::clipboard()->text(), "a=2.000; c=2.000; ");
    w->a->setText("4");
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "a=13.000; a=4.000; c=4.000; ");
    // Without the trace switched on nothing gathers and the clipboard stays as it was.
    state->TraceEnabled = false;
    w->a->setText("5");
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "a=13.000; a=4.000; c=4.000; ");
}

TEST_F(CalcWindowTest, ABoxIsReadFromItsTextWhenTheCalculationRuns) {
    // Whether a text holds a number, as the checks see it.
    struct Holds {
        const char* text;
        bool number;
    } holds[] = {{"", false},    {" ", false},   {"abc", false}, {"-", false},    {".", false},
                 {"&H", false},  {"0", true},    {"-.5", true},  {" 1 2", true},  {"12abc", true},
                 {"1E999", true}, {"&H1F", true}, {"-0", true}};
    SumWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Holds& h : holds) {
        w->b->setText(h.text);
        EXPECT_EQ(w->b->holdsNumber(), h.number) << h.text;
    }
    // A signed box without a number keeps its text on leaving; a number keeps its sign, 0 too.
    struct Left {
        const char* typed;
        const char* after;
    } left[] = {{" ", " "}, {"abc", "abc"}, {"0", "0"}, {"-0", "-0."}, {"-1E999", "-1E999"}, {"-2.5", "-2.5"}};
    for (const Left& c : left) {
        w->b->clear();
        type(w->b, c.typed);
        leave(w->b);
        EXPECT_EQ(w->b->text(), c.after) << c.typed;
    }
    // The value follows the text set by the program, and a number beyond the range of numbers
    // ends the calculation with the run-time message, in a check as in the computation.
    struct Run {
        const char* a;
        const char* b;
        const char* c;  // nullptr: the run-time message
    } runs[] = {{"2", "-0.5", "1.500"}, {"1E999", "1", nullptr}, {"2", "-1E999", nullptr}, {"2", "1E999", nullptr},
                {"2", "abc", "2.000"}};
    for (const Run& r : runs) {
        SCOPED_TRACE(std::string(r.a) + " " + r.b);
        w->a->setText(r.a);
        w->b->setText(r.b);
        dialogs->messages.clear();
        QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
        if (r.c) {
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_EQ(w->c->text(), r.c);
            EXPECT_TRUE(saving(w));
        } else {
            expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
            EXPECT_EQ(w->c->text(), "");
            EXPECT_TRUE(savingOff(w));
        }
    }
}

TEST_F(CalcWindowTest, AResultThatItsFieldCannotHoldEndsTheCalculation) {
    // "c" holds 20 characters: a + b written "0.000".
    struct Case {
        const char* a;
        const char* c;  // nullptr: refused
    } cases[] = {
        {"1E15", "1000000000000000.000"},  // 20 characters
        {"1E16", nullptr},                 // 21
        {"1E300", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.a);
        SumWindow* w = openNew();
        ASSERT_TRUE(w);
        w->a->setText(k.a);
        w->b->setText("0");
        dialogs->messages.clear();
        QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
        if (k.c) {
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_EQ(w->c->text(), k.c);
            ASSERT_TRUE(saving(w));
            w->identifierBox()->setText(k.a);
            QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
            flush();
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_EQ(rows().back().c, k.c);
            window->show();
        } else {
            expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
            EXPECT_EQ(w->c->text(), "");
            EXPECT_TRUE(savingOff(w));
            w->close();
            flush();
        }
    }
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(CalcWindowTest, ASaveAfterTheDocumentWasMovedDeletedOrReplacedNamesItsPath) {
    const QString moved = " 文档已不在打开时的位置 ( " + QDir::toNativeSeparators(path) + " ),无法保存数据 ";
    const QString replaced = " 文档已被另一个文件替换 ( " + QDir::toNativeSeparators(path) + " ),无法保存数据 ";
    struct Case {
        std::function<void()> away;
        QString message;
    };
    const Case cases[] = {
        {[&] { ASSERT_TRUE(QFile::rename(path, path + ".moved")); }, moved},
        {[&] { ASSERT_TRUE(QFile::remove(path)); }, moved},
        // Another file put in its place (the file open is gone with it).
        {[&] {
             ASSERT_TRUE(QFile::copy(templatePath(), path + ".other"));
             ASSERT_EQ(::rename((path + ".other").toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
         },
         replaced},
    };
    for (const Case& c : cases) {
        SumWindow* w = openNew();
        ASSERT_TRUE(w);
        w->a->setText("2");
        QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
        ASSERT_TRUE(saving(w));
        w->identifierBox()->setText("A");
        c.away();
        ASSERT_EQ(QFileInfo::exists(path), c.message == replaced);
        expectFailedSave(w, 3, c.message);
        w->close();
        flush();
        // The file back where it was (moved) or anew (deleted) for the next case.
        QFile::remove(path);
        const bool moved = QFileInfo::exists(path + ".moved");
        ASSERT_TRUE(moved ? QFile::rename(path + ".moved", path) : QFile::copy(templatePath(), path));
    }
}

// A line break (a carriage return and a NUL given to AppendDebug, AppendLineBreak, a carriage
// return alone in a list of items) and an item with a NUL inside, as the window keeps them:
// only the NUL dropped, "; " after the rest; or the item up to its NUL, without "; ". No NUL
// reaches the clipboard.
TEST_F(CalcWindowTest, EveryItemOfTheTraceKeepsWhatTheWindowKeepsOfANul) {
    struct Case {
        bool cutAtNul;
        const char* trace;
    };
    const Case cases[] = {
        {false, "a=2.000; c=2.000; \r; \r; x=1; \r; y=2; 前后; "},
        {true, "a=2.000; c=2.000; \r\rx=1; \ry=2; 前"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutAtNul);
        SumWindow::lineBreaks = true;
        SumWindow::cutAtNul = c.cutAtNul;
        SumWindow* w = openNew();
        ASSERT_TRUE(w);
        w->a->setText("2");
        QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.trace));
        EXPECT_FALSE(QApplication::clipboard()->text().contains(QChar(0)));
        w->close();
        flush();
    }
}

TEST_F(CalcWindowTest, SaveNeedsAnIdentifierAndRefusesADuplicate) {
    addRecord(4, "A", "1", "2.000");
    SumWindow* w = openNew();
    ASSERT_TRUE(w);
    w->a->setText("2");
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "  请输入:编号  ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少编号");
    EXPECT_EQ(QApplication::focusWidget(), w->identifierBox());

    w->identifierBox()->setText("A");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[1].text, " 不能有重复编号 ");
    EXPECT_EQ(dialogs->messages[1].title, "检验");
    EXPECT_EQ(dialogs->messages[1].icon, ui::Icon::None);
    EXPECT_EQ(rows(), (std::vector<Row>{{4, "A", "1", "2.000"}}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(saving(w));
    EXPECT_EQ(w->c->text(), "2.000");

    w->identifierBox()->setText("B");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(rows(), (std::vector<Row>{{4, "A", "1", "2.000"}, {5, "B", "2", "2.000"}}));
    EXPECT_FALSE(shown());
    EXPECT_TRUE(window->isVisible());
    auto rs = db().openRecordset(Table);
    rs->moveLast();
    EXPECT_EQ(rs->value("——————计算结果——————").toText(), " ");
    EXPECT_EQ(rs->value("类").toText(), "乙");
    EXPECT_FALSE(rs->value("计算日期").toText().empty());
}

TEST_F(CalcWindowTest, RecalculationEditsItsRecordAndKeepsItsNumber) {
    addRecord(3, "A", "1", "2.000");
    addRecord(7, "B", "5", "6.000");
    RecordBookWindow* b = openBook("B");
    ASSERT_TRUE(b);
    b->Toolbar_ButtonClick("edit");
    SumWindow* w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "带边坡基础坑土石方量计算 - " + path + " - B");
    EXPECT_EQ(w->identifierBox()->text(), "B");
    EXPECT_EQ(w->a->text(), "5");
    EXPECT_EQ(w->c->text(), "6.000");
    EXPECT_TRUE(savingOff(w));
    // The identifier re-enables saving while the stored result is shown.
    w->identifierBox()->setText("B2");
    EXPECT_TRUE(saving(w));
    w->identifierBox()->setText("A");
    // A duplicate first: rolled back; the second save still edits the record of "B".
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 不能有重复编号 ");
    w->a->setText("8");
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    w->identifierBox()->setText("B2");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_EQ(rows(), (std::vector<Row>{{3, "A", "1", "2.000"}, {7, "B2", "8", "9.000"}}));
    EXPECT_TRUE(book());
}

TEST_F(CalcWindowTest, EveryOtherSaveFailureSaysSoAndLeavesTheDocumentAsItWas) {
    // The record table's stored definition forbids a = 7.
    ASSERT_EQ(sqlite3_exec(db().handle(), "ALTER TABLE \"C1方坑\" ADD COLUMN \"限\" TEXT(5) CHECK (\"a\" <> '7')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto readOnly = [this](bool on) {
        ASSERT_EQ(sqlite3_exec(db().handle(), on ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    };
    struct Case {
        const char* what;
        QString a;
        bool ownDiskText;
        std::function<void()> arrange;
        std::function<void()> release;
        QString text;
    };
    const Case cases[] = {
        // 21 characters into the 20 of "a" (an input: its sum, 3.000, fits "c").
        {"value longer than its field", "000000000000000000002", true, {}, {},
         " 无法保存数据 ( 字段 'a' 太小，不能接受所要添加的数据。 ) "},
        {"value that the stored definition forbids", "7", true, {}, {}, " 无法保存数据 ( 违反了数据的约束条件。 ) "},
        {"another failure of a save step", "2", true,
         [] { SumWindow::duringSave = [] { throw std::runtime_error("附表写入中断"); }; },
         [] { SumWindow::duringSave = nullptr; }, " 无法保存数据 ( 附表写入中断 ) "},
        {"disk refusing writes, the window's own text", "2", true, [&] { readOnly(true); }, [&] { readOnly(false); },
         " 磁盘或网络错误,无法保存数据 "},
        {"disk refusing writes, no text of the window's own", "2", false, [&] { readOnly(true); },
         [&] { readOnly(false); }, " 无法保存数据 ( 磁盘或网络错误。 ) "},
    };
    for (bool recalculation : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (recalculation ? ", recalculation" : ", new"));
            {
                auto rs = db().openRecordset(Table);
                while (rs->recordCount() > 0) {
                    rs->moveFirst();
                    rs->deleteCurrent();
                }
            }
            addRecord(3, "旧", "1", "2.000");
            const std::vector<Row> before = rows();
            SumWindow::ownDiskText = c.ownDiskText;
            SumWindow* w = recalculation ? recalculate("旧") : openNew();
            ASSERT_TRUE(w);
            if (!recalculation) w->identifierBox()->setText("新");
            w->a->setText(c.a);
            w->b->setText("1");
            QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
            ASSERT_TRUE(dialogs->messages.empty());
            ASSERT_TRUE(saving(w));
            const QString sum = w->c->text();
            if (c.arrange) c.arrange();
            expectFailedSave(w, 3, c.text);
            ASSERT_FALSE(HasFatalFailure());
            if (c.release) c.release();
            EXPECT_EQ(rows(), before);
            EXPECT_EQ(w->a->text(), c.a);
            EXPECT_EQ(w->c->text(), sum);
            // The cause gone, the save goes through.
            w->a->setText("8");
            QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
            QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
            flush();
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_FALSE(shown());
            const std::vector<Row> after = rows();
            ASSERT_EQ(after.size(), recalculation ? 1u : 2u);
            EXPECT_EQ(after.back().id, recalculation ? "旧" : "新");
            EXPECT_EQ(after.back().a, "8");
            EXPECT_EQ(after.back().c, "9.000");
            if (recalculation) EXPECT_EQ(after.back().seq, 3);
            window->show();
        }
    }
}

TEST_F(CalcWindowTest, NewCalculationPrefilledFromARecordAddsAndLeavesTheRecord) {
    addRecord(3, "A", "1", "2.000");
    RecordBookWindow* b = openBook("A");
    ASSERT_TRUE(b);
    b->Toolbar_ButtonClick("add");
    SumWindow* w = shown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().endsWith(" - 新计算"));
    EXPECT_EQ(w->a->text(), "1");
    EXPECT_EQ(w->kind->chosenCaption(), "甲");
    EXPECT_EQ(w->identifierBox()->text(), "");
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    w->identifierBox()->setText("A2");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_EQ(rows(), (std::vector<Row>{{3, "A", "1", "2.000"}, {4, "A2", "1", "2.000"}}));
}

TEST_F(CalcWindowTest, LeavingRoutesAndCarriesTheWindowState) {
    struct Case {
        const char* how;
        bool toBook;
    } cases[] = {{"放弃1", true}, {"放弃2", false}, {"close", false}};
    for (const Case& c : cases) {
        SumWindow* w = openNew();
        ASSERT_TRUE(w) << c.how;
        w->a->setText("2");
        QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
        if (std::string(c.how) == "放弃1") QTest::mouseClick(w->abandonButton(1), Qt::LeftButton);
        else if (std::string(c.how) == "放弃2") QTest::mouseClick(w->abandonButton(2), Qt::LeftButton);
        else w->close();
        flush();
        EXPECT_FALSE(shown()) << c.how;
        EXPECT_EQ(book() != nullptr, c.toBook) << c.how;
        EXPECT_EQ(window->isVisible(), !c.toBook) << c.how;
        EXPECT_TRUE(rows().empty()) << c.how;
        if (RecordBookWindow* b = book()) b->close();
        flush();
    }
    // Maximised carries to the next window; minimised counts as normal.
    SumWindow* w = openNew();
    w->showMaximized();
    w->close();
    flush();
    EXPECT_EQ(state->CalcWindowState, 2);
    w = openNew();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isMaximized());
    w->showMinimized();
    w->close();
    flush();
    EXPECT_EQ(state->CalcWindowState, 0);
    w = openNew();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isMaximized());
}

}  // namespace
}  // namespace kesta::test
