/*
 * Runs the input window of a concrete mix design: it gathers choices and numbers, hands them to
 * concrete_mix and shows, stores and restores the outcome. Option and list handlers copy captions
 * or whole numbers into the public members, while σ and the two moistures stay in their boxes
 * until needed. inputsOf joins both sources into one Inputs, built afresh for validate and again
 * for compute. writeFields and prefill mirror each other field by field, so a change to one stored
 * form needs the matching change in the other.
 */
#include "calc/g/concrete_mix_window.h"

#include <QEvent>
#include <QGroupBox>
#include <algorithm>

#include "calc/framework/qt_text.h"
#include "calc/g/concrete_mix.h"
#include "calc/g/g_windows_concrete.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::g {

namespace cm = concrete_mix;

namespace {

// These captions are also data: the handlers store them as they stand, writeFields saves them and
// prefill chooses by the saved text. A reworded caption would no longer match records saved under
// the old one.
const QStringList MixMethods = {cm::AbsoluteVolume, cm::AssumedMass};
const QStringList StoneTypes = {cm::Gravel, cm::CrushedStone};
const QStringList Compactions = {"人力", "振动器"};
const QStringList PlacingObjects = {"垫层", "主柱、梁、底板", "少筋基础", "配筋密列的簿璧、细柱"};
const QStringList Environments = {"干燥环境", "无冻害的潮湿环境", "有冻害的潮湿环境", "有冻害和有除冰剂的潮湿环境"};
const QStringList CementGrades = {"22.5", "27.5", "32.5", "42.5", "52.5", "62.5"};
const QStringList ConcreteGrades = {"C8",  "C10", "C13", "C15", "C18", "C20", "C23", "C25",
                                    "C28", "C30", "C38", "C40", "C48", "C50", "C58", "C60"};
const QStringList SandTypes = {"细砂", "中砂", "粗砂"};
// The order cement, water, stone, sand must stay that of masses_, because writeFields and prefill
// use one index for both arrays.
const char* const MassFields[4] = {"每方混凝土水泥用量(kg)", "每方混凝土水用量(kg)", "每方混凝土石子用量(kg)",
                                   "每方混凝土砂用量(kg)"};
const QColor SigmaLabelIdle(0, 0, 0);

// Text that makes LeadingNumber throw counts as 0, the same value the numeric members hold before
// anything is chosen.
double numberOf(const QString& text) {
    try {
        return common::LeadingNumber(s8(text));
    } catch (...) {
        return 0;
    }
}

// The three parts after the first, second and third ":" of a stored ratio (the last one to
// the end).
QStringList ratioParts(const QString& stored) {
    // "1:0.50:3.10:1.75" gives "0.50", "3.10" and "1.75"; the leading 1 is dropped. Text without a
    // colon gives an empty list, and "1:::" gives three empty parts.
    QStringList parts;
    int at = stored.indexOf(':');
    for (int i = 0; i < 3 && at >= 0; ++i) {
        const int next = i < 2 ? stored.indexOf(':', at + 1) : -1;
        parts << stored.mid(at + 1, next < 0 ? -1 : next - at - 1);
        at = next;
    }
    return parts;
}

}  // namespace

ConcreteMixWindow::ConcreteMixWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s = tracedWindowSpec("FormG4", "混凝土配比设计计算", 540);
          // TextW is the object name of the water result, masses_[1], so renaming that box in
          // setupOwn means changing this string too.
          s.identifierReenablesSaveOn = "TextW";
          return s;
      }()) {}

