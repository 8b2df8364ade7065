/*
 * Runs the two-press calculation on screen and moves its values to and from the record. The text
 * of the ruling-span box holds the state: empty means the next press only measures the section,
 * filled means it calculates. validate fills section_ and inputs_, compute turns them into
 * result_, and writeFields stores from result_ as well as from the boxes. Changing a pole or the
 * span table empties the ruling-span box, so a ruling span is not reused for another section.
 */
#include "calc/l/arbitrary_tension_window.h"

#include <QGroupBox>
#include <QHeaderView>

#include "calc/framework/list_columns.h"
#include "calc/l/l_windows_length_adjustment.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"

namespace kesta::calc::l {

namespace la = length_adjustment;
namespace at = arbitrary_tension;

namespace {

// The window name is the same literal that registerArbitraryTensionWindow passes on, so the two
// have to change together. The trace flag goes with the AppendDebugItems call in compute.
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

ArbitraryTensionWindow::ArbitraryTensionWindow(AppState& state, MainWindowLink& main)
    : LengthAdjustmentWindow(state, main, arbitraryTensionSpec()) {}

ArbitraryTensionWindow::~ArbitraryTensionWindow() = default;

// ---- set-up -----------------------------------------------------------------------------------

void ArbitraryTensionWindow::setupOwn() {
    // ---- left: the section and its spans ---------------------------------------------------
    QGroupBox* section = addFrame("耐张段", "Frame耐张段", 120, 120, 4000, 1200);
    addCaption(section, "开始杆号:", 150, 375, 1200);
    text开始杆号_ = addInput("Text开始杆号", 10);
    placeOn(section, text开始杆号_, 1400, 330, 2400);
    addCaption(section, "结束杆号:", 150, 795, 1200);
    text结束杆号_ = addInput("Text结束杆号", 10);
    placeOn(section, text结束杆号_, 1400, 750, 2400);
    // A pole change sends the window back to its first press.
    for (InputBox* pole : {text开始杆号_, text结束杆号_})
        pole->onChange = [this] {
            // The results and the ruling span both belong to the old section, so both go.
            Clear();
            ResetRulingSpanStep();
        };
    buildSpanGrid(120, 1440, 4000, 5160);

    // ---- middle: the wire, the tension, the ruling span, the design table, the results ---------
    const int middle = 4240, middleWidth = 5060;
    QGroupBox* wire = addFrame("架空线", "Frame架空线", middle, 120, middleWidth, 1200);
    addCaption(wire, "张紧对象:", 150, 375, 1900);
    buildWireChoice(wire, 2100, 330, 2700);
    addCaption(wire, "紧线水平张力(N):", 150, 795, 1900);
    text张力_ = addInput("Text张力", 8);
    placeOn(wire, text张力_, 2100, 750, 2700);

    text代表档距_ = buildRulingSpanRow(middle, 1455, "查出设计要求的参数:", palette().color(QPalette::Window));
    buildDesignTables(middle, 2280);

    list1_ = buildResultList(middle, 4440, middleWidth, 3600);

    // ---- right: the identifier, the commands, the way back ------------------------------------
    placeCommands(9420, 120);
    buildBackButton(9420, 5040);

    tryStep([&] { readCommonData(); });
    // A new calculation opens at its first press, with the frame of the kind shown.
    calculateButton()->setText("计算");
}

// ---- the two presses ----------------------------------------------------------------------------

void ArbitraryTensionWindow::ResetRulingSpanStep() { hideRulingSpanStep(); }

// The ruling span is derived from the span lengths, so an edit there makes it stale just as a new
// pole does.
void ArbitraryTensionWindow::spanTableChanged() {
    Clear();
    ResetRulingSpanStep();
}

// Setting these boxes runs their change handlers, so an import also returns the window to its
// first press.
void ArbitraryTensionWindow::importedPoles(const QString& first, const QString& last) {
    text开始杆号_->setText(first);
    text结束杆号_->setText(last);
}

void ArbitraryTensionWindow::clearOwn() { clearResultList(); }

// Returns false for a refused input and also after a successful first press; only a complete
// second press returns true and lets compute run. The section is selected again on both presses,
// so section_ matches the boxes at the time of the press.
bool ArbitraryTensionWindow::validate() {
    const la::PoleBox start{s8(text开始杆号_->text()), "Text开始杆号"};
    const la::EndPole ends[] = {la::SingleEndPole({s8(text结束杆号_->text()), "Text结束杆号"})};
    const std::optional<la::Section> section = selectSection(la::SectionRules{}, start, ends);
    if (!section) return false;
    section_ = *section;
    // Clears old results only once the section is accepted. Clear has to leave the ruling-span box
    // alone, because the test below reads it to tell the presses apart; emptying it here would
    // make the second press unreachable.
    Clear();

    if (text代表档距_->text().isEmpty()) {
        // The first press: the ruling span alone, for the design institute's table.
        RulingSpanValue = la::RulingSpan(section_, section_.start, section_.ends.back());
        showRulingSpanStep(q(la::RulingSpanText(RulingSpanValue)));
        // Nothing is calculated yet: the user first needs the ruling span to look up the values
        // for the design table.
        return false;
    }

    at::Inputs in;
    in.tension = common::LeadingNumber(s8(text张力_->text()));
    in.wireText = s8(wireList()->chosenText());
    in.wire = WireData;
    in.site = Site;
    in.table = designTable();
    // The number kept from the first press, not the box text, which is rounded to three decimals.
    // After prefill it is the stored text converted back.
    in.rulingSpan = RulingSpanValue;
    if (const std::optional<la::Failure> f = at::Checks(in)) {
        refuse(*f);
        return false;
    }
    // Assigned only after the checks pass, so a refused press leaves the previous inputs_ in
    // place.
    inputs_ = in;
    return true;
}

void ArbitraryTensionWindow::compute() {
    result_ = at::Compute(inputs_, section_);
    // Added before the failure test, so the steps up to an unsolvable design stress can still be
    // read in the trace.
    AppendDebugItems(result_.trace);
    // compute has no return value, so a failure leaves it as an exception carrying the message,
    // before the list gets columns or rows.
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
    // Both branches write the design-table fields, so an edited record does not keep values from
    // an earlier table.
    if (designFrame())
        writeDesignTable(rs);
    else
        writeDesignTableNull(rs);
    // The members of this calculation; an edited record that held more loses the rest.
    const auto fields = at::NumberedFields(result_, Site.cooling);
    for (const auto& [name, value] : fields) putText(rs, q(name), q(value));
    const std::vector<std::string> names = at::NumberedFieldNames();
    // Three temperatures fill six fields, so names 6 to 19 are set to null.
    for (std::size_t i = fields.size(); i < names.size(); ++i) putNull(rs, q(names[i]));
}

// The order matters. Setting the poles resets the ruling-span step, so the ruling span has to be
// put back after them, and the wire, the tension and the design table are loaded in between.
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
    QString rulingSpan;
    tryStep([&] {
        // Read from the record again because the box has been emptied by now. The number is
        // restored with the text, as validate takes RulingSpanValue and does not parse the box.
        rulingSpan = stored("代表档距(m)");
        RulingSpanValue = common::LeadingNumber(s8(rulingSpan));
    });
    // With a stored ruling span the window opens ready for its second press.
    showRulingSpanStep(rulingSpan);
}

void registerArbitraryTensionWindow() {
    registerCalcWindow("FormL2", calcWindowFactory<ArbitraryTensionWindow>());
}

}  // namespace kesta::calc::l
