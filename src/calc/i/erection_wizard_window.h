// What the whole-structure erection windows share: the line drawings of their sketches, the
// moment diagram "Picture图", and the wizard of pages stacked at one place (the first page, the
// tower page "Picture_塔", the pole page "Picture_杆", the result page "Picture2") with its page
// buttons "<< 上一步" and "下一步 >>", the lifting list "List1", the segment grid and the moment
// grids, and the lifting run under the progress dialog.
#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/framework/bottom_bar.h"
#include "calc/framework/calc_window.h"
#include "calc/framework/list_columns.h"
#include "calc/i/erected_structure.h"
#include "calc/i/erection_shared.h"
#include "session/app_state.h"
#include "session/progress_dialog.h"

class QComboBox;
class QPushButton;

namespace kesta::calc::i {

// The shared choices as the windows' lists and option buttons hold them.
namespace wizard_texts {
inline const QString Yes = erection_shared::MomentsYes;
inline const QString No = erection_shared::MomentsNo;
inline const QString Known = erection_shared::CentreKnownYes;
inline const QString Unknown = erection_shared::CentreKnownNo;
inline const QString Tapered = erection_shared::PoleTapered;
inline const QString Cylinder = erection_shared::PoleEqualDiameter;
inline const QString Inner = erection_shared::Inner;
inline const QString Middle = erection_shared::Middle;
inline const QString Outer = erection_shared::Outer;
}  // namespace wizard_texts

// A line drawing of fixed artwork (the rigging and structure sketches); its symbol letters are
// labels laid on it.
class Sketch : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QSize&)>;
    Sketch(QWidget* parent, const QString& name, Painter painter);

    // The strokes the sketches share: the ground line hatched below, a point, a dimension line
    // with its end ticks.
    static void drawGround(QPainter& p, double x1, double x2, double y);
    static void dot(QPainter& p, const QPointF& at, double radius = 2.2);
    static void dimension(QPainter& p, double x1, double x2, double y);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};

// "Picture图": the moment diagram of the lying structure, lines in twips of the picture.
class MomentDiagram : public QWidget {
    Q_OBJECT
public:
    explicit MomentDiagram(QWidget* parent);
    void setLines(std::vector<erected::DiagramLine> lines);
    void clearLines();
    const std::vector<erected::DiagramLine>& lines() const { return lines_; }
    // The picture as it stands, as PNG bytes.
    QByteArray png() const;
    // Picture图_Click does nothing.
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void draw(QPainter& p) const;
    std::vector<erected::DiagramLine> lines_;
};

class ErectionWizard : public CalcWindow {
    Q_OBJECT
public:
    ErectionWizard(AppState& state, MainWindowLink& main, WindowSpec spec);

    // "下一步 >>": the checks of the page on view; from the first page on to the structure page
    // the choices call for, or straight to the calculation; from a structure page, its checks
    // (with the weight and centre of gravity) and the calculation. A fault inside is reported as
    // "数据有误,无法继续!" titled "参数错误".
    void Cmd下一步_Click();
    // The lifting calculation on the values the page steps left.
    virtual void CalcLifting() = 0;
    // "<< 上一步": back to the first page from any other; the results stay.
    void Cmd上一步_Click();
    // A click on a row of the lifting list shows its angle as the list's tooltip.
    void List1_ItemClick(QTreeWidgetItem* item);