void ConcreteMixWindow::setupOwn() {
    const auto at = placePixels;
    // The five option groups in a row; the buttons are numbered from 0.
    const auto group = [&](const QString& name, const QString& title, const QStringList& captions, int x, int w,
                           std::function<void(int)> handler) {
        // mid(6) cuts off "Option", so "Option方法" gets the frame "Frame方法".
        placeFrame(this, title, "Frame" + name.mid(6), x, 8, w, 116);
        OptionGroup* g = addOptions(name, captions, std::move(handler));
        // The group counts its buttons from 1 but the object names count from 0: button(1) of the
        // first group is "Option方法(0)".
        for (int i = 1; i <= g->count(); ++i) {
            g->button(i)->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i - 1));
            // The cap of w - 16 ends a long caption 6 pixels inside the frame. Rows start at 30
            // and step by 22, so a fourth button ends at 118, above the frame's lower edge at 124.
            at(g->button(i), x + 10, 8 + 22 + (i - 1) * 22, std::min(w - 16, g->button(i)->sizeHint().width()), 22);
        }
        return g;
    };
    // The handlers reach their group through the member, which is null until group returns, so
    // they may run only after this assignment.
    method_ = group("Option方法", "计算方法", MixMethods, 8, 112, [this](int i) { MixMethod = method_->button(i)->text(); });
    stone_ = group("Option石料", "石料种类", StoneTypes, 126, 90, [this](int) { stoneTypeClicked(); });
    compaction_ = group("Option振捣", "振捣方法", Compactions, 222, 90,
                        [this](int i) { CompactionMethod = compaction_->button(i)->text(); });
    object_ = group("Option对象", "浇制对象", PlacingObjects, 318, 210,
                    [this](int i) { PlacingObject = object_->button(i)->text(); });
    environment_ = group("Option环境", "环境", Environments, 534, 256,
                         [this](int i) { Environment = environment_->button(i)->text(); });

    // The grades and σ.
    at(addLabel("水泥强度等级:", "Label水泥强度等级"), 8, 138, 100, 22);
    // The member holds a whole number made from a text such as "32.5"; the exact grade remains
    // only in the list.
    cement_ = addChoiceList("Cbo水泥强度等级", CementGrades,
                            [this] { CementGrade = cm::WholeNumber(numberOf(cement_->chosenText())); });
    at(cement_, 108, 136, 80, 24);
    at(addLabel("混凝土强度等级:", "Label混凝土强度等级"), 214, 138, 112, 22);
    concrete_ = addChoiceList("Cbo混凝土强度", ConcreteGrades, [this] {
        // mid(1) drops the letter, so "C25" becomes 25; the advice for σ is renewed here to keep
        // it in step with the grade.
        ConcreteGrade = static_cast<long>(numberOf(concrete_->chosenText().mid(1)));
        sigmaAdvice_->setText(q(cm::SigmaAdvice(ConcreteGrade)));
    });
    at(concrete_, 326, 136, 80, 24);
    at(addLabel("混凝土强度标准差 σ(MPa):", "Label标准差"), 8, 172, 180, 22);
    sigma_ = addInput("Text_σ", 4);
    at(sigma_, 190, 170, 64, 24);
    sigmaAdvice_ = addLabel("混凝土强度标准差的推荐值: (需知混凝土强度等级)", "Label_σ");
    at(sigmaAdvice_, 264, 172, 310, 22);

    // The sand and the stone.
    placeFrame(this, "砂石", "Frame砂石", 8, 202, 566, 84);
    at(addLabel("砂型:", "Label砂"), 18, 226, 40, 22);
    sand_ = addChoiceList("Com砂", SandTypes, [this] { SandType = sand_->chosenText(); });
    at(sand_, 60, 224, 80, 24);
    at(addLabel("石子最大直径(mm):", "Label直径"), 170, 226, 130, 22);
    size_ = addChoiceList("Com直径", {"10", "20", "31.5", "40"}, [this] { sizeClicked(); });
    at(size_, 302, 224, 80, 24);
    at(addLabel("砂含水率(%):", "Label砂含水率"), 18, 256, 100, 22);
    sandMoisture_ = addInput("Text_砂含水率", 4);
    at(sandMoisture_, 120, 254, 64, 24);
    at(addLabel("石子含水率(%):", "Label石子含水率"), 210, 256, 110, 22);
    stoneMoisture_ = addInput("Text_石子含水率", 4);
    at(stoneMoisture_, 322, 254, 64, 24);

    // The results.
    ratioLabel_ = addLabel("水灰比: ", "Label_水灰比");
    at(ratioLabel_, 8, 296, 200, 22);
    placeFrame(this, "每立方米混凝土材料用量", "Frame用量", 8, 322, 566, 60);
    const char* massNames[4] = {"TextSn", "TextW", "TextShi", "TextSha"};
    const char* massCaptions[4] = {"水泥(kg):", "水(kg):", "石子(kg):", "砂(kg):"};
    for (int i = 0; i < 4; ++i) {
        at(addLabel(massCaptions[i], QStringLiteral("Label%1").arg(massNames[i])), 18 + i * 140, 348, 64, 22);
        masses_[i] = addResult(massNames[i]);
        at(masses_[i], 84 + i * 140, 346, 64, 24);
    }
    placeFrame(this, "配料重量比", "Frame重量比", 8, 390, 566, 90);
    at(addLabel("水泥:水:石子:砂 =  1", "Label比"), 18, 416, 190, 22);
    at(addLabel("单包水泥:水:石子:砂 = 50kg :", "Label比50"), 18, 448, 190, 22);
    for (int i = 0; i < 3; ++i) {
        const int x = 222 + i * 110;
        at(addLabel(":", QStringLiteral("Label比(%1)").arg(i)), x - 12, 416, 10, 22);
        ratio_[i] = addResult(QStringLiteral("TextBL(%1)").arg(i));
        at(ratio_[i], x, 414, 64, 24);
        bag_[i] = addResult(QStringLiteral("TextBL50(%1)").arg(i));
        at(bag_[i], x, 446, 64, 24);
        at(addLabel("kg", QStringLiteral("Labelkg(%1)").arg(i)), x + 68, 448, 20, 22);
        // This row's caption already ends in a colon, so a separator is needed only before the
        // second and third box; the row above needs one before each.
        if (i > 0) at(addLabel(":", QStringLiteral("Label比50(%1)").arg(i)), x - 12, 448, 10, 22);
    }
    auto* note = addLabel("注: 配比采用2001年规程计算,结果应经过试件证实后才能正式用于施工。", "Label注");
    note->setWordWrap(true);
    at(note, 8, 492, 566, 40);

    // placeCommands takes twips, whereas the other positions here are in pixels.
    placeCommands(592 * TwipsPerPixel, 138 * TwipsPerPixel);
}

