/*
 * Lets the user choose a tower type, enter half root openings and elevations of four leg tops, and
 * read the six distances between them beside a plan sketch. setupOwn creates the controls under
 * names such as Text_Lax, and the other methods reach the inputs by those names through box. The
 * type choice sets towerType_, which decides whether the y openings are shown, loaded and saved.
 * validate and compute each read the boxes anew through inputsOf. results_ and lines_ share one
 * order, so a single index ties a distance to its red line.
 */
#include "calc/g/leg_top_check_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>

#include "calc/framework/qt_text.h"
#include "calc/g/g_windows_foundation_checks.h"
#include "calc/g/leg_top_check.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::g {

namespace lt = leg_top;

namespace {

// The plan of the four leg tops: a lower left, b upper left, c upper right, d lower right,
// 250 × 250 pixels, with the tower axes through the centre.
constexpr QPointF TopA{40, 210}, TopB{40, 40}, TopC{210, 40}, TopD{210, 210}, Centre{125, 125};

// The coordinates are fixed pixels for a 250 × 250 widget and do not follow the entered values.
// The letters of the dimensions are not painted here but are child labels, so that
// bindSketchLabels can tie each to its input box.
class PlanSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        const QPen thin(QColor(90, 90, 90), 1);
        const QPen dashed(QColor(90, 90, 90), 1, Qt::DashDotLine);
        p.setPen(dashed);
        p.drawLine(QPointF(125, 14), QPointF(125, 236));
        p.drawLine(QPointF(14, 125), QPointF(236, 125));
        p.setPen(Qt::black);
        p.drawText(QPointF(228, 120), "x");
        p.drawText(QPointF(130, 20), "y");
        // The angles at the four tops.
        p.setBrush(QColor(120, 120, 120));
        for (const QPointF& t : {TopA, TopB, TopC, TopD}) p.drawRect(QRectF(t - QPointF(4, 4), QSizeF(8, 8)));
        p.setBrush(Qt::NoBrush);
        p.drawText(TopA + QPointF(-16, 16), "a");
        p.drawText(TopB + QPointF(-16, -6), "b");
        p.drawText(TopC + QPointF(8, -6), "c");
        p.drawText(TopD + QPointF(8, 16), "d");
        // The dimensions of each top from the axes: along x below or above the plan, along y
        // beside it.
        p.setPen(thin);
        const auto dimension = [&p](QPointF from, QPointF to) {
            p.drawLine(from, to);
            p.drawEllipse(from, 1.5, 1.5);
            p.drawEllipse(to, 1.5, 1.5);
        };
        dimension({40, 228}, {125, 228});   // Lax
        dimension({40, 22}, {125, 22});     // Lbx
        dimension({125, 22}, {210, 22}); // Lcx
        dimension({125, 228}, {210, 228});  // Ldx
        dimension({22, 125}, {22, 210});    // Lay
        dimension({22, 40}, {22, 125});     // Lby
        dimension({228, 40}, {228, 125});   // Lcy
        dimension({228, 125}, {228, 210});  // Ldy
    }
};

// A red line between two leg tops, shown while its result box has the focus.
class SketchLine : public QWidget {
public:
    // Covers the whole sketch, so that from and to can be given in sketch coordinates. The
    // sketch's size is read only here, so the sketch must have its final size before a line is
    // created.
    SketchLine(QWidget* sketch, QPointF from, QPointF to) : QWidget(sketch), from_(from), to_(to) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(sketch->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.drawLine(from_, to_);
    }

private:
    QPointF from_, to_;
};

const char* const Legs = "abcd";

}  // namespace

LegTopCheckWindow::LegTopCheckWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormG9", "主材插入式基础角钢顶端位置校核计算", 579)) {}

// Searches inputs_ only, so result boxes are not found. An unknown name gives nullptr, and the
// callers rely on a hit, so the names they build must match those given in setupOwn.
InputBox* LegTopCheckWindow::box(const QString& name) const {
    for (InputBox* b : inputs_)
        if (b->objectName() == name) return b;
    return nullptr;
}