    QWidget* firstPage() const { return picture1_; }      // "Picture1"
    QWidget* towerPage() const { return pictureTower_; }  // "Picture_塔"
    QWidget* polePage() const { return picturePole_; }    // "Picture_杆"
    QWidget* resultPage() const { return picture2_; }     // "Picture2"
    QPushButton* nextButton() const { return next_; }     // "Cmd下一步"
    QPushButton* backButton() const { return back_; }     // "Cmd上一步"
    QTreeWidget* list1() const { return list1_; }
    ui::FlexGrid* segmentGrid() const { return grid1_; }   // "MSFlexGrid1"
    ui::FlexGrid* momentGrid() const { return grid2_; }    // "MSFlexGrid2"
    ui::FlexGrid* extremesGrid() const { return grid3_; }  // "MSFlexGrid3"
    MomentDiagram* diagram() const { return diagram_; }    // "Picture图"
    bool calcFailed() const { return calcFailed_; }

protected:
    // The page step does the checks and the calculation: the skeleton's own have nothing to do.
    bool validate() override { return true; }
    void compute() override {}
    // The four pages at one place, each without border; the first one shown.
    void addPages(int left, int top, int width, int height);
    // The page buttons (placed by the window), "<< 上一步" disabled: called once every page is
    // built. In the tab order "下一步 >>" and "<< 上一步" follow the inputs of every page, before
    // the save and abandon buttons.
    void addPageButtons();
    // The tab order of a window that goes on from the first page, "下一步 >>", "<< 上一步" and the
    // save and abandon buttons to the later pages of inputs (in the order they were built): Tab
    // from a later page's last input wraps round to the identifier and on to "下一步 >>". (The
    // results stand just before the save buttons in every wizard: from them Tab goes on to the
    // saves.)
    void placeLaterPagesAfterCommands();
    // What stands around the pages of a window that lays out its own command row, in twips: the
    // identifier's caption and box, the bottom bar, the page buttons (made here) and the help
    // picture; the skeleton's command panel is hidden.
    struct Surround {
        int labelLeft, labelTop, labelWidth, boxLeft, boxTop, boxWidth;
        BottomBar bar;
        int backLeft, nextLeft, buttonsTop, buttonWidth, buttonHeight;
        int helpLeft, helpTop;
    };
    void placeSurround(const Surround& s);
    // A caption label on a page, captionDrop_ twips below top.
    QLabel* caption(QWidget* page, const QString& text, const QString& name, int left, int top, int width);
    // An input box on a page: its caption labelWidth wide at (left, top), the box width × 330
    // beside it; kept in boxes_, its caption in boxLabels_.
    struct PageInput {
        int left, top, labelWidth, width, maxLength;
        bool radians;
    };
    InputBox* addPageInput(QWidget* page, const QString& name, const QString& captionText, const QString& labelName,
                           const PageInput& at);
    // An option group in a holder of its own: its caption captionWidth wide at the left, the
    // buttons after it, step apart and step − 50 wide.
    struct HeldOptions {
        int captionWidth, step;
        int captionTop = 60, buttonTop = 45;
    };
    OptionGroup* addHeldOptions(QWidget* holder, const QString& captionText, const QString& labelName,
                                const QString& name, const QStringList& captions, const HeldOptions& at,
                                std::function<void(int)> handler);
    // A symbol letter on a sketch, x and y its centre in the sketch's pixels, in a face of
    // letterPixelSize_ pixels (0: the sketch labels' own face).
    QLabel* letter(QWidget* sketch, const QString& name, const QString& text, int x, int y);
    InputBox* box(const QString& name) const;
    // A page's box or list shown or hidden with its caption label ("Combo塔形" with "Label塔形",
    // "Combo塔重心" with "Label塔重"); hideEmptied also empties a box that holds a text.
    void showWithCaption(const QString& name, bool on);
    void hideEmptied(const QString& name);
    // The lifting list "List1" (columns and rows written by the calculation).
    void addLiftList(QWidget* page, int left, int top, int width, int height);
    // A read-only result grid of rows × cols, one fixed row and column.
    ui::FlexGrid* addResultGrid(QWidget* page, const QString& name, int rows, int cols);
    // The segment count list "Combo分段数" (1 to 10) at the top of the tower page, with its caption
    // "杆塔分段数:" and the note "(各段重量分别按均布计算)" after it.
    ChoiceList* addSegmentCountList(QWidget* page, std::function<void()> handler);
    // The segment grid "MSFlexGrid1" with its editor "Text表" on the tower page.
    void addSegmentGrid(QWidget* page, int left, int top, int width, int editorWidth, int editorHeight);
    // n segment columns in the segment grid and the per-segment moment grid, headed "第 i 段",
    // with their row captions; typed cells of the remaining columns stay.
    void setSegmentColumns(int n);
    // The headings of the extremes grid "MSFlexGrid3": "左～右", "极值1" .. "极值<count>", the rows
    // "M(kNm)" and "距杆顶(m)".
    void setExtremesHeadings(int count);
    // A calculation's extremes (the moments, then the places) into the grid, count columns.
    template <class Cells>
    void showExtremes(const Cells& cells, int count);
    // Both rows of the extremes emptied: no earlier run's moment or place stays beside this one's.
    void clearExtremes();
    void setExtremeCell(int row, int col, const std::string& text);
    // A calculation's labels (object name → text) and its maximum moment per segment (row 1 of
    // "MSFlexGrid2").
    template <class Labels>
    void showResultLabels(const Labels& labels);
    void showSegmentMoments(const std::vector<std::string>& cells);
    void showPage(QWidget* page);
    // A page check failed: its message (OK, no icon) and the focus; a focus on another page
    // than the one on view turns to that page first.
    bool stop(const QString& text, const QString& title, QWidget* focus = nullptr);
    // The calculation succeeded: the result page, saving on, the trace to the clipboard.
    void turnToResults();
    // Whatever the result page shows, the record can hold; otherwise the calculation ends as a
    // run-time failure (this text, no title of its own), with nothing of it left shown.
    bool resultsKept(const char* runtimeFailure);
    // The diameter checks of a tapered pole ("拔梢杆"), in order, titled "缺少参数", the focus on
    // the box concerned.
    bool taperedDiameterChecks(const erected::PoleShape& p);
    // The checks of the pole page's weights and member heights, in order (after the diameters),
    // titled "缺少参数"; a weight box without a number counts as empty.
    bool poleMemberChecks(const erected::PoleShape& p);
    // The gin pole's support below the centre of gravity k of a lying pole: z + m for an inner or
    // a middle gin pole, z for an outer one; titled "缺少参数".
    bool supportBelowCentre(const QString& position, double z, double m, double k);
    // The pole page's boxes; an equal-diameter pole holds the diameters given (d, D) whatever
    // its hidden boxes contain.
    erected::PoleShape poleShapeOfBoxes(bool tapered, double equalInner = 0.1, double equalOuter = 0.2) const;
    // Clear's share: the diagram, the lifting list with its columns, row 1 of the moment grid.
    void clearLiftResults();
    // The efficiency list keeps the first five characters of its normalised text on leaving.
    static void cutEfficiency(QComboBox* list);
    // The efficiency list "Combo_μ" (kept in comboMu_), its caption "滑车效率:" captionWidth wide
    // at (left, top), the list width × 330 after it; each change of its text goes to held.
    QComboBox* addEfficiencyList(QWidget* page, int left, int top, int captionWidth, int width, double* held);
    // The focus leaves the efficiency list (or its line edit).
    bool leavesEfficiency(const QObject* watched, const QEvent* event) const;
    // "Text_m" for the gin pole's position: for a middle gin pole hidden with its caption, holding
    // middleText; otherwise shown and empty.
    void setGinPoleGap(bool middle, const QString& middleText);
    // The number a text begins with (0 where there is none), and a value in the program's
    // number texts: as it stands, or in a pattern.
    static double number(const QString& text);
    static QString plain(double v);
    static QString fmt(double v, const char* pattern);
    // The list's columns (texts, widths in twips) and its rows.
    template <class Columns, class Rows>
    void presentList(const Columns& columns, const Rows& rows);
    // A result on the result page: its caption right-aligned, its value in a sunken label
    // beside it (emptied by Clear when cleared is set).
    struct ResultRow {
        const char* caption;
        const char* captionName;
        const char* name;
        bool cleared;
    };
    QLabel* addResultRow(QWidget* page, const ResultRow& row, int left, int top, int captionWidth, int valueWidth);
    // The tower segments of a record ("塔段<i>长(m)", "塔段<i>重(kN)", "塔段<i>最大弯矩(kNm)", i = 1 to
    // 10): all Null; then the first count of segments, lengths "######0.000", weights "######0.0"
    // and, with moments, the maxima "######0.0"; read back into the segment grid as stored.
    static void nullSegmentFields(db::Recordset& rs);
    static void putSegmentFields(db::Recordset& rs, const std::vector<erected::TowerSegment>& segments, int count,
                                 const std::array<double, 10>& maxima, bool moments);
    void readSegmentFields(db::Recordset& rs, int count);
    // The extremes of a record ("M极值<i>(kNm)", "M极值<i>距杆顶(m)", i = 1 to count): all Null;
    // then those the extremes grid shows (an empty cell stays Null).
    static void nullExtremeFields(db::Recordset& rs, int count);
    void putExtremeFields(db::Recordset& rs, int count);
    // The pole block of a record: the fields of the pole page and "杆塔分段数", all Null; then
    // the pole type, the count of legs and the boxes (the four diameters for a tapered pole only).
    struct PoleField {
        const char* box;
        const char* field;
        bool diameter;
    };
    static const std::array<PoleField, 15>& poleFields();
    // The rigging boxes of a guyed fixed gin pole that the rotating and the sliding lift share
    // (the known weight and centre, e, ξ, To, do, dx, a, L1, L2, y, r), with their record fields.
    struct BoxField {
        const char* box;
        const char* field;
    };
    static const std::array<BoxField, 12>& guyedRiggingFields();
    static void nullPoleFields(db::Recordset& rs);
    void putPoleFields(db::Recordset& rs, const QString& poleType, int legs, bool tapered);
    // The results of a falling gin-pole rig as the result labels show them, from "牵引绳最短长度
    // L牵(m)" to "水平时塔底支撑力 F撑(kN/脚)"; sling 2 and T2 Null unless there are three lifting points.
    void putFallingRigResults(db::Recordset& rs, bool threePoints);
    // The moment diagram into "tu" as PNG bytes, or Null.
    void putDiagram(db::Recordset& rs, bool wanted);

