/*
 * Builds the input form for pit staking, draws its sketches, and moves values between the boxes,
 * the computation in pit_staking and the record. Clicks on the options store the button captions
 * in soil_, pitCount_, section_ and legs_, and those texts drive the visible boxes, the checks and
 * the saved fields. A calculation needs validate before compute, because validate leaves the mouth
 * width in D_ and compute reads it. compute then fills the list and keeps the corners in corners_,
 * from which writeFields takes its results.
 */
#include "calc/d/pit_staking_window.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>

#include "calc/d/d_windows.h"
#include "calc/framework/list_columns.h"
#include "calc/framework/qt_text.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::d {

namespace ps = pit_staking;

namespace {

// The controls are laid out in pixels of the design.
constexpr auto at = placePixels;

// The pit in section: the base plate C at the bottom with the working margin e on both sides,
// the sloped walls at α from the vertical over the depth H, the mouth D at the top.
class PitSection : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The coordinates are fixed for the 220 by 140 area that setupOwn gives this widget, and the
    // symbol labels placed there are fitted to the same drawing. The proportions do not follow the
    // entered values.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QColor ink = palette().color(QPalette::WindowText);
        p.setBrush(Qt::NoBrush);
        // Ground line, walls, bottom.
        p.setPen(QPen(ink, 1.4));
        p.drawLine(QPointF(8, 30), QPointF(28, 30));
        p.drawLine(QPointF(192, 30), QPointF(212, 30));
        p.drawPolyline(QPolygonF({QPointF(28, 30), QPointF(60, 116), QPointF(160, 116), QPointF(192, 30)}));
        // The base plate.
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(76, 106, 68, 10));
        p.setBrush(Qt::NoBrush);
        const QPen thin(ink, 1);
        const QPen guide(QColor(110, 110, 110), 1, Qt::DashLine);
        p.setPen(guide);
        p.drawLine(QPointF(60, 116), QPointF(60, 30));
        p.drawLine(QPointF(76, 106), QPointF(76, 132));
        p.drawLine(QPointF(144, 106), QPointF(144, 132));
        p.drawLine(QPointF(60, 116), QPointF(60, 132));
        p.drawLine(QPointF(160, 116), QPointF(160, 132));
        p.setPen(thin);
        p.drawLine(QPointF(28, 18), QPointF(192, 18));    // D
        p.drawLine(QPointF(204, 30), QPointF(204, 116));  // H
        p.drawLine(QPointF(76, 128), QPointF(144, 128));  // C
        p.drawLine(QPointF(60, 128), QPointF(76, 128));   // e
        p.drawLine(QPointF(144, 128), QPointF(160, 128)); // e
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // this starts straight up on the dashed vertical and opens 20° towards the left wall.
        p.drawArc(QRectF(40, 42, 40, 40), 90 * 16, 20 * 16);  // α at the upper wall
    }
};

// A layout of the pits in plan around the tower centre (+Y up, +X right): one pit on the centre,
// two on the X axis, or four in the quarters (a rectangle wider along X; unequal legs at
// different distances). Each pit shows its letter and its corner numbers.
class LayoutPlan : public QWidget {
public:
    LayoutPlan(QWidget* parent, int pits, bool rectangle, bool unequal)
        : QWidget(parent), pits_(pits), rectangle_(rectangle), unequal_(unequal) {}

