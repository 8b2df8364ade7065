/*
 * Builds the FormI16 window, carries its values to the calculation and back, and draws the
 * explanatory figure. setupOwn creates the boxes, lists, grid and figure and enters input and
 * result boxes in one name map, which the reading, filling and saving code shares. The handlers of
 * the two lists and the material options keep the segment count, guy arrangement, material and
 * coefficient as members. A run closes the cell editor in validate, then compute gathers an
 * Inputs, calls Calculate and shows either the texts or the refusal. prefill and writeFields
 * exchange the same values with a record through shared tables of field and box names.
 */
#include "calc/i/inverted_erection_window.h"

#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QPainter>
#include <cmath>
#include <tuple>

#include "calc/framework/bottom_bar.h"
#include "calc/framework/sketch_arrows.h"
#include "calc/i/i_windows_inverted.h"
#include "platform/db/recordset.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "session/app_state.h"

namespace kesta::calc::i {

namespace ie = inverted_erection;

namespace {

// The figure's own pixels (its design size, 3660 × 3450 twips).
constexpr double FigureW = 244, FigureH = 230;
// Heights in figure pixels, counted downwards from the upper edge, so a larger number lies lower.
// The tower part hangs from 22 to 150 and the ground is at 214, which leaves a gap of 64 pixels
// for d.
constexpr double Ground = 214, Bottom = 150, Top = 22, GuyY = 84;
// The feet of the legs are 80 pixels apart and the heads 30, both centred on AxisX: (84 + 164) / 2
// = (109 + 139) / 2 = 124. Moving one of these numbers alone makes the tower lopsided.
constexpr double BottomL = 84, BottomR = 164, TopL = 109, TopR = 139, AxisX = 124;
constexpr double PostL = 40, PostR = 208, PostTop = 40, AnchorL = 8, AnchorR = 236;
const QColor Ink(40, 40, 40);

// Interpolates linearly along the slanted leg, with t running from 0 at Bottom to 1 at Top. At
// GuyY = 84, t = 66 / 128 ≈ 0.516, so the left leg is at about 96.9 and the right one at about
// 151.1. Joints, bracing and guys take their ends from here and therefore stay on the legs if the
// outline is changed.
double legX(bool left, double y) {  // a leg's x at height y (pixels)
    const double t = (Bottom - y) / (Bottom - Top);
    return left ? BottomL + (TopL - BottomL) * t : BottomR + (TopR - BottomR) * t;
}

// Fixes the arrow measures once, so that the dimensions of the figure look alike.
void dimensionLine(QPainter& p, QPointF a, QPointF b) { drawDimensionArrows(p, a, b, 5, 2.2); }

// The record fields of the input boxes in the order of the save, then D2 and the results.
const std::pair<const char*, const char*> kInputFields[] = {
    {"塔段总高度 h(m)", "Text_h"},
    {"提升钢丝绳与竖直夹角 φ(度)", "Text_φ"},
    {"10分钟平均风速的基准高度", "Text_a基"},
    {"10分钟平均正常风速 V常(m/s)", "Text_V常"},
    {"10分钟平均大风风速 V大(m/s)", "Text_V大"},
    {"拉线固定点至塔段底高度 h'(m)", "Text_h1"},
    {"拉线与地面夹角 θ(度)", "Text_θ"},
    {"塔段离地高度 d(m)", "Text_d"},
    {"拉线正常预张力 T00(kN)", "Text_T0正常"},
    {"拉线大风预张力 T01(kN)", "Text_T0大风"},
    {"塔段顶最大偏心距离 δ(m)", "Text_δ"},
    {"塔段底部结构宽度 Dm(m)", "Text_Dm"},
    {"拉线固定处塔身宽度 D1(m)", "Text_d1"},
};
// Kept out of kInputFields because it depends on the guy arrangement: it is stored and read back
// for FourFaces, and set to null in the record otherwise.
const char* const D2Field = "拉线固定处塔身宽度 D2(m)";
// These are kept apart from the inputs because prefill must write them last: a change of an input
// clears the results.
const std::pair<const char*, const char*> kResultFields[] = {
    {"防倾拉线正常最大拉力 T拉00(kN)", "Text_T拉正常"},
    {"防倾拉线大风最大拉力 T拉01(kN)", "Text_T拉大风"},
    {"提升钢丝绳正常最大受力 T提00(kN)", "Text_T提正常"},
    {"提升钢丝绳大风最大受力 T提01(kN)", "Text_T提大风"},
};

// Where the symbol labels stand on the figure (pixels), with their names.
struct FigureLabel {
    // The object name, by which setupOwn finds the label again to bind it to an input box; text is
    // what the user sees.
    const char* name;
    const char* text;
    int x, y;
};
// The names do not follow the visible symbols: Label_h1 shows h', Label_hh1 shows h1 and Label_H
// shows h. Check the pair before binding a box to one of them. h1 to h3 stand for the grid's
// column of centre heights and have no box of their own.
const FigureLabel kFigureLabels[] = {
    {"Label_hh1", "h1", 92, 38},  {"Label_h1", "h'", 176, 110}, {"Label_h3", "h3", 92, 112},
    {"Label_h2", "h2", 92, 72},   {"Label_d", "d", 228, 176},   {"Label_θ", "θ", 24, 196},
    {"Label_φ", "φ", 50, 62},     {"Label_dm", "Dm", 116, 160}, {"Label_D12", "D1(D2)", 148, 56},
    {"Label_δ", "δ", 128, 2},     {"Label_H", "h", 228, 80},
};

}  // namespace

// ---- the figure ---------------------------------------------------------------------------------

InvertedErectionFigure::InvertedErectionFigure(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture3");
    // paintEvent does not fill the background itself; the white comes from this flag together with
    // the palette's Window colour.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

// Paints back to front in one pass. The frame is drawn in the widget's real pixels, everything
// after the scale call in the figure's design pixels.
void InvertedErectionFigure::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    // Half a pixel inwards puts the one-pixel line on pixel centres; on the bare rectangle half of
    // it would fall outside the widget.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // From here on coordinates are in the 244 × 230 design space and are stretched to the actual
    // size, pen widths included. The labels are child widgets and do not pass through this
    // painter, so setupOwn applies the same factors to them.
    p.scale(width() / FigureW, height() / FigureH);
    // The ground.
    p.setPen(QPen(Ink, 1.2));
    p.drawLine(QPointF(4, Ground), QPointF(FigureW - 4, Ground));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // Hatching below the ground line: a stroke every 8 pixels, each running 5 to the left and 5
    // down.
    for (double x = 8; x < FigureW - 4; x += 8) p.drawLine(QPointF(x, Ground), QPointF(x - 5, Ground + 5));
    // The tower part, hanging d above the ground: legs, segment joints, bracing.
    p.setPen(QPen(Ink, 1.6));
    p.drawLine(QPointF(BottomL, Bottom), QPointF(TopL, Top));
    p.drawLine(QPointF(BottomR, Bottom), QPointF(TopR, Top));
    // Four levels bound the three sample segments. The bracing, the dots and the dotted height
    // marks use this array too, so an added level also means changing their loops, which count to
    // 3.
    const double joints[] = {Top, 56, 98, Bottom};
    for (double y : joints) p.drawLine(QPointF(legX(true, y), y), QPointF(legX(false, y), y));
    p.setPen(QPen(Ink, 0.7));
    // Crosses the two diagonals of each segment, from one leg at the upper joint to the opposite
    // leg at the lower joint.
    for (int k = 0; k < 3; ++k) {
        const double a = joints[k], b = joints[k + 1];
        p.drawLine(QPointF(legX(true, a), a), QPointF(legX(false, b), b));
        p.drawLine(QPointF(legX(false, a), a), QPointF(legX(true, b), b));
    }
    // The centres of gravity of the segments.
    p.setBrush(Ink);
    // A dot at mid-height of each segment: (22 + 56) / 2 = 39, then 77 and 124.
    for (int k = 0; k < 3; ++k) p.drawEllipse(QPointF(AxisX, (joints[k] + joints[k + 1]) / 2), 2.2, 2.2);
    p.setBrush(Qt::NoBrush);
    // The lifting frame with the ropes from the bottom corners.
    p.setPen(QPen(QColor(90, 90, 90), 2.4));
    p.drawLine(QPointF(PostL, Ground), QPointF(PostL, PostTop));
    p.drawLine(QPointF(PostR, Ground), QPointF(PostR, PostTop));
    p.setPen(QPen(QColor(160, 40, 40), 1.2));
    p.drawLine(QPointF(BottomL, Bottom), QPointF(PostL, PostTop));
    p.drawLine(QPointF(BottomR, Bottom), QPointF(PostR, PostTop));
    // The anti-tilt guys from h' to their anchors.
    p.setPen(QPen(QColor(40, 90, 160), 1.2));
    p.drawLine(QPointF(legX(true, GuyY), GuyY), QPointF(AnchorL, Ground));
    p.drawLine(QPointF(legX(false, GuyY), GuyY), QPointF(AnchorR, Ground));
    // Dimensions: φ to the vertical, θ at the anchor, h and d at the side, h', Dm, D1, δ.
    p.setPen(QPen(Ink, 0.6, Qt::DashLine));
    p.drawLine(QPointF(PostL, PostTop), QPointF(PostL, PostTop + 40));
    p.drawLine(QPointF(AxisX, Top - 12), QPointF(AxisX, Bottom + 4));
    p.drawLine(QPointF(BottomR, Bottom), QPointF(234, Bottom));
    p.drawLine(QPointF(TopR, Top), QPointF(234, Top));
    p.drawLine(QPointF(legX(false, GuyY), GuyY), QPointF(190, GuyY));
    p.setPen(QPen(Ink, 0.7));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // for φ starts straight down at -90° and opens 21° towards the rope, which falls 110 pixels
    // over 44 and so leans about 21.8°.
    p.drawArc(QRectF(PostL - 24, PostTop - 24, 48, 48), -90 * 16, 21 * 16);
    // The arc for θ starts on the horizontal at the anchor and opens 52° upwards; the drawn guy
    // rises at roughly 56°, so the arc ends just short of it.
    p.drawArc(QRectF(AnchorL - 26, Ground - 26, 52, 52), 0, 52 * 16);
    dimensionLine(p, QPointF(226, Top), QPointF(226, Bottom));
    dimensionLine(p, QPointF(226, Bottom), QPointF(226, Ground));
    dimensionLine(p, QPointF(186, GuyY), QPointF(186, Bottom));
    dimensionLine(p, QPointF(BottomL, Bottom + 8), QPointF(BottomR, Bottom + 8));
    dimensionLine(p, QPointF(legX(true, GuyY), GuyY - 6), QPointF(legX(false, GuyY), GuyY - 6));
    // δ is shown as a 12-pixel offset from the vertical axis, above the top of the tower part.
    dimensionLine(p, QPointF(AxisX, Top - 10), QPointF(AxisX + 12, Top - 10));
    // The centres' heights h1 .. h3 are marked level with their dots.
    p.setPen(QPen(Ink, 0.5, Qt::DotLine));
    for (int k = 0; k < 3; ++k) {
        const double y = (joints[k] + joints[k + 1]) / 2;
        p.drawLine(QPointF(98, y), QPointF(AxisX, y));
    }
}

// ---- the window -----------------------------------------------------------------------------------

InvertedErectionWindow::InvertedErectionWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          // The lambda lets the specification be completed before it is handed to the base class,
          // whose constructor runs before this class's members exist.
          WindowSpec s = tracedWindowSpec("FormI16", "倒装法立塔计算", HelpContextId);
          s.runtimeErrorText = "数据有误,无法继续!";
          s.clearBeforeCalculation = true;
          return s;
      }()) {}

