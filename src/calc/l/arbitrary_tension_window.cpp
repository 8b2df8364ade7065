#include "calc/l/arbitrary_tension_window.h"

#include <QGroupBox>
#include <QHeaderView>

#include "calc/framework/list_columns.h"
#include "calc/l/l_windows_length_adjustment.h"
#include "common/routines/arith.h"
#include "common/routines/number_text.h"
#include "platform/db/recordset.h"
#include "platform/ui/data_grid.h"

namespace kesta::calc::l {

namespace la = length_adjustment;
namespace at = arbitrary_tension;

namespace {

LengthAdjustmentSpec arbitraryTensionSpec() {
    LengthAdjustmentSpec s;
    s.window.name = "FormL2";
    s.window.designCaption = "任意水平张力紧线法线长调整量计算";
    s.window.helpContextId = 1130;
    s.window.hasTrace = true;
    s.key = "L2";
    return s;
}

// Column widths of List1 in twips.
constexpr int TemperatureWidth = 600;
constexpr int AdjustmentWidth = 4000;

}  // namespace

ArbitraryTensionWindow::ArbitraryTensionWindow(AppState& state, MainWindow& main)
    : LengthAdjustmentWindow(state, main, arbitraryTensionSpec()) {}

ArbitraryTensionWindow::~ArbitraryTensionWindow() = default;

// ---- set-up -----------------------------------------------------------------------------------

void ArbitraryTensionWindow::setupOwn() {
    auto caption = [this](QWidget* parent, const QString& text, int left, int top, int width) {
        QLabel* l = addLabel(text);
        l->setParent(parent);
        place(l, left, top, width, 300);
        return l;
    };
    auto frame = [this](const QString& title, const QString& name, int left, int top, int width, int height) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(name);
        place(f, left, top, width, height);
        return f;
    };
    auto boxIn = [this](QWidget* parent, InputBox* box, int left, int top, int width) {
        box->setParent(parent);
        place(box, left, top, width, 345);
    };

    // ---- left: the section and its spans ---------------------------------------------------
    QGroupBox* section = frame("耐张段", "Frame耐张段", 120, 120, 4000, 1200);
    caption(section, "开始杆号:", 150, 375, 1200);
    text开始杆号_ = addInput("Text开始杆号", 10);
    boxIn(section, text开始杆号_, 1400, 330, 2400);
    caption(section, "结束杆号:", 150, 795, 1200);
    text结束杆号_ = addInput("Text结束杆号", 10);
    boxIn(section, text结束杆号_, 1400, 750, 2400);
    // A pole change sends the window back to its first press.
    for (InputBox* pole : {text开始杆号_, text结束杆号_})
        pole->onChange = [this] {
            Clear();
            ResetRulingSpanStep();
        };
    buildSpanGrid(120, 1440, 4000, 5160);

    // ---- middle: the wire, the tension, the ruling span, the design table, the results ---------
    const int middle = 4240, middleWidth = 5060;
    QGroupBox* wire = frame("架空线", "Frame架空线", middle, 120, middleWidth, 1200);
    caption(wire, "张紧对象:", 150, 375, 1900);
    buildWireChoice(wire, 2100, 330, 2700);
    caption(wire, "紧线水平张力(N):", 150, 795, 1900);
    text张力_ = addInput("Text张力", 8);
    boxIn(wire, text张力_, 2100, 750, 2700);

    label代表档距_ = addLabel("请根据代表档距(m):", "Label代表档距");
    place(label代表档距_, middle, 1500, 2000, 300);
    text代表档距_ = new QLineEdit(this);
    text代表档距_->setObjectName("Text代表档距");
    text代表档距_->setReadOnly(true);
    text代表档距_->setFocusPolicy(Qt::NoFocus);
    QPalette grey = text代表档距_->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    text代表档距_->setPalette(grey);
    place(text代表档距_, middle + 2040, 1455, 1400, 345);
    label代表档距3_ = addLabel("查出设计要求的参数:", "Label代表档距3");
    place(label代表档距3_, middle, 1920, 3000, 300);
    buildDesignTables(middle, 2280);

    list1_ = buildResultList(middle, 4440, middleWidth, 3600);

    // ---- right: the identifier, the commands, the way back ------------------------------------
    placeCommands(9420, 120);
    buildBackButton(9420, 5040);

    tryStep([&] { readCommonData(); });
    // A new calculation opens at its first press, with the frame of the kind shown.
    showRulingSpan(false);
    calculateButton()->setText("计算");
}

void ArbitraryTensionWindow::showRulingSpan(bool on) {
    label代表档距_->setVisible(on);
    text代表档距_->setVisible(on);
    label代表档距3_->setVisible(on);
}

// ---- the two presses ----------------------------------------------------------------------------

