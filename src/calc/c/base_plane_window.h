// FormC2: the earthwork of the construction base of a tower on a hillside
// ("临山杆塔施工基面土石方量计算"). The computation is calc/c/base_plane.h; the record table is
// "C2坡基面".
#pragma once

#include "calc/c/c_windows_earthwork.h"

namespace kesta::calc::c {

class BasePlaneWindow : public EarthworkWindow {
public:
    BasePlaneWindow(AppState& state, MainWindowLink& main);

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:

    std::vector<std::pair<InputBox*, QWidget*>> lines_;  // the dimension line of each geometry input
};

}  // namespace kesta::calc::c