    // The centre of pit k (0 = A) in pixels.
    QPointF centre(int k) const {
        // The centre comes from the current widget size, so the plan must be placed before
        // setupOwn asks for pit centres to position its symbols.
        const QPointF o(width() / 2.0, height() / 2.0);
        if (pits_ == 1) return o;
        if (pits_ == 2) return o + QPointF(k == 0 ? 70 : -70, 0);
        double x = rectangle_ ? 70 : 58, y = 58;
        if (unequal_) {
            // Pixel shifts for A, B, C and D that make unequal legs visible; a rectangle takes
            // half the shift in y. In a 240 by 240 plan, pit B of the unequal rectangle gets x =
            // 80 and y = 63 and lands at (200, 183).
            const double grow[4] = {0, 10, 4, -6};
            x += grow[k];
            y += rectangle_ ? grow[k] / 2 : grow[k];
        }
        // Signs of the quarters in the order A to D, with +Y up. Widget y grows downwards, hence
        // the minus sign on the next line.
        const int sx[4] = {1, 1, -1, -1}, sy[4] = {1, -1, -1, 1};
        return o + QPointF(sx[k] * x, -sy[k] * y);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QColor ink = palette().color(QPalette::WindowText);
        const QPointF o(width() / 2.0, height() / 2.0);
        p.setPen(QPen(QColor(110, 110, 110), 1, Qt::DashDotLine));
        p.drawLine(QPointF(10, o.y()), QPointF(width() - 10, o.y()));
        p.drawLine(QPointF(o.x(), 10), QPointF(o.x(), height() - 10));
        p.setPen(ink);
        p.drawText(QPointF(width() - 20, o.y() - 4), "X");
        p.drawText(QPointF(o.x() + 4, 20), "Y");
        p.drawText(o + QPointF(-12, 14), "O");
        const double half = pits_ == 1 ? 40 : 20;
        for (int k = 0; k < pits_; ++k) {
            const QPointF c = centre(k);
            p.setPen(QPen(ink, 1.4));
            p.drawRect(QRectF(c - QPointF(half, half), QSizeF(2 * half, 2 * half)));
            p.setPen(ink);
            p.drawText(QRectF(c - QPointF(8, 8), QSizeF(16, 16)), Qt::AlignCenter, QString(QChar('A' + k)));
            // Corner 1 at the smaller x and larger y, then in the sense of growing θ; the single
            // pit numbers from its corner at 45°.
            const QPointF corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int n = 0; n < 4; ++n) {
                // Shifts the numbering by one place for the single pit, so number 1 stands at the
                // upper right and number 4 at the upper left, matching the 45° to 315° sequence of
                // StakeCorners.
                const int at = pits_ == 1 ? (n + 1) % 4 : n;
                const QPointF pos = c + QPointF(corners[at].x() * (half + 7), corners[at].y() * (half + 7));
                p.drawText(QRectF(pos - QPointF(6, 7), QSizeF(12, 14)), Qt::AlignCenter, QString::number(n + 1));
            }
            // The distances of the centre from the axes.
            if (pits_ > 1) {
                p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
                p.drawLine(QPointF(o.x(), c.y()), c);
                // Two pits sit on the X axis, so a line down to that axis would have no length;
                // just the four-pit plans need it.
                if (pits_ == 4) p.drawLine(QPointF(c.x(), o.y()), c);
            }
        }
    }

private:
    int pits_;
    bool rectangle_, unequal_;
};

// This and the next three tables are indexed by Distance, X and Y alternating from pit A to pit D.
// The box names must agree with the focus names that CheckLayout returns.
const char* const BoxNames[8] = {"Text_Xa", "Text_Ya", "Text_XB", "Text_YB", "Text_Xc", "Text_Yc", "Text_Xd", "Text_Yd"};
const char* const CaptionNames[8] = {"LabelXa", "LabelYa", "LabelXb", "LabelYb", "LabelXc", "LabelYc", "LabelXd", "LabelYd"};
const char* const SketchLabelNames[8] = {"Label_Xa", "Label_Ya", "Label_XB", "Label_YB",
                                         "Label_Xc", "Label_Yc", "Label_Xd", "Label_Yd"};
// These are record field names as well as the captions beside the boxes, where setupOwn adds a
// colon. Changing one for display would also change what prefill reads and writeFields writes.
const char* const FieldNames[8] = {"Xa(m)", "Ya(m)", "Xb(m)", "Yb(m)", "Xc(m)", "Yc(m)", "Xd(m)", "Yd(m)"};
// The record writes the X/Y fields in the order Xa, Xb, Xc, Xd, Ya, Yb, Yc, Yd.
const ps::Distance WriterOrder[8] = {ps::Xa, ps::Xb, ps::Xc, ps::Xd, ps::Ya, ps::Yb, ps::Yc, ps::Yd};

