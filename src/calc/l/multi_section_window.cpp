/*
 * Runs the calculation in two presses of one button: the first measures the ruling spans, the
 * second reads the stresses looked up for them and computes the adjustments. The two are told
 * apart by whether the first ruling-span box is empty, so a change of the poles, the number of
 * sections or the span table goes through ResetRulingSpanStep, which empties it. validate leaves
 * section_ and inputs_ for compute, and compute leaves result_ for writeFields. prefill puts a
 * stored record back in an order that keeps those resets from wiping restored values, and ends in
 * the layout of the second press.
 */
#include "calc/l/multi_section_window.h"

#include <QHeaderView>
#include <QRadioButton>
#include <set>

#include "calc/framework/list_columns.h"
#include "calc/l/l_windows_multi_section.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"

namespace kesta::calc::l {

namespace la = length_adjustment;
namespace ms = multi_section;

namespace {

LengthAdjustmentSpec multiSectionSpec() {
    LengthAdjustmentSpec s;
    s.window.name = "FormL4";
    s.window.designCaption = "多段(2-3段)连紧紧线法施工计算";
    s.window.helpContextId = 1150;
    s.window.hasTrace = true;
    s.key = "L4";
    s.designTables = false;
    return s;
}

// The column marks of the sections and the whole run: "1", "2", "3", "全".
const char* const Marks[4] = {"1", "2", "3", "全"};

QStringList qList(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts) out << q(t);
    return out;
}

// A stored text as the number it begins with; ArithmeticError when it overflows.
double numberOf(const QString& text) { return common::LeadingNumber(s8(text)); }

}  // namespace

MultiSectionWindow::MultiSectionWindow(AppState& state, MainWindowLink& main)
    : LengthAdjustmentWindow(state, main, multiSectionSpec()) {}

MultiSectionWindow::~MultiSectionWindow() = default;

// ---- set-up -----------------------------------------------------------------------------------

