// Windows laid out in pixels on desktops other than their design's: drawn in the design's font
// size whatever the interface font (the family still the desktop's), and on a screen smaller than
// the window, fitted to it with their controls in a canvas that scrolls, the tab order kept, the
// focused control brought into view, and a control added later taken into the canvas.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/placement.h"

namespace kesta::ui {
namespace {

class PlacementTest : public ::testing::Test {
protected:
    void TearDown() override {
        screenSizeProvider = nullptr;
        QApplication::setFont(before_);
    }
    static void flush() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    const QFont before_ = QApplication::font();
};

TEST_F(PlacementTest, AWindowOfTheDesignFontKeepsItsSizeAndTakesTheDesktopsFamily) {
    QFont desktop = before_;
    desktop.setPointSizeF(12);
    QApplication::setFont(desktop);
    QWidget window;
    useDesignFontSize(&window);
    auto* label = new QLabel("截面积 S(mm2):", &window);
    const auto plain = std::make_unique<QLabel>("截面积 S(mm2):");
    EXPECT_EQ(label->font().pointSizeF(), 9);
    EXPECT_EQ(plain->font().pointSizeF(), 12);  // a window of Qt's layouts takes the desktop's size
    EXPECT_EQ(QFontInfo(label->font()).pixelSize(), 12);  // 9 pt at 96 pixels per inch
    // A later change of the desktop's family reaches the window; its size stays the design's.
    desktop.setFamily("DejaVu Serif");
    desktop.setPointSizeF(11);
    QApplication::setFont(desktop);
    flush();
    EXPECT_EQ(label->font().family(), "DejaVu Serif");
    EXPECT_EQ(label->font().pointSizeF(), 9);
}

TEST_F(PlacementTest, AWindowThatFitsTheScreenStaysAsItIs) {
    screenSizeProvider = [] { return QSize(1024, 768); };
    QWidget window;
    window.resize(798, 572);
    auto* button = new QPushButton("返回到目录", &window);
    button->setGeometry(660, 530, 120, 28);
    EXPECT_EQ(WindowScroll::fit(&window, QSize(798, 572)), nullptr);
    EXPECT_EQ(button->parentWidget(), &window);
    EXPECT_EQ(window.size(), QSize(798, 572));
}

TEST_F(PlacementTest, AWindowLargerThanTheScreenFitsItAndScrollsToItsControls) {
    // 911 × 512 less a frame of 4, 21, 4 and 4 pixels: room for 903 × 487.
    screenSizeProvider = [] { return QSize(911, 512); };
    QWidget window;
    window.setMinimumSize(798, 572);
    window.resize(798, 572);
    window.move(40, 30);
    auto* first = new QPushButton("进行计算", &window);
    first->setGeometry(620, 60, 160, 34);
    auto* hidden = new QLabel("e 的推荐值:", &window);
    hidden->setGeometry(10, 400, 100, 20);
    hidden->hide();
    auto* last = new QPushButton("返回到目录", &window);
    last->setGeometry(660, 530, 120, 28);
    auto* middle = new QPushButton("<< 上一步", &window);
    middle->setGeometry(620, 300, 160, 34);
    QWidget::setTabOrder(first, middle);  // the window's own order: the button made last before the low one
    ASSERT_EQ(first->nextInFocusChain(), middle);
    ASSERT_EQ(middle->nextInFocusChain(), hidden);
    ASSERT_EQ(hidden->nextInFocusChain(), last);
    WindowScroll* scroll = WindowScroll::fit(&window, QSize(798, 572));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(WindowScroll::of(&window), scroll);
    EXPECT_EQ(WindowScroll::fit(&window, QSize(798, 572)), scroll);  // once
    // As high as the room, wider by the vertical bar; moved into the area with its frame.
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    EXPECT_EQ(window.size(), QSize(798 + bar, 487));
    EXPECT_EQ(window.minimumSize(), QSize(798, 487));
    EXPECT_EQ(window.pos(), QPoint(40, 0));
    // The controls stand on the canvas where the window's code put them, hidden or not.
    EXPECT_EQ(first->parentWidget(), scroll->canvas());
    EXPECT_EQ(last->geometry(), QRect(660, 530, 120, 28));
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_FALSE(last->isHidden());
    EXPECT_EQ(scroll->canvas()->size(), QSize(798, 572));
    EXPECT_EQ(first->nextInFocusChain(), middle);
    EXPECT_EQ(middle->nextInFocusChain(), hidden);
    EXPECT_EQ(hidden->nextInFocusChain(), last);
    window.show();
    flush();
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_TRUE(last->isVisible());
    // The focus on the low button scrolls it into view, 8 pixels of room below it.
    last->setFocus();
    flush();
    EXPECT_EQ(scroll->area()->verticalScrollBar()->value(), 530 + 28 + 8 - 487);
    // A control the window's code adds later goes onto the canvas.
    auto* late = new QPushButton("查看计算记录", &window);
    late->setGeometry(620, 120, 160, 34);
    late->show();
    flush();
    EXPECT_EQ(late->parentWidget(), scroll->canvas());
    EXPECT_EQ(late->geometry(), QRect(620, 120, 160, 34));
    EXPECT_TRUE(late->isVisible());
    // A window larger than the design: the canvas takes the viewport's size.
    window.resize(903, 487);
    flush();
    EXPECT_EQ(scroll->canvas()->size(), QSize(903 - bar, 572));
}

}  // namespace
}  // namespace kesta::ui
