/*
 * Builds the pages, grids, lists and buttons that the erection windows share, walks the user from
 * the input pages to the results, and moves inputs and results into a record. The pages lie on top
 * of each other and showPage picks the one on view; the page's hidden state is what the button
 * handlers branch on. The pages must exist before the page buttons, because tab order follows the
 * order of building. A press of the forward button runs the checks of the page on view and then
 * CalcLifting, which a derived window supplies. The record writers work in pairs: a null method
 * empties a block of fields, then a put method fills those that apply.
 */
#include "calc/i/erection_wizard_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "calc/framework/qt_text.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"

namespace kesta::calc::i {

// ---- Sketch, MomentDiagram ------------------------------------------------------------------------

Sketch::Sketch(QWidget* parent, const QString& name, Painter painter) : QWidget(parent), painter_(std::move(painter)) {
    setObjectName(name);
}

// The painter gets the widget's current size on each repaint, so the artwork can follow a resize.
// With no painter set, the sketch is a plain white area.
void Sketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    if (painter_) painter_(p, size());
}

// Hatch strokes start 4 pixels in, come every 10 pixels and each run 6 left and 6 down. For x1 = 0
// and x2 = 30 they start at 4, 14 and 24; the first one ends at -2, slightly left of the ground
// line.
void Sketch::drawGround(QPainter& p, double x1, double x2, double y) {
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    for (double x = x1 + 4; x < x2; x += 10) p.drawLine(QPointF(x, y), QPointF(x - 6, y + 6));
}

// The brush is left at NoBrush and not put back to what the caller had, so a caller that fills
// shapes must set its brush again after a dot.
void Sketch::dot(QPainter& p, const QPointF& at, double radius) {
    p.setBrush(Qt::black);
    p.drawEllipse(at, radius, radius);
    p.setBrush(Qt::NoBrush);
}

void Sketch::dimension(QPainter& p, double x1, double x2, double y) {
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    p.drawLine(QPointF(x1, y - 3), QPointF(x1, y + 3));
    p.drawLine(QPointF(x2, y - 3), QPointF(x2, y + 3));
}

MomentDiagram::MomentDiagram(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture图");
    setAutoFillBackground(false);
}

void MomentDiagram::setLines(std::vector<erected::DiagramLine> lines) {
    lines_ = std::move(lines);
    update();
}

void MomentDiagram::clearLines() {
    lines_.clear();
    update();
}

// Shared by paintEvent and png so that the stored picture shows the same lines as the screen. The
// grey frame is added in paintEvent only and therefore does not reach the PNG. The lines stay in
// twips in lines_ and are turned into pixels here.
void MomentDiagram::draw(QPainter& p) const {
    p.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    for (const erected::DiagramLine& l : lines_)
        p.drawLine(QPointF(l.x1 / TwipsPerPixel, l.y1 / TwipsPerPixel), QPointF(l.x2 / TwipsPerPixel, l.y2 / TwipsPerPixel));
}

void MomentDiagram::paintEvent(QPaintEvent*) {
    QPainter p(this);
    draw(p);
    p.setPen(QPen(Qt::gray, 1));
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
    // height, so without the -1 the right and bottom edges would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MomentDiagram::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (onClick) onClick();
}