void ConcreteMixWindow::stoneTypeClicked() {
    const int i = stone_->chosenIndex();
    // Buttons count from 1, so a lower index means none is chosen, and the stone and its first
    // size stay as they were.
    if (i < 1) return;
    StoneType = stone_->button(i)->text();
    size_->setItemText(0, StoneType == cm::Gravel ? "10" : "15");
    // The size chosen from the first item goes with the stone: gravel has no 15 mm, crushed
    // stone no 10 mm.
    if (size_->currentIndex() == 0) MaxStoneSize = cm::WholeNumber(numberOf(size_->currentText()));
}

// "31.5" is kept as a whole number, which prefill expects to find as 32.
void ConcreteMixWindow::sizeClicked() { MaxStoneSize = cm::WholeNumber(numberOf(size_->chosenText())); }

bool ConcreteMixWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    // The base class has already handled the event and its answer is returned unchanged; this only
    // lights the advice label while σ has the focus.
    if (watched == sigma_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        setTextColour(sigmaAdvice_, event->type() == QEvent::FocusIn ? SketchFocused : SigmaLabelIdle);
    return handled;
}

void ConcreteMixWindow::clearOwn() {
    // The label is null until setupOwn creates it, so an earlier clear must pass over it. The text
    // is the bare caption, without a ratio.
    if (ratioLabel_) ratioLabel_->setText("水灰比: ");
}

namespace {
// The choices are public members, but the three boxes are private to the window and therefore come
// in as arguments.
cm::Inputs inputsOf(const ConcreteMixWindow& w, const InputBox* sigma, const InputBox* sand, const InputBox* stone) {
    cm::Inputs in;
    in.mixMethod = s8(w.MixMethod);
    in.stoneType = s8(w.StoneType);
    in.sandType = s8(w.SandType);
    in.compaction = s8(w.CompactionMethod);
    in.placingObject = s8(w.PlacingObject);
    in.environment = s8(w.Environment);
    in.maxStoneSize = w.MaxStoneSize;
    in.cementGrade = w.CementGrade;
    in.concreteGrade = w.ConcreteGrade;
    in.sigma = sigma->value();
    in.sandMoisture = sand->value();
    in.stoneMoisture = stone->value();
    // The flags travel beside the values so that a box without a number can be told from one that
    // holds 0.
    in.sigmaEmpty = !sigma->holdsNumber();
    in.sandMoistureEmpty = !sand->holdsNumber();
    in.stoneMoistureEmpty = !stone->holdsNumber();
    return in;
}
}  // namespace

