#include "calc/g/cross_line_window.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <cmath>
#include <string>
#include <vector>

#include "calc/g/cross_line_setting_out.h"
#include "calc/g/g_windows_cross_line.h"
#include "schema/cross_line_tables.h"
#include "session/app_state.h"

namespace kesta::calc::g {

namespace cl = cross_line;

namespace {

// The sketch: 600 × 220 pixels, three views side by side. Left: the stub angle standing in the
// column, its datum hole, the lengths along it. Middle: the front face; right: the side face.
// FormG7 shows both legs of a face and the whole openings between them; FormG13 one leg and
// its half openings from the tower centre line.
constexpr int SketchWidth = 600;
constexpr int SketchHeight = 220;

// The standing angle of the left view: upper end U, lower end B, the datum hole H, where the
// angle crosses the column face C; n is the unit normal to its right, d the unit direction down.
constexpr QPointF AngleTop{112, 22}, AngleBottom{80, 205};
constexpr double HoleY = 80, ColumnTop = 125;
QPointF along(double y) {
    const double t = (y - AngleTop.y()) / (AngleBottom.y() - AngleTop.y());
    return AngleTop + t * (AngleBottom - AngleTop);
}
QPointF direction() {
    const QPointF d = AngleBottom - AngleTop;
    return d / std::hypot(d.x(), d.y());
}
QPointF normal() {
    const QPointF d = direction();
    return QPointF(d.y(), -d.x());
}
constexpr double BackOffset = 8;  // the angle's back, left of its datum line

// One leg in a face view: its upper and lower ends; the face's datum-hole level and base plane.
constexpr double LegTop = 35, LegBottom = 195, FaceHoleY = 100, BasePlane = 135;
struct Leg {
    QPointF top, bottom;
    QPointF at(double y) const {
        const double t = (y - top.y()) / (bottom.y() - top.y());
        return top + t * (bottom - top);
    }
};

// The faces: for whole openings two legs about the face's middle, for half openings one leg
// right of the centre line. centre: the middle or the centre line; legs: 1 or 2.
struct Face {
    double centre;
    std::vector<Leg> legs;
};

Face face(bool half, double origin) {
    if (half) {
        const double c = origin + 45;
        return {c, {Leg{{c + 40, LegTop}, {c + 70, LegBottom}}}};
    }
    const double c = origin + 100;
    return {c, {Leg{{c - 35, LegTop}, {c - 68, LegBottom}}, Leg{{c + 35, LegTop}, {c + 68, LegBottom}}}};
}
double frontOrigin(bool half) { return half ? 190 : 200; }
double sideOrigin(bool half) { return half ? 390 : 410; }

// A dimension line from a to b with short end ticks across it.
void dimension(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    QPointF d = b - a;
    d /= std::hypot(d.x(), d.y());
    const QPointF n(-d.y() * 4, d.x() * 4);
    p.drawLine(a - n, a + n);
    p.drawLine(b - n, b + n);
}

class CrossLineSketch : public QWidget {
public:
    CrossLineSketch(QWidget* parent, bool half) : QWidget(parent), half_(half) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QPen thin(QColor(90, 90, 90), 1);
        const QPen dashed(QColor(90, 90, 90), 1, Qt::DashLine);
        const QPen centreLine(QColor(90, 90, 90), 1, Qt::DashDotLine);
        const QPen steel(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::FlatCap);

