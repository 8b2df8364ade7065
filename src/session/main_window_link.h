// The main window as the windows below it reach it: the calculation windows, the common data,
// the tools and the record book go back to it, open the record book or the common data through
// it, read the node chosen in its catalogue and start a calculation of the current table. The
// main window (src/shell) implements it; nothing below the shell knows more of it.
#pragma once

#include <QString>

class QWidget;

namespace kesta {

class MainWindowLink {
public:
    // The main window itself: shown again when a window leaves for the catalogue, the parent of
    // the tools' dialogs, the frame the record book centres on.
    virtual QWidget* widget() = 0;

    // The catalogue node chosen in the tree: its key ("K1") and its text; empty when none is.
    virtual QString selectedNodeKey() const = 0;
    virtual QString selectedNodeText() const = 0;

    // The one instance of a registered window ("FormA" the record book, "Form基本" and
    // "Form基本2" the common data), created on first use; nullptr when none is registered.
    virtual QWidget* windowInstance(const QString& name) = 0;

    // A new calculation or a recalculation of the current table (the record book's commands):
    // through the common-data gate where the table needs the common data.
    virtual void ShowCalculationForm() = 0;
    // The calculation window of the current table at once, past the gate (the common-data
    // view's "下一步 >>").
    virtual void showCalculationWindow() = 0;

protected:
    ~MainWindowLink() = default;
};

}  // namespace kesta
