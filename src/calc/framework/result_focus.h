// A result box that the user may click into (read-only, skipped by Tab): while it has the focus
// its sketch labels turn red, as an input's do, and, where asked, it shows the tooltip
// background of a focused input box.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QList>

namespace kesta::calc {

void makeFocusableResult(QLineEdit* result, const QList<QLabel*>& labels, bool focusBackground);

}  // namespace kesta::calc
