/*
 * Shows the stored common line data read-only and decides, as it closes, which window comes next.
 * The constructor builds the controls first, then loads the first record into the labels, which it
 * finds by object name. The calculation's layout decides whether the temperature, source and
 * insulator-string frames appear and are filled. Both buttons only note a target in returnTarget_
 * and close the window; closeEvent then reads it and opens the calculation, the record book or the
 * main window. Closing by any other route leaves the target empty, which leads to the main window.
 */
#include "common/common_data_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>

#include "common/common_data_gate.h"
#include "common/common_data_widgets.h"
#include "platform/db/recordset.h"
#include "platform/help/help.h"
#include "platform/help/help_picture.h"
#include "platform/ui/placement.h"
#include "schema/catalogue.h"
#include "session/app_state.h"
#include "session/main_window_link.h"

namespace kesta::common {

namespace {

// The label takes the size of its text, and the 3 pixels added to y bring that text level with the
// 24-pixel value box placed at the same y.
QLabel* caption(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->adjustSize();
    l->move(x, y + 3);
    return l;
}

// A value shown as in a read-only box.
QLabel* value(QWidget* parent, const char* name, int x, int y, int w) {
    auto* l = new QLabel(parent);
    // Form_Load finds the label by this name, so it must match the entry in the Shown tables
    // there; a mismatch leaves the box empty without an error.
    l->setObjectName(QString::fromUtf8(name));
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xff, 0xff, 0xff));
    l->setPalette(p);
    l->setIndent(4);
    l->setGeometry(x, y, w, 24);
    return l;
}

struct Shown {
    const char* label;
    const char* field;
};

}  // namespace

// The fixed size has to be set before Form_Load, which centres the window by its size, and the
// controls must exist before it fills them. The window has no parent and frees itself on closing.
CommonDataViewWindow::CommonDataViewWindow(AppState& state, MainWindowLink& main)
    : QWidget(nullptr, Qt::Window), state_(state), main_(main) {
    setObjectName("Form基本2");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("公用数据");
    ui::useDesignFontSize(this);
    setFixedSize(720, 540);
    buildControls();
    Form_Load();
}

// Defined here because the header only forward-declares db::Recordset, and the unique_ptr member
// needs the complete type to delete it.
CommonDataViewWindow::~CommonDataViewWindow() = default;

