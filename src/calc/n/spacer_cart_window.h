// "FormN3": the safety distance of work with a spacer cart ("飞车作业安全距离验算", table
// "N3飞车"), reached through the common-data view. Page 1 ("Picture1") takes the wire that
// carries the cart (from the common line data), its tensions, the loads of the cart, the
// suspension strings and the span grid "MSFlexGrid1" (the cart span and up to four spans on each
// side, edited through "Text表"); "下一步 >>" checks it and turns to page 2 ("Picture2"): the
// crossing geometry, the crossed line's voltage, "进行计算" with the progress dialog, and the
// results. The computation is calc/n/spacer_cart.h.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <memory>

#include "calc/framework/calc_window.h"
#include "calc/n/spacer_cart.h"

namespace kesta::ui {
class FlexGrid;
class GridCellEditor;
}  // namespace kesta::ui

namespace kesta::calc::n {

// The sketch "Picture3": the cart span between its left and right ends, the cart on the wire
// above the crossed line; the marks L, N, b, a and y are labels laid on it.
class SpacerCartSketch : public QWidget {
    Q_OBJECT
public:
    explicit SpacerCartSketch(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class SpacerCartWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 1230;

    SpacerCartWindow(AppState& state, MainWindowLink& main);
    ~SpacerCartWindow() override;

    // ---- handlers --------------------------------------------------------------------------
    void Cmd下一步_Click();
    void Cmd上一步_Click();
    void Combo_电压_Click();
    void Combo_根数_Click();
    void Combo对象_Click();
    void Combo左档数_Click();
    void Combo右档数_Click();
    void Option_高低_Click(int index);

    // ---- grid procedures ---------------------------------------------------------------------
    void LayoutSpanGrid();
    void ReadSpanGrid();
    void FillSpanGrid();

    // ---- members -------------------------------------------------------------------------------
    spacer_cart::Spans spans;  // LeftSpanCount, RightSpanCount and the span members
    double CarryingLineCount = 0;
    QString LineTypeName;
    double LineUnitWeight = 0, LineSectionArea = 0, LineElasticModulus = 0;
    QString HighEnd;
    QString CrossedLineVoltage;
    double AllowedMinClearance = 0;
    double SearchStep = 0;
    // The chain of the last calculation (CartLoad and the chain members).
    const spacer_cart::Chain& chain() const { return chain_; }

    // ---- controls ----------------------------------------------------------------------------
    QWidget* page1() const { return picture1_; }  // "Picture1"
    QWidget* page2() const { return picture2_; }  // "Picture2"
    ui::FlexGrid* grid() const { return grid_; }
    ui::GridCellEditor* editor() const;
    QPushButton* nextButton() const { return next_; }
    QPushButton* backButton() const { return back_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void unloadOwn() override;

private:
    void buildPage1();
    void buildPage2();
    void spanCountChosen(ChoiceList* list, int& count);
    void focusGridCell(int row, int column);
    double* spanMember(int row, int column);
    spacer_cart::Input input() const;
    InputBox* inputRow(QWidget* page, const QString& caption, const QString& name, int left, int top,
                       int captionWidth, int boxWidth = 1200);

    std::unique_ptr<db::Recordset> CommonDataRecordset;
    spacer_cart::Chain chain_;

    QWidget* picture1_ = nullptr;
    QWidget* picture2_ = nullptr;
    SpacerCartSketch* picture3_ = nullptr;
    QPushButton* next_ = nullptr;  // "Cmd下一步"
    QPushButton* back_ = nullptr;  // "Cmd上一步"
    ChoiceList* object_ = nullptr;  // "Combo对象"
    ChoiceList* count_ = nullptr;   // "Combo_根数"
    ChoiceList* left_ = nullptr;    // "Combo左档数"
    ChoiceList* right_ = nullptr;   // "Combo右档数"
    ChoiceList* voltage_ = nullptr; // "Combo_电压"
    OptionGroup* highEnd_ = nullptr;  // "Option_高低"
    ui::FlexGrid* grid_ = nullptr;
    InputBox *Hp_ = nullptr, *H0_ = nullptr, *cart_ = nullptr, *operator_ = nullptr, *tools_ = nullptr,
             *fittings_ = nullptr, *lambda_ = nullptr, *g_ = nullptr;
    InputBox *L_ = nullptr, *N_ = nullptr, *b_ = nullptr, *a_ = nullptr;
    QLineEdit *y_ = nullptr, *H6_ = nullptr, *lambdaMin_ = nullptr, *lambdaMax_ = nullptr;
    QLabel* labelY_ = nullptr;     // "Label_y"
    QLabel* labelYmin_ = nullptr;  // "Label_Ymin"
    QLabel* labelHmax_ = nullptr;  // "Label_Hmax"
};

}  // namespace kesta::calc::n
