// The progress dialog of the long calculations and the busy-cursor guard.
#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/ui/hourglass.h"
#include "session/app_state.h"
#include "session/progress_dialog.h"

namespace kesta {
namespace {

// Closes the dialog if it still exists, then delivers the pending deletions by hand, since no
// event loop runs between the tests to do it. Without this the dialog could outlive the AppState
// of its test, which its stop button writes to.
void unload(QPointer<ProgressDialog>& dialog) {
    if (dialog) dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ProgressDialog, ShowingResetsStopAndCentres) {
    AppState state;
    // Set beforehand, so that the false expected below can only come from show.
    state.StopRequested = true;
    QPointer<ProgressDialog> dialog = ProgressDialog::show(state, nullptr);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(state.StopRequested);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->objectName(), "Form进度");
    EXPECT_EQ(dialog->windowTitle(), "计算进行中,请等候");
    auto* stop = dialog->findChild<QPushButton*>("Cmd_停止");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), "停止");
    auto* bar = dialog->findChild<QProgressBar*>("ProgressBar1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    // The maximum goes in before the value, because QProgressBar ignores a value outside its
    // range.
    dialog->setMaximum(90);
    dialog->setValue(45);
    EXPECT_EQ(bar->maximum(), 90);
    EXPECT_EQ(bar->value(), 45);

    // The whole screen counts, not just the area free of panels. On a screen 1024 wide that starts
    // at 0, a dialog 300 wide would stand at x = (1024 - 300) / 2 = 362.
    const QRect screen = dialog->screen()->geometry();
    EXPECT_EQ(dialog->x(), screen.x() + (screen.width() - dialog->width()) / 2);
    EXPECT_EQ(dialog->y(), screen.y() + (screen.height() - dialog->height()) / 2);
    unload(dialog);
}

TEST(ProgressDialog, StopSetsFlagAndDialogStays) {
    AppState state;
    QPointer<ProgressDialog> dialog = ProgressDialog::show(state, nullptr);
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("Cmd_停止"), Qt::LeftButton);
    // Gives a close that was merely queued by the click the chance to happen, so the checks below
    // would notice it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(state.StopRequested);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    unload(dialog);
}

TEST(ProgressDialog, OneInstanceAndCloseUnloadsIt) {
    AppState state;
    QPointer<ProgressDialog> first = ProgressDialog::show(state, nullptr);
    // While a dialog is up, show hands back that one instead of making a second.
    EXPECT_EQ(ProgressDialog::show(state, nullptr), first.data());
    EXPECT_EQ(ProgressDialog::current(), first.data());

    first->close();
    EXPECT_EQ(ProgressDialog::current(), nullptr);  // unloaded, even before it is deleted
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer turns null only when the object is really deleted, which the line above brings
    // about.
    EXPECT_TRUE(first.isNull());

    state.StopRequested = true;
    QPointer<ProgressDialog> second = ProgressDialog::show(state, nullptr);
    ASSERT_TRUE(second);
    EXPECT_FALSE(state.StopRequested);  // a fresh dialog loads again
    unload(second);
}

// The calculation disables its own window while the dialog is up; the stop button must still
// work, and the dialog goes when that window goes.
TEST(ProgressDialog, StaysUsableWhileCallerIsDisabled) {
    AppState state;
    auto* caller = new QWidget;
    caller->show();
    QPointer<ProgressDialog> dialog = ProgressDialog::show(state, caller);
    // Disabling a widget also disables its children, so the button must be shown not to follow the
    // caller.
    caller->setEnabled(false);
    auto* stop = dialog->findChild<QPushButton*>("Cmd_停止");
    EXPECT_TRUE(stop->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_TRUE(state.StopRequested);

    // The caller is on the heap so that it can go in the middle of the test. The dialog goes with
    // it, so no unload is needed at the end.
    delete caller;
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

// With no override cursor set Qt returns null, so the pointer is tested before its shape.
bool busyCursorShown() {
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

TEST(ChourGlass, NestedGuardsRestoreDefaultAtInnerRelease) {
    // The override cursor belongs to the whole application; one left by an earlier test would
    // spoil the checks below.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        ChourGlass outer;
        EXPECT_TRUE(busyCursorShown());
        {
            ChourGlass inner;
            EXPECT_TRUE(busyCursorShown());
        }
        // The inner release removes the busy cursor altogether, although the outer guard is still
        // alive. The outer release then finds none and must leave it so.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ChourGlass, ThrowOutOfScopeRestoresDefault) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    // The guard lives inside the lambda, so its destructor runs while the exception unwinds,
    // before EXPECT_THROW catches it.
    auto work = [] {
        ChourGlass guard;
        EXPECT_TRUE(busyCursorShown());
        throw std::runtime_error("failed");
    };
    EXPECT_THROW(work(), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace kesta
