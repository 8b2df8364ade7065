// The tower and pole weight window "FormI1" on a real document: its pages per structure kind,
// the checks with their messages and focus, the worked examples, the record in "I1杆塔重心",
// the record book, the recalculation and the two reports' commands.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "calc/i/i_windows.h"
#include "calc/i/tower_weight_window.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "session/window_registry.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::i::TowerWeightWindow;
using records::RecordBookWindow;

// The fixture is set up with this name, and the tests that read or add rows directly use it as
// well, so both work on the same table.
const char* const Table = "I1杆塔重心";

// Both values are kept as typed text, not numbers, so a case can also pass an empty string or
// "1e999".
struct Segment {
    QString length;
    QString weight;
};

using Record = StoredRecord;

// The helpers put texts into the window by control name or grid cell, then the tests calculate and
// compare the three result texts. ASSERT macros inside the helpers end only the helper, not the
// calling test, so a failed fill shows up again as a wrong result further on.
class TowerWeightWindowTest : public CalcFixture<TowerWeightWindow> {
protected:
    TowerWeightWindowTest()
        : CalcFixture({.form = "FormI1", .key = "I1", .table = Table,
                       .registerWindows = calc::i::registerTowerWeightWindow, .activate = true}) {}

    // Checks the pointer first, so a misspelt control name fails with that name in the output
    // instead of crashing the run.
    static void setBox(TowerWeightWindow* w, const char* name, const QString& text) {
        ASSERT_TRUE(w->input(name)) << name;
        w->input(name)->setText(text);
    }
    // Segments are listed from the top of the tower down, matching the grid's "塔顶~塔底" heading. P
    // and h are the weight and height of the reinforcing member.
    static void fillTower(TowerWeightWindow* w, const std::vector<Segment>& segments, const QString& P,
                          const QString& h) {
        ASSERT_TRUE(w->structureList()->choose("自立塔、拉猫塔"));
        // The segment count sets the number of grid columns, so it has to be chosen before the
        // cells are written.
        ASSERT_TRUE(w->segmentList()->choose(QString::number(segments.size())));
        for (std::size_t i = 0; i < segments.size(); ++i) {
            // Row 1 holds the lengths and row 2 the weights. Column 0 holds the captions, so
            // segment index i goes to column i + 1.
            w->grid()->setText(1, int(i) + 1, segments[i].length);
            w->grid()->setText(2, int(i) + 1, segments[i].weight);
        }
        setBox(w, "Text_P塔补", P);
        setBox(w, "Text_h塔补", h);
    }
    // A pole structure: kind, pole type (1 uniform, 2 tapered; 0 leaves it), pole count, then
    // box texts by name.
    static void fillPole(TowerWeightWindow* w, const char* kind, int type, int count,
                         const std::map<std::string, QString>& boxes) {
        // The kind comes before the box texts because choosing "拉V塔" empties the boxes that only a
        // portal uses; filled earlier, they would be lost.
        ASSERT_TRUE(w->structureList()->choose(kind));
        // Zero is passed for "拉V塔", which selects the uniform pole by itself, and by the check
        // that expects the missing type to be reported.
        if (type) {
            ASSERT_TRUE(w->poleTypeOptions()->choose(type));
        }
        if (count) {
            ASSERT_TRUE(w->poleCountOptions()->choose(count));
        }
        for (const auto& [name, text] : boxes) setBox(w, name.c_str(), text);
    }
    // The order is total weight j, height of the centre of gravity k, total height h. Three empty
    // strings mean that the results have been discarded or were never calculated.
    static QStringList results(TowerWeightWindow* w) {
        return {w->resultJ()->text(), w->resultK()->text(), w->resultH()->text()};
    }
    // The shown controls of a page lie within it and apart from each other.
    static void expectApart(QWidget* page) {
        QList<QWidget*> shown;
        for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible()) shown << c;
        // Without this minimum a hidden page would pass, since none of its children would count as
        // visible and the loops would compare nothing.
        EXPECT_GT(shown.size(), 3);
        for (int i = 0; i < shown.size(); ++i) {
            // Direct children have their geometry in the page's own coordinates, so it can be
            // compared with the page rectangle and with the siblings without mapping.
            EXPECT_TRUE(page->rect().contains(shown[i]->geometry())) << shown[i]->objectName().toStdString();
            for (int j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString();
        }
    }
    // A missing control is reported as a failure and then counts as not visible, so a caller
    // expecting false still fails on a wrong name.
    static bool visible(TowerWeightWindow* w, const char* name) {
        auto* c = w->findChild<QWidget*>(name);
        EXPECT_TRUE(c) << name;
        return c && c->isVisible();
    }

    long long records() { return db().rowCount(Table); }
    // Saves under an identifier (to the record book or the catalogue).
    void save(TowerWeightWindow* w, const QString& id, int button = 3) {
        // The messages must already be empty before the click, because the check below also sees
        // messages left by earlier steps. No window is shown after a successful save, so callers
        // take a new pointer from openNew or recalculate before going on.
        w->identifierBox()->setText(id);
        QTest::mouseClick(w->saveButton(button), Qt::LeftButton);
        flush();
        EXPECT_TRUE(dialogs->messages.empty()) << id.toStdString();
        EXPECT_FALSE(shown()) << id.toStdString();
    }
};