ui::GridCellEditor* InvertedErectionWindow::editor() const { return gridEditor(grid_); }

// Finds input and result boxes alike by name. Null for a name that setupOwn has not entered, so a
// caller that dereferences the result directly relies on the spelling in the tables.
QLineEdit* InvertedErectionWindow::box(const QString& name) const {
    const auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

// Gives 0 both for an unknown name and for a box that is not an InputBox, so a misspelt name would
// enter the calculation as zero without an error.
double InvertedErectionWindow::number(const QString& name) const {
    auto* b = qobject_cast<InputBox*>(box(name));
    return b ? b->value() : 0;
}

void InvertedErectionWindow::setupOwn() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    auto separator = [this](const QString& name, int left, int top, int width) {
        auto* line = new QFrame(this);
        line->setObjectName(name);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        // A sunken line is drawn in the middle of its frame, so the frame of height 30 starts 15
        // higher: for top = 660 it spans 645 to 675 and the line appears at 660.
        place(line, left, top - 15, width, 30);
    };
    separator("Line1", 0, 660, 11850);

    // The inputs in the order of Tab, each with its caption just left of its box.
    struct Input {
        const char* name;
        const char* caption;
        int x, y;
        bool radians;
        const char* captionName;
    };
    // Two arrays instead of one, because Qt's default Tab order follows creation: the material
    // options and the two lists are created between them and so come between them in the order.
    const Input inputs[] = {
        {"Text_Dm", "塔段底部结构宽度Dm(m):", 2820, 885, false, "Label_Dm说明"},
        {"Text_d1", "拉线固定处塔身宽度D1(m):", 2820, 1245, false, "Label_d1说明"},
        {"Text_D2", "拉线固定处塔身宽度D2(m):", 2820, 1605, false, "Label_d2"},
        {"Text_δ", "塔段顶最大偏心距离δ(m):", 2820, 1965, false, "Label_δ说明"},
        {"Text_d", "塔段离地高度d(m):", 6285, 885, false, "Label_d说明"},
        {"Text_θ", "拉线与地面夹角θ(度):", 6285, 1245, true, "Label_θ说明"},
        {"Text_T0正常", "拉线正常预张力T00(kN):", 6285, 1605, false, "Label_T0正常说明"},
        {"Text_T0大风", "拉线大风预张力T01(kN):", 6285, 1965, false, "Label_T0大风说明"},
    };
    const Input rightInputs[] = {
        {"Text_h", "塔段总高度h(m):", 10155, 1605, false, "Label_h说明"},
        {"Text_φ", "提升钢丝绳与竖直夹角φ(度):", 10155, 1965, true, "Label_φ说明"},
        {"Text_h1", "拉线固定点至塔段底高度h'(m):", 10155, 2325, false, "Label_h1说明"},
        {"Text_a基", "风速实测高度 a(m):", 10155, 2685, false, "Label_a基说明"},
        {"Text_V常", "10分钟平均正常风速 V常(m/s):", 10155, 3045, false, "Label_V常说明"},
        {"Text_V大", "10分钟平均大风风速 V大(m/s):", 10155, 3405, false, "Label_V大说明"},
    };
    // Puts the caption's right edge 30 twips left of the box, with the text aligned to it. A
    // caption 3000 wide for a box at 10155 starts at 10155 - 3000 - 30 = 7125.
    auto caption = [this](const QString& text, const QString& name, int boxLeft, int top, int width) {
        QLabel* l = addLabel(text, name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, boxLeft - width - 30, top, width, 300);
        return l;
    };
    // Takes the list as a generic parameter because the arrays hold 8 and 6 entries and are
    // therefore different types. Each box is entered in boxes_ here, which box() and number()
    // need.
    auto addBoxes = [&](const auto& list) {
        for (const Input& in : list) {
            QLabel* l = caption(in.caption, in.captionName, in.x, in.y, in.x == 10155 ? 3000 : 2700);
            InputBox* b = addInput(in.name, InputMaxLength, false, in.radians);
            place(b, in.x, in.y, 1050, 300);
            boxes_[in.name] = b;
            // The caption of D2 is remembered because it is hidden and shown together with its
            // box.
            if (QString(in.name) == "Text_D2") labelD2_ = l;
        }
    };
    addBoxes(inputs);

    // The material, then the two lists.
    QLabel* materialCaption = addLabel("塔段材料:", "Label_材料");
    place(materialCaption, 4200, 2760, 1100, 300);
    material_ = addOptions("Option_形状", {ie::AngleSteel, ie::SteelTube}, [this](int i) { Option_形状_Click(i); });
    // The options are numbered from 1, in the order of the captions given to addOptions.
    place(material_->button(1), 5300, 2760, 900, 300);
    place(material_->button(2), 6285, 2760, 1100, 300);

    QStringList counts;
    for (int i = 1; i <= ie::MaxSegments; ++i) counts << QString::number(i);
    caption("杆塔分段数:", "Label_分段数", 10155, 885, 3000);
    segments_ = addChoiceList("Combo分段数", counts, [this] { Combo分段数_Click(); });
    place(segments_, 10155, 885, 1050, 300);
    caption("4根拉线的布置方向:", "Label_拉线方向", 10155, 1245, 3000);
    arrangement_ = addChoiceList("Combo_拉线方向", {ie::Diagonal, ie::FourFaces}, [this] { Combo_拉线方向_Click(); });
    place(arrangement_, 10155, 1245, 1560, 300);
    addBoxes(rightInputs);

    // The diagram with its labels.
    auto* figure = new InvertedErectionFigure(this);
    place(figure, 510, 2385, 3660, 3450);
    // The same factors as in paintEvent, so that the labels stay beside the lines they name when
    // the figure is not exactly 244 × 230 pixels.
    const double sx = px(3660) / FigureW, sy = px(3450) / FigureH;
    for (const FigureLabel& f : kFigureLabels) {
        QLabel* l = addSketchLabel(f.name, f.text);
        // The label becomes a child of the figure, so its position counts from the figure's
        // corner. Changing the parent hides a widget in Qt, hence the show() at the end.
        l->setParent(figure);
        l->adjustSize();
        l->move(int(f.x * sx), int(f.y * sy));
        l->show();
    }
    for (const auto& [text, name, x, y] : {std::tuple{"防倾拉线", "Label_拉线", 2, 128}, std::tuple{"提升绳", "Label_提升绳", 190, 90}}) {
        QLabel* l = addLabel(text, name);
        l->setParent(figure);
        // The two plain texts let mouse events through to the figure beneath them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->adjustSize();
        l->move(int(x * sx), int(y * sy));
        l->show();
    }
    // Searches among the figure's children, so it works only after the labels have been given
    // their new parent.
    auto label = [figure](const char* name) { return figure->findChild<QLabel*>(name); };
    // D1 and D2 share the one label D1(D2), so both boxes are bound to Label_D12.
    const std::pair<const char*, const char*> bound[] = {
        {"Text_h", "Label_H"},   {"Text_φ", "Label_φ"},  {"Text_h1", "Label_h1"},  {"Text_θ", "Label_θ"},
        {"Text_d", "Label_d"},   {"Text_δ", "Label_δ"},  {"Text_Dm", "Label_dm"},  {"Text_d1", "Label_D12"},
        {"Text_D2", "Label_D12"},
    };
    for (const auto& [b, l] : bound) bindSketchLabels(box(b), {label(l)});

    // The segment grid; its cell editor floats over the cell being edited.
    grid_ = addGrid("MSFlexGrid1", EditorMaxLength);
    // A first shape only; Combo分段数_Click sets the number of rows from the chosen count. The five
    // columns are the row name and the four values of a segment, and the fixed one holds the
    // names.
    grid_->setRows(8);
    grid_->setCols(5);
    grid_->setFixedCols(1);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The headings of the narrow columns take two lines of the heading row.
    grid_->setWordWrap(true);
    grid_->setTextElideMode(Qt::ElideNone);
    place(grid_, 4530, 3810, 6615, 1845);
    if (ui::GridCellEditor* e = editor()) e->hide();

    separator("Line2", 600, 5910, 4400);
    separator("Line3", 6850, 5910, 4400);

    // The results.
    struct ResultBox {
        const char* name;
        const char* caption;
        int x, y;
    } results[] = {{"Text_T拉正常", "防倾拉线正常最大拉力 T拉00(kN):", 4320, 6240},
                   {"Text_T拉大风", "防倾拉线大风最大拉力 T拉01(kN):", 10155, 6240},
                   {"Text_T提正常", "提升钢丝绳正常最大受力 T提00(kN):", 4320, 6600},
                   {"Text_T提大风", "提升钢丝绳大风最大受力 T提01(kN):", 10155, 6600}};
    for (const ResultBox& r : results) {
        // Dropping the five characters of "Text_" gives the caption its name: Text_T拉正常 becomes
        // Label_T拉正常.
        caption(r.caption, QString("Label_") + QString(r.name).mid(5), r.x, r.y, 3300);
        QLineEdit* b = addResult(r.name);
        place(b, r.x, r.y, 1050, 300);
        boxes_[r.name] = b;
    }
    separator("Line4", 0, 7005, 11850);
    placeCommandsOfDesign();
}

