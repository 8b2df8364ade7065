/*
 * Builds the input form, gathers its boxes and choices into one plain Inputs, hands that to the
 * calculation, and shows, stores and reloads the values. Boxes are found again by object name, so
 * the names given in setupOwn tie together reading, checking, saving and pre-filling, and setupOwn
 * has to run before the other overrides. Numbers are read afresh from the boxes at each use, while
 * the three choices live in CementType, Vehicle and TransferCount, which the choice handlers
 * write.
 */
#include "calc/g/concrete_heating_window.h"

#include <QGroupBox>
#include <algorithm>

#include "calc/framework/qt_text.h"
#include "calc/g/concrete_heating.h"
#include "calc/g/g_windows_concrete.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::g {

namespace ch = concrete_heating;

namespace {

// The boxes whose members go into the record as whole numbers, with their fields, in writer
// order; the ambient temperature and the transport time are stored as typed.
const std::pair<const char*, const char*> WholeFields[] = {
    {"Text砂子含水", "砂子含水率(%)"},        {"Text砂子温度", "砂子温度 t1(℃)"},
    {"Text砂子重量", "每方混凝土砂用量 g1(kg)"}, {"Text石子含水", "石子含水率(%)"},
    {"Text石子温度", "石子温度 t2(℃)"},        {"Text石子重量", "每方混凝土石子用量 g2(kg)"},
    {"Text水泥温度", "水泥温度 t0(℃)"},        {"Text水泥重量", "每方混凝土水泥用量 g0(kg)"},
    {"Text水温度", "水温度 t3(℃)"},            {"Text水重量", "每方混凝土水用量 g3(kg)"},
};

}  // namespace

ConcreteHeatingWindow::ConcreteHeatingWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          // An immediately called lambda prepares the spec, because the base class needs it before
          // this constructor's body runs.
          WindowSpec s = tracedWindowSpec("FormG6", "混凝土原材料加热温度计算", 550);
          s.identifierReenablesSaveOn = "Text搅拌温度";
          return s;
      }()) {}

// findChild gives a null pointer for an unknown name and the callers use the result directly. A
// box renamed in setupOwn must therefore be renamed in WholeFields, inputsOf, writeFields, prefill
// and the focus names of Check as well.
InputBox* ConcreteHeatingWindow::box(const QString& name) const { return findChild<InputBox*>(name); }

// Rounds the same way as inputsOf, so the record holds the number the calculation used rather than
// the typed text.
std::int32_t ConcreteHeatingWindow::member(const QString& name) const { return ch::WholeNumber(box(name)->value()); }