QByteArray MomentDiagram::png() const {
    // A painter cannot work on an image without pixels, so a widget of zero width or height still
    // yields an image of at least 1 × 1.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        // The painter has to end before the image is saved, which is why it lives in a block of
        // its own.
        QPainter p(&image);
        draw(p);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// ---- the wizard ----------------------------------------------------------------------------------

ErectionWizard::ErectionWizard(AppState& state, MainWindowLink& main, WindowSpec spec) : CalcWindow(state, main, std::move(spec)) {}

// Each page is created through the address of its member pointer, so the two arrays must stay in
// the same order. All pages get the same rectangle, and the later three are hidden explicitly
// because shown() asks isHidden(), which answers correctly even while the window itself is not yet
// on screen.
void ErectionWizard::addPages(int left, int top, int width, int height) {
    QWidget** pages[] = {&picture1_, &pictureTower_, &picturePole_, &picture2_};
    const char* names[] = {"Picture1", "Picture_塔", "Picture_杆", "Picture2"};
    for (int i = 0; i < 4; ++i) {
        *pages[i] = new QWidget(this);
        (*pages[i])->setObjectName(names[i]);
        place(*pages[i], left, top, width, height);
        addPage(*pages[i]);
        if (i > 0) (*pages[i])->hide();
    }
    // From the results Tab goes on to the saves.
    placeBeforeCommands(picture2_);
}

// Creates the page buttons itself through addPageButtons and can place them only after that. A
// window calls one of the two methods, not both: a second call would leave an extra pair of
// buttons in the window.
void ErectionWizard::placeSurround(const Surround& s) {
    place(identifierLabel(), s.labelLeft, s.labelTop, s.labelWidth, 300);
    place(identifierBox(), s.boxLeft, s.boxTop, s.boxWidth, 330);
    PlaceBottomBar(*this, s.bar);
    PlaceHelpPicture(*this, s.helpLeft, s.helpTop);
    commandPanel()->hide();
    addPageButtons();
    place(back_, s.backLeft, s.buttonsTop, s.buttonWidth, s.buttonHeight);
    place(next_, s.nextLeft, s.buttonsTop, s.buttonWidth, s.buttonHeight);
}

void ErectionWizard::addPageButtons() {
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd上一步");
    next_ = new QPushButton("下一步 >>", this);
    next_->setObjectName("Cmd下一步");
    connectButton(back_, [this] { Cmd上一步_Click(); });
    connectButton(next_, [this] { Cmd下一步_Click(); });
    // The tab order: every page's inputs as they were built, then "下一步 >>" and "<< 上一步",
    // before the save and abandon buttons: the hidden pages are skipped, so Tab from the last
    // input of the page on view reaches "下一步 >>" first.
    addTabStop(next_);
    addTabStop(back_);
    back_->setEnabled(false);
    // "<< 上一步" turns back to the first page with the focus on "下一步 >>".
    if (picture1_) addPage(picture1_, next_);
}

QLabel* ErectionWizard::caption(QWidget* page, const QString& text, const QString& name, int left, int top, int width) {
    QLabel* l = addLabel(text, name);
    // setParent moves a widget to (0, 0) of its new parent and hides it if it was on view. The
    // placing therefore comes after it, and labels made once the window is showing would need a
    // show() as well.
    l->setParent(page);
    place(l, left, top + captionDrop_, width, 300);
    return l;
}

// Registering the box and its caption under the object name is what lets box, showWithCaption and
// the pole checks find them later. Names must be unique in a window, since a second input of the
// same name would replace the first in both maps.
InputBox* ErectionWizard::addPageInput(QWidget* page, const QString& name, const QString& captionText,
                                       const QString& labelName, const PageInput& at) {
    QLabel* l = caption(page, captionText, labelName, at.left, at.top, at.labelWidth);
    InputBox* b = addInput(name, at.maxLength, false, at.radians);
    b->setParent(page);
    place(b, at.left + at.labelWidth, at.top, at.width, 330);
    boxes_[name] = b;
    boxLabels_[name] = l;
    return b;
}

// Buttons are numbered from 1, and button i stands at captionWidth + (i - 1) × step. With
// captionWidth 1000 and step 900, the first two stand at 1000 and 1900, each 850 wide, which
// leaves a gap of 50 between them.
OptionGroup* ErectionWizard::addHeldOptions(QWidget* holder, const QString& captionText, const QString& labelName,
                                            const QString& name, const QStringList& captions, const HeldOptions& at,
                                            std::function<void(int)> handler) {
    QLabel* l = addLabel(captionText, labelName);
    l->setParent(holder);
    place(l, 0, at.captionTop, at.captionWidth, 300);
    OptionGroup* group = addOptions(name, captions, std::move(handler));
    for (int i = 1; i <= group->count(); ++i) {
        group->button(i)->setParent(holder);
        place(group->button(i), at.captionWidth + (i - 1) * at.step, at.buttonTop, at.step - 50, 330);
    }
    return group;
}

QLabel* ErectionWizard::letter(QWidget* sketch, const QString& name, const QString& text, int x, int y) {
    QLabel* l = addSketchLabel(name, text);
    l->setParent(sketch);
    if (letterPixelSize_ > 0) {
        QFont f = l->font();
        f.setPixelSize(letterPixelSize_);
        l->setFont(f);
    }
    // The size must be settled after the font is set and before the move, because the centring
    // uses the label's final width and height. Halves are whole pixels: a label 9 wide shifts 4 to
    // the left.
    l->adjustSize();
    l->move(x - l->width() / 2, y - l->height() / 2);
    return l;
}

// Gives nullptr for a name that addPageInput has not registered. The pole methods and
// setGinPoleGap use the result without a test, so a window that calls them must have added the
// boxes they name.
InputBox* ErectionWizard::box(const QString& name) const {
    auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

// Looks first among the registered inputs, whose captions are in boxLabels_. Lists are not
// registered there, so they are found by object name and their captions through the small table; a
// name missing from the table is shown or hidden without a caption.
void ErectionWizard::showWithCaption(const QString& name, bool on) {
    if (InputBox* b = box(name)) {
        b->setVisible(on);
        if (QLabel* l = boxLabels_[name]) l->setVisible(on);
        return;
    }
    static const std::map<QString, QString> captions = {{"Combo塔形", "Label塔形"}, {"Combo塔重心", "Label塔重"}};
    if (QWidget* w = findChild<QWidget*>(name)) w->setVisible(on);
    const auto it = captions.find(name);
    if (it != captions.end())
        if (QWidget* l = findChild<QWidget*>(it->second)) l->setVisible(on);
}

// The box is hidden before it is emptied, so anything that reacts to the text change already finds
// it hidden. Emptying applies to registered inputs only; a list keeps its choice.
void ErectionWizard::hideEmptied(const QString& name) {
    showWithCaption(name, false);
    if (InputBox* b = box(name); b && !b->text().isEmpty()) b->setText("");
}

void ErectionWizard::addLiftList(QWidget* page, int left, int top, int width, int height) {
    list1_ = new QTreeWidget(page);
    list1_->setObjectName("List1");
    list1_->setRootIsDecorated(false);
    list1_->setUniformRowHeights(true);
    list1_->setAllColumnsShowFocus(true);
    list1_->setColumnCount(0);
    list1_->setHeaderLabels({});
    // Without this the last column would be stretched to fill the list and lose the width given to
    // it in presentList.
    list1_->header()->setStretchLastSection(false);
    place(list1_, left, top, width, height);
    addTabStop(list1_);
    connect(list1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { List1_ItemClick(item); });
}

ui::FlexGrid* ErectionWizard::addResultGrid(QWidget* page, const QString& name, int rows, int cols) {
    auto* g = new ui::FlexGrid(page);
    g->setObjectName(name);
    g->setRows(rows);
    g->setCols(cols);
    // Keeps the grid out of the tab order and stops a click from taking the focus.
    g->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < rows; ++r) g->setRowHeightTwips(r, 300);
    return g;
}

void ErectionWizard::addSegmentGrid(QWidget* page, int left, int top, int width, int editorWidth, int editorHeight) {
    grid1_ = addGrid("MSFlexGrid1", 8);
    grid1_->setParent(page);
    // The editor is moved to the same page as its grid: child positions count from the parent, and
    // the editor must disappear together with the page.
    gridEditor(grid1_)->setParent(page);
    grid1_->setRows(3);
    grid1_->setCols(2);
    grid1_->setColWidthTwips(0, 1300);
    for (int c = 1; c <= 10; ++c) grid1_->setColWidthTwips(c, 900);
    for (int r = 0; r < 3; ++r) grid1_->setRowHeightTwips(r, 300);
    place(grid1_, left, top, width, 960);
    // The editor keeps its design size and only moves onto the cell.
    gridEditor(grid1_)->setKeepDesignWidth(true);
    place(gridEditor(grid1_), 0, 0, editorWidth, editorHeight);
    gridEditor(grid1_)->hide();
}

// Both grids must have been made before. One column is added for the row captions: n = 3 gives
// four columns, headed 第 1 段 to 第 3 段 from column 1 on. With n = 0 only the caption column is left
// and no current cell is set.
void ErectionWizard::setSegmentColumns(int n) {
    for (ui::FlexGrid* g : {grid1_, grid2_}) {
        g->setCols(n + 1);
        g->setColWidthTwips(0, 1300);
        for (int c = 1; c <= n; ++c) {
            g->setColWidthTwips(c, 900);
            g->setText(0, c, QStringLiteral("第 %1 段").arg(c));
        }
        g->setText(0, 0, "塔顶~塔底");
        if (n >= 1) g->setCurrentCell(1, 1);
    }
    grid1_->setText(1, 0, "高度(m)");
    grid1_->setText(2, 0, "重量(kN)");
    grid2_->setText(1, 0, "最大弯矩(kNm)");
    // Comes last because the captions of column 0 must be in place before the column can be
    // widened to them.
    for (ui::FlexGrid* g : {grid1_, grid2_}) g->widenToTexts(0);
}

// The row order matters elsewhere: showExtremes writes moments to row 1 and places to row 2, and
// putExtremeFields picks the record field by the row number.
void ErectionWizard::setExtremesHeadings(int count) {
    grid3_->setText(0, 0, "左～右");
    for (int c = 1; c <= count; ++c) grid3_->setText(0, c, QStringLiteral("极值%1").arg(c));
    grid3_->setText(1, 0, "M(kNm)");
    grid3_->setText(2, 0, "距杆顶(m)");
}

void ErectionWizard::clearExtremes() {
    if (!grid3_) return;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c < grid3_->cols(); ++c) grid3_->setText(r, c, QString());
}

