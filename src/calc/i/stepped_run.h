// A lifting calculation run one step at a time, so that the window can show its progress and
// stop it between steps: the first step prepares, each further step computes one lifting angle,
// the last one presents the results. An arithmetic fault anywhere ends the run as a failure with
// the calculation's run-time message. No Qt.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "common/routines/calc_message.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::i {

enum class RunState { Running, Finished, Failed, Stopped };

// A message box a run asks for: its text, its title ("" = no title of its own) and style.
struct RunMessage {
    std::string text;
    std::string title;
    MessageStyle style = MessageStyle::Plain;
};

// Derived provides prepare(), liftStep() (false when the lift ends), present() and
// static const char* runtimeFailure(); Result has state, failure and labels.
template <class Derived, class Result>
class SteppedRun {
public:
    // True while more steps follow; false once the run has finished, failed or stopped.
    bool step() {
        auto& self = static_cast<Derived&>(*this);
        if (result_.state != RunState::Running) return false;
        try {
            if (!prepared_) {
                prepared_ = true;
                self.prepare();
                return result_.state == RunState::Running;
            }
            if (!self.liftStep()) {
                if (result_.state == RunState::Running) self.present();
                return false;
            }
            return true;
        } catch (const common::ArithmeticError&) {
            fail({Derived::runtimeFailure(), "", MessageStyle::Plain});
            return false;
        }
    }
    RunState state() const { return result_.state; }
    // Marks the run as stopped (what the window does when StopRequested is seen).
    void stop() {
        if (result_.state == RunState::Running) result_.state = RunState::Stopped;
    }
    const Result& result() const { return result_; }

protected:
    // The run ends with this message; nothing of its results is shown.
    void fail(RunMessage m) {
        result_.state = RunState::Failed;
        result_.failure = std::move(m);
        result_.labels.clear();
    }

    bool prepared_ = false;
    Result result_;
};

// Runs oneStep again and again for about sliceMs milliseconds (at least once; 0: exactly once);
// false as soon as oneStep returns false.
template <class OneStep>
bool StepsForSlice(int sliceMs, OneStep oneStep) {
    const auto start = std::chrono::steady_clock::now();
    do {
        if (!oneStep()) return false;
    } while (sliceMs > 0 && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(sliceMs));
    return true;
}

// A run stepped to its end, without a look between the steps; its result.
template <class Run>
auto RunToEnd(Run run) {
    while (run.step()) {
    }
    return run.result();
}

}  // namespace kesta::calc::i