void ConcreteHeatingWindow::setupOwn() {
    const auto at = placePixels;
    const auto frame = [this](const QString& title, const QString& name, int x, int y, int w, int h) {
        placeFrame(this, title, name, x, y, w, h);
    };
    // mid(4) drops the leading "Text", so the box "Text水重量" gets the label "Label水重量" and
    // "Text_温度" gets "Label_温度". The label starts 2 pixels lower than its box.
    const auto row = [&](const QString& caption, const QString& name, int maxLength, bool isSigned, int x, int y,
                         int labelWidth) {
        at(addLabel(caption, "Label" + name.mid(4)), x, y + 2, labelWidth, 22);
        InputBox* b = addInput(name, maxLength, isSigned);
        at(b, x + labelWidth, y, 80, 24);
        return b;
    };

    // The site and the transport.
    row("现场环境温度(℃):", "Text_温度", 4, true, 16, 16, 130);
    at(addLabel("转运次数:", "Label转运"), 16, 48, 130, 22);
    QStringList counts;
    for (int i = 1; i <= 10; ++i) counts << QString::number(i);
    // The handler reads transfers_ through this when it runs, so it must not fire before
    // addChoiceList has returned and the pointer is assigned. Until a choice is made TransferCount
    // stays 0, which Check takes as not chosen.
    transfers_ = addChoiceList("Combo转运", counts, [this] {
        TransferCount = ch::WholeNumber(common::LeadingNumber(s8(transfers_->chosenText())));
    });
    at(transfers_, 146, 46, 80, 24);
    row("运输时间(分钟):", "Text_运时", 4, false, 16, 78, 130);

    // The masses.
    frame("每立方米混凝土中的配料重量", "Frame重量", 8, 112, 270, 150);
    row("水泥 g0(Kg):", "Text水泥重量", 8, false, 20, 138, 100);
    row("水 g3(Kg):", "Text水重量", 8, false, 20, 168, 100);
    row("石子 g2(Kg):", "Text石子重量", 8, false, 20, 198, 100);
    row("砂子 g1(Kg):", "Text砂子重量", 8, false, 20, 228, 100);

    // The cement grade.
    frame("水泥种类", "Frame水泥", 290, 8, 210, 96);
    // The button's caption itself becomes the stored choice. Compute compares it with CementTypes,
    // so the captions must come from that same array; the vehicles work likewise.
    cement_ = addOptions("Option水泥", {ch::CementTypes[0], ch::CementTypes[1], ch::CementTypes[2]},
                         [this](int i) { CementType = cement_->button(i)->text(); });
    for (int i = 1; i <= 3; ++i) {
        // The group numbers its buttons from 1, the object names count from 0: button(1) is named
        // "Option水泥(0)".
        cement_->button(i)->setObjectName(QStringLiteral("Option水泥(%1)").arg(i - 1));
        // The width is capped at 190 so that a button starting at 302 ends by 492, inside the
        // frame that ends at 290 + 210 = 500. The third button spans 76 to 98, above the frame's
        // lower edge at 104.
        at(cement_->button(i), 302, 8 + 20 + (i - 1) * 24, std::min(190, cement_->button(i)->sizeHint().width()), 22);
    }

    // The temperatures before mixing.
    frame("搅拌前各种配料的温度", "Frame温度", 290, 112, 210, 150);
    row("水泥 t0(℃):", "Text水泥温度", 3, true, 302, 138, 100);
    row("水 t3(℃):", "Text水温度", 3, true, 302, 168, 100);
    row("石子 t2(℃):", "Text石子温度", 3, true, 302, 198, 100);
    row("砂子 t1(℃):", "Text砂子温度", 3, true, 302, 228, 100);

    // The moisture of the aggregates.
    frame("砂石含水率", "Frame含水率", 8, 272, 270, 90);
    row("砂子(%):", "Text砂子含水", 4, false, 20, 298, 100);
    row("石子(%):", "Text石子含水", 4, false, 20, 328, 100);

    // The vehicle.
    frame("运输工具", "Frame运输", 290, 272, 210, 122);
    vehicle_ = addOptions("Option_运输", {ch::Vehicles[0], ch::Vehicles[1], ch::Vehicles[2], ch::Vehicles[3]},
                          [this](int i) { Vehicle = vehicle_->button(i)->text(); });
    for (int i = 1; i <= 4; ++i)
        at(vehicle_->button(i), 302, 272 + 20 + (i - 1) * 24, std::min(190, vehicle_->button(i)->sizeHint().width()), 22);

    // The results.
    at(addLabel("搅拌后温度 t(℃):", "Label搅拌温度"), 16, 412, 130, 22);
    mixed_ = addResult("Text搅拌温度");
    at(mixed_, 146, 410, 80, 24);
    at(addLabel("浇注后温度(℃):", "Label浇注温度"), 16, 444, 130, 22);
    placed_ = addResult("Text浇注温度");
    at(placed_, 146, 442, 80, 24);

    // This call takes twips, unlike the pixel positions above, so both coordinates are scaled.
    placeCommands(560 * TwipsPerPixel, 16 * TwipsPerPixel);
}