// The identifier at the top, the help in the corner and the two frames at the bottom.
void InvertedErectionWindow::placeCommandsOfDesign() {
    place(identifierLabel(), 600, 225, 600, 300);
    place(identifierBox(), 1200, 180, 2655, 300);
    // The button must leave the panel's layout before it is placed by hand, or the layout would go
    // on positioning it.
    if (QLayout* column = commandPanel()->layout()) column->removeWidget(calculateButton());
    BottomBar bar;
    bar.abandonLeft = 285;
    bar.saveLeft = 7995;
    bar.top = 7155;
    bar.showButtons = true;
    PlaceBottomBar(*this, bar);
    // The button moves from the panel to the window because the panel is hidden below, and a child
    // of a hidden widget is not visible. The change of parent hides the button, so show() follows.
    calculateButton()->setParent(this);
    // A larger minimum height would override the 330 twips given in the next step.
    calculateButton()->setMinimumHeight(0);
    place(calculateButton(), 5160, 5775, 1530, 330);
    calculateButton()->show();
    PlaceHelpPicture(*this, 120, 120);
    commandPanel()->hide();
}

// ---- handlers ---------------------------------------------------------------------------------------

void InvertedErectionWindow::Combo分段数_Click() {
    // Clear has run (the list's click handling).
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    // Text without a usable number that makes the conversion throw counts as no segments, leaving
    // the grid with its heading row alone.
    try {
        SegmentCount = static_cast<int>(std::lround(common::LeadingNumber(s8(segments_->chosenText()))));
    } catch (...) {
        SegmentCount = 0;
    }
    // One row more than the segments, for the headings: 14 segments give 15 rows. Grid row i is
    // therefore segment i, and the loops over the grid start at 1. The cell editor is closed
    // beforehand, so its text is written while its cell still exists.
    grid_->setRows(SegmentCount + 1);
    grid_->setRowHeightTwips(0, 480);
    for (int r = 1; r <= SegmentCount; ++r) {
        grid_->setRowHeightTwips(r, 270);
        grid_->setText(r, 0, "第" + QString::fromStdString(" " + std::to_string(r)) + " 段");
    }
    const int widths[] = {1200, 600, 920, 1830, 1830};
    for (int c = 0; c < 5; ++c) grid_->setColWidthTwips(c, widths[c]);
    const char* headings[] = {"塔顶~塔底", "重力 w(kN)", "重心高度 h(m)", "正侧面轮廓投影面积 Fn(m2)",
                              "正侧面实际投影面积 Fi(m2)"};
    for (int c = 0; c < 5; ++c) grid_->setText(0, c, headings[c]);
    // With no segments, row 1 does not exist and cannot become the current cell.
    if (SegmentCount > 0) grid_->setCurrentCell(1, 1);
}