// The input fields of the record other than those of the record head and the results.
const std::vector<std::string> PoleFields = {
    "杆型", "杆柱根数", "杆柱高度 h总长(m)", "杆柱小端内径 d小(m)", "杆柱大端内径 d大(m)", "杆柱小端外径 D小(m)",
    "杆柱大端外径 D大(m)", "单根杆柱重量 P单(kN)", "上横担重量 P上(kN)", "下横担重量 P下(kN)", "叉梁重量 P叉梁(kN)",
    "上横担高度 h上(m)", "下横担高度 h下(m)", "上叉梁高度 h上叉(m)", "下叉梁高度 h下叉(m)"};

// Builds the 21 names that belong to a tower only: the segment count plus a length and a weight
// for each of ten segments. A record saved as a pole must hold null in all of them.
std::vector<std::string> segmentFields() {
    std::vector<std::string> out = {"杆塔分段数"};
    for (int i = 1; i <= 10; ++i) {
        out.push_back("塔段" + std::to_string(i) + "长(m)");
        out.push_back("塔段" + std::to_string(i) + "重(kN)");
    }
    return out;
}

// A new window starts as a tower with ten empty segments and no results, and saving is disabled
// until something has been calculated.
TEST_F(TowerWeightWindowTest, OpensAsATowerWithTenSegments) {
    TowerWeightWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "杆塔总重和重心位置计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 710);
    EXPECT_EQ(w->spec().designCaption, "杆塔总重和重心位置计算");
    EXPECT_FALSE(w->spec().hasTrace);
    EXPECT_FALSE(w->traceBox()->isVisible());
    EXPECT_EQ(w->structureList()->objectName(), "Combo塔形");
    EXPECT_EQ(w->structureList()->chosenText(), "自立塔、拉猫塔");
    EXPECT_EQ(w->StructureType, "自立塔、拉猫塔");
    ASSERT_EQ(w->structureList()->count(), 3);
    EXPECT_EQ(w->structureList()->itemText(1), "杆、拉门塔");
    EXPECT_EQ(w->structureList()->itemText(2), "拉V塔");
    EXPECT_EQ(w->segmentList()->objectName(), "Combo分段数");
    ASSERT_EQ(w->segmentList()->count(), 10);
    EXPECT_EQ(w->segmentList()->chosenText(), "10");
    EXPECT_EQ(w->SegmentCount, 10);
    EXPECT_EQ(w->findChild<QLabel*>("Label分段数")->text(), "杆塔分段数:");
    EXPECT_EQ(w->findChild<QLabel*>("Label塔形")->text(), "杆塔形式:");
    EXPECT_EQ(w->findChild<QLabel*>("Label均布")->text(), "(各段重量分别按均布计算)");
    EXPECT_EQ(w->findChild<QLabel*>("LabelP塔补")->text(), "补强梁重量 P补(kN):");
    EXPECT_EQ(w->findChild<QLabel*>("Labelh塔补")->text(), "补强梁重心高度 h补(m):");
    EXPECT_EQ(w->findChild<QLabel*>("Labelj")->text(), "杆塔总重 j(kN):");
    EXPECT_EQ(w->findChild<QLabel*>("Labelk")->text(), "重心高度 k(m):");
    EXPECT_EQ(w->findChild<QLabel*>("Labelh")->text(), "杆塔总高度 h(m):");
    EXPECT_EQ(results(w), QStringList({"", "", ""}));
    EXPECT_FALSE(saving(w));

    // The grid: three rows, a fixed column and one column per segment.
    ui::FlexGrid* g = w->grid();
    EXPECT_EQ(g->objectName(), "MSFlexGrid1");
    ASSERT_EQ(g->rows(), 3);
    // Ten segment columns plus the caption column.
    ASSERT_EQ(g->cols(), 11);
    EXPECT_EQ(g->text(0, 0), "塔顶~塔底");
    EXPECT_EQ(g->text(1, 0), "高度(m)");
    EXPECT_EQ(g->text(2, 0), "重量(kN)");
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(g->text(0, c), "第" + QString::number(c) + " 段");
        // The division gives 64 pixels for each segment column; the row heights below come to 18
        // in the same way.
        EXPECT_EQ(g->columnWidth(c), 960 / 15);
    }
    for (int r = 0; r < 3; ++r) EXPECT_EQ(g->rowHeight(r), 270 / 15);
    // The current cell starts at the length of the first segment, just past the caption row and
    // column.
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 1);
    // The cell editor keeps its own width.
    ui::GridCellEditor* e = w->editor();
    EXPECT_EQ(e->objectName(), "Text表");
    EXPECT_TRUE(e->keepDesignWidth());
    grab(w, "kesta_formi1_tower10.png");

    // Fewer segments keep the cells of those that stay.
    g->setText(1, 1, "10");
    // Column 3 is the last one to survive the cut to three segments, so this cell checks the
    // boundary.
    g->setText(2, 3, "7");
    ASSERT_TRUE(w->segmentList()->choose("3"));
    EXPECT_EQ(g->cols(), 4);
    EXPECT_EQ(g->text(1, 1), "10");
    EXPECT_EQ(g->text(2, 3), "7");
    EXPECT_EQ(g->text(0, 3), "第3 段");

    // Heights are taken from the base. The upper 10 m segment has its centre at 20 + 5 = 25 m and
    // the lower one at 10 m, so the moments are 20 × 25 + 60 × 10 + 5 × 15 = 1175. Divided by the
    // total of 85 kN this gives 13.82 m.
    fillTower(w, {{"10", "20"}, {"20", "60"}}, "5", "15");
    calculate(w);
    EXPECT_EQ(results(w), QStringList({"85.0", "13.82", "30.00"}));
    grab(w, "kesta_formi1_tower.png");
}