        // The left view: the column, the angle through its top face, the datum hole.
        p.setPen(thin);
        p.setBrush(QColor(225, 225, 225));
        p.drawRect(QRectF(40, ColumnTop, 100, 212 - ColumnTop));
        const QPointF n = normal();
        const QPointF back = -BackOffset * n;
        QPolygonF angle({AngleTop + back, AngleBottom + back, AngleBottom + 3 * n, AngleTop + 3 * n});
        p.setBrush(QColor(170, 170, 170));
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.drawPolygon(angle);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawLine(AngleTop + back, AngleBottom + back);  // the edge line
        p.setPen(thin);
        p.setBrush(Qt::white);
        p.drawEllipse(along(HoleY), 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        // LG: from the column face to the datum-hole section, along the edge line.
        p.setPen(thin);
        dimension(p, along(HoleY) + back - 10 * n, along(ColumnTop) + back - 10 * n);

        // The face views.
        for (int v = 0; v < 2; ++v) {
            const double origin = v == 0 ? frontOrigin(half_) : sideOrigin(half_);
            const Face f = face(half_, origin);
            const double right = origin + (half_ ? 150 : 185);
            p.setPen(dashed);
            p.drawLine(QPointF(origin + 15, BasePlane), QPointF(right, BasePlane));
            if (half_) {
                p.setPen(centreLine);
                p.drawLine(QPointF(f.centre, 18), QPointF(f.centre, 214));
                // The ground line with its hatching.
                p.setPen(QPen(QColor(0, 128, 0), 1));
                p.drawLine(QPointF(origin + 15, 160), QPointF(right - 18, 160));
                for (double x = origin + 21; x < right - 18; x += 8) p.drawLine(QPointF(x, 160), QPointF(x - 5, 166));
            }
            for (const Leg& leg : f.legs) {
                p.setPen(steel);
                p.drawLine(leg.top, leg.bottom);
                p.setPen(thin);
                p.setBrush(Qt::white);
                p.drawEllipse(leg.at(FaceHoleY), 2.2, 2.2);
                p.setBrush(Qt::NoBrush);
                // The leg's batter against the vertical.
                p.setPen(dashed);
                p.drawLine(leg.top, leg.top + QPointF(0, 42));
            }
            // The openings: upper corners, datum holes, lower corners.
            p.setPen(thin);
            const Leg& outer = f.legs.back();
            const double from3 = half_ ? f.centre : f.legs.front().top.x();
            const double from4 = half_ ? f.centre : f.legs.front().bottom.x();
            const double fromHole = half_ ? f.centre : f.legs.front().at(FaceHoleY).x();
            dimension(p, QPointF(from3, 20), QPointF(outer.top.x(), 20));
            dimension(p, QPointF(from4, 208), QPointF(outer.bottom.x(), 208));
            dimension(p, QPointF(fromHole, FaceHoleY), QPointF(outer.at(FaceHoleY).x(), FaceHoleY));
            if (v == 0) {
                // h1 above and h2 below the base plane, at the right.
                const double x = right - 10;
                p.setPen(dashed);
                p.drawLine(outer.top, QPointF(x + 4, LegTop));
                p.drawLine(outer.bottom, QPointF(x + 4, LegBottom));
                p.setPen(thin);
                dimension(p, QPointF(x, LegTop), QPointF(x, BasePlane));
                dimension(p, QPointF(x, BasePlane), QPointF(x, LegBottom));
            }
        }
    }

private:
    bool half_;
};

// A marking line of the sketch: a segment from a to b (sketch coordinates) drawn in the
// label's text colour, so it lights as the sketch labels do.
class SketchLine : public QLabel {
public:
    SketchLine(QWidget* sketch, QPointF a, QPointF b) : QLabel(sketch) {
        const QRectF box = QRectF(a, b).normalized().adjusted(-2, -2, 2, 2);
        setGeometry(box.toAlignedRect());
        a_ = a - QPointF(geometry().topLeft());
        b_ = b - QPointF(geometry().topLeft());
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1.6));
        p.drawLine(a_, b_);
    }

private:
    QPointF a_, b_;
};

struct Caption {
    const char* caption;
    const char* labelName;  // the sketch label ("" for none)
    const char* symbol;
};