void ArbitraryTensionWindow::ResetRulingSpanStep() {
    showRulingSpan(false);
    text代表档距_->clear();
    if (QGroupBox* f = designFrame()) f->hide();
    calculateButton()->setText("下一步");
}

void ArbitraryTensionWindow::spanTableChanged() {
    Clear();
    ResetRulingSpanStep();
}

void ArbitraryTensionWindow::importedPoles(const QString& first, const QString& last) {
    text开始杆号_->setText(first);
    text结束杆号_->setText(last);
}

void ArbitraryTensionWindow::clearOwn() {
    if (!list1_) return;
    list1_->clear();
    list1_->setColumnCount(0);
}

bool ArbitraryTensionWindow::validate() {
    const la::PoleBox start{s8(text开始杆号_->text()), "Text开始杆号"};
    const la::EndPole ends[] = {la::SingleEndPole({s8(text结束杆号_->text()), "Text结束杆号"})};
    const std::optional<la::Section> section = selectSection(la::SectionRules{}, start, ends);
    if (!section) return false;
    section_ = *section;
    Clear();

    if (text代表档距_->text().isEmpty()) {
        // The first press: the ruling span alone, for the design institute's table.
        RulingSpanValue = la::RulingSpan(section_, section_.start, section_.ends.back());
        text代表档距_->setText(q(la::RulingSpanText(RulingSpanValue)));
        showRulingSpan(true);
        if (QGroupBox* f = designFrame()) f->show();
        calculateButton()->setText("进行计算");
        return false;
    }

    at::Inputs in;
    in.tension = common::LeadingNumber(s8(text张力_->text()));
    in.wireText = s8(wireList()->chosenText());
    in.wire = WireData;
    in.site = Site;
    in.table = designTable();
    in.rulingSpan = RulingSpanValue;
    if (const std::optional<la::Failure> f = at::Checks(in)) {
        refuse(*f);
        return false;
    }
    inputs_ = in;
    return true;
}

void ArbitraryTensionWindow::compute() {
    result_ = at::Compute(inputs_, section_);
    appendTrace(result_.trace);
    if (result_.failure)
        throw CalcStop{q(result_.failure->message), q(result_.failure->title), result_.failure->style, nullptr};
    setListColumns(list1_, {at::TemperatureHeading, at::AdjustmentHeading}, {TemperatureWidth, AdjustmentWidth});
    for (const auto& [temperature, adjustment] : at::ListRows(result_, Site.cooling))
        list1_->addTopLevelItem(new QTreeWidgetItem(QStringList{q(temperature), q(adjustment)}));
}

// ---- the record -------------------------------------------------------------------------------

void ArbitraryTensionWindow::writeFields(db::Recordset& rs) {
    putText(rs, "耐张段起始杆号", text开始杆号_->text());
    putText(rs, "耐张段末端杆号", text结束杆号_->text());
    putText(rs, "代表档距(m)", text代表档距_->text());
    putText(rs, "张紧对象", wireList()->chosenText());
    putText(rs, "紧线水平张力(N)", text张力_->text());
    putText(rs, "设计资料中较低温度(℃)", q(la::SignedText(Site.tableLow)));
    putText(rs, "设计资料中较高温度(℃)", q(la::SignedText(Site.tableHigh)));
    if (designFrame())
        writeDesignTable(rs);
    else
        writeDesignTableNull(rs);
    // The members of this calculation; an edited record that held more loses the rest.
    const auto fields = at::NumberedFields(result_, Site.cooling);
    for (const auto& [name, value] : fields) putText(rs, q(name), q(value));
    const std::vector<std::string> names = at::NumberedFieldNames();
    for (std::size_t i = fields.size(); i < names.size(); ++i) putNull(rs, q(names[i]));
}

void ArbitraryTensionWindow::prefill(db::Recordset& rs) {
    auto stored = [&](const char* field) { return fieldText(rs, QString::fromUtf8(field)); };
    prefillSpanTable(rs);
    tryStep([&] { text代表档距_->setText(stored("代表档距(m)")); });
    // The poles' changes empty the ruling span again; it is restored below.
    tryStep([&] { text开始杆号_->setText(stored("耐张段起始杆号")); });
    tryStep([&] { text结束杆号_->setText(stored("耐张段末端杆号")); });
    tryStep([&] { wireList()->choose(stored("张紧对象")); });
    tryStep([&] { text张力_->setText(stored("紧线水平张力(N)")); });
    prefillDesignTable(rs);
    tryStep([&] {
        text代表档距_->setText(stored("代表档距(m)"));
        RulingSpanValue = common::LeadingNumber(s8(text代表档距_->text()));
    });
    showRulingSpan(true);
    if (QGroupBox* f = designFrame()) f->show();
    calculateButton()->setText("进行计算");
}

void registerArbitraryTensionWindow() {
    registerCalcWindow("FormL2", calcWindowFactory<ArbitraryTensionWindow>());
}

}  // namespace kesta::calc::l