// Switching the kind must show the right page, discard the results and disable saving, while the
// grid and the diameter boxes keep their contents.
TEST_F(TowerWeightWindowTest, ThePagesFollowTheStructureKindAndPoleType) {
    TowerWeightWindow* w = openNew();
    ASSERT_TRUE(w);
    // A tower's grid survives a detour through the pole kinds.
    fillTower(w, {{"10", "20"}, {"20", "60"}}, "5", "15");
    const std::vector<const char*> portalOnly = {"Text_P上横担", "Text_P叉梁", "Text_h上横担", "Text_h上叉", "Text_h下叉"};
    struct Case {
        const char* kind;
        // tower tells whether the tower page is expected, portal whether the controls used only by
        // a portal are. Both are false for "拉V塔", which shows the pole page without them.
        bool tower, portal;
    } cases[] = {{"杆、拉门塔", false, true}, {"拉V塔", false, false}, {"杆、拉门塔", false, true},
                 {"自立塔、拉猫塔", true, false}};
    // The portal boxes get "3" before each switch to a pole kind. Entering "拉V塔" must empty them,
    // while in the next round they are filled under "拉V塔" and must still read "3" after the change
    // back to the portal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (!c.tower)
            for (const char* name : portalOnly) setBox(w, name, "3");
        // In the first round this yields real tower results, so the empty results expected after
        // the switch prove that the switch discarded them. In later rounds the pole input is
        // incomplete and the calculation may leave messages behind.
        calculate(w);
        ASSERT_TRUE(w->structureList()->choose(c.kind));
        EXPECT_EQ(w->StructureType, c.kind);
        EXPECT_EQ(results(w), QStringList({"", "", ""}));
        EXPECT_FALSE(saving(w));
        EXPECT_EQ(visible(w, "Picture_塔"), c.tower);
        EXPECT_EQ(visible(w, "Picture_杆"), !c.tower);
        EXPECT_EQ(visible(w, "Labelh"), c.tower);
        EXPECT_EQ(visible(w, "Label_H"), c.tower);
        if (c.tower) {
            EXPECT_EQ(w->grid()->text(1, 2), "20");
            EXPECT_EQ(w->grid()->text(2, 2), "60");
            continue;
        }
        EXPECT_EQ(visible(w, "Picture_平行杆"), c.portal);
        EXPECT_EQ(visible(w, "Picture_拉V杆"), !c.portal);
        EXPECT_EQ(visible(w, "Picture_杆型"), c.portal);
        for (const char* name : portalOnly) {
            EXPECT_EQ(w->input(name)->isVisible(), c.portal) << name;
            // Dropping the five characters of "Text_" turns "Text_P上横担" into "LabelP上横担", the
            // caption beside the box. The sketch labels have an underscore after "Label" and are
            // different controls.
            EXPECT_EQ(w->findChild<QLabel*>(QString("Label") + QString(name).mid(5))->isVisible(), c.portal) << name;
            // "拉V塔" empties them.
            EXPECT_EQ(w->input(name)->text(), c.portal ? "3" : "") << name;
        }
        if (!c.portal) {
            EXPECT_EQ(w->poleTypeOptions()->chosenCaption(), "等径杆");
            EXPECT_EQ(w->PoleType, "等径杆");
        }
    }

    // The pole type shows the diameters for a tapered pole only; they keep their texts.
    ASSERT_TRUE(w->structureList()->choose("杆、拉门塔"));
    EXPECT_EQ(w->poleTypeOptions()->button(1)->text(), "等径杆");
    EXPECT_EQ(w->poleTypeOptions()->button(2)->text(), "拔梢杆");
    EXPECT_EQ(w->poleCountOptions()->button(2)->text(), "2");
    EXPECT_EQ(w->findChild<QLabel*>("Label杆数")->text(), "杆柱根数:");
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame直径")->title(), "杆柱直径");
    // Going tapered, uniform, tapered shows that hiding the diameter frame does not clear it:
    // "0.4" is entered in the first round only and must be there in the other two.
    for (int type : {2, 1, 2}) {
        ASSERT_TRUE(w->poleTypeOptions()->choose(type));
        EXPECT_EQ(visible(w, "Frame直径"), type == 2);
        EXPECT_EQ(visible(w, "Picture_拔稍"), type == 2);
        if (type == 2 && w->input("Text_D大外")->text().isEmpty()) setBox(w, "Text_D大外", "0.4");
        EXPECT_EQ(w->input("Text_D大外")->text(), "0.4");
    }
    ASSERT_TRUE(w->poleCountOptions()->choose(2));
    EXPECT_EQ(w->PoleCount, 2);
    // The wall area at the ends is proportional to 0.4² − 0.3² = 0.07 and 0.2² − 0.1² = 0.03, so
    // the pole's own centre lies at 12 / 3 × (0.07 + 2 × 0.03) / 0.10 = 5.2 m above the large end.
    // With the crossarm of 2 kN at 11 m, (10 × 5.2 + 2 × 11) / 12 = 6.17 m.
    fillPole(w, "杆、拉门塔", 2, 1,
             {{"Text_h杆", "12"}, {"Text_D大外", "0.4"}, {"Text_D小外", "0.2"}, {"Text_d大内", "0.3"},
              {"Text_d小内", "0.1"}, {"Text_P单杆", "10"}, {"Text_P上横担", "0"}, {"Text_P下横担", "2"},
              {"Text_h下横担", "11"}, {"Text_P杆补", "0"}, {"Text_P叉梁", "0"}, {"Text_h上横担", ""},
              {"Text_h上叉", ""}, {"Text_h下叉", ""}});
    // The calculations in the loop above ran on incomplete input, so their messages have to go
    // before this one can be shown to raise none.
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(results(w), QStringList({"12.0", "6.17", "12.00"}));
    EXPECT_TRUE(saving(w));
    expectApart(w->polePage());
    grab(w, "kesta_formi1_pole.png");
    // Two poles of 8 kN weigh 16 kN, and a uniform pole of 10 m has its centre at half its height.
    // The zero crossarm weight needs no height, so that box may stay empty.
    fillPole(w, "拉V塔", 0, 2, {{"Text_h杆", "10"}, {"Text_P单杆", "8"}, {"Text_P下横担", "0"}, {"Text_h下横担", ""}});
    calculate(w);
    EXPECT_EQ(results(w), QStringList({"16.0", "5.00", "10.00"}));
    expectApart(w->polePage());
    grab(w, "kesta_formi1_v.png");
    ASSERT_TRUE(w->structureList()->choose("自立塔、拉猫塔"));
    expectApart(w->towerPage());
}