// The order matters: the sketch gets its size before the SketchLine widgets copy it, and its
// symbol labels exist before the input loop looks them up by name. towerTypeClicked needs the y
// boxes and their captions, so no tower type may be chosen until the openings are built.
void LegTopCheckWindow::setupOwn() {
    const auto at = placePixels;
    auto* sketch = new PlanSketch(this);
    sketch->setObjectName("Picture1");
    at(sketch, 8, 8, 250, 250);
    // The symbol labels at their dimensions.
    const struct {
        const char* name;
        int x, y;
    } symbols[] = {{"Lax", 70, 230}, {"Lbx", 70, 2}, {"Lcx", 154, 2}, {"Ldx", 154, 230},
                   {"Lay", 26, 160}, {"Lby", 26, 76}, {"Lcy", 196, 76}, {"Ldy", 196, 160}};
    for (const auto& s : symbols) {
        QLabel* l = addSketchLabel(QStringLiteral("Label_%1").arg(s.name), s.name);
        // setParent puts a widget at (0, 0) of its new parent, so the move has to come afterwards.
        l->setParent(sketch);
        l->adjustSize();
        l->move(s.x, s.y);
    }
    // The six lines between the tops, hidden until their result box has the focus.
    const struct {
        const char* ends;
        QPointF from, to;
    } lines[] = {{"ab", TopA, TopB}, {"bc", TopB, TopC}, {"cd", TopC, TopD},
                 {"ad", TopA, TopD}, {"ac", TopA, TopC}, {"bd", TopB, TopD}};
    // The order ab, bc, cd, ad, ac, bd must be that of results_, since eventFilter uses one index
    // for both. The sketch owns the widgets as their parent; lines_ only refers to them.
    for (const auto& l : lines) {
        auto* line = new SketchLine(sketch, l.from, l.to);
        line->setObjectName(QStringLiteral("Line_%1").arg(l.ends));
        line->hide();
        lines_.push_back(line);
    }
    (void)Centre;

    // The tower type.
    at(addLabel("铁塔类型:", "Label塔型"), 272, 14, 70, 20);
    type_ = addOptions("Option_塔型", {lt::TensionTower, lt::StraightTower}, [this](int i) { towerTypeClicked(i); });
    at(type_->button(1), 344, 12, 76, 24);
    at(type_->button(2), 424, 12, 76, 24);

    // The half root openings: x on the left, y on the right, one row per leg.
    auto* openings = new QGroupBox("角钢顶端半根开", this);
    openings->setObjectName("Frame半根开");
    at(openings, 268, 44, 300, 148);
    // The group box is a sibling of the inputs, not their parent, so it goes to the bottom of the
    // stack where it cannot cover them.
    openings->lower();
    // inputs_ fills in the order Lax, Lay, Lbx, Lby and so on. Leg b along y (leg 1, axis 1)
    // becomes Lby, with its caption at x = 280 + 144 = 424 and its box at y = 68 + 30 = 98.
    for (int leg = 0; leg < 4; ++leg) {
        for (int axis = 0; axis < 2; ++axis) {
            const QString symbol = QStringLiteral("L%1%2").arg(QChar(Legs[leg])).arg(axis == 0 ? 'x' : 'y');
            InputBox* b = addInput("Text_" + symbol, 8);
            inputs_.push_back(b);
            // This caption is LabelLax, without the underscore, while the letter on the sketch is
            // Label_Lax; towerTypeClicked hides the first kind and bindSketchLabels takes the
            // second.
            QLabel* caption = addLabel(symbol + "(m):", "Label" + symbol);
            const int x = 280 + axis * 144;
            const int y = 68 + leg * 30;
            at(caption, x, y + 2, 52, 20);
            at(b, x + 54, y, 72, 22);
            bindSketchLabels(b, {findChild<QLabel*>("Label_" + symbol)});
        }
    }
    // The elevations: Ha, Hb in the first row, Hc, Hd in the second.
    auto* elevations = new QGroupBox("角钢顶端标高", this);
    elevations->setObjectName("Frame标高");
    at(elevations, 268, 200, 300, 88);
    elevations->lower();
    for (int leg = 0; leg < 4; ++leg) {
        const QString symbol = QStringLiteral("H%1").arg(QChar(Legs[leg]));
        InputBox* b = addInput("Text_" + symbol, 8);
        inputs_.push_back(b);
        const int x = 280 + (leg % 2) * 144;
        const int y = 224 + (leg / 2) * 30;
        at(addLabel(symbol + "(m):", "Label" + symbol), x, y + 2, 52, 20);
        at(b, x + 54, y, 72, 22);
    }

    // The results, read-only; a click into one shows its line on the sketch.
    auto* frame = new QGroupBox("角钢棱之间连线长度", this);
    frame->setObjectName("Frame结果");
    at(frame, 268, 296, 300, 118);
    frame->lower();
    const char* names[] = {"ab", "bc", "cd", "ad", "ac", "bd"};
    for (int i = 0; i < 6; ++i) {
        const QString symbol = QStringLiteral("D%1").arg(names[i]);
        QLineEdit* r = addResult("Text_" + symbol);
        // The box takes the focus by a click but not by Tab; the event filter then lets this
        // window see the change and show the line.
        r->setFocusPolicy(Qt::ClickFocus);
        r->installEventFilter(this);
        results_.push_back(r);
        const int x = 280 + (i % 2) * 144;
        const int y = 320 + (i / 2) * 30;
        at(addLabel(symbol + "(m):", "Label" + symbol), x, y + 2, 52, 20);
        at(r, x + 54, y, 72, 22);
    }

    placeCommands(592 * TwipsPerPixel, 44 * TwipsPerPixel);
}

