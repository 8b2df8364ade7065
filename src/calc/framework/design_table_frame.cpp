/*
 * Lays out a titled group box of captions, six input boxes and two read-only temperature boxes, in
 * stress or sag form, and returns plain pointers to them; Qt's parent chain owns the widgets. Once
 * both forms are built, the span boxes of the two can be wired to write into one pair of numbers.
 */
#include "calc/framework/design_table_frame.h"

#include "calc/framework/qt_text.h"

namespace kesta::calc {

namespace {

// Reparenting comes first because the geometry is relative to the parent, and setParent hides the
// widget, so without show it would stay invisible.
void placeIn(QWidget* parent, QWidget* w, int left, int top, int width, int height) {
    w->setParent(parent);
    w->setGeometry(px(left), px(top), px(width), px(height));
    w->show();
}

}  // namespace

DesignTableFrame BuildDesignTableFrame(QWidget* parent, bool stress, int left, int top,
                                       const std::function<InputBox*(const QString& name)>& makeInput,
                                       const std::function<QLabel*(const QString& text)>& makeLabel) {
    const QString spanPrefix = stress ? "Text_应力表" : "Text_弛度表";
    const QString valuePrefix = stress ? "Text_σdb" : "Text_fdb";
    const QString tempPrefix = stress ? "Text应力表" : "Text弛度表";
    DesignTableFrame f;
    f.frame = new QGroupBox(stress ? "应力表实际参数(MPa)" : "弛度表实际参数(m)", parent);
    f.frame->setObjectName(stress ? "Frame应力表" : "Frame弛度表");
    f.frame->setGeometry(px(left), px(top), px(4500), px(1980));
    const int col1 = 1750, col2 = 3100, width = 1250;
    placeIn(f.frame, makeLabel("代表档距(m)"), 150, 330, 1500, 300);
    QLabel* small = makeLabel("小");
    QLabel* large = makeLabel("大");
    small->setAlignment(Qt::AlignCenter);
    large->setAlignment(Qt::AlignCenter);
    placeIn(f.frame, small, col1, 330, width, 300);
    placeIn(f.frame, large, col2, 330, width, 300);
    const char* const names[6] = {"L小", "L大", "高小", "高大", "低小", "低大"};
    // The order fixes the indexes used below: 0 and 1 are the spans, then small and large for
    // high, then for low; i = 2 under stress gives "Text_σdb高小".
    for (int i = 0; i < 6; ++i) f.boxes[i] = makeInput((i < 2 ? spanPrefix : valuePrefix) + names[i]);
    placeIn(f.frame, f.boxes[0], col1, 660, width, 345);
    placeIn(f.frame, f.boxes[1], col2, 660, width, 345);
    placeIn(f.frame, makeLabel("查表温度"), 150, 1305, 800, 300);
    for (int row = 0; row < 2; ++row) {
        auto* t = new QLineEdit(f.frame);
        t->setObjectName(tempPrefix + (row == 0 ? "高温" : "低温"));
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setAlignment(Qt::AlignCenter);
        (row == 0 ? f.highTemperature : f.lowTemperature) = t;
        // Row 1 gives y = 1500 and takes boxes 4 and 5.
        const int y = 1080 + row * 420;
        placeIn(f.frame, t, 950, y, 700, 345);
        placeIn(f.frame, f.boxes[2 + row * 2], col1, y, width, 345);
        placeIn(f.frame, f.boxes[3 + row * 2], col2, y, width, 345);
    }
    return f;
}

void ShareTableSpans(const DesignTableFrame& stress, const DesignTableFrame& sag, double* smallSpan,
                     double* largeSpan, const std::function<void()>& clear) {
    for (const DesignTableFrame* f : {&stress, &sag})
        for (int i = 0; i < 2; ++i) {
            InputBox* box = f->boxes[i];
            double* target = i == 0 ? smallSpan : largeSpan;
            // The handler outlives this call, so it copies the box pointer and clear; both targets
            // must live as long as the boxes. Whichever frame was edited last sets the number.
            box->onChange = [box, target, clear] {
                // Clearing first keeps the new span from being wiped if clear resets it.
                clear();
                *target = NumberOrZero(box->text());
            };
        }
}

}  // namespace kesta::calc