// Focus in an input box turns the matching sketch labels red, and leaving it gives them back their
// own colour.
TEST_F(TowerWeightWindowTest, SketchLabelsLightUpWithTheirBoxes) {
    TowerWeightWindow* w = openNew();
    ASSERT_TRUE(w);
    // The portal shows every box in the table, including those that "拉V塔" hides; a hidden box
    // could not take the focus.
    ASSERT_TRUE(w->structureList()->choose("杆、拉门塔"));
    const QColor blue(0, 0, 255), black(0, 0, 0), red(255, 0, 0);
    struct Case {
        const char* box;
        std::vector<const char*> labels;
        // The colour without focus differs from label to label, so each case states its own and a
        // reset to one common colour would fail.
        QColor idle;
    } cases[] = {
        {"Text_h杆", {"Label_h杆", "Label_h杆V"}, blue},
        {"Text_P单杆", {"Label_P单杆", "Label_P单杆V"}, black},
        {"Text_P上横担", {"Label_P上横担"}, black},
        {"Text_P下横担", {"Label_P下横担", "Label_P下横担V"}, blue},
        {"Text_P杆补", {"Label_P杆补", "Label_P杆补V"}, black},
        {"Text_P叉梁", {"Label_P叉梁"}, black},
        {"Text_h下横担", {"Label_h下横担", "Label_h下横担V"}, blue},
        {"Text_h上叉", {"Label_h上叉"}, blue},
    };
    // Reads the colour from the palette instead of the screen, so it works for labels of a sketch
    // that is not on display too.
    auto colour = [&](const char* label) {
        QLabel* l = w->findChild<QLabel*>(label);
        EXPECT_TRUE(l) << label;
        return l ? l->palette().color(QPalette::WindowText) : QColor();
    };
    for (const Case& c : cases) {
        w->input(c.box)->setFocus();
        QApplication::processEvents();
        for (const char* l : c.labels) EXPECT_EQ(colour(l), red) << c.box << " " << l;
        // Moving the focus to the button makes the box lose it, which must restore the idle
        // colour.
        w->calculateButton()->setFocus();
        QApplication::processEvents();
        for (const char* l : c.labels) EXPECT_EQ(colour(l), c.idle) << c.box << " " << l;
    }
}