// D2 is hidden for the diagonal arrangement alone; with nothing chosen yet it is visible. Hiding
// does not empty the box, and inputs() still passes its value on, together with the arrangement.
void InvertedErectionWindow::Combo_拉线方向_Click() {
    GuyArrangement = arrangement_->chosenText();
    const bool shown = GuyArrangement != ie::Diagonal;
    labelD2_->setVisible(shown);
    box("Text_D2")->setVisible(shown);
}

void InvertedErectionWindow::Option_形状_Click(int index) {
    SegmentMaterial = material_->button(index)->text();
    // The qualifier is needed: inside the class the plain name means the member that receives the
    // value.
    ShapeCoefficient = ie::ShapeCoefficient(s8(SegmentMaterial));
}

// ---- opening ------------------------------------------------------------------------------------------

void InvertedErectionWindow::setDefaults() { segments_->choose("14"); }

// Restores a record in order of dependence: the lists first, since the count fixes the grid's rows
// and the arrangement decides about D2, then the boxes and cells, and the results at the end.
void InvertedErectionWindow::prefill(db::Recordset& rs) {
    // A stored material that is neither option counts as not chosen.
    tryStep([&] { material_->choose(fieldText(rs, "塔段材料")); });
    tryStep([&] { segments_->choose(fieldText(rs, "杆塔分段数")); });
    tryStep([&] { arrangement_->choose(fieldText(rs, "4根拉线的布置方向")); });
    for (const auto& [field, name] : kInputFields) tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    // Relies on GuyArrangement, which Combo_拉线方向_Click sets from the list, so the arrangement has
    // to be restored before this step.
    if (GuyArrangement == ie::FourFaces) tryStep([&] { box("Text_D2")->setText(fieldText(rs, D2Field)); });
    // The second condition keeps the loop inside the grid should the count and the rows ever
    // disagree.
    for (int i = 1; i <= SegmentCount && i < grid_->rows(); ++i)
        for (int c = 1; c <= 4; ++c) tryStep([&] { editor()->putAsLeft(i, c, fieldText(rs, q(ie::SegmentField(i, c)))); });
    for (int i = 1; i < grid_->rows(); ++i)
        for (int c = 1; c <= 4; ++c)
            if (QTableWidgetItem* it = grid_->item(i, c)) it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The results after their inputs, whose changes cleared them.
    for (const auto& [field, name] : kResultFields) tryStep([&] { box(name)->setText(fieldText(rs, field)); });
}

