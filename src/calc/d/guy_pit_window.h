// FormD4: the guy-anchor pit position ("拉线坑位测量计算"). The terrain choice switches the
// diagram (M higher: "Picture_高", N higher: "Picture_低"), the Δh captions and the sign hint;
// the calculation fills ΔD and the 21 rows of the grid "List1" (Δh and D). A reopened record
// shows its stored rows in one column; saving it again writes those rows back as they are.
// The computation is calc/d/guy_pit.h; the record table is "D4拉线坑位".
#pragma once

#include <QLabel>
#include <QStringList>

#include "calc/d/guy_pit.h"
#include "calc/framework/calc_window.h"

namespace kesta::ui {
class FlexGrid;
}

namespace kesta::calc::d {

class GuyPitWindow : public CalcWindow {
    Q_OBJECT
public:
    GuyPitWindow(AppState& state, MainWindowLink& main);

    const QString& terrainText() const { return terrain_; }
    const QString& targetPoint() const { return target_; }
    ui::FlexGrid* list() const { return list_; }
    // The rows of the list (without its heading row).
    int listRows() const;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void terrainClicked(int index);
    void setColumns(const QStringList& headings, const std::vector<int>& widthsTwips);
    guy_pit::Inputs inputs() const;

    OptionGroup* terrains_ = nullptr;
    InputBox *dhMin_ = nullptr, *dhMax_ = nullptr, *K_ = nullptr, *h_ = nullptr, *S_ = nullptr, *theta_ = nullptr;
    QLabel *dhMinCaption_ = nullptr, *dhMaxCaption_ = nullptr, *hint_ = nullptr;
    QWidget *high_ = nullptr, *low_ = nullptr;
    QList<QLabel*> dDLabels_;
    QLineEdit* dD_ = nullptr;
    ui::FlexGrid* list_ = nullptr;
    QString terrain_, target_;
    // The 21 row texts the list shows, as the record stores them.
    QStringList rowTexts_;
};

}  // namespace kesta::calc::d