// Each case spoils one thing in otherwise sufficient input and expects exactly one message, so the
// calculation has to stop at the first failed check.
TEST_F(TowerWeightWindowTest, ChecksInOrderWithTheirFocus) {
    struct Case {
        const char* label;
        std::function<void(TowerWeightWindow*)> fill;
        const char* message;
        const char* title;
        // Missing grid cells and unchosen options are reported without moving the focus; a wrong
        // box receives it.
        const char* focus;  // nullptr: the focus stays on the button
    };
    // Enough for a uniform portal once type and count are chosen. The heights are left out because
    // members with zero weight do not need them.
    const std::map<std::string, QString> portal = {
        {"Text_h杆", "12"},   {"Text_P单杆", "10"},  {"Text_P上横担", "0"}, {"Text_P下横担", "0"},
        {"Text_P杆补", "0"}, {"Text_P叉梁", "0"}};
    // A segment weight of "0" is reported like a missing one, whereas the reinforcing member must
    // be given and may be zero. In the height case 31 m exceeds 10 + 20 = 30 m, and the message
    // quotes that sum.
    const Case cases[] = {
        {"an empty length", [](TowerWeightWindow* w) { fillTower(w, {{"10", "1"}, {"", "2"}}, "0", ""); },
         " 请输入第2 段杆塔的长度(m) ", "缺少参数", nullptr},
        {"an empty weight", [](TowerWeightWindow* w) { fillTower(w, {{"10", "1"}, {"5", "0"}}, "0", ""); },
         " 请输入第2 段杆塔的重量(kN) ", "缺少参数", nullptr},
        {"no member weight", [](TowerWeightWindow* w) { fillTower(w, {{"10", "1"}}, "", ""); },
         " 请输入 补强梁重量 P补(kN) (无补强梁请输入零) ", "缺少参数", "Text_P塔补"},
        {"member above the top", [](TowerWeightWindow* w) { fillTower(w, {{"10", "1"}, {"20", "1"}}, "1", "31"); },
         " 补强梁重心至塔顶距 h补 不能大于塔高 30m", "参数错误", "Text_h塔补"},
        {"no pole type", [&](TowerWeightWindow* w) { fillPole(w, "杆、拉门塔", 0, 1, portal); }, " 请选择 杆型 ",
         "缺少参数", nullptr},
        {"no pole count", [&](TowerWeightWindow* w) { fillPole(w, "杆、拉门塔", 1, 0, portal); }, " 请选择 杆柱根数 ",
         "缺少参数", nullptr},
        {"no pole length",
         [&](TowerWeightWindow* w) {
             fillPole(w, "杆、拉门塔", 1, 1, portal);
             setBox(w, "Text_h杆", "");
         },
         " 请输入 杆柱高度 h总长(m) ", "缺少参数", "Text_h杆"},
        {"small end outer not above inner",
         [&](TowerWeightWindow* w) {
             // Equal diameters are already an error, since the outer one must be larger. The large
             // end is still empty here, yet the one message expected concerns the small end.
             fillPole(w, "杆、拉门塔", 2, 1, portal);
             setBox(w, "Text_d小内", "0.2");
             setBox(w, "Text_D小外", "0.2");
         },
         " 杆柱小端外径 D小 应大于 内径 d小 ", "缺少参数", "Text_D小外"},
        {"no upper crossarm weight",
         [&](TowerWeightWindow* w) {
             fillPole(w, "杆、拉门塔", 1, 1, portal);
             setBox(w, "Text_P上横担", "");
         },
         " 请输入 上横担重量 P上横担(kN) (无上横担请输入零) ", "缺少参数", "Text_P上横担"},
        {"a member height without weight",
         [&](TowerWeightWindow* w) {
             // The type is left at 0 because this kind selects the uniform pole itself. The member
             // weight is "0" from the shared map, so a height of 3 leaves only one of the pair at
             // zero.
             fillPole(w, "拉V塔", 0, 1, portal);
             setBox(w, "Text_h杆补", "3");
         },
         " P补强梁 与 h补强梁 不能只有一个为零 ", "缺少参数", "Text_h杆补"},
        {"lower cross-beam above the upper",
         [&](TowerWeightWindow* w) {
             // The cross-beam needs a weight for its heights to matter; then the lower end at 6 m
             // lies above the upper one at 5 m.
             fillPole(w, "杆、拉门塔", 1, 1, portal);
             setBox(w, "Text_P叉梁", "1");
             setBox(w, "Text_h上叉", "5");
             setBox(w, "Text_h下叉", "6");
         },
         " 下叉梁高度 h下叉 不能大于 上叉梁高度 h上叉  ", "缺少参数", "Text_h下叉"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new window for every case keeps values and choices of the previous one from hiding a
        // check.
        TowerWeightWindow* w = openNew();
        ASSERT_TRUE(w);
        c.fill(w);
        // Drops anything raised while filling, so the single message counted below comes from the
        // calculation.
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::Ok);
        // The cast gives both branches the common type QWidget*, as the input box and the button
        // are different classes.
        QWidget* expected = c.focus ? static_cast<QWidget*>(w->input(c.focus)) : w->calculateButton();
        EXPECT_EQ(QApplication::focusWidget(), expected);
        EXPECT_EQ(results(w), QStringList({"", "", ""}));
        EXPECT_FALSE(saving(w));
        w->close();
        flush();
        dialogs->messages.clear();
    }
}

// 1e999 lies beyond the range of a double, about 1.8e308. It passes the checks for missing values
// and ends in the general failure message, which has the information icon that the ordinary checks
// lack.
TEST_F(TowerWeightWindowTest, AnAbsurdNumberIsTheRunTimeFailure) {
    TowerWeightWindow* w = openNew();
    ASSERT_TRUE(w);
    fillTower(w, {{"10", "20"}, {"20", "60"}}, "5", "15");
    // Valid results come first, so their absence after the failure shows that they were cleared
    // and not merely never set.
    calculate(w);
    ASSERT_EQ(results(w), QStringList({"85.0", "13.82", "30.00"}));
    fillTower(w, {{"1e999", "20"}}, "0", "");
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(results(w), QStringList({"", "", ""}));
    EXPECT_FALSE(saving(w));
}

TEST_F(TowerWeightWindowTest, SegmentsAreTypedThroughTheCellEditor) {
    TowerWeightWindow* w = openNew();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->segmentList()->choose("2"));
    setBox(w, "Text_P塔补", "0");
    ui::GridCellEditor* e = w->editor();
    // Focus on the grid is enough to open the editor on the current cell, which is still the first
    // length.
    w->grid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(e->isOpen());
    EXPECT_EQ(e->width(), 960 / 15);
    struct Key {
        const char* typed;
        Qt::Key then;
    } keys[] = {{"-10", Qt::Key_Down}, {"20", Qt::Key_Right}, {"60", Qt::Key_Up}, {"20", Qt::Key_Return}};
    for (const Key& k : keys) {
        QTest::keyClicks(e, k.typed);
        QTest::keyClick(e, k.then);
        QApplication::processEvents();
    }
    EXPECT_EQ(w->grid()->text(1, 1), "10");
    EXPECT_EQ(w->grid()->text(2, 1), "20");
    EXPECT_EQ(w->grid()->text(2, 2), "60");
    EXPECT_EQ(w->grid()->text(1, 2), "20");
    calculate(w);
    // Without a reinforcing member the moments are 20 × 25 + 60 × 10 = 1100, and 1100 / 80 = 13.75
    // m.
    EXPECT_EQ(results(w), QStringList({"80.0", "13.75", "30.00"}));
    // Saving has to be enabled here, otherwise the check after the key press would prove nothing.
    ASSERT_TRUE(saving(w));
    // A key in the editor discards the results.
    w->grid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(e->isOpen());
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(results(w), QStringList({"", "", ""}));
    EXPECT_FALSE(saving(w));
}