void CommonDataViewWindow::buildControls() {
    auto* note = new QLabel("请首先确认以下公用数据仍然适用,如有更改请另建一个新的工程文件,再进行计算。", this);
    note->setObjectName("Label8");
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet("color: #b00000;");
    note->setGeometry(20, 12, 680, 36);

    // The kind forms the middle of the four label names: "地线" gives "Label地线型", "Label地线重",
    // "Label地线截面积" and "Label地线弹性模量", the names Form_Load looks up.
    auto typeFrame = [this](const QString& title, const char* frameName, const QString& kind, int y) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(QString::fromUtf8(frameName));
        f->setGeometry(20, y, 680, 86);
        caption(f, "型号:", 16, 22);
        value(f, ("Label" + kind + "型").toUtf8().constData(), 126, 22, 180);
        caption(f, "每米自重(N/m):", 16, 52);
        value(f, ("Label" + kind + "重").toUtf8().constData(), 126, 52, 180);
        caption(f, "截面积(mm2):", 356, 22);
        value(f, ("Label" + kind + "截面积").toUtf8().constData(), 466, 22, 180);
        caption(f, "弹性模量(MPa):", 356, 52);
        value(f, ("Label" + kind + "弹性模量").toUtf8().constData(), 466, 52, 180);
    };
    typeFrame("地线", "Frame_地线", "地线", 54);
    typeFrame("导线", "Frame_导线", "导线", 146);

    auto* site = new QGroupBox("现场温度", this);
    site->setObjectName("Frame_现场温度");
    site->setGeometry(20, 238, 480, 118);
    caption(site, "现场最低温度:", 16, 22);
    value(site, "Label起始温度", 186, 22, 60);
    caption(site, "度", 252, 22);
    caption(site, "如需降温补偿,需要降温:", 16, 52);
    value(site, "Label降温", 186, 52, 60);
    caption(site, "度", 252, 52);
    caption(site, "每", 16, 82);
    value(site, "Label温度梯度", 38, 82, 48);
    caption(site, "度进行一组计算共", 92, 82);
    value(site, "Label温度个数", 206, 82, 48);
    caption(site, "组", 260, 82);

    auto* source = new QGroupBox("设计院提供资料", this);
    source->setObjectName("Frame_资料");
    source->setGeometry(512, 238, 188, 118);
    const char* captions[] = {nullptr, "应力表", "弛度表"};
    // Index 0 stays null, so the indices match the numbers in the object names; the second button
    // lands at y = 30 + 36 = 66.
    for (int i = 1; i <= 2; ++i) {
        option_[i] = new QRadioButton(captions[i], source);
        option_[i]->setObjectName(QString("Option_资料(%1)").arg(i));
        option_[i]->setGeometry(40, 30 + (i - 1) * 36, 120, 24);
    }

    auto* table = new QGroupBox("应力表或弛度表中所对应的温度", this);
    table->setObjectName("Frame_表温度");
    table->setGeometry(20, 364, 680, 56);
    caption(table, "t低(℃):", 16, 22);
    value(table, "Label较低温度", 90, 22, 70);
    caption(table, "t高(℃):", 356, 22);
    value(table, "Label较高温度", 430, 22, 70);

    auto* string = new QGroupBox("耐张绝缘子串", this);
    string->setObjectName("Frame_耐张串");
    string->setGeometry(20, 428, 680, 56);
    caption(string, "每相单侧耐张串总重/子导线根数(N/根):", 16, 22);
    value(string, "Label耐张串重", 262, 22, 90);
    caption(string, "平均长度(m):", 412, 22);
    value(string, "Label耐张串长", 506, 22, 90);

    // These four frames are hidden together for the "线型" layout; the two type frames are not in
    // the array and stay visible.
    frames_[0] = site;
    frames_[1] = source;
    frames_[2] = table;
    frames_[3] = string;

    auto* records = new QPushButton("查看计算记录", this);
    records->setObjectName("Command1");
    records->setGeometry(400, 494, 140, 34);
    connect(records, &QPushButton::clicked, this, [this] { Command1_Click(); });
    auto* next = new QPushButton("下一步 >>", this);
    next->setObjectName("Cmd下一步");
    next->setGeometry(560, 494, 140, 34);
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] { Cmd下一步_Click(); });
    // The tab order: on to the calculation, to the records, then the stored choice.
    QWidget::setTabOrder(next, records);
    QWidget::setTabOrder(records, option_[1]);
    QWidget::setTabOrder(option_[1], option_[2]);

    auto* picture = new help::HelpPicture(this);
    picture->move(20, 495);
    connect(picture, &help::HelpPicture::clicked, this, [this] { help::showTopic(this, HelpContextId); });
    help::installHelpKey(this, HelpContextId);
}

