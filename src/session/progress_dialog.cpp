#include "session/progress_dialog.h"
#include "platform/ui/placement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace kesta {

namespace {

QPointer<ProgressDialog>& openInstance() {
    static QPointer<ProgressDialog> instance;
    return instance;
}

}  // namespace

ProgressDialog::ProgressDialog(AppState& state)
    // No close box: only the calculation that showed the dialog closes it.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state) {
    setObjectName(QStringLiteral("Form进度"));
    setWindowTitle(QStringLiteral("计算进行中,请等候"));
    setAttribute(Qt::WA_DeleteOnClose);

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setMinimum(0);
    progressBar1_->setMaximum(100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(true);

    cmdStop_ = new QPushButton(QStringLiteral("停止"), this);
    cmdStop_->setObjectName(QStringLiteral("Cmd_停止"));
    cmdStop_->setMinimumWidth(80);
    connect(cmdStop_, &QPushButton::clicked, this, [this] { cmdStopClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->setSpacing(14);
    layout->addWidget(progressBar1_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdStop_);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    setFixedSize(380, sizeHint().height());

    state_.StopRequested = false;
}

ProgressDialog::~ProgressDialog() = default;

ProgressDialog* ProgressDialog::show(AppState& state, QWidget* parent) {
    QPointer<ProgressDialog>& instance = openInstance();
    if (!instance) {
        instance = new ProgressDialog(state);
        if (parent) {
            QWidget* owner = parent->window();
            if (QWindow* ownerWindow = owner->windowHandle()) {
                instance->createWinId();
                instance->windowHandle()->setTransientParent(ownerWindow);
            }
            connect(owner, &QObject::destroyed, instance, &QWidget::close);
        }
    }
    instance->QWidget::show();
    return instance;
}

ProgressDialog* ProgressDialog::current() { return openInstance(); }

void ProgressDialog::setMaximum(int maximum) { progressBar1_->setMaximum(maximum); }

void ProgressDialog::setValue(int value) { progressBar1_->setValue(value); }

void ProgressDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) return;
    placed_ = true;
    ui::centreOnScreen(this);
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
    event->accept();
    // Unloaded: the next show starts a fresh dialog, even before this one is deleted.
    if (openInstance() == this) openInstance() = nullptr;
}

void ProgressDialog::cmdStopClick() { state_.StopRequested = true; }

}  // namespace kesta