bool ConcreteMixWindow::validate() {
    const auto failure = cm::Check(inputsOf(*this, sigma_, sandMoisture_, stoneMoisture_));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void ConcreteMixWindow::compute() {
    std::vector<std::string> trace;
    const cm::Outcome out = cm::Compute(inputsOf(*this, sigma_, sandMoisture_, stoneMoisture_), trace);
    // Thrown before the first result is written and before the trace is passed on, so a refusal
    // changes neither in this method.
    if (out.refusal)
        throw CalcStop{q(out.refusal->message), q(out.refusal->title), out.refusal->style, stoneMoisture_};
    const cm::Shown s = cm::Texts(out.result);
    ratioLabel_->setText("水灰比: " + q(s.waterCementRatio));
    masses_[0]->setText(q(s.cement));
    masses_[1]->setText(q(s.water));
    masses_[2]->setText(q(s.stone));
    masses_[3]->setText(q(s.sand));
    // The index runs over water, stone and sand; cement is the fixed 1 or 50 kg in the captions.
    for (int i = 0; i < 3; ++i) {
        ratio_[i]->setText(q(s.ratio[i]));
        bag_[i]->setText(q(s.bag[i]));
    }
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
}

void ConcreteMixWindow::writeFields(db::Recordset& rs) {
    putText(rs, "石料种类", StoneType);
    // The size is saved as the whole number, not as the list text, so prefill has to translate it
    // back into an item.
    putValue(rs, "石子最大直径(mm)", db::Value(static_cast<std::int32_t>(MaxStoneSize)));
    putText(rs, "砂", SandType);
    putText(rs, "振捣方法", CompactionMethod);
    putText(rs, "结构", PlacingObject);
    putText(rs, "环境", Environment);
    // The list text is saved instead of CementGrade, which keeps the fraction of "32.5" and lets
    // prefill choose the item by its text.
    putText(rs, "水泥强度等级", cement_->chosenText());
    putText(rs, "混凝土强度等级", concrete_->chosenText());
    putText(rs, "混凝土强度标准差 σ(MPa)", sigma_->text());
    putText(rs, "计算方法", MixMethod);
    putText(rs, "砂含水率(%)", sandMoisture_->text());
    putText(rs, "石子含水率(%)", stoneMoisture_->text());
    for (int i = 0; i < 4; ++i) putText(rs, MassFields[i], masses_[i]->text());
    // ratioParts relies on this form: one fixed leading number, then three parts separated by
    // colons.
    putText(rs, "水泥:水:石子:砂",
            "1:" + ratio_[0]->text() + ":" + ratio_[1]->text() + ":" + ratio_[2]->text());
    putText(rs, "水泥:水:石子:砂(单包水泥)",
            "50:" + bag_[0]->text() + ":" + bag_[1]->text() + ":" + bag_[2]->text());
}

void ConcreteMixWindow::prefill(db::Recordset& rs) {
    const auto option = [&](OptionGroup* g, const QString& field) {
        tryStep([&] { g->choose(fieldText(rs, field)); });
    };
    // The stone goes before the size, because stoneTypeClicked sets the text of the first size
    // item, which the next step reads.
    option(stone_, "石料种类");
    tryStep([&] {
        const long stored = static_cast<long>(numberOf(fieldText(rs, "石子最大直径(mm)")));
        // 10 and 15 share the first item, whose text depends on the stone. A stored 32 leads to
        // index 2 and so to "31.5"; an unlisted size gives -1 and leaves the list alone.
        const int index = stored == 10 || stored == 15 ? 0 : stored == 20 ? 1 : stored == 32 ? 2 : stored == 40 ? 3 : -1;
        if (index >= 0) size_->choose(size_->itemText(index));
    });
    tryStep([&] { sand_->choose(fieldText(rs, "砂")); });
    option(compaction_, "振捣方法");
    option(object_, "结构");
    option(environment_, "环境");
    tryStep([&] { cement_->choose(fieldText(rs, "水泥强度等级")); });
    tryStep([&] { concrete_->choose(fieldText(rs, "混凝土强度等级")); });
    tryStep([&] { sigma_->setText(fieldText(rs, "混凝土强度标准差 σ(MPa)")); });
    option(method_, "计算方法");
    tryStep([&] { sandMoisture_->setText(fieldText(rs, "砂含水率(%)")); });
    tryStep([&] { stoneMoisture_->setText(fieldText(rs, "石子含水率(%)")); });
    // The results, after every input whose change would empty them.
    for (int i = 0; i < 4; ++i) tryStep([&] { masses_[i]->setText(fieldText(rs, MassFields[i])); });
    tryStep([&] {
        const QStringList parts = ratioParts(fieldText(rs, "水泥:水:石子:砂"));
        // ratioParts returns at most three parts, which keeps the index within the array; with
        // fewer, the remaining boxes are not touched.
        for (int i = 0; i < parts.size(); ++i) ratio_[i]->setText(parts[i]);
    });
    tryStep([&] {
        const QStringList parts = ratioParts(fieldText(rs, "水泥:水:石子:砂(单包水泥)"));
        for (int i = 0; i < parts.size(); ++i) bag_[i]->setText(parts[i]);
    });
}

void registerConcreteMixWindow() { registerCalcWindow("FormG4", calcWindowFactory<ConcreteMixWindow>()); }

}  // namespace kesta::calc::g