struct Layout {
    const char* name;
    int pits;
    bool rectangle, unequal;
};
// Each name must equal the text LayoutSketch returns for the same choices, because SelectSketch
// finds the sketch by its object name.
const Layout Layouts[6] = {{"Picture_1坑", 1, false, false},         {"Picture_2坑", 2, false, false},
                           {"Picture_4坑方等高", 4, false, false},   {"Picture_4坑方不等高", 4, false, true},
                           {"Picture_4坑长方等高", 4, true, false}, {"Picture_4坑长方不等高", 4, true, true}};

}  // namespace

PitStakingWindow::PitStakingWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s;
          s.name = "FormD1";
          s.designCaption = "基础分坑计算";
          s.helpContextId = 210;
          s.hasTrace = true;
          s.widthTwips = 14400;
          s.heightTwips = 9600;
          return s;
      }()) {}

// Creates the controls and wires them. The order counts: the input boxes exist before the handlers
// that read them, and the sketch symbols are collected before the X/Y boxes are bound to them.
void PitStakingWindow::setupOwn() {
    // The pit section with its symbols.
    auto* section = new PitSection(this);
    section->setObjectName("Picture坑");
    at(section, 8, 8, 220, 140);
    // Puts a symbol on a sketch. Reparenting comes before the move, so x and y count from the
    // corner of the sketch, and the symbol disappears when its sketch is hidden.
    const auto symbol = [&](QWidget* on, const QString& name, const QString& text, int x, int y) {
        QLabel* l = addSketchLabel(name, text);
        l->setParent(on);
        l->adjustSize();
        l->move(x, y);
        return l;
    };
    QLabel* labelC = symbol(section, "Label_c", "C", 104, 116);
    QLabel* labelH = symbol(section, "Label_H", "H", 208, 64);
    QLabel* labelE0 = symbol(section, "Label_e(0)", "e", 62, 114);
    QLabel* labelE1 = symbol(section, "Label_e(1)", "e", 148, 114);
    QLabel* labelAlpha = symbol(section, "Label_α", "α", 66, 40);
    symbol(section, "Labeld", "D", 104, 2);

    struct Row {
        const char* box;
        const char* caption;
        const char* text;
        // Passed on to addInput; set for α alone, whose value inputs() hands over as radians while
        // the box caption asks for degrees.
        bool radians;
    };
    const Row rows[4] = {{"Text_c", "Label8", "基础底板宽 C(m):", false},
                         {"Text_h", "Label7", "基础坑深 H(m):", false},
                         {"Text_e", "Label4", "基础底边至坑底边缘距离 e(m):", false},
                         {"Text_α", "Label6", "边坡对竖直夹角 α(度):", true}};
    InputBox* boxes[4] = {};
    for (int i = 0; i < 4; ++i) {
        at(addLabel(rows[i].text, rows[i].caption), 8, 160 + i * 28, 196, 20);
        boxes[i] = addInput(rows[i].box, 10, false, rows[i].radians);
        at(boxes[i], 206, 158 + i * 28, 80, 22);
    }
    c_ = boxes[0], h_ = boxes[1], e_ = boxes[2], alpha_ = boxes[3];
    bindSketchLabels(c_, {labelC});
    bindSketchLabels(h_, {labelH});
    // The margin is drawn on both sides of the base plate, so one box has two symbols.
    bindSketchLabels(e_, {labelE0, labelE1});
    bindSketchLabels(alpha_, {labelAlpha});
    // A new depth renews the soil's advice.
    connect(h_, &QLineEdit::textChanged, this, [this] { ShowSoilAdvice(); });

    // The soil: its advice only, no Clear.
    auto* soilFrame = new QGroupBox("土质", this);
    soilFrame->setObjectName("Frame土质");
    at(soilFrame, 8, 274, 280, 112);
    // The soil buttons are placed in window coordinates over this frame, so the frame has to lie
    // beneath them.
    soilFrame->lower();
    soils_ = addOptions("Option_土质", {ps::Soils[0], ps::Soils[1], ps::Soils[2], ps::Soils[3]});
    // The caption itself is kept: SoilAdvice looks it up among its soils and writeFields stores it
    // in the record.
    soils_->onClick = [this](int index) {
        soil_ = soils_->button(index)->text();
        ShowSoilAdvice();
    };
    for (int i = 1; i <= 4; ++i) {
        at(soils_->button(i), 20, 274 + 18 + (i - 1) * 22, 250, 20);
        soils_->button(i)->adjustSize();  // a click beside the caption is no click
    }
    at(addLabel("e 的推荐值:", "Label_e推荐1"), 8, 394, 90, 20);
    eAdvice_ = addLabel("", "Label_e推荐");
    at(eAdvice_, 100, 394, 80, 20);
    at(addLabel("α的推荐值:", "Label_α推荐1"), 8, 418, 90, 20);
    alphaAdvice_ = addLabel("", "Label_α推荐");
    at(alphaAdvice_, 100, 418, 80, 20);

    // The pit count, tower section and leg levels, each on its panel.
    const auto panel = [&](const QString& name, const QString& caption, int y) {
        auto* w = new QWidget(this);
        w->setObjectName(name);
        at(w, 300, y, 240, 26);
        auto* l = new QLabel(caption, w);
        l->setGeometry(0, 3, 70, 20);
        return w;
    };
    QWidget* countPanel = panel("Picture_个数", "分坑个数:", 8);
    sectionPanel_ = panel("Picture_截面", "塔身截面:", 36);
    levelPanel_ = panel("Picture_高低", "塔脚高低:", 64);
    // The handler reads count_ at the time of the click, when the group returned here has been
    // assigned. The two groups below work in the same way.
    count_ = addOptions("Option_个数", {"1", "2", "4"}, [this](int i) {
        pitCount_ = count_->button(i)->text();
        SelectSketch();
    });
    // The third button carries the caption 4, and its name follows the caption, not the position.
    count_->button(3)->setObjectName("Option_个数(4)");
    sections_ = addOptions("Option_截面", {ps::Square, ps::Rectangle}, [this](int i) {
        section_ = sections_->button(i)->text();
        SelectSketch();
    });
    levels_ = addOptions("Option_高低", {ps::EqualLegs, ps::UnequalLegs}, [this](int i) {
        legs_ = levels_->button(i)->text();
        SelectSketch();
    });
    // Button numbers start at 1. As children of the panel the buttons take panel coordinates, and
    // SelectSketch can hide section and leg buttons by hiding their panels.
    for (int i = 1; i <= 3; ++i) {
        count_->button(i)->setParent(countPanel);
        count_->button(i)->setGeometry(74 + (i - 1) * 52, 2, 48, 22);
    }
    for (int i = 1; i <= 2; ++i) {
        sections_->button(i)->setParent(sectionPanel_);
        sections_->button(i)->setGeometry(74 + (i - 1) * 80, 2, 76, 22);
        levels_->button(i)->setParent(levelPanel_);
        levels_->button(i)->setGeometry(74 + (i - 1) * 80, 2, 76, 22);
    }

    // The layout sketches at one place, with the X/Y symbols each one shows.
    std::vector<QLabel*> symbols[8];
    for (const Layout& l : Layouts) {
        auto* plan = new LayoutPlan(this, l.pits, l.rectangle, l.unequal);
        plan->setObjectName(l.name);
        at(plan, 300, 96, 240, 240);
        plan->hide();
        sketches_.push_back(plan);
        // The section and leg texts passed for one or two pits have no effect, since
        // ShownDistances looks at them for four pits alone.
        const std::array<bool, 8> shown =
            ps::ShownDistances(l.pits == 1 ? "1" : l.pits == 2 ? "2" : "4", l.rectangle ? ps::Rectangle : ps::Square,
                               l.unequal ? ps::UnequalLegs : ps::EqualLegs);
        for (std::size_t k = 0; k < 8; ++k) {
            if (!shown[k]) continue;
            // Distance alternates X and Y, so k / 2 is the pit and an even k is an X. For k = 5
            // that is pit 2 with an odd remainder, giving Yc.
            const int pit = static_cast<int>(k / 2);
            const QPointF c = plan->centre(pit);
            // The middle of the 240 by 240 plan; it has to change with the size given above or the
            // symbols drift from their dotted lines.
            const QPointF o(120, 120);
            const bool isX = k % 2 == 0;
            // X at the middle of the dotted line to the Y axis, Y at the one to the X axis.
            const QPointF pos = isX ? QPointF((o.x() + c.x()) / 2 - 8, c.y() + (c.y() < o.y() ? -24 : 8))
                                    : QPointF(c.x() + 4, (o.y() + c.y()) / 2 - 4);
            const QString text = QString(isX ? "X" : "Y") + QChar(QChar('a' + pit));
            // The number of symbols already collected becomes the index in the name. Xa appears in
            // five sketches and so gets Label_Xa(0) to Label_Xa(4), while Yb appears in one and
            // gets Label_YB(0).
            const int item = static_cast<int>(symbols[k].size());
            symbols[k].push_back(symbol(plan, QStringLiteral("%1(%2)").arg(SketchLabelNames[k]).arg(item), text,
                                        static_cast<int>(pos.x()), static_cast<int>(pos.y())));
        }
    }

    // The X/Y boxes: X on the left, Y on the right, a row per pit.
    for (std::size_t k = 0; k < 8; ++k) {
        // Two columns and four rows: k = 5 (Yc) falls in the right column of the third row, at x =
        // 422 and y = 402.
        const int x = 300 + static_cast<int>(k % 2) * 122, y = 346 + static_cast<int>(k / 2) * 28;
        xyCaptions_[k] = addLabel(QString(FieldNames[k]) + ":", CaptionNames[k]);
        at(xyCaptions_[k], x, y + 2, 48, 20);
        xy_[k] = addInput(BoxNames[k], 10);
        at(xy_[k], x + 48, y, 66, 22);
        bindSketchLabels(xy_[k], QList<QLabel*>(symbols[k].begin(), symbols[k].end()));
    }

    at(addLabel("基础坑口宽度 D(m):", "Label20"), 300, 466, 130, 20);
    // Filled by validate; writeFields stores the text of this label, so the record holds the width
    // with three decimals.
    mouth_ = addLabel("", "Label_d");
    at(mouth_, 432, 466, 100, 20);

    list_ = new QTreeWidget(this);
    list_->setObjectName("List1");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    // The list has no columns until compute sets them, and clearOwn returns it to this state.
    list_->setColumnCount(0);
    list_->setHeaderLabels({});
    list_->header()->setStretchLastSection(false);
    at(list_, 552, 8, 400, 290);
    addTrailingTabStop(list_);

    placeCommands(600 * TwipsPerPixel, 306 * TwipsPerPixel);
    // A new identifier allows saving again while the list shows a calculation.
    connect(identifierBox(), &QLineEdit::textChanged, this, [this] {
        // Rows in the list are the sign that a calculation is present, so a changed identifier in
        // a window with an empty list does not enable saving.
        if (list_->topLevelItemCount() > 0) enableSave(true);
    });
}