void MultiSectionWindow::setupOwn() {
    auto caption = [this](QWidget* parent, const QString& text, int left, int top, int width,
                          const QString& name = QString()) {
        QLabel* l = addLabel(text, name);
        // setParent moves a widget to the corner of its new parent, so place has to come after it.
        // The coordinates then count from the group box, not from the window.
        l->setParent(parent);
        place(l, left, top, width, 300);
        return l;
    };
    auto centred = [&](QWidget* parent, const QString& text, int left, int top, int width,
                       const QString& name = QString()) {
        QLabel* l = caption(parent, text, left, top, width, name);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    auto boxIn = [this](QWidget* parent, QWidget* box, int left, int top, int width) {
        box->setParent(parent);
        place(box, left, top, width, 345);
    };
    // A grey display box without handlers.
    auto display = [&](QWidget* parent, const QString& name, int left, int top, int width) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(name);
        box->setReadOnly(true);
        // Without focus the Tab key passes over the box; read-only alone would still let it stop
        // there.
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignCenter);
        QPalette grey = box->palette();
        // Base is the fill behind the text in Qt, so giving it the Window colour makes the box
        // look like the background.
        grey.setColor(QPalette::Base, grey.color(QPalette::Window));
        box->setPalette(grey);
        place(box, left, top, width, 345);
        return box;
    };

    // ---- the top line: the identifier, the start pole, the wire, the number of sections -------
    place(identifierLabel(), 120, 165, 600, 300);
    place(identifierBox(), 720, 120, 2400, 345);
    caption(this, "开始杆号:", 3990, 165, 1000);
    text开始杆号_ = addInput("Text开始杆号", 10);
    place(text开始杆号_, 4990, 120, 1250, 345);
    caption(this, "张紧对象:", 6380, 165, 1000);
    buildWireChoice(this, 7380, 120, 1500);
    caption(this, "连紧段数:", 9120, 165, 1000);
    // The buttons count from 1 while their captions are the section counts: button 1 means two
    // sections, button 2 means three.
    option段数_ = addOptions("Option_段数", {"2", "3"}, [this](int index) { Option_段数_Click(index); });
    place(option段数_->button(1), 10120, 135, 700, 315);
    place(option段数_->button(2), 10870, 135, 700, 315);

    // ---- right: the combined section, the stress table, the results ---------------------------
    const int right = 3990, rightWidth = 7740;
    const int column0 = 1500, columnStep = 1530, columnWidth = 1400;
    // Columns stand 1530 apart and are 1400 wide, which leaves gaps of 130. The last one starts at
    // 1500 + 3·1530 = 6090 and ends at 7490, inside the frame's 7740. Both group boxes use it, so
    // a section's pole, ruling span and stresses stand under each other.
    auto column = [&](int j) { return column0 + j * columnStep; };

    auto* combined = new QGroupBox("综合耐张段", this);
    combined->setObjectName("Frame综合耐张段");
    place(combined, right, 600, rightWidth, 1500);
    const char* const heads[4] = {"第一段", "第二段", "第三段", "全段"};
    for (int j = 0; j < 4; ++j) {
        QLabel* head = centred(combined, heads[j], column(j), 270, columnWidth, j == 2 ? "Label段3" : QString());
        // The heading is kept because it is hidden with two sections. Its column then stays empty
        // and the whole run does not move up.
        if (j == 2) label段3_ = head;
    }
    caption(combined, "结束杆号:", 150, 645, 1350);
    for (int j = 0; j < 3; ++j) {
        // The object name is more than a label: validate passes it on with the pole's text, to say
        // which box a message is about.
        text结束杆号_[static_cast<std::size_t>(j)] = addInput(QStringLiteral("Text结束杆号%1").arg(j + 1), 10);
        boxIn(combined, text结束杆号_[static_cast<std::size_t>(j)], column(j), 600, columnWidth);
    }
    // A pole change sends the window back to its first press.
    for (InputBox* pole : {text开始杆号_, text结束杆号_[0], text结束杆号_[1], text结束杆号_[2]})
        pole->onChange = [this] { ResetRulingSpanStep(); };
    label代表档距_ = caption(combined, "代表档距:", 150, 1065, 1350, "Label代表档距");
    for (int j = 0; j < 4; ++j)
        text代表档距_[static_cast<std::size_t>(j)] =
            display(combined, QStringLiteral("Text代表档距%1").arg(Marks[j]), column(j), 1020, columnWidth);

    frame应力表_ = new QGroupBox("应力表实查参数(根据以上各段代表档距)", this);
    frame应力表_->setObjectName("Frame应力表");
    place(frame应力表_, right, 2220, rightWidth, 1900);
    centred(frame应力表_, "温度", 780, 300, 700);
    for (int j = 0; j < 4; ++j) {
        QLabel* head = centred(frame应力表_, "应力(MPa)", column(j), 300, columnWidth,
                               QStringLiteral("Label应力%1").arg(Marks[j]));
        if (j == 2) label应力3_ = head;
    }
    caption(frame应力表_, "较低", 150, 685, 600);
    caption(frame应力表_, "较高", 150, 1105, 600);
    text应力表低温_ = display(frame应力表_, "Text应力表低温", 780, 640, 700);
    text应力表高温_ = display(frame应力表_, "Text应力表高温", 780, 1060, 700);
    for (int j = 0; j < 4; ++j) {
        const std::size_t i = static_cast<std::size_t>(j);
        // These names end in the marks 1, 2, 3 and 全 and must stay equal to the focus names that
        // Checks puts together.
        text低温对应力_[i] = addInput(QStringLiteral("Text低温对应力%1").arg(Marks[j]), 10);
        boxIn(frame应力表_, text低温对应力_[i], column(j), 640, columnWidth);
    }
    for (int j = 0; j < 4; ++j) {
        const std::size_t i = static_cast<std::size_t>(j);
        text高温对应力_[i] = addInput(QStringLiteral("Text高温对应力%1").arg(Marks[j]), 10);
        boxIn(frame应力表_, text高温对应力_[i], column(j), 1060, columnWidth);
    }
    label提示_ = caption(frame应力表_, "提示:已知弛度表时,可以按fσ换算按钮计算弛度所对应应力。", 150, 1500,
                         rightWidth - 300, "Label_提示");

    list1_ = buildResultList(right, 4240, 5220, 3810);
    place(commandPanel(), 9330, 4240, 2400, 3810);

    // ---- left: the spans, the way back ----------------------------------------------------------
    buildSpanGrid(120, 600, 3750, 5500);
    // Narrower first columns, so that the height differences' heading can be read in full.
    tryStep([&] {
        setColumnWidthTwips(grid()->horizontalHeader(), 0, 800);
        setColumnWidthTwips(grid()->horizontalHeader(), 1, 1000);
    });
    // The label is looked up by its object name and may be absent, hence the test. The text
    // reflects the calculation: its span loop stops before the row of the last end pole.
    if (auto* note = findChild<QLabel*>("Label注")) note->setText("注:全段结束杆号对应参数不参与计算");
    buildBackButton(120, 7140);

    tryStep([&] { readCommonData(); });
    tryStep([&] {
        // Without common data the two temperature boxes stay empty and the hint stays as it was
        // created.
        if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
        text应力表低温_->setText(QString::number(Site.tableLow));
        text应力表高温_->setText(QString::number(Site.tableHigh));
        // The hint about converting sags to stresses matters only when the design data is a sag
        // table. A kind other than these two leaves it unchanged.
        if (Site.kind == "应力表") label提示_->hide();
        if (Site.kind == "弛度表") label提示_->show();
    });
    // Until the opening chooses, the first press is due with nothing measured.
    showRulingSpans(false);
    frame应力表_->hide();
    calculateButton()->setText("下一步");
}