// ---- calculating ----------------------------------------------------------------------------------------

ie::Inputs InvertedErectionWindow::inputs() const {
    // A snapshot of the window for Calculate, which thus needs no widgets. Grid cells go over as
    // unconverted text, so that the calculation can check them and name the offending row and
    // column.
    ie::Inputs in;
    in.material = s8(SegmentMaterial);
    in.mu = ShapeCoefficient;
    in.segmentCount = SegmentCount;
    in.arrangement = s8(GuyArrangement);
    in.h = number("Text_h");
    // φ and θ are expected in radians although the user enters degrees; their boxes are the two
    // created with the radians flag.
    in.phi = number("Text_φ");
    in.a = number("Text_a基");
    in.vNormal = number("Text_V常");
    in.vHigh = number("Text_V大");
    in.hGuy = number("Text_h1");
    in.theta = number("Text_θ");
    in.d = number("Text_d");
    in.t00 = number("Text_T0正常");
    in.t01 = number("Text_T0大风");
    in.delta = number("Text_δ");
    in.dm = number("Text_Dm");
    in.d1 = number("Text_d1");
    in.d2 = number("Text_D2");
    // Rows are added in grid order, so segments[0] is grid row 1 and, with 14 segments,
    // segments[13] is row 14.
    for (int i = 1; i <= SegmentCount && i < grid_->rows(); ++i)
        in.segments.push_back(ie::Segment{s8(grid_->text(i, 1)), s8(grid_->text(i, 2)), s8(grid_->text(i, 3)),
                                          s8(grid_->text(i, 4))});
    return in;
}