// Keeps the button's caption as the state that the other methods compare with the lt constants.
// Hiding the y boxes does not empty them: inputsOf still reads their values, whereas writeFields
// stores Null for a tower that is not straight.
void LegTopCheckWindow::towerTypeClicked(int index) {
    towerType_ = type_->button(index)->text();
    const bool straight = towerType_ == lt::StraightTower;
    for (const char* leg : {"a", "b", "c", "d"}) {
        const QString symbol = QStringLiteral("L%1y").arg(leg);
        box("Text_" + symbol)->setVisible(straight);
        findChild<QLabel*>("Label" + symbol)->setVisible(straight);
    }
}

// The tower type comes first because towerType_ decides below whether the y openings are read.
// Each field is a tryStep of its own, and the distances follow after the inputs.
void LegTopCheckWindow::prefill(db::Recordset& rs) {
    tryStep([&] {
        // A stored type that is neither button's counts as not chosen.
        const QString stored = fieldText(rs, "铁塔类型");
        if (stored == lt::TensionTower) type_->choose(1);
        if (stored == lt::StraightTower) type_->choose(2);
    });
    const auto fill = [&](const QString& symbol, const QString& field) {
        tryStep([&] { box("Text_" + symbol)->setText(fieldText(rs, field)); });
    };
    for (const char* leg : {"A", "B", "C", "D"})
        fill(QStringLiteral("L%1x").arg(QString(leg).toLower()), QStringLiteral("角钢%1顶端x轴半根开 L%2x(m)").arg(leg, QString(leg).toLower()));
    if (towerType_ == lt::StraightTower)
        for (const char* leg : {"A", "B", "C", "D"})
            fill(QStringLiteral("L%1y").arg(QString(leg).toLower()),
                 QStringLiteral("角钢%1顶端y轴半根开 L%2y(m)").arg(leg, QString(leg).toLower()));
    for (const char* leg : {"A", "B", "C", "D"})
        fill(QStringLiteral("H%1").arg(QString(leg).toLower()), QStringLiteral("角钢%1顶端标高 H%2(m)").arg(leg, QString(leg).toLower()));
    const char* pairs[] = {"AB", "BC", "CD", "AD", "AC", "BD"};
    for (int i = 0; i < 6; ++i)
        tryStep([&] {
            results_[static_cast<std::size_t>(i)]->setText(
                fieldText(rs, QStringLiteral("角钢棱%1之间连线长度 D%2(m)").arg(pairs[i], QString(pairs[i]).toLower())));
        });
}

