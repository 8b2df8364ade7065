// The two frames of the design institute's table, "Frame应力表" and "Frame弛度表", for every
// window that has them: the builder and the shared L小 and L大 of their span boxes.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "calc/framework/calc_window.h"

namespace kesta::calc {

// One frame: L小, L大, then the values at (小, 高), (大, 高), (小, 低), (大, 低); the read-only
// temperature boxes "<prefix>高温" and "<prefix>低温".
struct DesignTableFrame {
    QGroupBox* frame = nullptr;
    InputBox* boxes[6] = {};
    QLineEdit* highTemperature = nullptr;
    QLineEdit* lowTemperature = nullptr;
};

// Builds the frame "Frame应力表" (stress = true, "应力表实际参数(MPa)", Text_应力表L小 …
// Text_σdb低大, Text应力表高温) or "Frame弛度表" at (left, top) in twips on parent; makeInput
// creates an input box of the window (at most 10 characters), makeLabel a label.
DesignTableFrame BuildDesignTableFrame(QWidget* parent, bool stress, int left, int top,
                                       const std::function<InputBox*(const QString& name)>& makeInput,
                                       const std::function<QLabel*(const QString& text)>& makeLabel);
// The two span boxes of the frames feed one L小 and one L大: their change runs clear, then
// sets *smallSpan or *largeSpan to the number the text begins with (0 when it overflows).
void ShareTableSpans(const DesignTableFrame& stress, const DesignTableFrame& sag, double* smallSpan,
                     double* largeSpan, const std::function<void()>& clear);

}  // namespace kesta::calc
