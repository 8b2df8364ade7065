/*
 * Turns a line edit into a read-only box that takes the focus by click, and attaches an event
 * filter that recolours its labels, and optionally its background, as the focus comes and goes.
 * The filter is a child of the box, so it is destroyed with it.
 */
#include "calc/framework/result_focus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include "calc/framework/qt_text.h"

namespace kesta::calc {

namespace {

class ResultFocusLook : public QObject {
public:
    ResultFocusLook(QLineEdit* box, const QList<QLabel*>& labels, bool background)
        : QObject(box), box_(box), background_(background) {
        for (QLabel* l : labels) labels_.push_back(l);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)) return false;
        const bool in = event->type() == QEvent::FocusIn;
        // The labels are held by QPointer since one may be destroyed before the box.
        for (const QPointer<QLabel>& l : labels_)
            if (l) setTextColour(l, in ? SketchFocused : SketchIdle);
        if (background_) {
            QPalette p = box_->palette();
            // Both colours come from the application's palette, as the box's own Base is
            // overwritten here.
            p.setColor(QPalette::Base, in ? qApp->palette().color(QPalette::ToolTipBase)
                                          : qApp->palette().color(QPalette::Base));
            box_->setPalette(p);
        }
        // False lets the box still handle the focus event itself.
        return false;
    }

private:
    QLineEdit* box_;
    QList<QPointer<QLabel>> labels_;
    bool background_;
};

}  // namespace

void makeFocusableResult(QLineEdit* result, const QList<QLabel*>& labels, bool focusBackground) {
    result->setReadOnly(true);
    result->setFocusPolicy(Qt::ClickFocus);
    result->installEventFilter(new ResultFocusLook(result, labels, focusBackground));
}

}  // namespace kesta::calc
