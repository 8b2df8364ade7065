#include "shell/window_registry.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/main_window.h"

namespace kesta::shell {

namespace {

// Created at the first call, so a registration made during static initialisation finds the table
// ready.
QHash<QString, WindowFactory>& windows() {
    static QHash<QString, WindowFactory> m;
    return m;
}
QHash<QString, DialogFactory>& dialogs() {
    static QHash<QString, DialogFactory> m;
    return m;
}
CommonDataGate& gate() {
    static CommonDataGate g;
    return g;
}

// The modeless stand-in: closing it brings the main window back.
class PlaceholderWindow : public QWidget {
public:
    // Has no parent to delete it, hence the deleteLater() on closing. The main window must outlive
    // it.
    PlaceholderWindow(MainWindow& main) : QWidget(nullptr, Qt::Window), main_(main) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        e->accept();
        main_.show();
        deleteLater();
    }

private:
    MainWindow& main_;
};

void fill(QWidget* w, const QString& what) {
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(24, 20, 24, 16);
    auto* label = new QLabel(what, w);
    label->setObjectName("Label_说明");
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* back = new QPushButton("返回", w);
    back->setObjectName("Cmd返回");
    row->addWidget(back);
    layout->addLayout(row);
    QObject::connect(back, &QPushButton::clicked, w, &QWidget::close);
    w->resize(420, 160);
}

}  // namespace

// A second registration under the same name replaces the first.
void registerWindow(const QString& name, WindowFactory factory) { windows().insert(name, std::move(factory)); }
// An unknown name gives an empty function, to be tested before it is called.
WindowFactory findWindow(const QString& name) { return windows().value(name); }

void registerDialog(const QString& name, DialogFactory factory) { dialogs().insert(name, std::move(factory)); }
DialogFactory findDialog(const QString& name) { return dialogs().value(name); }

void setCommonDataGate(CommonDataGate g) { gate() = std::move(g); }

CommonDataGate commonDataGate() {
    if (gate()) return gate();
    return [](AppState&, MainWindow& main, GateKind) {
        QWidget* w = makePlaceholder(main, "Form基本2", main.selectedNodeText(), "公共数据窗口尚未提供。", false);
        w->show();
    };
}

// Only builds the window; showing or running it is left to the caller.
QWidget* makePlaceholder(MainWindow& main, const QString& objectName, const QString& caption, const QString& what,
                         bool modal) {
    QWidget* w;
    if (modal) {
        auto* dlg = new QDialog(&main);
        dlg->setModal(true);
        w = dlg;
    } else {
        w = new PlaceholderWindow(main);
    }
    w->setObjectName(objectName);
    w->setWindowTitle(caption);
    fill(w, what);
    return w;
}

}  // namespace kesta::shell