// The captions of the inputs (a1, b1, tgα, tgβ, L1, L2, LG, e) and results, per window.
const Caption WholeInputs[8] = {
    {"正面根开 a1(m):", "Label_a1", "a1"},
    {"侧面根开 b1(m):", "Label_b1", "b1"},
    {"正面坡度系数 tgα:", "Label_tgα", "α"},
    {"侧面坡度系数 tgβ:", "Label_tgβ", "β"},
    {"上端至基准孔角钢实长 L1(m):", "Label_L1", "L1"},
    {"下端至基准孔角钢实长 L2(m):", "Label_L2", "L2"},
    {"柱面与基准孔截面间棱线实长 LG(m):", "Label_LG", "LG"},
    {"基准孔至角钢背距离 e(m):", "Label_e", "e"},
};
const Caption HalfInputs[8] = {
    {"正面半根开 a1半(m):", "Label_a1半", "a1半"},
    {"侧面半根开 b1半(m):", "Label_b1半", "b1半"},
    WholeInputs[2], WholeInputs[3], WholeInputs[4], WholeInputs[5], WholeInputs[6], WholeInputs[7],
};
const Caption WholeResults[8] = {
    {"正面上顶角根开 Da3(m):", "Label_Da3", "Da3"},
    {"正面下顶角根开 Da4(m):", "Label_Da4", "Da4"},
    {"侧面上顶角根开 Db3(m):", "Label_Db3", "Db3"},
    {"侧面下顶角根开 Db4(m):", "Label_Db4", "Db4"},
    {"上端顶角对角长(m):", "", ""},
    {"下端顶角对角长(m):", "", ""},
    {"上顶角至基面距离 h1(m):", "Label_h1", "h1"},
    {"下顶角至基面距离 h2(m):", "Label_h2", "h2"},
};
const Caption HalfResults[8] = {
    {"正面上顶角半根开 Da3半(m):", "Label_Da3半", "Da3半"},
    {"正面下顶角半根开 Da4半(m):", "Label_Da4半", "Da4半"},
    {"侧面上顶角半根开 Db3半(m):", "Label_Db3半", "Db3半"},
    {"侧面下顶角半根开 Db4半(m):", "Label_Db4半", "Db4半"},
    {"上端半对角长(m):", "", ""},
    {"下端半对角长(m):", "", ""},
    {"上顶角至柱面距离 h1(m):", "Label_h1", "h1"},
    {"下顶角至柱面距离 h2(m):", "Label_h2", "h2"},
};

// Where a sketch label stands: centred on x (centred) or from x, its top at y.
struct Spot {
    double x, y;
    bool centred;
};

}  // namespace

CrossLineWindow::CrossLineWindow(AppState& state, MainWindowLink& main, bool halfOpenings)
    : CalcWindow(state, main,
                 [halfOpenings] {
                     WindowSpec s;
                     s.name = halfOpenings ? "FormG13" : "FormG7";
                     s.designCaption = halfOpenings ? "主材插入式基础就位尺寸计算2－高低腿、单腿井字线法"
                                                    : "主材插入式基础就位尺寸计算1－无高低腿、井字线法";
                     s.helpContextId = halfOpenings ? 573 : 570;
                     s.hasTrace = true;
                     s.identifierReenablesSaveOn = "Text_h1";
                     s.duplicateIdentifierText = "不能有重复编号";
                     return s;
                 }()),
      half_(halfOpenings),
      variant_(halfOpenings ? cl::HalfOpenings() : cl::WholeOpenings()) {}