// Never refuses. Its work is to bring a cell still being edited into the grid, because inputs()
// reads the grid and would otherwise miss the last entry.
bool InvertedErectionWindow::validate() {
    // The checks are the computation's, in their order with its segment rows.
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    return true;
}

// Runs the calculation and ends in one of three ways: the result texts are filled in, a refusal is
// thrown as CalcStop, or a fault is passed on to the caller. The trace is kept in each case.
void InvertedErectionWindow::compute() {
    const ie::Inputs in = inputs();
    std::string trace;
    // What was traced before a refusal or a fault stays in the trace, ahead of the next run's.
    auto keepTrace = [&] {
        if (state_.TraceEnabled) traceBox()->insert(q(trace));
    };
    ie::Outcome outcome;
    // Calculate fills trace as it goes, so after an exception the string holds the items up to the
    // fault. They are saved before the exception travels on unchanged.
    try {
        outcome = ie::Calculate(in, trace);
    } catch (...) {
        keepTrace();
        throw;
    }
    // Must stand before the check for a refusal, which leaves the method by a throw.
    keepTrace();
    if (const auto* f = std::get_if<ie::Failure>(&outcome)) {
        // Only a refusal about a grid cell carries a row above 0; the cell is made current before
        // the message is raised.
        if (f->row > 0) grid_->setCurrentCell(f->row, f->column);
        // An empty name becomes a null pointer, meaning that the focus stays where it is, and is
        // not looked up among the children.
        QWidget* focus = f->focus.empty() ? nullptr : findChild<QWidget*>(q(f->focus));
        throw CalcStop{q(f->message), q(f->title), f->style, focus};
    }
    const ie::Result& r = std::get<ie::Result>(outcome);
    // The order must match Result::texts: guy normal, guy high wind, rope normal, rope high wind.
    // A swap would show a force under the wrong caption.
    const char* names[] = {"Text_T拉正常", "Text_T拉大风", "Text_T提正常", "Text_T提大风"};
    for (int k = 0; k < 4; ++k) box(names[k])->setText(q(r.texts[std::size_t(k)]));
    // Leaves the grid at the last cell of the last segment, for example row 14, column 4.
    if (SegmentCount > 0 && SegmentCount < grid_->rows()) grid_->setCurrentCell(SegmentCount, 4);
}