// Runs on a soil click and on a change of depth. A value without advice leaves its label
// unchanged; the second soil at a depth of 3 shows 15° and 0.15m.
void PitStakingWindow::ShowSoilAdvice() {
    const ps::Advice a = ps::SoilAdvice(s8(soil_), h_ ? h_->shownValue() : 0);
    if (a.alpha) alphaAdvice_->setText(q(*a.alpha));
    if (a.e) eAdvice_->setText(q(*a.e));
}

// Hides the sketches and X/Y boxes first and then shows those of the current choice, so nothing
// stays visible from the previous one. Hidden boxes keep their text, and section_ and legs_ keep
// theirs when the count leaves 4, so going back to four pits restores the layout.
void PitStakingWindow::SelectSketch() {
    for (QWidget* s : sketches_) s->hide();
    for (std::size_t k = 0; k < 8; ++k) {
        xy_[k]->hide();
        xyCaptions_[k]->hide();
    }
    // Before a count is chosen the section and leg panels stay as they are.
    if (pitCount_.isEmpty()) return;
    const bool four = pitCount_ == "4";
    sectionPanel_->setVisible(four);
    levelPanel_->setVisible(four);
    const std::string sketch = ps::LayoutSketch(s8(pitCount_), s8(section_), s8(legs_));
    for (QWidget* s : sketches_)
        if (s8(s->objectName()) == sketch) s->show();
    const std::array<bool, 8> shown = ps::ShownDistances(s8(pitCount_), s8(section_), s8(legs_));
    for (std::size_t k = 0; k < 8; ++k) {
        xy_[k]->setVisible(shown[k]);
        xyCaptions_[k]->setVisible(shown[k]);
    }
}