// Follows one record through saving, display in the record book, reloading and saving again as
// another kind under the same identifier.
TEST_F(TowerWeightWindowTest, SavesATowerAndRecalculatesItAsAPortal) {
    TowerWeightWindow* w = openNew();
    ASSERT_TRUE(w);
    // The total is 97.25 kN, shown as 97.3 because the half is rounded up. The centres lie at
    // 30.5, 22.75 and 10 m and the member at 15 m above the base, so 1563.6875 / 97.25 = 16.08 m.
    fillTower(w, {{"10", "20"}, {"5.5", "12.25"}, {"20", "60"}}, "5", "15");
    calculate(w);
    ASSERT_EQ(results(w), QStringList({"97.3", "16.08", "35.50"}));
    save(w, "塔1", 2);
    ASSERT_EQ(records(), 1);
    Record r = record("塔1");
    EXPECT_EQ(r["序号"], "1");
    EXPECT_EQ(r["——————计算结果——————"], " ");
    EXPECT_EQ(r["杆塔形式"], "自立塔、拉猫塔");
    EXPECT_EQ(r["杆塔分段数"], "3");
    // Lengths are stored with three decimals and weights with one, so 12.25 becomes "12.3". The
    // box texts further down are stored as typed.
    const std::vector<std::pair<const char*, const char*>> segments = {
        {"10.000", "20.0"}, {"5.500", "12.3"}, {"20.000", "60.0"}};
    for (int i = 1; i <= 10; ++i) {
        const std::string L = "塔段" + std::to_string(i) + "长(m)", W = "塔段" + std::to_string(i) + "重(kN)";
        // Asserts that the fields exist, so that an empty value for segments 4 to 10 means a
        // stored null and not a missing column.
        ASSERT_TRUE(r.count(L) && r.count(W)) << i;
        EXPECT_EQ(r[L], i <= 3 ? std::optional<std::string>(segments[i - 1].first) : std::nullopt) << L;
        EXPECT_EQ(r[W], i <= 3 ? std::optional<std::string>(segments[i - 1].second) : std::nullopt) << W;
    }
    for (const std::string& f : PoleFields) EXPECT_EQ(r[f], std::nullopt) << f;
    EXPECT_EQ(r["补强梁重量 P补(kN)"], "5");
    EXPECT_EQ(r["补强梁高度 h补(m)"], "15");
    EXPECT_EQ(r["杆塔总重 j(kN)"], "97.3");
    EXPECT_EQ(r["杆塔重心高度 k(m)"], "16.08");
    EXPECT_EQ(r["杆塔总高度 h(m)"], "35.50");

    // The record book shows it.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 1);
    EXPECT_EQ(b->list1()->model()->index(0, 0).data().toString(), "塔1");
    select(b, "塔1");
    std::map<QString, QString> details = shownFields(b);
    EXPECT_EQ(details["杆塔形式"], "自立塔、拉猫塔");
    EXPECT_EQ(details["塔段2重(kN)"], "12.3");
    EXPECT_EQ(details["杆塔重心高度 k(m)"], "16.08");
    // Fields that are null in the record are left out of the details altogether.
    EXPECT_EQ(details.count("杆型"), 0u);
    b->close();
    flush();

    // The recalculation reloads the tower with exactly its three segments and the results.
    w = recalculate("塔1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "杆塔总重和重心位置计算 - " + path + " - 塔1");
    EXPECT_EQ(w->structureList()->chosenText(), "自立塔、拉猫塔");
    EXPECT_TRUE(w->towerPage()->isVisible());
    EXPECT_EQ(w->segmentList()->chosenText(), "3");
    ASSERT_EQ(w->grid()->cols(), 4);
    // The stored segments as leaving a cell with them shows them: "12.25" comes back as the
    // record keeps it, "12.3".
    const std::pair<const char*, const char*> shown[] = {{"10", "20"}, {"5.5", "12.3"}, {"20", "60"}};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(w->grid()->text(1, i), shown[i - 1].first) << i;
        EXPECT_EQ(w->grid()->text(2, i), shown[i - 1].second) << i;
    }
    EXPECT_EQ(w->input("Text_P塔补")->text(), "5");
    EXPECT_EQ(w->input("Text_h塔补")->text(), "15");
    // These come from the record, as nothing has been calculated in this window yet; for the same
    // reason saving stays disabled.
    EXPECT_EQ(results(w), QStringList({"97.3", "16.08", "35.50"}));
    EXPECT_FALSE(saving(w));
    w->identifierBox()->setText("塔1 改");
    EXPECT_FALSE(saving(w));  // the identifier does not re-enable saving

    // Recalculated as a portal, it keeps its number and nothing of the tower.
    fillPole(w, "杆、拉门塔", 1, 2,
             {{"Text_h杆", "10"}, {"Text_P单杆", "8"}, {"Text_P上横担", "1"}, {"Text_h上横担", "9.5"},
              {"Text_P下横担", "2"}, {"Text_h下横担", "9"}, {"Text_P杆补", "3"}, {"Text_h杆补", "10"},
              {"Text_P叉梁", "4"}, {"Text_h上叉", "6"}, {"Text_h下叉", "2"}});
    calculate(w);
    // The weights are 2 × 8 + 1 + 2 + 3 + 4 = 26. The cross-beam acts midway between its ends at
    // (6 + 2) / 2 = 4 m, so the moments are 80 + 9.5 + 18 + 30 + 16 = 153.5 and 153.5 / 26 = 5.90
    // m.
    ASSERT_EQ(results(w), QStringList({"26.0", "5.90", "10.00"}));
    // The original identifier was restored for this save, so the row is replaced: the count stays
    // at one and the number at 1.
    save(w, "塔1");
    ASSERT_EQ(records(), 1);
    r = record("塔1");
    EXPECT_EQ(r["序号"], "1");
    EXPECT_EQ(r["杆塔形式"], "杆、拉门塔");
    for (const std::string& f : segmentFields()) EXPECT_EQ(r[f], std::nullopt) << f;
    // The diameters are null because the pole is uniform. The fields of the reinforcing member are
    // shared with the tower and now hold the pole's values, 3 and 10.
    const std::map<std::string, std::optional<std::string>> pole = {
        {"杆型", "等径杆"},
        {"杆柱根数", "2"},
        {"杆柱高度 h总长(m)", "10"},
        {"杆柱小端内径 d小(m)", std::nullopt},
        {"杆柱大端内径 d大(m)", std::nullopt},
        {"杆柱小端外径 D小(m)", std::nullopt},
        {"杆柱大端外径 D大(m)", std::nullopt},
        {"单根杆柱重量 P单(kN)", "8"},
        {"上横担重量 P上(kN)", "1"},
        {"下横担重量 P下(kN)", "2"},
        {"补强梁重量 P补(kN)", "3"},
        {"叉梁重量 P叉梁(kN)", "4"},
        {"上横担高度 h上(m)", "9.5"},
        {"下横担高度 h下(m)", "9"},
        {"补强梁高度 h补(m)", "10"},
        {"上叉梁高度 h上叉(m)", "6"},
        {"下叉梁高度 h下叉(m)", "2"},
        {"杆塔总重 j(kN)", "26.0"},
        {"杆塔重心高度 k(m)", "5.90"},
        {"杆塔总高度 h(m)", "10.00"},
    };
    for (const auto& [f, v] : pole) EXPECT_EQ(r[f], v) << f;
    // The number of poles is a whole number.
    auto rs = db().openRecordset(Table);
    rs->moveFirst();
    EXPECT_EQ(rs->value("杆柱根数").kind(), db::Value::Kind::Integer);
}