void ErectionWizard::setExtremeCell(int row, int col, const std::string& text) { grid3_->setText(row, col, q(text)); }

// The first entry goes to column 1, beside the row caption. The loop ends at the shorter of the
// two: ten entries in a grid of four columns fill three cells, and columns without an entry keep
// their old text.
void ErectionWizard::showSegmentMoments(const std::vector<std::string>& cells) {
    for (int c = 0; c < static_cast<int>(cells.size()) && c + 1 < grid2_->cols(); ++c)
        grid2_->setText(1, c + 1, q(cells[static_cast<std::size_t>(c)]));
}

void ErectionWizard::placeLaterPagesAfterCommands() {
    for (QWidget* page : {pictureTower_, picturePole_})
        if (page) placeAfterCommands(page);
}

// Needs all four pages to exist, so addPages must have run. Setting each page's own visible state
// also keeps shown() in step with what the user sees.
void ErectionWizard::showPage(QWidget* page) {
    for (QWidget* p : {picture1_, pictureTower_, picturePole_, picture2_}) p->setVisible(p == page);
}

// The result is false in each case, so a check can report and leave in one statement with return
// stop(...). Without a focus widget the page on view stays as it is.
bool ErectionWizard::stop(const QString& text, const QString& title, QWidget* focus) {
    fail(text, title, Style::Plain);
    if (!focus) return false;
    // A box on a page that is not on view (z of the first page named by a check of the pole
    // page) can take the focus only once its page is shown: the first page as "<< 上一步"
    // leaves it.
    for (QWidget* p = focus->parentWidget(); p; p = p->parentWidget()) {
        if (p != picture1_ && p != pictureTower_ && p != picturePole_ && p != picture2_) continue;
        if (p->isHidden()) {
            showPage(p);
            if (p == picture1_) back_->setEnabled(false);
        }
        break;
    }
    // A box may still be hidden on its own after its page is shown, for instance through
    // showWithCaption, and a hidden or disabled box cannot take the focus.
    if (focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
    return false;
}

void ErectionWizard::Cmd上一步_Click() {
    if (shown(picture2_) || shown(pictureTower_) || shown(picturePole_)) {
        showPage(picture1_);
        back_->setEnabled(false);
    }
    // turnToResults disables the forward button, so it is enabled again here, and before setFocus,
    // because a disabled button cannot receive the focus.
    next_->setEnabled(true);
    next_->setFocus(Qt::OtherFocusReason);
}

// Control splits on the page on view. The first page runs its own checks and then asks
// pageAfterFirst where to go; the tower and pole pages run theirs and go on to the calculation.
// From the result page neither branch applies and nothing happens.
void ErectionWizard::Cmd下一步_Click() {
    // Drops the mark of a failed earlier run; left set, it would make turnToResults return without
    // showing the new results.
    calcFailed_ = false;
    try {
        if (!shown(picture1_)) {
            if (shown(pictureTower_)) {
                if (towerChecks()) CalcLifting();
            } else if (shown(picturePole_)) {
                if (poleChecks()) CalcLifting();
            }
            return;
        }
        if (!firstPageChecks()) return;
        back_->setEnabled(true);
        // Three answers are possible: another page is shown, the first page means stay, and
        // nullptr falls through to the calculation at once.
        if (QWidget* page = pageAfterFirst()) {
            if (page != picture1_) showPage(page);
            return;
        }
        CalcLifting();
    } catch (const std::exception&) {
        showMessage(this, "数据有误,无法继续!", "参数错误", Style::Information);
    }
}

void ErectionWizard::List1_ItemClick(QTreeWidgetItem* item) {
    if (item) list1_->setToolTip(item->text(0));
}

// resultsKept has to run before this, since it sets calcFailed_ and the test here then keeps the
// result page from opening.
void ErectionWizard::turnToResults() {
    if (calcFailed_) return;
    showPage(picture2_);
    back_->setEnabled(true);
    next_->setEnabled(false);
    enableSave(true);
    if (state_.TraceEnabled) {
        QApplication::clipboard()->clear();
        // The trace is copied before the box is emptied; in the other order the clipboard would
        // receive an empty text.
        QApplication::clipboard()->setText(traceBox()->text());
        traceBox()->clear();
    }
}

// Clear empties the results before the message appears, so the user does not see figures the
// record cannot hold. A caller must stop on false; calcFailed_ stays set until the next press of
// the forward button.
bool ErectionWizard::resultsKept(const char* runtimeFailure) {
    if (resultsFitRecord()) return true;
    Clear();
    calcFailed_ = true;
    showMessage(this, q(runtimeFailure), "", Style::Plain);
    return false;
}

// Stops at the first failure, so later tests can rely on earlier ones. The outer diameter must
// exceed the inner at both ends, while the big end may equal the small one: inner 0.15 and outer
// 0.25 at both ends passes.
bool ErectionWizard::taperedDiameterChecks(const erected::PoleShape& p) {
    const QString missing = "缺少参数";
    if (p.innerSmall == 0) return stop(" 请输入 杆柱小端内径 d小(m) ", missing, box("Text_d小内"));
    if (p.outerSmall == 0) return stop(" 请输入 杆柱小端外径 D小(m) ", missing, box("Text_D小外"));
    if (p.outerSmall <= p.innerSmall) return stop(" 杆柱小端外径 D小 应大于 内径 d小 ", missing, box("Text_D小外"));
    if (p.innerBig == 0) return stop(" 请输入 杆柱大端内径 d大(m) ", missing, box("Text_d大内"));
    if (p.innerBig < p.innerSmall) return stop(" 杆柱大端内径 d大 不能小于 小端内径 d小 ", missing, box("Text_d大内"));
    if (p.outerBig == 0) return stop(" 请输入 杆柱大端外径 D大(m) ", missing, box("Text_D大外"));
    if (p.outerBig < p.outerSmall) return stop(" 杆柱大端外径 D大 不能小于 小端外径 D小  ", missing, box("Text_D大外"));
    if (p.outerBig <= p.innerBig) return stop(" 杆柱大端外径 D大 应大于 内径 d大 ", missing, box("Text_D大外"));
    return true;
}

// Some tests read p and others read the boxes, so p must come from the boxes as they now stand. A
// blank weight is refused but a typed 0 is accepted and means the member is absent.
bool ErectionWizard::poleMemberChecks(const erected::PoleShape& p) {
    const QString missing = "缺少参数";
    const auto empty = [this](const char* name) { return !box(name)->holdsNumber(); };
    const double h = p.height;
    if (p.singleWeight == 0) return stop(" 请输入 单根杆柱重量 P单杆(kN) ", missing, box("Text_P单杆"));
    if (empty("Text_P上横担"))
        return stop(" 请输入 上横担重量 P上横担(kN) (无上横担请输入零) ", missing, box("Text_P上横担"));
    if (empty("Text_P下横担")) return stop(" 请输入 下横担重量 P下横担(kN) ", missing, box("Text_P下横担"));
    if (empty("Text_P杆补"))
        return stop(" 请输入 补强梁重量 P补强梁(kN) (无补强梁请输入零) ", missing, box("Text_P杆补"));
    if (empty("Text_P叉梁")) return stop(" 请输入 叉梁重量 P叉梁(kN) (无叉梁请输入零) ", missing, box("Text_P叉梁"));
    // A height is asked for only when its member has weight; the fork beam's one weight governs
    // both of its heights. The upper limits hold whatever the weight, and equality passes: with h
    // = 18, a beam height of 18 is accepted and 18.5 is not.
    if (p.upperArmWeight != 0 && p.upperArmHeight == 0)
        return stop(" 请输入 上横担高度 h上横担(m) ", missing, box("Text_h上横担"));
    if (p.lowerArmWeight != 0 && p.lowerArmHeight == 0)
        return stop(" 请输入 下横担高度 h下横担(m) ", missing, box("Text_h下横担"));
    if (p.beamWeight != 0 && p.beamHeight == 0) return stop(" 请输入 补强梁高度 h补强梁(m) ", missing, box("Text_h杆补"));
    if (p.beamHeight > h) return stop(" 补强梁高度 h补强梁 不能大于 杆柱高度 h总长  ", missing, box("Text_h杆补"));
    if (p.braceWeight != 0 && p.upperBraceHeight == 0)
        return stop(" 请输入 上叉梁高度 h上叉(m) ", missing, box("Text_h上叉"));
    if (p.upperBraceHeight > h)
        return stop(" 上叉梁高度 h上叉 不能大于 杆柱高度 h总长  ", missing, box("Text_h上叉"));
    if (p.braceWeight != 0 && p.lowerBraceHeight == 0)
        return stop(" 请输入 下叉梁高度 h下叉(m) ", missing, box("Text_h下叉"));
    if (p.lowerBraceHeight > p.upperBraceHeight)
        return stop(" 下叉梁高度 h下叉 不能大于 上叉梁高度 h上叉  ", missing, box("Text_h下叉"));
    return true;
}

// The boxes are read without a null test, so the pole page must be built first. The four diameter
// boxes are read only for a tapered pole; otherwise both ends take the same inner and outer
// diameter.
erected::PoleShape ErectionWizard::poleShapeOfBoxes(bool tapered, double equalInner, double equalOuter) const {
    const auto v = [this](const char* name) { return box(name)->value(); };
    erected::PoleShape p;
    p.height = v("Text_h杆");
    p.innerSmall = tapered ? v("Text_d小内") : equalInner;
    p.innerBig = tapered ? v("Text_d大内") : equalInner;
    p.outerSmall = tapered ? v("Text_D小外") : equalOuter;
    p.outerBig = tapered ? v("Text_D大外") : equalOuter;
    p.singleWeight = v("Text_P单杆");
    p.upperArmWeight = v("Text_P上横担");
    p.upperArmHeight = v("Text_h上横担");
    p.lowerArmWeight = v("Text_P下横担");
    p.lowerArmHeight = v("Text_h下横担");
    p.beamWeight = v("Text_P杆补");
    p.beamHeight = v("Text_h杆补");
    p.braceWeight = v("Text_P叉梁");
    p.upperBraceHeight = v("Text_h上叉");
    p.lowerBraceHeight = v("Text_h下叉");
    return p;
}

// Each part is tested first because it may not have been built. In the moment grid the loop starts
// at column 1, which leaves the row caption standing.
void ErectionWizard::clearLiftResults() {
    if (diagram_) diagram_->clearLines();
    if (list1_) {
        list1_->clear();
        list1_->setColumnCount(0);
        list1_->setHeaderLabels({});
    }
    if (grid2_)
        for (int c = 1; c < grid2_->cols(); ++c) grid2_->setText(1, c, QString());
}

// The text is cut, not rounded, at this step: a normalised 0.87654 becomes 0.876. It is written
// back only when it differs, which avoids a needless change signal.
void ErectionWizard::cutEfficiency(QComboBox* list) {
    const QString text = q(common::FormatMagnitude(s8(list->currentText()))).left(5);
    if (text != list->currentText()) list->setEditText(text);
}

// The handler keeps the pointer held and writes through it on later changes, so the variable must
// live as long as the list.
QComboBox* ErectionWizard::addEfficiencyList(QWidget* page, int left, int top, int captionWidth, int width,
                                             double* held) {
    caption(page, "滑车效率:", "Label滑车效率", left, top, captionWidth);
    comboMu_ = addNumberList("Combo_μ", {"0.8", "0.85", "0.9", "0.95"},
                             [this, held] { *held = NumberOrZero(comboMu_->currentText()); });
    comboMu_->setParent(page);
    place(comboMu_, left + captionWidth, top, width, 330);
    comboMu_->installEventFilter(this);
    // In an editable list the typing focus sits in the line edit, so both widgets are watched;
    // leavesEfficiency accepts a loss of focus from either.
    if (comboMu_->lineEdit()) comboMu_->lineEdit()->installEventFilter(this);
    return comboMu_;
}

bool ErectionWizard::leavesEfficiency(const QObject* watched, const QEvent* event) const {
    return event->type() == QEvent::FocusOut && comboMu_ && (watched == comboMu_ || watched == comboMu_->lineEdit());
}

// Replaces whatever the box held in both cases, so a value typed earlier is lost on each call.
void ErectionWizard::setGinPoleGap(bool middle, const QString& middleText) {
    showWithCaption("Text_m", !middle);
    box("Text_m")->setText(middle ? middleText : QString());
}

ChoiceList* ErectionWizard::addSegmentCountList(QWidget* page, std::function<void()> handler) {
    caption(page, "杆塔分段数:", "Label分段数", 120, 120, 1400);
    QStringList counts;
    // The limit of 10 matches the ten sets of segment fields and the ten maxima that
    // putSegmentFields takes; a larger count would need all of them extended.
    for (int i = 1; i <= 10; ++i) counts << QString::number(i);
    ChoiceList* list = addChoiceList("Combo分段数", counts, std::move(handler));
    list->setParent(page);
    place(list, 1520, 120, 1000, 330);
    caption(page, "(各段重量分别按均布计算)", "Label分段说明", 2700, 120, 3500);
    return list;
}

// Equality counts as too high. With k = 8, z = 7 and m = 1, an inner or middle pole fails because
// 7 + 1 reaches 8, while an outer pole passes because only z = 7 is compared. A position that is
// none of the three passes unchecked.
bool ErectionWizard::supportBelowCentre(const QString& position, double z, double m, double k) {
    using namespace wizard_texts;
    const QString missing = "缺少参数";
    const QString kText = fmt(k, "0.000");
    if (position == Inner && z + m >= k) return stop(" 请输入 抱杆支点与杆底距离 z+m 应小于杆重心高度 " + kText, missing);
    if (position == Middle && z + m >= k) return stop(" 请输入 抱杆支点与杆底距离 z 应小于杆重心高度 " + kText, missing);
    if (position == Outer && z >= k) return stop(" 请输入 杆支点与杆底距离 z 应小于杆重心高度 " + kText, missing, box("Text_z"));
    return true;
}

double ErectionWizard::number(const QString& text) { return common::LeadingNumber(s8(text)); }

QString ErectionWizard::plain(double v) { return q(common::NumberText(v)); }

QString ErectionWizard::fmt(double v, const char* pattern) { return q(common::FormatPattern(v, pattern)); }

QLabel* ErectionWizard::addResultRow(QWidget* page, const ResultRow& row, int left, int top, int captionWidth,
                                     int valueWidth) {
    QLabel* c = caption(page, row.caption, row.captionName, left, top, captionWidth);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption ends at its box: where its text needs more room than its width in the font in
    // use, it takes it to its left.
    const int lacks = c->sizeHint().width() - c->width();
    // The right edge stays fixed while the caption grows to the left: 100 pixels wide at x = 200
    // but needing 130, it moves to x = 170 and still ends at 300.
    if (lacks > 0) c->setGeometry(c->x() - lacks, c->y(), c->width() + lacks, c->height());
    QLabel* v = row.cleared ? addResultLabel(row.name) : addLabel(QString(), row.name);
    v->setParent(page);
    place(v, left + captionWidth + 60, top + 30, valueWidth, 300);
    v->setFrameShape(QFrame::Panel);
    v->setFrameShadow(QFrame::Sunken);
    return v;
}

namespace {

// Builds names such as 塔段3重(kN) for clearing, writing and reading alike, so the three cannot drift
// apart. The result must match the record's field name exactly.
QString segmentField(int i, const char* what) { return QStringLiteral("塔段%1").arg(i) + what; }

}  // namespace

// Clears all ten sets whatever the count in use. It has to run before putSegmentFields, which
// writes only the segments present and would otherwise leave old values behind them.
void ErectionWizard::nullSegmentFields(db::Recordset& rs) {
    for (int i = 1; i <= 10; ++i)
        for (const char* what : {"长(m)", "重(kN)", "最大弯矩(kNm)"}) putNull(rs, segmentField(i, what));
}

// Writes up to the smallest of count, the number of segments and 10. Segments are numbered from 1
// in the record but from 0 in the vector and the maxima. When moments is false the moment fields
// are not touched and stay as nullSegmentFields left them.
void ErectionWizard::putSegmentFields(db::Recordset& rs, const std::vector<erected::TowerSegment>& segments,
                                      int count, const std::array<double, 10>& maxima, bool moments) {
    for (int i = 1; i <= count && i <= static_cast<int>(segments.size()) && i <= 10; ++i) {
        const erected::TowerSegment& s = segments[static_cast<std::size_t>(i - 1)];
        putText(rs, segmentField(i, "长(m)"), q(common::FormatPattern(s.length, "######0.000")));
        putText(rs, segmentField(i, "重(kN)"), q(common::FormatPattern(s.weight, "######0.0")));
        if (moments)
            putText(rs, segmentField(i, "最大弯矩(kNm)"),
                    q(common::FormatPattern(maxima[static_cast<std::size_t>(i - 1)], "######0.0")));
    }
}

void ErectionWizard::readSegmentFields(db::Recordset& rs, int count) {
    // The stored "10.000" shows as the typed "10" showed once left.
    ui::GridCellEditor* e = gridEditor(grid1_);
    // Segments beyond the grid's columns are skipped, so setSegmentColumns must have run with the
    // record's count first.
    for (int i = 1; i <= count && i < grid1_->cols(); ++i) {
        tryStep([&] { e->putAsLeft(1, i, fieldText(rs, segmentField(i, "长(m)"))); });
        tryStep([&] { e->putAsLeft(2, i, fieldText(rs, segmentField(i, "重(kN)"))); });
    }
}

namespace {

QString extremeField(int i, bool place) {
    return place ? QStringLiteral("M极值%1距杆顶(m)").arg(i) : QStringLiteral("M极值%1(kNm)").arg(i);
}

}  // namespace

void ErectionWizard::nullExtremeFields(db::Recordset& rs, int count) {
    for (int i = 1; i <= count; ++i) {
        putNull(rs, extremeField(i, false));
        putNull(rs, extremeField(i, true));
    }
}

// Takes the texts from the grid, so the run's extremes must still be on view. Row 1 goes to the
// moment fields and row 2 to the distance fields; empty cells are passed over, which is why
// nullExtremeFields has to come first.
void ErectionWizard::putExtremeFields(db::Recordset& rs, int count) {
    for (int row = 1; row <= 2; ++row)
        for (int i = 1; i <= count; ++i) {
            const QString cell = grid3_->text(row, i);
            if (!cell.isEmpty()) putText(rs, extremeField(i, row == 2), cell);
        }
}

// nullPoleFields and putPoleFields both walk this table, so a box added here is cleared and
// written together. The flag marks the four diameters, which are stored for a tapered pole only.
const std::array<ErectionWizard::PoleField, 15>& ErectionWizard::poleFields() {
    static const std::array<PoleField, 15> fields{{
        {"Text_h杆", "杆柱高度 h总长(m)", false},
        {"Text_d小内", "杆柱小端内径 d小(m)", true},
        {"Text_d大内", "杆柱大端内径 d大(m)", true},
        {"Text_D小外", "杆柱小端外径 D小(m)", true},
        {"Text_D大外", "杆柱大端外径 D大(m)", true},
        {"Text_P单杆", "单根杆柱重量 P单(kN)", false},
        {"Text_P上横担", "上横担重量 P上(kN)", false},
        {"Text_P下横担", "下横担重量 P下(kN)", false},
        {"Text_P杆补", "补强梁重量 P补(kN)", false},
        {"Text_P叉梁", "叉梁重量 P叉梁(kN)", false},
        {"Text_h上横担", "上横担高度 h上(m)", false},
        {"Text_h下横担", "下横担高度 h下(m)", false},
        {"Text_h杆补", "补强梁高度 h补(m)", false},
        {"Text_h上叉", "上叉梁高度 h上叉(m)", false},
        {"Text_h下叉", "下叉梁高度 h下叉(m)", false},
    }};
    return fields;
}

const std::array<ErectionWizard::BoxField, 12>& ErectionWizard::guyedRiggingFields() {
    static const std::array<BoxField, 12> fields{{
        {"Text_k知", "杆塔重心高度 k(m)"},
        {"Text_j知", "杆塔总重 j(kN)"},
        {"Text_e", "抱杆长 e(m)"},
        {"Text_ξ", "抱杆倾角 ξ(度)"},
        {"Text_T0", "拉线预张力 To(kN)"},
        {"Text_d0", "提升滑车长度 do(m)"},
        {"Text_dx", "杆塔侧面平均宽度 dx(m)"},
        {"Text_a", "抱杆底至拉线地锚距离a(m)"},
        {"Text_L1", "下系吊点至塔底距离 L1(m)"},
        {"Text_L2", "上下系吊点间距 L2(m)"},
        {"Text_y", "抱杆底至中心桩横向距离 y(m)"},
        {"Text_r", "系吊点投影长度 r(m)"},
    }};
    return fields;
}

void ErectionWizard::nullPoleFields(db::Recordset& rs) {
    putNull(rs, "杆型");
    putNull(rs, "杆柱根数");
    for (const PoleField& f : poleFields()) putNull(rs, f.field);
    putNull(rs, "杆塔分段数");
}

// For a pole of equal diameter the diameter fields are skipped and keep the Null from
// nullPoleFields, which must therefore run first. The segment count is cleared there but not
// written here.
void ErectionWizard::putPoleFields(db::Recordset& rs, const QString& poleType, int legs, bool tapered) {
    putText(rs, "杆型", poleType);
    putValue(rs, "杆柱根数", db::Value(legs));
    for (const PoleField& f : poleFields())
        if (tapered || !f.diameter) putText(rs, f.field, box(f.box)->text());
}

// Reads the shown label texts, so it must run while the results are still on the page. The labels
// are used without a null test and must all exist, except that the two for three lifting points
// are not looked up otherwise.
void ErectionWizard::putFallingRigResults(db::Recordset& rs, bool threePoints) {
    struct Result {
        const char* field;
        const char* label;
        bool threePointsOnly;
    };
    static constexpr Result results[] = {
        {"牵引绳最短长度 L牵(m)", "LabelL牵引绳", false},
        {"牵引滑车最小间距 ΔL(m)", "LabelΔL", false},
        {"吊绳1实长 L1(m)", "LabelL绳1", false},
        {"吊绳2实长 L2(m)", "LabelL绳2", true},
        {"最大T1(kN/根)", "LabelT1", false},
        {"最大T2(kN/根)", "LabelT2", true},
        {"抱杆最大压力 P(kN)", "Label抱杆", false},
        {"最大牵引力 T牵(kN)", "Label牵引", false},
        {"滑车最大受力 U(kN)", "LabelU滑车", false},
        {"抱杆脱落起立角 α脱", "Label_α脱落", false},
        {"最大制动力 F(kN/根)", "LabelF1", false},
        {"水平时塔底支撑力 F撑(kN/脚)", "LabelF支撑", false},
    };
    for (const Result& r : results) {
        if (r.threePointsOnly && !threePoints)
            putNull(rs, r.field);
        else
            putText(rs, r.field, findChild<QLabel*>(r.label)->text());
    }
}

void ErectionWizard::putDiagram(db::Recordset& rs, bool wanted) {
    if (!wanted) {
        putNull(rs, "tu");
        return;
    }
    // The picture is drawn afresh at the widget's present size, so that size decides the pixels
    // stored. The diagram must exist when wanted is true.
    const QByteArray png = diagram_->png();
    putValue(rs, "tu", db::Value(db::Bytes(png.begin(), png.end())));
}

}  // namespace kesta::calc::i