// The arguments are button positions, not captions: the third count is 4, and with the rectangle
// and unequal legs the layout asks for all eight distances.
void PitStakingWindow::setDefaults() {
    count_->choose(3);
    sections_->choose(2);
    levels_->choose(2);
}

// Restores the inputs of a record. The choices must come before the distances, because the set of
// shown boxes is worked out from the texts those choices leave behind.
void PitStakingWindow::prefill(db::Recordset& rs) {
    const std::pair<InputBox*, const char*> pit[4] = {{c_, "基础底板宽 C(m)"},
                                                       {h_, "基础坑深 H(m)"},
                                                       {e_, "基础底边至坑底边缘距离 e(m)"},
                                                       {alpha_, "边坡对竖直夹角 α(度)"}};
    for (const auto& [box, field] : pit) tryStep([&] { box->setText(fieldText(rs, field)); });
    // A stored text that is no button's caption chooses nothing.
    tryStep([&] { soils_->choose(fieldText(rs, "土质")); });
    tryStep([&] { count_->choose(fieldText(rs, "分坑个数")); });
    // Section and legs apply to four pits; writeFields stores null in both for other counts.
    if (pitCount_ == "4") {
        tryStep([&] { sections_->choose(fieldText(rs, "塔身截面")); });
        tryStep([&] { levels_->choose(fieldText(rs, "塔脚高低")); });
    }
    const std::array<bool, 8> shown = ps::ShownDistances(s8(pitCount_), s8(section_), s8(legs_));
    for (ps::Distance k : WriterOrder)
        if (shown[k]) tryStep([&] { xy_[k]->setText(fieldText(rs, FieldNames[k])); });
}