void MultiSectionWindow::setDefaults() {
    frame应力表_->hide();
    // Option 1 carries the caption "2", so the default is two sections.
    option段数_->choose(1);
}

// Hiding does not empty the boxes, so their texts are there again when the third section comes
// back. The third ruling-span box is left to showRulingSpans, because it depends on the press as
// well.
void MultiSectionWindow::showThirdSection(bool on) {
    label段3_->setVisible(on);
    text结束杆号_[2]->setVisible(on);
    label应力3_->setVisible(on);
    text低温对应力_[2]->setVisible(on);
    text高温对应力_[2]->setVisible(on);
}

void MultiSectionWindow::showRulingSpans(bool on) {
    label代表档距_->setVisible(on);
    // Slot 2 needs three sections as well as the flag: with two sections, slots 0, 1 and 3 appear.
    // SectionCount must therefore be up to date before a call that shows the boxes.
    for (int j = 0; j < 4; ++j) text代表档距_[static_cast<std::size_t>(j)]->setVisible(on && (j != 2 || SectionCount == 3));
}

// ---- the number of sections and the two presses ---------------------------------------------

void MultiSectionWindow::Option_段数_Click(int index) {
    ResetRulingSpanStep();
    // The count comes from the button's caption, not from its index, so the captions must remain
    // plain numbers.
    SectionCount = la::WholeNumber(numberOf(option段数_->button(index)->text()));
    showThirdSection(SectionCount == 3);
}

void MultiSectionWindow::ResetRulingSpanStep() {
    Clear();
    showRulingSpans(false);
    // Emptying the first of these boxes is what makes the next press a first press, since validate
    // tests it. The hidden table and the caption "下一步" only show that state to the user.
    for (QLineEdit* box : text代表档距_) box->clear();
    frame应力表_->hide();
    calculateButton()->setText("下一步");
}

// Ruling spans measured on the old rows, and the stresses looked up for them, no longer fit once
// the table changes.
void MultiSectionWindow::spanTableChanged() { ResetRulingSpanStep(); }

void MultiSectionWindow::importedPoles(const QString& first, const QString& last) {
    (void)last;
    // Only the start pole is taken from an import; the section ends remain for the user to enter.
    // The change handler of this box also sends the window back to the first press.
    text开始杆号_->setText(first);
}

void MultiSectionWindow::clearOwn() {
    // The list does not exist until setupOwn has built it, and this may be called before then.
    if (!list1_) return;
    list1_->clear();
    // clear() removes the rows but keeps the header, so the columns are dropped separately;
    // compute sets them up again for its number of sections.
    list1_->setColumnCount(0);
}