namespace {
lt::Inputs inputsOf(const QString& towerType, const std::function<InputBox*(const QString&)>& box) {
    lt::Inputs in;
    in.towerType = s8(towerType);
    in.Lax = box("Text_Lax")->value();
    in.Lbx = box("Text_Lbx")->value();
    in.Lcx = box("Text_Lcx")->value();
    in.Ldx = box("Text_Ldx")->value();
    in.Lay = box("Text_Lay")->value();
    in.Lby = box("Text_Lby")->value();
    in.Lcy = box("Text_Lcy")->value();
    in.Ldy = box("Text_Ldy")->value();
    in.Ha = box("Text_Ha")->value();
    in.Hb = box("Text_Hb")->value();
    in.Hc = box("Text_Hc")->value();
    in.Hd = box("Text_Hd")->value();
    const char* elevations[] = {"Text_Ha", "Text_Hb", "Text_Hc", "Text_Hd"};
    // An elevation may be 0, so whether its box holds a number is passed separately from the
    // value.
    for (int i = 0; i < 4; ++i) in.elevationEmpty[static_cast<std::size_t>(i)] = !box(elevations[i])->holdsNumber();
    return in;
}
}  // namespace

bool LegTopCheckWindow::validate() {
    const auto failure = lt::Check(inputsOf(towerType_, [this](const QString& n) { return box(n); }));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

// The distances are shown with three decimals, and writeFields later saves this displayed text, so
// the record holds the rounded figures. The trace items follow in order, with one line break at
// the end.
void LegTopCheckWindow::compute() {
    std::vector<std::string> trace;
    const lt::Result r = lt::Compute(inputsOf(towerType_, [this](const QString& n) { return box(n); }), trace);
    for (std::size_t i = 0; i < results_.size(); ++i)
        results_[i]->setText(q(common::FormatPattern(r.distances[i], "0.000")));
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
}

// Saves the texts of the boxes rather than parsed numbers. The field names must match those in
// prefill letter for letter, or a saved value would not be found again.
void LegTopCheckWindow::writeFields(db::Recordset& rs) {
    putText(rs, "铁塔类型", towerType_);
    const bool straight = towerType_ == lt::StraightTower;
    for (const char* leg : {"A", "B", "C", "D"})
        putText(rs, QStringLiteral("角钢%1顶端x轴半根开 L%2x(m)").arg(leg, QString(leg).toLower()),
                box(QStringLiteral("Text_L%1x").arg(QString(leg).toLower()))->text());
    // A tension tower has no y half root openings of its own: Null.
    for (const char* leg : {"A", "B", "C", "D"}) {
        const QString field = QStringLiteral("角钢%1顶端y轴半根开 L%2y(m)").arg(leg, QString(leg).toLower());
        if (straight)
            putText(rs, field, box(QStringLiteral("Text_L%1y").arg(QString(leg).toLower()))->text());
        else
            putNull(rs, field);
    }
    for (const char* leg : {"A", "B", "C", "D"})
        putText(rs, QStringLiteral("角钢%1顶端标高 H%2(m)").arg(leg, QString(leg).toLower()),
                box(QStringLiteral("Text_H%1").arg(QString(leg).toLower()))->text());
    const char* pairs[] = {"AB", "BC", "CD", "AD", "AC", "BD"};
    for (std::size_t i = 0; i < 6; ++i)
        putText(rs, QStringLiteral("角钢棱%1之间连线长度 D%2(m)").arg(pairs[i], QString(pairs[i]).toLower()),
                results_[i]->text());
}

// The base class handles the event first and its answer is returned unchanged, so showing a line
// does not consume the event. The pointer comparison leaves events of other watched objects
// without effect here. With Dbc at index 1, FocusIn shows Line_bc and FocusOut hides it.
bool LegTopCheckWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (std::size_t i = 0; i < results_.size(); ++i)
            if (watched == results_[i]) lines_[i]->setVisible(event->type() == QEvent::FocusIn);
    return handled;
}

void registerLegTopCheckWindow() { registerCalcWindow("FormG9", calcWindowFactory<LegTopCheckWindow>()); }

}  // namespace kesta::calc::g