void PitStakingWindow::clearOwn() {
    // Allows a call made before setupOwn has created the list.
    if (!list_) return;
    list_->clear();
    list_->setColumnCount(0);
    list_->setHeaderLabels({});
}

// Collects the boxes and chosen texts for the computation. Distances of hidden boxes are included
// too; CheckLayout skips them and StakeCorners overwrites them or leaves them unused.
ps::Inputs PitStakingWindow::inputs() const {
    ps::Inputs in;
    in.C = c_->value();
    in.H = h_->value();
    in.e = e_->value();
    in.alpha = alpha_->value();
    // Asks whether the box holds a number, so that a typed 0 is accepted as an angle.
    in.alphaEmpty = !alpha_->holdsNumber();
    in.pitCount = s8(pitCount_);
    in.section = s8(section_);
    in.legs = s8(legs_);
    for (std::size_t k = 0; k < 8; ++k) in.xy[k] = xy_[k]->value();
    return in;
}

// Shows the first failure and stops there. The mouth width has to be computed between the two
// checks, because CheckLayout compares the distances with half of it; it is therefore displayed
// even when the layout is refused.
bool PitStakingWindow::validate() {
    const ps::Inputs in = inputs();
    if (const auto f = ps::CheckPit(in)) {
        showFailure(*f);
        return false;
    }
    D_ = ps::MouthWidth(in);
    mouth_->setText(q(common::FormatPattern(D_, "0.000")));
    if (const auto f = ps::CheckLayout(in, D_)) {
        showFailure(*f);
        return false;
    }
    return true;
}