namespace {
// The finder comes in as a parameter because box is private to the class. validate and compute
// both go through here, so the values checked and the values calculated are gathered by the same
// rules.
ch::Inputs inputsOf(const ConcreteHeatingWindow& w, const std::function<InputBox*(const QString&)>& box) {
    const auto whole = [&](const char* name) { return ch::WholeNumber(box(name)->value()); };
    // Emptiness follows holdsNumber rather than the length of the text.
    const auto empty = [&](const char* name) { return !box(name)->holdsNumber(); };
    ch::Inputs in;
    in.cementType = s8(w.CementType);
    in.vehicle = s8(w.Vehicle);
    in.ambient = whole("Text_温度");
    in.transferCount = w.TransferCount;
    in.transportMinutes = whole("Text_运时");
    // The index order is cement, sand, stone, water, whereas the form lists cement, water, stone,
    // sand; match by name, not by row.
    in.g0 = whole("Text水泥重量"), in.g1 = whole("Text砂子重量"), in.g2 = whole("Text石子重量"), in.g3 = whole("Text水重量");
    in.t0 = whole("Text水泥温度"), in.t1 = whole("Text砂子温度"), in.t2 = whole("Text石子温度"), in.t3 = whole("Text水温度");
    in.p1 = whole("Text砂子含水"), in.p2 = whole("Text石子含水");
    in.ambientEmpty = empty("Text_温度");
    in.waterMassEmpty = empty("Text水重量");
    in.cementMassEmpty = empty("Text水泥重量");
    in.stoneMassEmpty = empty("Text石子重量");
    in.sandMassEmpty = empty("Text砂子重量");
    in.waterTempEmpty = empty("Text水温度");
    in.cementTempEmpty = empty("Text水泥温度");
    in.stoneTempEmpty = empty("Text石子温度");
    in.sandTempEmpty = empty("Text砂子温度");
    in.sandMoistureEmpty = empty("Text砂子含水");
    in.stoneMoistureEmpty = empty("Text石子含水");
    return in;
}
}  // namespace

bool ConcreteHeatingWindow::validate() {
    const auto failure = ch::Check(inputsOf(*this, [this](const QString& n) { return box(n); }));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void ConcreteHeatingWindow::compute() {
    std::vector<std::string> trace;
    const ch::Outcome out = ch::Compute(inputsOf(*this, [this](const QString& n) { return box(n); }), trace);
    // The throw leaves before either result box is written or the trace is appended. An
    // ArithmeticError from Compute is not caught here and passes on to the caller.
    if (out.refusal) throw CalcStop{q(out.refusal->message), q(out.refusal->title), out.refusal->style, nullptr};
    mixed_->setText(q(common::FormatPattern(out.result.mixTemp, "0.0")));
    placed_->setText(q(common::FormatPattern(out.result.placedTemp, "0.0")));
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
}

void ConcreteHeatingWindow::writeFields(db::Recordset& rs) {
    putText(rs, "水泥种类", CementType);
    putText(rs, "环境温度(℃)", box("Text_温度")->text());
    putValue(rs, "转运次数", db::Value(TransferCount));
    putText(rs, "运输工具", Vehicle);
    putText(rs, "运输时间(分钟)", box("Text_运时")->text());
    // Rounded values are stored, so a moisture of 2.5 goes into the record as 2, the tie going to
    // the even number.
    for (const auto& [name, field] : WholeFields) putValue(rs, field, db::Value(member(name)));
    putText(rs, "混凝土搅拌后温度 t(℃)", mixed_->text());
    putText(rs, "混凝土浇注后温度(℃)", placed_->text());
}

void ConcreteHeatingWindow::prefill(db::Recordset& rs) {
    tryStep([&] { cement_->choose(fieldText(rs, "水泥种类")); });
    // A stored vehicle that is no option's caption counts as not chosen, so its check speaks.
    tryStep([&] {
        if (!vehicle_->choose(fieldText(rs, "运输工具"))) Vehicle.clear();
    });
    const auto fill = [&](const char* name, const char* field) {
        tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    };
    fill("Text_温度", "环境温度(℃)");
    tryStep([&] { transfers_->choose(fieldText(rs, "转运次数")); });
    fill("Text_运时", "运输时间(分钟)");
    // The same table drives saving and reloading, so a pair added to WholeFields is covered by
    // both; inputsOf lists its boxes separately and needs its own entry.
    for (const auto& [name, field] : WholeFields) fill(name, field);
    // The results, after every input whose change would empty them.
    tryStep([&] { placed_->setText(fieldText(rs, "混凝土浇注后温度(℃)")); });
    tryStep([&] { mixed_->setText(fieldText(rs, "混凝土搅拌后温度 t(℃)")); });
}

// Registration happens only when this is called, not through a static object. The name matches the
// one given to the window spec in the constructor.
void registerConcreteHeatingWindow() { registerCalcWindow("FormG6", calcWindowFactory<ConcreteHeatingWindow>()); }

}  // namespace kesta::calc::g