    enum class RunEnd { Finished, Stopped, Closed };
    // Runs the calculation step by step under the progress dialog (maximum 90), the window
    // disabled; the stop button or the window closing stops it. Closed: the window is gone and
    // nothing of it may be touched.
    template <class Run>
    RunEnd runUnderProgress(Run& run);

    // The page checks of the window; false after a check failed (message shown, focus moved).
    virtual bool firstPageChecks() = 0;
    virtual bool towerChecks() = 0;
    virtual bool poleChecks() = 0;
    // The page that follows the first one: the tower or the pole page, the first page itself
    // (stay), or nullptr when the calculation runs at once.
    virtual QWidget* pageAfterFirst() = 0;

    static bool shown(const QWidget* w) { return w && !w->isHidden(); }

    QWidget* picture1_ = nullptr;
    QWidget* pictureTower_ = nullptr;
    QWidget* picturePole_ = nullptr;
    QWidget* picture2_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* back_ = nullptr;
    std::map<QString, InputBox*> boxes_;
    std::map<QString, QLabel*> boxLabels_;  // "Text_x" → its caption label
    ui::FlexGrid* grid1_ = nullptr;
    ui::FlexGrid* grid2_ = nullptr;
    ui::FlexGrid* grid3_ = nullptr;
    QTreeWidget* list1_ = nullptr;
    MomentDiagram* diagram_ = nullptr;
    QComboBox* comboMu_ = nullptr;  // Combo_μ
    bool calcFailed_ = false;
    int captionDrop_ = 45;
    int letterPixelSize_ = 11;
};