// ---- the record -------------------------------------------------------------------------------------------

void InvertedErectionWindow::writeFields(db::Recordset& rs) {
    putText(rs, "塔段材料", SegmentMaterial);
    putText(rs, "杆塔分段数", segments_->chosenText());
    putText(rs, "4根拉线的布置方向", arrangement_->chosenText());
    for (const auto& [field, name] : kInputFields) putText(rs, field, box(name)->text());
    // Writing null instead of skipping the field removes a D2 left in the record from an earlier
    // save with four faces.
    if (GuyArrangement == ie::FourFaces)
        putText(rs, D2Field, box("Text_D2")->text());
    else
        putNull(rs, D2Field);
    for (const auto& [field, name] : kResultFields) putText(rs, field, box(name)->text());
    // Runs over the segments the table can hold, not just those in use. After a reduction from 14
    // to 3 segments, the fields of rows 4 and above become null and no old values remain.
    for (int i = 1; i <= ie::MaxSegments; ++i)
        for (int c = 1; c <= 4; ++c) {
            const QString field = q(ie::SegmentField(i, c));
            if (i <= SegmentCount && i < grid_->rows())
                putText(rs, field, grid_->text(i, c));
            else
                putNull(rs, field);
        }
}

// Must have run before the window can be created under the name FormI16, the same name the
// constructor gives its specification.
void registerInvertedErectionWindow() {
    registerCalcWindow("FormI16", calcWindowFactory<InvertedErectionWindow>());
}

}  // namespace kesta::calc::i
