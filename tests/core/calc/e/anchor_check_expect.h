// The checks of the ground-anchor computations speak through message boxes with OK only: the
// expectation of one refused calculation.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "common/routines/calc_message.h"

namespace kesta::calc::e {

inline void expectRefused(const std::optional<CalcFailure>& failure, const char* message, const char* title,
                          const char* focus) {
    ASSERT_TRUE(failure) << message;
    EXPECT_EQ(failure->message, message);
    EXPECT_EQ(failure->title, title) << message;
    EXPECT_EQ(failure->style, MessageStyle::Plain) << message;
    EXPECT_EQ(failure->focus, focus) << message;
}

}  // namespace kesta::calc::e