void PitStakingWindow::compute() {
    // Computed before the list is cleared, so an overflow raised here leaves the previous rows in
    // place.
    const ps::Corners corners = ps::StakeCorners(inputs(), D_);
    Clear();
    // clearOwn removes the columns along with the rows, so the headings are set for each
    // calculation.
    setListColumns(list_, {"坑口四角", "点至中心距 L(m)", "仪镜水平转角 θ(度)"}, {1000, 2000, 2500});
    for (std::size_t k = 0; k < corners.size(); ++k) {
        // A length of zero marks a corner the layout does not have: one pit lists 4 rows, two pits
        // 8 and four pits 16.
        if (corners[k].L == 0.0) continue;
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, q(ps::CornerName(k)));
        row->setText(1, q(common::FormatPattern(corners[k].L, "0.000")));
        row->setText(2, q(common::FormatAngleDms(corners[k].theta)));
    }
    // Kept for writeFields, which saves these corners and does not compute again.
    corners_ = corners;
    // The trace holds no values.
    AppendLineBreak();
    AppendLineBreak();
}

// Stores inputs as typed and results as formatted text. Fields the layout does not use are set to
// null, not skipped, so a record written over an earlier layout keeps none of its values.
void PitStakingWindow::writeFields(db::Recordset& rs) {
    const std::pair<InputBox*, const char*> pit[4] = {{c_, "基础底板宽 C(m)"},
                                                       {h_, "基础坑深 H(m)"},
                                                       {e_, "基础底边至坑底边缘距离 e(m)"},
                                                       {alpha_, "边坡对竖直夹角 α(度)"}};
    for (const auto& [box, field] : pit) putText(rs, field, box->text());
    if (soil_.isEmpty())
        putNull(rs, "土质");
    else
        putText(rs, "土质", soil_);
    putText(rs, "分坑个数", pitCount_);
    const bool four = pitCount_ == "4";
    if (four) {
        putText(rs, "塔身截面", section_);
        putText(rs, "塔脚高低", legs_);
    } else {
        putNull(rs, "塔身截面");
        putNull(rs, "塔脚高低");
    }
    const std::array<bool, 8> shown = ps::ShownDistances(s8(pitCount_), s8(section_), s8(legs_));
    for (ps::Distance k : WriterOrder) {
        if (shown[k])
            putText(rs, FieldNames[k], xy_[k]->text());
        else
            putNull(rs, FieldNames[k]);
    }
    putText(rs, "基础坑口宽度 D(m)", mouth_->text());
    for (std::size_t k = 0; k < corners_.size(); ++k) {
        const QString name = q(ps::CornerName(k));
        // One pit writes A1 to A4, two pits go on to B4, and four pits write all sixteen corners.
        // With two pits, index 7 (B4) is written and index 8 (C1) becomes null.
        const bool written = k < 4 || (k < 8 && pitCount_ != "1") || four;
        if (written) {
            putText(rs, "L_" + name + "(m)", q(common::FormatPattern(corners_[k].L, "0.000")));
            putText(rs, "θ_" + name, q(common::FormatAngleDms(corners_[k].theta)));
        } else {
            putNull(rs, "L_" + name + "(m)");
            putNull(rs, "θ_" + name);
        }
    }
}

// The key is the same text as the name in the window's WindowSpec.
void registerPitStakingWindow() { registerCalcWindow("FormD1", calcWindowFactory<PitStakingWindow>()); }

}  // namespace kesta::calc::d