// What is saved must load back into the same choices and boxes, and calculating from them again
// must give the same results.
TEST_F(TowerWeightWindowTest, PoleRecordsReloadAndRecomputeToTheirResults) {
    struct Case {
        const char* id;
        const char* kind;
        int type, count;
        std::map<std::string, QString> boxes;
        QStringList results;
        // nullFields do not apply to the kind or pole type and are stored as null; stored lists
        // exact texts, where "" means a box that applies but was left empty.
        std::vector<std::string> nullFields;
        std::map<std::string, std::string> stored;
    } cases[] = {
        {"拔梢",
         "杆、拉门塔",
         2,
         1,
         {{"Text_h杆", "12"}, {"Text_D大外", "0.4"}, {"Text_D小外", "0.2"}, {"Text_d大内", "0.3"},
          {"Text_d小内", "0.1"}, {"Text_P单杆", "10"}, {"Text_P上横担", "0"}, {"Text_P下横担", "2"},
          {"Text_h下横担", "11"}, {"Text_P杆补", "0"}, {"Text_P叉梁", "0"}},
         {"12.0", "6.17", "12.00"},
         {"杆塔分段数", "塔段1长(m)", "塔段1重(kN)"},
         // A box of the kind that was left empty is stored as its (empty) text.
         {{"杆柱大端外径 D大(m)", "0.4"}, {"杆柱小端内径 d小(m)", "0.1"}, {"上横担重量 P上(kN)", "0"}, {"杆型", "拔梢杆"},
          {"上横担高度 h上(m)", ""}, {"补强梁高度 h补(m)", ""}}},
        {"等径",
         "杆、拉门塔",
         1,
         2,
         {{"Text_h杆", "10"}, {"Text_P单杆", "8"}, {"Text_P上横担", "0"}, {"Text_P下横担", "0"}, {"Text_P杆补", "0"},
          {"Text_P叉梁", "0"}},
         {"16.0", "5.00", "10.00"},
         {"杆柱小端内径 d小(m)", "杆柱大端内径 d大(m)", "杆柱小端外径 D小(m)", "杆柱大端外径 D大(m)"},
         {{"杆型", "等径杆"}, {"杆柱根数", "2"}}},
        {"拉V",
         "拉V塔",
         0,
         2,
         {{"Text_h杆", "20"}, {"Text_P单杆", "15"}, {"Text_P下横担", "3"}, {"Text_h下横担", "19"},
          {"Text_P杆补", "1"}, {"Text_h杆补", "8"}},
         {"34.0", "10.74", "20.00"},
         {"上横担重量 P上(kN)", "叉梁重量 P叉梁(kN)", "上横担高度 h上(m)", "上叉梁高度 h上叉(m)", "下叉梁高度 h下叉(m)",
          "杆柱小端内径 d小(m)"},
         {{"杆型", "等径杆"}, {"补强梁高度 h补(m)", "8"}}},
    };
    // For "拉V" the two poles give 30 kN at 10 m, the crossarm 3 kN at 19 m and the member 1 kN at
    // 8 m, so 365 / 34 = 10.74 m.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TowerWeightWindow* w = openNew();
        ASSERT_TRUE(w);
        fillPole(w, c.kind, c.type, c.count, c.boxes);
        calculate(w);
        ASSERT_EQ(results(w), c.results);
        save(w, c.id);
        Record r = record(c.id);
        EXPECT_EQ(r["杆塔形式"], c.kind);
        for (const std::string& f : c.nullFields) EXPECT_EQ(r[f], std::nullopt) << f;
        for (const auto& [f, v] : c.stored) EXPECT_EQ(r[f], v) << f;
        EXPECT_EQ(r["杆塔总重 j(kN)"], c.results[0].toStdString());

        w = recalculate(c.id);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->structureList()->chosenText(), c.kind);
        EXPECT_TRUE(w->polePage()->isVisible());
        EXPECT_EQ(w->poleTypeOptions()->chosenCaption(), c.type == 2 ? "拔梢杆" : "等径杆");
        EXPECT_EQ(w->poleCountOptions()->chosenCaption(), QString::number(c.count));
        for (const auto& [name, text] : c.boxes) EXPECT_EQ(w->input(name.c_str())->text(), text) << name;
        // Compared once as loaded and again after calculating, since only the second shows that
        // the reloaded inputs are complete. Saving becomes possible only then.
        EXPECT_EQ(results(w), c.results);
        EXPECT_FALSE(saving(w));
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(results(w), c.results);
        EXPECT_TRUE(saving(w));
        w->close();
        flush();
        // A record book that is still open is closed as well, so the next case does not start with
        // windows of this one.
        if (RecordBookWindow* b = book()) b->close();
        flush();
    }
}