void CrossLineWindow::setupOwn() {
    placeCommands(9360, 240);
    sketch_ = new CrossLineSketch(this, half_);
    sketch_->setObjectName(half_ ? "Picture2" : "Picture1");
    place(sketch_, 240, 240, SketchWidth * TwipsPerPixel, SketchHeight * TwipsPerPixel);

    // A sketch label, placed.
    const auto label = [this](const QString& name, const QString& text, Spot at) {
        QLabel* l = addSketchLabel(name, text);
        l->setParent(sketch_);
        l->adjustSize();
        l->move(static_cast<int>(at.centred ? at.x - l->width() / 2.0 : at.x), static_cast<int>(at.y));
        return l;
    };
    const auto line = [this](const QString& name, QPointF a, QPointF b) {
        auto* l = new SketchLine(sketch_, a, b);
        l->setObjectName(name);
        setTextColour(l, SketchIdle);
        return static_cast<QLabel*>(l);
    };

    // The left view.
    const QPointF n = normal();
    const QPointF hole = along(HoleY);
    const QPointF top = AngleTop, bottom = AngleBottom;
    const QList<QLabel*> linesL1 = {line("Line_L1(0)", top + 16 * n, hole + 16 * n),
                                    line("Line_L1(1)", hole + 5 * n, hole + 21 * n)};
    const QList<QLabel*> linesL2 = {line("Line_L2(0)", hole - 26 * n, bottom - 26 * n),
                                    line("Line_L2(1)", bottom - 13 * n, bottom - 31 * n)};
    const QPointF midL1 = (top + hole) / 2 + 22 * n;
    const QPointF midL2 = (hole + bottom) / 2 - 30 * n;
    QLabel* labelL1 = label("Label_L1", "L1", {midL1.x(), midL1.y() - 8, false});
    QLabel* labelL2 = label("Label_L2", "L2", {midL2.x() - 16, midL2.y() - 8, false});
    const QPointF backAtHole = hole - BackOffset * n;
    const QPointF midLG = (hole + along(ColumnTop)) / 2 - (BackOffset + 10) * n;
    QList<QLabel*> labelsLG = {label("Label_LG(0)", "LG", {midLG.x() - 22, midLG.y() - 8, false})};
    const QPointF eAt = backAtHole - 8 * direction();
    QList<QLabel*> labelsE = {label("Label_e", "e", {eAt.x() - 16, eAt.y() - 16, false})};
    if (half_) labelsE << line("Line_e", backAtHole - 6 * direction(), hole - 6 * direction());
    addLabel("基准孔", "Label基准孔")->setParent(sketch_);
    QLabel* holeName = sketch_->findChild<QLabel*>("Label基准孔");
    holeName->adjustSize();
    holeName->move(static_cast<int>(hole.x()) + 14, static_cast<int>(hole.y()) + 2);
    QLabel* columnName = addLabel("柱面", "Label柱面");
    columnName->setParent(sketch_);
    columnName->adjustSize();
    columnName->move(100, static_cast<int>(ColumnTop) + 4);

    // The face views.
    const char* faceNames[2] = {"正面", "侧面"};
    QList<QLabel*> faceLabels[2][3];  // per face: upper, lower, datum-hole openings
    QLabel* slopeLabel[2] = {};
    for (int v = 0; v < 2; ++v) {
        const double origin = v == 0 ? frontOrigin(half_) : sideOrigin(half_);
        const Face f = face(half_, origin);
        const Leg& outer = f.legs.back();
        const double from3 = half_ ? f.centre : f.legs.front().top.x();
        const double from4 = half_ ? f.centre : f.legs.front().bottom.x();
        const double fromHole = half_ ? f.centre : f.legs.front().at(FaceHoleY).x();
        const int r3 = v == 0 ? 0 : 2, r4 = v == 0 ? 1 : 3;
        const Caption* results = half_ ? HalfResults : WholeResults;
        const Caption& opening = (half_ ? HalfInputs : WholeInputs)[v];
        faceLabels[v][0] << label(results[r3].labelName, results[r3].symbol, {(from3 + outer.top.x()) / 2, 4, true});
        faceLabels[v][1] << label(results[r4].labelName, results[r4].symbol, {(from4 + outer.bottom.x()) / 2, 191, true});
        faceLabels[v][2] << label(opening.labelName, opening.symbol, {(fromHole + outer.at(FaceHoleY).x()) / 2, 84, true});
        slopeLabel[v] = label(v == 0 ? "Label_tgα" : "Label_tgβ", v == 0 ? "α" : "β",
                              {outer.top.x() + 7, LegTop + 14, false});
        QLabel* name = addLabel(faceNames[v], v == 0 ? "Label正面" : "Label侧面");
        name->setParent(sketch_);
        name->adjustSize();
        name->move(static_cast<int>(origin) + 2, half_ ? 198 : 2);
        if (v == 0) {
            // The datum hole's LG on the front face, beside the outer leg.
            const QPointF at = outer.at((FaceHoleY + BasePlane) / 2);
            labelsLG << label("Label_LG(1)", "LG", {at.x() + 6, at.y() - 8, false});
            const double x = origin + (half_ ? 150 : 185) - 10;
            resultLabels_[6] << label("Label_h1", "h1", {x + 3, (LegTop + BasePlane) / 2 - 8, false});
            resultLabels_[7] << label("Label_h2", "h2", {x + 3, (BasePlane + LegBottom) / 2 - 8, false});
        }
    }
    resultLabels_[0] = faceLabels[0][0];
    resultLabels_[1] = faceLabels[0][1];
    resultLabels_[2] = faceLabels[1][0];
    resultLabels_[3] = faceLabels[1][1];

    // The inputs at the left, the results at the right, row by row.
    const Caption* inputCaptions = half_ ? HalfInputs : WholeInputs;
    const Caption* resultCaptions = half_ ? HalfResults : WholeResults;
    const QList<QLabel*> inputLabels[8] = {faceLabels[0][2], faceLabels[1][2], {slopeLabel[0]}, {slopeLabel[1]},
                                           QList<QLabel*>{labelL1} + linesL1, QList<QLabel*>{labelL2} + linesL2,
                                           labelsLG, labelsE};
    const int firstRow = 3780, rowStep = 480;
    for (int i = 0; i < 8; ++i) {
        const int top = firstRow + i * rowStep;
        const QString symbol = QString::fromUtf8(variant_.boxes[i]).mid(5);
        place(addLabel(inputCaptions[i].caption, "Caption_" + symbol), 240, top + 45, 3700, 300);
        inputs_[i] = addInput(variant_.boxes[i], 10);
        place(inputs_[i], 3960, top, 1200, 330);
        bindSketchLabels(inputs_[i], inputLabels[i]);

        const QString resultSymbol = QString::fromUtf8(variant_.results[i]).mid(5);
        place(addLabel(resultCaptions[i].caption, "Caption_" + resultSymbol), 5400, top + 45, 2700, 300);
        results_[i] = addResult(variant_.results[i]);
        place(results_[i], 8160, top, 1100, 330);
        // The boxes with a sketch label take a click (never Tab) to show where they stand.
        if (!resultLabels_[i].isEmpty()) {
            results_[i]->setFocusPolicy(Qt::ClickFocus);
            results_[i]->installEventFilter(this);
        }
    }
}

