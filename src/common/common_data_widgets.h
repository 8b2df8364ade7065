// Small widgets of the common-data windows.
#pragma once

#include <QLineEdit>
#include <QToolButton>

namespace kesta::common {

// A box whose maximum length limits only what the user types or pastes; text that the program
// sets is never cut.
class TypedLengthEdit : public QLineEdit {
public:
    TypedLengthEdit(int maxTyped, QWidget* parent = nullptr) : QLineEdit(parent), maxTyped_(maxTyped) {}
    int maxTyped() const { return maxTyped_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // How many characters may still be added, replacing the selection.
    int room() const;
    int maxTyped_;
};

}  // namespace kesta::common
