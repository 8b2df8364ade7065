// "Form基本2": the read-only view of the common line data, between the catalogue and the
// calculations that depend on it.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kesta {
struct AppState;
class MainWindowLink;
namespace db {
class Recordset;
}
}  // namespace kesta

namespace kesta::common {

class CommonDataViewWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 95;

    // Creates and loads the window; it deletes itself when it closes, so that the next
    // showing starts afresh. A calculation window's "<< 上一步" shows it through
    // MainWindowLink::windowInstance("Form基本2") and then hides "Command1".
    CommonDataViewWindow(AppState& state, MainWindowLink& main);
    ~CommonDataViewWindow() override;

    const QString& CommonDataLayout() const { return layout_; }
    const QString& ReturnTarget() const { return returnTarget_; }

    void Cmd下一步_Click();  // "下一步 >>": on to the calculation window
    void Command1_Click();   // "查看计算记录": the record book

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildControls();
    void Form_Load();

    AppState& state_;
    MainWindowLink& main_;
    QString layout_;
    QString returnTarget_;
    std::unique_ptr<db::Recordset> data_;  // "基本资料", on its first record while the window is open
    QGroupBox* frames_[4] = {nullptr, nullptr, nullptr, nullptr};
    QRadioButton* option_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace kesta::common