void CrossLineWindow::prefill(db::Recordset& rs) {
    // The inputs first: each of them clears the results, which follow.
    const std::vector<std::string>& fields = schema::crossLineFields(half_);
    for (int i = 0; i < 16; ++i) {
        QLineEdit* box = i < 8 ? static_cast<QLineEdit*>(inputs_[i]) : results_[i - 8];
        tryStep([&] { box->setText(fieldText(rs, q(fields[static_cast<std::size_t>(i)]))); });
    }
}

namespace {
cl::Inputs inputsOf(InputBox* const (&boxes)[8]) {
    cl::Inputs in;
    double* values[8] = {&in.a1, &in.b1, &in.tgA, &in.tgB, &in.L1, &in.L2, &in.LG, &in.e};
    for (int i = 0; i < 8; ++i) *values[i] = boxes[i]->value();
    return in;
}
}  // namespace

bool CrossLineWindow::validate() {
    const auto failure = cl::Check(variant_, inputsOf(inputs_));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void CrossLineWindow::compute() {
    cl::Result r;
    std::vector<std::string> trace;
    const auto show = [&] {
        for (int i = 0; i < r.ready; ++i) results_[i]->setText(q(r.texts[i]));
    };
    try {
        cl::Compute(variant_, inputsOf(inputs_), r, trace);
    } catch (...) {
        show();
        throw;
    }
    show();
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
}

void CrossLineWindow::writeFields(db::Recordset& rs) {
    const std::vector<std::string>& fields = schema::crossLineFields(half_);
    for (int i = 0; i < 16; ++i)
        putText(rs, q(fields[static_cast<std::size_t>(i)]), i < 8 ? inputs_[i]->text() : results_[i - 8]->text());
}

bool CrossLineWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return handled;
    const bool in = event->type() == QEvent::FocusIn;
    for (int i = 0; i < 8; ++i) {
        if (watched != results_[i] || resultLabels_[i].isEmpty()) continue;
        for (QLabel* l : resultLabels_[i]) setTextColour(l, in ? SketchFocused : SketchIdle);
        // The heights also change their background as an input does.
        if (i >= 6) {
            QPalette p = results_[i]->palette();
            p.setColor(QPalette::Base, qApp->palette().color(in ? QPalette::ToolTipBase : QPalette::Base));
            results_[i]->setPalette(p);
        }
    }
    return handled;
}

void registerCrossLineWindows() {
    registerCalcWindow("FormG7", calcWindowFactory<CrossLineWholeWindow>());
    registerCalcWindow("FormG13", calcWindowFactory<CrossLineHalfWindow>());
}

}  // namespace kesta::calc::g
