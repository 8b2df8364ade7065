// "Form基本": the entry window of the common line data (the one record of "基本资料").
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kesta {
struct AppState;
class MainWindowLink;
}  // namespace kesta

namespace kesta::common {

class TypePickerDialog;

class CommonDataEntryWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 95;

    // Creates and loads the window (Form_Load); it deletes itself when it closes.
    CommonDataEntryWindow(AppState& state, MainWindowLink& main);

    const QString& CommonDataLayout() const { return layout_; }
    const QString& DesignTableKind() const { return designTableKind_; }

    // Handlers, public for the picker and the tests.
    void Cmd_导线_Click();
    void Cmd_地线_Click();
    void Option_资料_Click(int index);  // 1 "应力表", 2 "弛度表"
    void Cmd保存_Click();
    void Cmd放弃_Click();
    // The normalisation of a box when it loses the focus.
    void normaliseBox(QLineEdit* box);

    // The picker's view of this window.
    QLabel* kindLabel() const { return labelKind_; }
    QLineEdit* box(const char* objectName) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tab order, which Enter follows too.
    std::vector<QWidget*> tabOrder_;
    void Form_Load();
    void buildControls();
    void openPicker(const QString& kind, const QString& standard);
    bool save();  // false when a database error stopped it (reported)

    AppState& state_;
    MainWindowLink& main_;
    QString layout_;
    QString designTableKind_;

    QGroupBox* frameConductor_ = nullptr;
    QGroupBox* frameGround_ = nullptr;
    QGroupBox* frameSite_ = nullptr;
    QGroupBox* frameSource_ = nullptr;
    QGroupBox* frameTable_ = nullptr;
    QGroupBox* frameString_ = nullptr;
    QComboBox* comboStep_ = nullptr;
    QComboBox* comboCount_ = nullptr;
    QRadioButton* option_[3] = {nullptr, nullptr, nullptr};
    QLabel* labelKind_ = nullptr;
};

}  // namespace kesta::common
