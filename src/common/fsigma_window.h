// "Form_fσ": converts between the horizontal stress (or tension) of a rope and its maximum sag in
// one observation span, by the catenary or the parabola. Reads the common line data; writes
// nothing.
#pragma once

#include <QDialog>
#include <QString>

#include "session/app_state.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kesta::common {

class FSigmaWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 1250;

    // nodeText: the catalogue node selected in the main window, for the caption.
    FSigmaWindow(AppState& state, const QString& nodeText, QWidget* parent = nullptr);

    // Handlers, public for the tests.
    void Option_线型_Click(int index);  // 1 导线, 2 地线, 3 其它线绳
    void Option_方法_Click(int index);  // 1 悬链线法, 2 抛物线法
    void Check1_Click();
    void Com_f_Click();
    void Com_σ_Click();
    void Com_σH_Click();
    void Com_Hσ_Click();

    const QString& ropeKind() const { return ropeKind_; }
    const QString& calcMethod() const { return calcMethod_; }
    bool stressGiven() const { return stressGiven_; }
    bool sagGiven() const { return sagGiven_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void ClearStaleResults();
    void UpdateSpecificLoad();
    void textChanged(QLineEdit* box);
    QLineEdit* makeBox(const char* name);
    QLabel* symbolFor(QLineEdit* box) const;
    void setSymbolColour(QLabel* label, bool editing);
    void setBoxBackground(QLineEdit* box, const QColor& colour);
    void showHelp();

    AppState& state_;
    QString nodeText_;
    bool placed_ = false;

    double S_ = 0, W_ = 0, g_ = 0, L_ = 0, h_ = 0, sigma_ = 0, H_ = 0, f_ = 0;
    QString ropeKind_;
    QString calcMethod_;
    bool editingStress_ = false, editingTension_ = false, editingSag_ = false;
    bool stressGiven_ = false, sagGiven_ = false;

    QRadioButton* optKind_[4] = {};
    QRadioButton* optMethod_[3] = {};
    QCheckBox* check1_ = nullptr;
    QLineEdit *textS_ = nullptr, *textW_ = nullptr, *textG_ = nullptr, *textL_ = nullptr, *textH_ = nullptr;
    QLineEdit *textSigma_ = nullptr, *textTension_ = nullptr, *textF_ = nullptr;
    QLabel *labelType_ = nullptr, *labelS_ = nullptr, *labelW_ = nullptr, *labelG_ = nullptr;
    QLabel* hidden_[6] = {};  // 导线型号, 导线面积, 导线重, 地线型号, 地线面积, 地线重
    QLabel *symSigma_ = nullptr, *symH_ = nullptr, *symF_ = nullptr, *symL_ = nullptr;
    QPushButton *comF_ = nullptr, *comSigma_ = nullptr;
    QToolButton *comHSigma_ = nullptr, *comSigmaH_ = nullptr;
    QLabel* picHelp_ = nullptr;
};

}  // namespace kesta::common