void CommonDataViewWindow::Form_Load() {
    // Uses the size set in the constructor: on a 1920 x 1080 screen the window moves to (600,
    // 270).
    placeCommonDataWindow(this);
    layout_ = CommonDataLayoutOf(state_);
    // An empty layout, as when there is no current calculation, keeps the frames visible, but the
    // return further down leaves their values blank.
    for (QGroupBox* f : frames_) f->setVisible(layout_ != LayoutType);

    // Each step on its own: what cannot be read leaves its label empty.
    try {
        if (!state_.DocumentDatabase) return;
        data_ = state_.DocumentDatabase->openRecordset(CommonDataTable);
        data_->moveFirst();
    } catch (const db::DbError&) {
        data_.reset();
        return;
    }
    // Catches errors field by field, so one missing column does not stop the labels after it. It
    // uses data_ unchecked and may run only once the recordset is open.
    auto show = [this](const Shown& s) {
        try {
            if (auto* l = findChild<QLabel*>(QString::fromUtf8(s.label)))
                l->setText(QString::fromStdString(data_->value(s.field).toText()));
        } catch (const db::DbError&) {
        }
    };
    const Shown types[] = {
        {"Label地线型", "地线型号"},          {"Label地线重", "地线每米自重(N)"},
        {"Label地线截面积", "地线截面积(mm2)"}, {"Label地线弹性模量", "地线弹性模量(MPa)"},
        {"Label导线型", "导线型号"},          {"Label导线重", "导线每米自重(N)"},
        {"Label导线截面积", "导线截面积(mm2)"}, {"Label导线弹性模量", "导线弹性模量(MPa)"},
    };
    for (const Shown& s : types) show(s);
    if (layout_ != LayoutFull) return;

    const Shown temperatures[] = {
        {"Label起始温度", "现场最低温度(℃)"}, {"Label降温", "降温补偿度数(℃)"},
        {"Label温度梯度", "温度间隔(℃)"},    {"Label温度个数", "计算次数"},
        {"Label较低温度", "较低温度(℃)"},    {"Label较高温度", "较高温度(℃)"},
    };
    for (const Shown& s : temperatures) show(s);
    try {
        const std::string source = data_->value("设计院提供资料").toText();
        // The matching button is checked and the other disabled, so a click cannot change the
        // stored choice on screen. Any other text leaves both unchecked.
        if (source == "应力表") {
            option_[1]->setChecked(true);
            option_[2]->setEnabled(false);
        } else if (source == "弛度表") {
            option_[2]->setChecked(true);
            option_[1]->setEnabled(false);
        }
    } catch (const db::DbError&) {
    }
    show({"Label耐张串重", "耐张绝缘子串平均重力(N)"});
    show({"Label耐张串长", "耐张绝缘子串平均长度(m)"});
}

void CommonDataViewWindow::Cmd下一步_Click() {
    // Must be set before close(), which runs closeEvent at once.
    returnTarget_ = "计算";
    close();
}

void CommonDataViewWindow::Command1_Click() {
    returnTarget_ = "记录";
    close();
}

void CommonDataViewWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // The recordset is released before any other window is opened or closed below.
    data_.reset();
    // A calculation window hidden behind this view ("<< 上一步") never stays hidden and loaded
    // when the view is left another way than back to it.
    if (returnTarget_ != "计算" && state_.CurrentRecordset) {
        // The catalogue gives the window name for the current table, and only hidden top-level
        // windows of that name are closed; a visible one is left alone. Closing them can run their
        // own handlers, so the main window's visibility is saved first and put back afterwards.
        if (const schema::CatalogueEntry* entry = schema::findTable(state_.CurrentRecordset->name())) {
            const QString name = QString::fromStdString(entry->window);
            const bool mainVisible = main_.widget()->isVisible();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != this && w->objectName() == name && !w->isVisible()) w->close();
            // Its own closing route must not decide where this view leads.
            main_.widget()->setVisible(mainVisible);
        }
    }
    // If the record book cannot be had, book is null and the next branch shows the main window
    // instead, because the target is still "记录".
    QWidget* book = returnTarget_ == "记录" ? main_.windowInstance("FormA") : nullptr;
    if (book) {
        book->show();
        book->raise();
        book->activateWindow();
    } else if (returnTarget_ != "计算") {
        main_.widget()->show();
    } else {
        // Only the fifteen dependent windows lead here; for any other table nothing is shown,
        // so the main window comes back rather than leave the program without a window.
        if (CommonDataLayoutOf(state_).isEmpty())
            main_.widget()->show();
        else
            main_.showCalculationWindow();
    }
}

bool CommonDataViewWindow::event(QEvent* event) {
    // The window takes the focus: "下一步 >>", the first of its tab order and its default button,
    // has it, so that Enter goes on to the calculation.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        QWidget* focused = focusWidget();
        // Focus moves only when no child holds it or the holder is hidden, as "Command1" can be
        // after "<< 上一步". A control the user has chosen keeps the focus when the window is
        // activated again.
        if (!focused || focused == this || !focused->isVisibleTo(this))
            if (auto* next = findChild<QPushButton*>("Cmd下一步")) next->setFocus(Qt::ActiveWindowFocusReason);
    }
    return QWidget::event(event);
}

}  // namespace kesta::common