// Returns true only when section_ and inputs_ are ready for compute. False covers a failed
// selection, a finished first press and a failed check, so it does not always mean an error.
bool MultiSectionWindow::validate() {
    // A stored number of sections that names no option: the window cannot tell which poles and
    // stresses belong to the run.
    if (SectionCount != 2 && SectionCount != 3)
        throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "no number of sections");
    const la::PoleBox start{s8(text开始杆号_->text()), "Text开始杆号"};
    std::array<la::PoleBox, 3> endBoxes;
    for (int j = 0; j < 3; ++j)
        endBoxes[static_cast<std::size_t>(j)] = {s8(text结束杆号_[static_cast<std::size_t>(j)]->text()),
                                                 s8(text结束杆号_[static_cast<std::size_t>(j)]->objectName())};
    // The three boxes are handed over whatever the count; EndPoles takes the first two when there
    // are two sections, so a text left in the hidden third box plays no part in the selection.
    const std::vector<la::EndPole> ends = ms::EndPoles(SectionCount, endBoxes);
    const std::optional<la::Section> section = selectSection(la::SectionRules{}, start, ends);
    if (!section) return false;
    // The selection is made again on the second press, so compute works on the poles and span rows
    // as they are now and not as they were when the ruling spans were measured.
    section_ = *section;

    if (text代表档距_[0]->text().isEmpty()) {
        // The first press: the ruling spans alone, for the design institute's stress table.
        const std::vector<double> spans = ms::RulingSpans(section_);
        // RulingSpans puts the whole run last, while its box is always slot 3. With two sections
        // the three values go to slots 0, 1 and 3; with three sections the four values go to 0, 1,
        // 2 and 3.
        const int boxes[4] = {0, 1, SectionCount == 3 ? 2 : 3, 3};
        for (std::size_t i = 0; i < spans.size(); ++i)
            text代表档距_[static_cast<std::size_t>(boxes[i])]->setText(q(la::RulingSpanText(spans[i])));
        showRulingSpans(true);
        frame应力表_->show();
        calculateButton()->setText("进行计算");
        // Nothing is wrong here, but the user still has to enter the stresses for these ruling
        // spans, so the press must not go on to compute.
        return false;
    }

    // The braces below fill TableStress by position, high before low; swapping them would make
    // Checks refuse correct entries. Slot 2 is read with two sections too, but Checks and Compute
    // pass over it then.
    ms::Inputs in;
    in.sections = SectionCount;
    // Read again from the texts: a stress that overflows fails the calculation.
    for (std::size_t j = 0; j < 4; ++j)
        in.stresses[j] = {numberOf(text高温对应力_[j]->text()), numberOf(text低温对应力_[j]->text())};
    in.wireText = s8(wireList()->chosenText());
    in.wire = WireData;
    in.site = Site;
    if (const std::optional<la::Failure> f = ms::Checks(in)) {
        refuse(*f);
        return false;
    }
    // Kept only after the checks have passed, so a refused press leaves the earlier inputs_ beside
    // the result_ that belongs to them.
    inputs_ = in;
    return true;
}

void MultiSectionWindow::compute() {
    Clear();
    result_ = ms::Compute(inputs_, section_);
    AppendDebugItems(result_.trace);
    setListColumns(list1_, qList(ms::ListHeadings(inputs_.sections)), ms::ListWidths(inputs_.sections));
    // The tree takes ownership of each item, and clear() in clearOwn deletes them.
    for (const std::vector<std::string>& row : ms::ListRows(result_, inputs_.sections, Site.cooling))
        list1_->addTopLevelItem(new QTreeWidgetItem(qList(row)));
}

// ---- the record -------------------------------------------------------------------------------

void MultiSectionWindow::writeFields(db::Recordset& rs) {
    putText(rs, "耐张段起始杆号", text开始杆号_->text());
    putText(rs, "第一段末端杆号", text结束杆号_[0]->text());
    putText(rs, "第二段末端杆号", text结束杆号_[1]->text());
    putText(rs, "第三段末端杆号", text结束杆号_[2]->text());
    putText(rs, "第一段代表档距(m)", text代表档距_[0]->text());
    putText(rs, "第二段代表档距(m)", text代表档距_[1]->text());
    putText(rs, "第三段代表档距(m)", text代表档距_[2]->text());
    putText(rs, "全段代表档距(m)", text代表档距_[3]->text());
    putText(rs, "张紧对象", wireList()->chosenText());
    putText(rs, "设计资料中较低温度(℃)", q(la::SignedText(Site.tableLow)));
    putText(rs, "设计资料中较高温度(℃)", q(la::SignedText(Site.tableHigh)));
    putValue(rs, "降温补偿度数(℃)", db::Value(Site.cooling));
    // The count stored is the one the result was computed with, the same that NumberedFields gets
    // below, so the count and the adjustments in a record agree.
    putValue(rs, "连续段数", db::Value(inputs_.sections));
    const char* const sections[4] = {"第一段", "第二段", "第三段", "全段"};
    for (std::size_t j = 0; j < 4; ++j) {
        // The names put together here, such as "第一段高温对应应力(MPa)", are the ones prefill spells out
        // in full; a change on one side needs the same change on the other.
        putText(rs, QString::fromUtf8(sections[j]) + "高温对应应力(MPa)", text高温对应力_[j]->text());
        putText(rs, QString::fromUtf8(sections[j]) + "低温对应应力(MPa)", text低温对应力_[j]->text());
    }
    // The members of this calculation; every other member of an edited record becomes Null.
    std::set<std::string> written;
    for (const auto& [name, value] : ms::NumberedFields(result_, inputs_.sections, Site.cooling)) {
        putText(rs, q(name), q(value));
        written.insert(name);
    }
    // With two sections and three temperatures, 9 of the 40 names were written above and the other
    // 31 are set to Null. Otherwise a record that once had more temperatures or a third section
    // would keep its old values.
    for (const std::string& name : ms::NumberedFieldNames())
        if (!written.count(name)) putNull(rs, q(name));
}

