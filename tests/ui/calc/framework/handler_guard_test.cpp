// The guards that stop an exception a handler lets out: the application's, around every event,
// and the calculation windows' own, around the handlers of their inputs. Each stops the
// exception where it stands, counts it, and what follows goes on as before.
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "calc/framework/calc_window.h"
#include "platform/numbers/arith.h"
#include "session/guarded_application.h"

namespace kesta::test {
namespace {

// A handler that fails on the text "1e999" and otherwise notes what it saw.
struct FailingHandler {
    QString seen;
    void operator()(const QString& text) {
        if (text == "1e999") throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "Overflow");
        seen = text;
    }
};

TEST(HandlerGuards, StopAnExceptionAHandlerLetsOutAndGoOn) {
    struct Case {
        const char* what;
        // Builds the box with the failing handler.
        std::function<std::unique_ptr<QLineEdit>(FailingHandler&)> box;
        bool keys;  // typed key by key (through the event loop), or its texts set by the program
    };
    const Case cases[] = {
        {"a plain box's change handler, typed", [](FailingHandler& h) {
             auto box = std::make_unique<QLineEdit>();
             QObject::connect(box.get(), &QLineEdit::textChanged, [&h](const QString& t) { h(t); });
             return box;
         }, true},
        {"an input box's change handling, set by the program", [](FailingHandler& h) {
             auto box = std::make_unique<calc::InputBox>(nullptr, 0, false, false);
             calc::InputBox* b = box.get();
             b->onChange = [&h, b] { h(b->text()); };
             return std::unique_ptr<QLineEdit>(std::move(box));
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FailingHandler handler;
        std::unique_ptr<QLineEdit> box = c.box(handler);
        box->show();
        const int before = stoppedExceptions();
        if (c.keys) {
            box->activateWindow();
            box->setFocus();
            QTest::keyClicks(box.get(), "1e9999");
        } else {
            for (const char* text : {"1e99", "1e999", "1e9999"}) box->setText(text);
        }
        // Past the text it failed on the handler went on to the next; the guard counted the one.
        EXPECT_EQ(box->text(), "1e9999");
        EXPECT_EQ(handler.seen, "1e9999");
        EXPECT_EQ(stoppedExceptions(), before + 1);
    }
}

}  // namespace
}  // namespace kesta::test