template <class Cells>
void ErectionWizard::showExtremes(const Cells& cells, int count) {
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < count; ++c)
            setExtremeCell(row + 1, c + 1, cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)]);
}

template <class Labels>
void ErectionWizard::showResultLabels(const Labels& labels) {
    for (const auto& [name, text] : labels)
        if (QLabel* l = findChild<QLabel*>(QString::fromStdString(name))) l->setText(QString::fromStdString(text));
}

template <class Columns, class Rows>
void ErectionWizard::presentList(const Columns& columns, const Rows& rows) {
    list1_->clear();
    QStringList headers;
    std::vector<int> widths;
    for (const auto& c : columns) {
        headers << QString::fromStdString(c.text);
        widths.push_back(c.widthTwips);
    }
    setListColumns(list1_, headers, widths);
    QList<QTreeWidgetItem*> items;
    for (const auto& row : rows) {
        QStringList texts;
        for (const std::string& t : row) texts << QString::fromStdString(t);
        items << new QTreeWidgetItem(texts);
    }
    list1_->addTopLevelItems(items);
}

template <class Run>
ErectionWizard::RunEnd ErectionWizard::runUnderProgress(Run& run) {
    if (ProgressDialog* progress = ProgressDialog::show(state_, this)) progress->setMaximum(90);
    setEnabled(false);
    QPointer<ErectionWizard> self(this);
    bool stopped = false;
    while (run.step()) {
        if (ProgressDialog* d = ProgressDialog::current()) d->setValue(static_cast<int>(run.progressValue()));
        QCoreApplication::processEvents();
        if (!self) return RunEnd::Closed;
        // The stop button, or the window closed under the sweep.
        if (state_.StopRequested || !isVisible()) {
            run.stop();
            stopped = true;
            break;
        }
    }
    setEnabled(true);
    if (ProgressDialog* d = ProgressDialog::current()) d->close();
    if (!stopped) return RunEnd::Finished;
    state_.StopRequested = false;
    return RunEnd::Stopped;
}

}  // namespace kesta::calc::i