void MultiSectionWindow::prefill(db::Recordset& rs) {
    auto stored = [&](const char* field) { return fieldText(rs, QString::fromUtf8(field)); };
    // The span table goes in first, because a change to it ends in ResetRulingSpanStep, which
    // would empty ruling spans restored earlier.
    prefillSpanTable(rs);
    tryStep([&] {
        // A number that names no option (or overflows) chooses none and leaves the layout.
        int count = 0;
        try {
            count = la::WholeNumber(numberOf(stored("连续段数")));
        } catch (const common::ArithmeticError&) {
        }
        // The stored number is kept even when it names no option: a 4 chooses nothing and makes
        // the next validate throw, and a number that could not be read stays 0 with the same
        // effect.
        SectionCount = count;
        if (count == 2) option段数_->choose(1);
        if (count == 3) option段数_->choose(2);
    });
    // Taken only after the count has been restored. With two sections the stored fields of the
    // third are not read, and its boxes are left alone.
    const bool three = SectionCount == 3;
    tryStep([&] { text开始杆号_->setText(stored("耐张段起始杆号")); });
    tryStep([&] { text结束杆号_[0]->setText(stored("第一段末端杆号")); });
    tryStep([&] { text结束杆号_[1]->setText(stored("第二段末端杆号")); });
    if (three) tryStep([&] { text结束杆号_[2]->setText(stored("第三段末端杆号")); });
    // The poles' changes emptied the ruling spans; they are restored after them.
    tryStep([&] { text代表档距_[0]->setText(stored("第一段代表档距(m)")); });
    tryStep([&] { text代表档距_[1]->setText(stored("第二段代表档距(m)")); });
    if (three) tryStep([&] { text代表档距_[2]->setText(stored("第三段代表档距(m)")); });
    tryStep([&] { text代表档距_[3]->setText(stored("全段代表档距(m)")); });
    tryStep([&] { wireList()->choose(stored("张紧对象")); });
    tryStep([&] { text高温对应力_[0]->setText(stored("第一段高温对应应力(MPa)")); });
    tryStep([&] { text低温对应力_[0]->setText(stored("第一段低温对应应力(MPa)")); });
    tryStep([&] { text高温对应力_[1]->setText(stored("第二段高温对应应力(MPa)")); });
    tryStep([&] { text低温对应力_[1]->setText(stored("第二段低温对应应力(MPa)")); });
    if (three) {
        tryStep([&] { text高温对应力_[2]->setText(stored("第三段高温对应应力(MPa)")); });
        tryStep([&] { text低温对应力_[2]->setText(stored("第三段低温对应应力(MPa)")); });
    }
    tryStep([&] { text高温对应力_[3]->setText(stored("全段高温对应应力(MPa)")); });
    tryStep([&] { text低温对应力_[3]->setText(stored("全段低温对应应力(MPa)")); });
    // Comes after SectionCount is set, since that decides whether the third box appears. With the
    // first ruling span restored, the next press calculates at once, and the table and the caption
    // are set to match.
    showRulingSpans(true);
    frame应力表_->show();
    calculateButton()->setText("进行计算");
}

// Ties the name "FormL4", the same as the window name in multiSectionSpec, to a factory that
// creates this class.
void registerMultiSectionWindow() { registerCalcWindow("FormL4", calcWindowFactory<MultiSectionWindow>()); }

}  // namespace kesta::calc::l