TEST_F(TowerWeightWindowTest, ARecordWithoutAKindAsksForIt) {
    {
        // The row is written directly because the window itself always has a kind when it
        // calculates and saves. The inner scope releases the recordset before the window loads the
        // record.
        auto rs = db().openRecordset(Table);
        rs->addNew();
        rs->setValue("序号", db::Value(1));
        rs->setValue("编号", db::Value("无形式"));
        rs->setValue("杆塔总重 j(kN)", db::Value("1.0"));
        rs->update();
    }
    TowerWeightWindow* w = recalculate("无形式");
    ASSERT_TRUE(w);
    // With no kind there is no page to show, but the stored total still appears, and calculating
    // asks for the kind first.
    EXPECT_EQ(w->structureList()->chosenText(), "");
    EXPECT_FALSE(w->towerPage()->isVisible());
    EXPECT_FALSE(w->polePage()->isVisible());
    EXPECT_EQ(w->resultJ()->text(), "1.0");
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请选择 杆塔形式 ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
}

// Three records are saved through the window, one for each kind, and a fourth is added by hand.
// The first report must list the tower and the second both pole kinds.
TEST_F(TowerWeightWindowTest, TheReportsFindTheirFieldsAndRecords) {
    TowerWeightWindow* w = openNew();
    ASSERT_TRUE(w);
    fillTower(w, {{"10", "20"}}, "0", "");
    calculate(w);
    save(w, "T");
    w = openNew();
    ASSERT_TRUE(w);
    fillPole(w, "杆、拉门塔", 1, 1,
             {{"Text_h杆", "10"}, {"Text_P单杆", "8"}, {"Text_P上横担", "0"}, {"Text_P下横担", "0"}, {"Text_P杆补", "0"},
              {"Text_P叉梁", "0"}});
    calculate(w);
    save(w, "P");
    w = openNew();
    ASSERT_TRUE(w);
    fillPole(w, "拉V塔", 0, 1, {{"Text_h杆", "10"}, {"Text_P单杆", "8"}, {"Text_P下横担", "0"}, {"Text_P杆补", "0"}});
    calculate(w);
    save(w, "V");
    {
        // A kind that is none of the three is printed by neither report.
        auto rs = db().openRecordset(Table);
        rs->addNew();
        rs->setValue("序号", db::Value(9));
        rs->setValue("编号", db::Value("X"));
        rs->setValue("杆塔形式", db::Value("其他"));
        rs->update();
    }
    struct Case {
        const char* report;
        std::set<std::string> ids;
    } cases[] = {{"ReportI1_1", {"T"}}, {"ReportI1_2", {"P", "V"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const report::ReportDefinition* d = records::findReport(c.report);
        ASSERT_TRUE(d);
        EXPECT_TRUE(records::missingBoundFields(*d).empty());
        const records::DataCommand* command = records::findDataCommand(d->dataMember);
        ASSERT_TRUE(command);
        const report::ReportData data = records::runCommand(db(), *command);
        // Every field the report prints must be a column of its command's result, otherwise it
        // would have nothing to show there.
        for (const std::string& f : report::boundFields(*d)) EXPECT_GE(data.columnIndex(f), 0) << f;
        std::set<std::string> ids;
        const int id = data.columnIndex("编号");
        ASSERT_GE(id, 0);
        // Rows are collected across all groups into a set, so the comparison depends neither on
        // the grouping nor on the order.
        for (const report::ReportGroup& g : data.groups)
            for (const report::ReportRow& row : g.rows) ids.insert(row.texts[std::size_t(id)]);
        EXPECT_EQ(ids, c.ids);
    }
}

}  // namespace
}  // namespace kesta::test
