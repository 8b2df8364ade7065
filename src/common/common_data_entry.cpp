/*
 * Collects the line data that later calculations share and writes it to CommonDataTable in the
 * open document. The constructor builds the controls and then runs Form_Load, which picks the
 * layout and shows wire types that are already stored as locked. eventFilter tidies a text box
 * when it loses the focus. Cmd保存_Click checks the boxes in a fixed order, stops at the first
 * failure and otherwise calls save, which writes one record inside a transaction. Text boxes are
 * found by object name through box, so those names tie building, checking and saving together.
 */
#include "common/common_data_entry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <cfenv>
#include <cmath>
#include <memory>

#include "common/common_data_gate.h"
#include "common/common_data_widgets.h"
#include "common/type_picker.h"
#include "platform/db/recordset.h"
#include "platform/help/help.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enter_key.h"
#include "platform/ui/option_stop.h"
#include "platform/ui/placement.h"
#include "session/app_state.h"
#include "session/main_window_link.h"

namespace kesta::common {

namespace {

constexpr int Twips = 15;  // twips per pixel

// The text without leading and trailing blanks (spaces only, as the original Trim).
QString trimBlanks(const QString& s) {
    // For a text of blanks only, first runs up to last, the second loop does not start, and the
    // result is empty.
    qsizetype first = 0, last = s.size();
    while (first < last && s[first] == QChar(' ')) ++first;
    while (last > first && s[last - 1] == QChar(' ')) --last;
    return s.mid(first, last - first);
}

// Whether the text's number lies beyond the range of a double: no value the line data can hold,
// so that its box is refused as an empty one is.
bool beyondRange(const QString& s) {
    // The number itself is dropped; only whether reading it throws matters here.
    try {
        LeadingNumber(s.toStdString());
        return false;
    } catch (const ArithmeticError&) {
        return true;
    }
}

// The number at the start of a box's text, 0 when there is none or when it lies beyond the range
// of a double (the box's own check then refuses it as it refuses an empty one).
double valueOf(const QString& s) { return beyondRange(s) ? 0 : LeadingNumber(s.toStdString()); }

// The whole number nearest to v, halves to the even neighbour, as a plain signed integer.
double nearestEven(double v) {
    // The rounding mode is set for this one call and then put back, so the result does not depend
    // on the mode the caller runs in: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(mode);
    return r;
}

QString integerText(double v) {
    if (v == 0.0) v = 0.0;  // no "-0"
    // Below 1e15 a whole number converts to long long exactly. The bound also keeps infinite, NaN
    // and very large values away from a cast whose result would be undefined.
    if (std::isfinite(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
    return QString::fromStdString(NumberText(v));
}

// The nine fields beyond the types, written in layout "线型温度".
struct TypeBox {
    const char* box;
    const char* field;
};
// Form_Load reads through this table and save writes through it, so a pair added here is both
// loaded and stored. The box names must equal those that typeFrame puts together in buildControls,
// because box returns null for a name it cannot find and the callers use the result unchecked.
const TypeBox TypeBoxes[] = {
    {"Text地线型", "地线型号"},          {"Text地线重", "地线每米自重(N)"},
    {"Text地线截面积", "地线截面积(mm2)"}, {"Text地线弹性模量", "地线弹性模量(MPa)"},
    {"Text导线型", "导线型号"},          {"Text导线重", "导线每米自重(N)"},
    {"Text导线截面积", "导线截面积(mm2)"}, {"Text导线弹性模量", "导线弹性模量(MPa)"},
};

}  // namespace

CommonDataEntryWindow::CommonDataEntryWindow(AppState& state, MainWindowLink& main)
    : QWidget(nullptr, Qt::Window), state_(state), main_(main) {
    setObjectName("Form基本");
    // Qt deletes the window after it closes, so it has to be created with new, and a plain pointer
    // to it must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("公用数据");
    ui::useDesignFontSize(this);
    // The size is given in twips: 11880 / 15 = 792 pixels wide and 8205 / 15 = 547 pixels high.
    setFixedSize(11880 / Twips, 8205 / Twips);
    // Form_Load shows, disables and fills the controls, so they must exist before it runs.
    buildControls();
    Form_Load();
}

QLineEdit* CommonDataEntryWindow::box(const char* objectName) const {
    // findChild searches the whole tree below the window, so boxes inside the group frames are
    // found as well.
    return findChild<QLineEdit*>(QString::fromUtf8(objectName));
}

void CommonDataEntryWindow::buildControls() {
    auto* note = new QLabel(
        "注意: 此次数据仅输入一次,并作为后续计算的依据。数据保存后仅在本工程内有效,如需更改请另建工程文件。", this);
    note->setObjectName("Label_注意");
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet("color: #b00000;");
    note->setGeometry(20, 10, 752, 36);

    auto label = [](QWidget* parent, const QString& caption, int x, int y, int w = -1) {
        auto* l = new QLabel(caption, parent);
        l->setTextFormat(Qt::PlainText);
        l->adjustSize();
        // The 4 pixel shift brings a caption near the middle of a 24 pixel high box that is given
        // the same y.
        l->move(x, y + 4);
        if (w > 0) l->resize(w, l->height());
        return l;
    };
    auto edit = [](QWidget* parent, const char* name, int maxTyped, int x, int y, int w) {
        auto* e = new TypedLengthEdit(maxTyped, parent);
        e->setObjectName(QString::fromUtf8(name));
        e->setGeometry(x, y, w, 24);
        return e;
    };

    // The two type frames, alike.
    auto typeFrame = [&](const QString& caption, const char* frameName, const char* kind, int y) {
        auto* f = new QGroupBox(caption, this);
        f->setObjectName(QString::fromUtf8(frameName));
        f->setGeometry(20, y, 752, 92);
        // The kind is part of each object name: "导线" gives "Text导线型", "Text导线重" and so on. The
        // checks, normaliseBox and TypeBoxes spell these names out in full, so a change to the
        // pattern has to be made there too.
        const QString k = QString::fromUtf8(kind);
        label(f, "型号:", 16, 24);
        edit(f, ("Text" + k + "型").toUtf8().constData(), 15, 126, 24, 150);
        label(f, "每米自重(N/m):", 16, 56);
        edit(f, ("Text" + k + "重").toUtf8().constData(), 7, 126, 56, 150);
        label(f, "截面积(mm2):", 316, 24);
        edit(f, ("Text" + k + "截面积").toUtf8().constData(), 7, 426, 24, 150);
        label(f, "弹性模量(MPa):", 316, 56);
        edit(f, ("Text" + k + "弹性模量").toUtf8().constData(), 7, 426, 56, 150);
        auto* b = new QPushButton("导入...", f);
        b->setObjectName("Cmd_" + k);
        b->setGeometry(620, 36, 108, 32);
        return std::pair{f, b};
    };
    auto [fc, bc] = typeFrame("导线", "Frame_导线", "导线", 54);
    auto [fg, bg] = typeFrame("地线", "Frame_地线", "地线", 154);
    frameConductor_ = fc;
    frameGround_ = fg;
    connect(bc, &QPushButton::clicked, this, [this] { Cmd_导线_Click(); });
    connect(bg, &QPushButton::clicked, this, [this] { Cmd_地线_Click(); });

    frameSite_ = new QGroupBox("现场温度", this);
    frameSite_->setObjectName("Frame_现场温度");
    frameSite_->setGeometry(20, 254, 548, 88);
    label(frameSite_, "现场最低实际温度:", 16, 24);
    edit(frameSite_, "Text起始温度", 3, 140, 24, 48);
    label(frameSite_, "度", 194, 24);
    label(frameSite_, "每", 222, 24);
    comboStep_ = new QComboBox(frameSite_);
    comboStep_->setObjectName("Combo温度梯度");
    for (int i = 1; i <= 5; ++i) comboStep_->addItem(QString::number(i));
    // Nothing is chosen at first, so the current text stays empty until the user picks an entry,
    // which is how Cmd保存_Click notices a missing choice.
    comboStep_->setCurrentIndex(-1);
    comboStep_->setGeometry(242, 24, 52, 24);
    label(frameSite_, "度进行一组计算共", 300, 24);
    comboCount_ = new QComboBox(frameSite_);
    comboCount_->setObjectName("Combo温度个数");
    for (int i = 1; i <= 10; ++i) comboCount_->addItem(QString::number(i));
    comboCount_->setCurrentIndex(-1);
    comboCount_->setGeometry(418, 24, 56, 24);
    label(frameSite_, "组", 480, 24);
    label(frameSite_, "采用降温补偿,降温:", 16, 56);
    edit(frameSite_, "Text_降温", 3, 140, 56, 48);
    label(frameSite_, "度", 194, 56);

    frameSource_ = new QGroupBox("设计院提供资料", this);
    frameSource_->setObjectName("Frame_资料");
    frameSource_->setGeometry(584, 254, 188, 88);
    // Entry 0 is a filler that lets the captions, option_ and the numbers in the object names
    // share the indexes 1 and 2.
    const char* captions[] = {nullptr, "应力表", "弛度表"};
    for (int i = 1; i <= 2; ++i) {
        option_[i] = new QRadioButton(captions[i], frameSource_);
        option_[i]->setObjectName(QString("Option_资料(%1)").arg(i));
        option_[i]->setGeometry(40, 22 + (i - 1) * 30, 120, 24);
        // The click keeps one of them chosen, also when it was chosen already.
        option_[i]->setAutoExclusive(false);
        connect(option_[i], &QRadioButton::clicked, this, [this, i] { Option_资料_Click(i); });
    }
    // One stop of the tab order, at the chosen option; the arrows choose as a click does.
    new ui::OptionStop(this, {option_[1], option_[2]}, [this](int i) { Option_资料_Click(i + 1); });

    frameTable_ = new QGroupBox("应力或弛度表中所对应的温度", this);
    frameTable_->setObjectName("Frame_表温度");
    frameTable_->setGeometry(20, 350, 752, 58);
    label(frameTable_, "t低(℃):", 16, 22);
    edit(frameTable_, "Text较低温度", 3, 90, 22, 60);
    label(frameTable_, "t高(℃):", 316, 22);
    edit(frameTable_, "Text较高温度", 3, 390, 22, 60);

    frameString_ = new QGroupBox("耐张绝缘子串", this);
    frameString_->setObjectName("Frame_耐张串");
    frameString_->setGeometry(20, 416, 752, 58);
    label(frameString_, "每相单侧耐张串总重/子导线根数(N/根):", 16, 22);
    edit(frameString_, "Text耐张串重", 7, 262, 22, 90);
    label(frameString_, "平均长度(m):", 432, 22);
    edit(frameString_, "Text耐张串长", 7, 526, 22, 90);

    auto* abandon = new QPushButton("放弃输入", this);
    abandon->setObjectName("Cmd放弃");
    abandon->setGeometry(60, 488, 128, 34);
    connect(abandon, &QPushButton::clicked, this, [this] { Cmd放弃_Click(); });
    auto* saveButton = new QPushButton("保存数据", this);
    saveButton->setObjectName("Cmd保存");
    saveButton->setGeometry(604, 488, 128, 34);
    connect(saveButton, &QPushButton::clicked, this, [this] { Cmd保存_Click(); });

    auto* picture = new help::HelpPicture(this);
    picture->move(380, 489);
    connect(picture, &help::HelpPicture::clicked, this, [this] { help::showTopic(this, HelpContextId); });
    help::installHelpKey(this, HelpContextId);

    labelKind_ = new QLabel("导线", this);
    labelKind_->setObjectName("Label_线型");
    labelKind_->setTextFormat(Qt::PlainText);
    labelKind_->setStyleSheet("color: #808080;");
    labelKind_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labelKind_->setGeometry(682, 526, 100, 18);

    // The order of the focus, and Enter as Tab.
    const char* order[] = {"Text地线型", "Text地线重", "Text地线截面积", "Text地线弹性模量", "Text导线型",
                           "Text导线重", "Text导线截面积", "Text导线弹性模量", "Text起始温度"};
    QWidget* previous = nullptr;
    // Each call links a widget behind the previous one and also records it in tabOrder_, which
    // showEvent later searches for the first usable widget. The order of the calls is therefore
    // both the tab order and the order of that search. It starts with the ground wire, although
    // the conductor frame stands higher in the window.
    auto chain = [this, &previous](QWidget* w) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
        tabOrder_.push_back(w);
    };
    for (const char* n : order) chain(box(n));
    chain(comboStep_);
    chain(comboCount_);
    chain(box("Text_降温"));
    chain(option_[1]);
    chain(option_[2]);
    chain(box("Text较低温度"));
    chain(box("Text较高温度"));
    chain(box("Text耐张串重"));
    chain(box("Text耐张串长"));
    chain(saveButton);
    chain(abandon);
    // The type pickers after the order (Space opens them, Enter passes on).
    chain(bg);
    chain(bc);
    // This has to stay last: findChildren returns only the widgets that exist by now, and a
    // control created later would get neither the Enter handling nor the tidying on focus loss.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void CommonDataEntryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window opens with the focus on the first box of its tab order that takes it (the
    // type frames are disabled once the types are stored).
    if (focusWidget()) return;
    for (QWidget* w : tabOrder_)
        if (w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
}

void CommonDataEntryWindow::Form_Load() {
    placeCommonDataWindow(this);
    layout_ = CommonDataLayoutOf(state_);
    // In LayoutType the window is only a form for the wire types, so the temperature, source and
    // insulator string frames are hidden.
    const bool full = layout_ != LayoutType;
    for (QGroupBox* f : {frameSite_, frameSource_, frameTable_, frameString_}) f->setVisible(full);

    try {
        if (!state_.DocumentDatabase) return;
        std::unique_ptr<db::Recordset> rs = state_.DocumentDatabase->openRecordset(CommonDataTable);
        if (rs->recordCount() == 0) return;
        rs->moveFirst();
        // A null ground wire type means that the types have not been stored yet, so the frames
        // stay open for input. Otherwise both are disabled, which also disables the boxes and
        // import buttons inside them, and the stored values are then set from code.
        if (rs->value("地线型号").isNull()) return;
        frameConductor_->setEnabled(false);
        frameGround_->setEnabled(false);
        for (const TypeBox& t : TypeBoxes) {
            // Each field has its own handler, so one that cannot be read leaves its box empty and
            // the loop goes on with the next.
            try {
                box(t.box)->setText(QString::fromStdString(rs->value(t.field).toText()));
            } catch (const db::DbError&) {
                // a missing field is passed over
            }
        }
    } catch (const db::DbError&) {
        // The table cannot be read: the boxes stay empty.
    }
}

// Rewrites the text of a box into its standard form, with the rule chosen by object name. A box
// whose name appears in none of the branches keeps its text. eventFilter calls this on focus loss,
// so save normally reads texts that have already been through it.
void CommonDataEntryWindow::normaliseBox(QLineEdit* b) {
    if (!b) return;
    const QString name = b->objectName();
    const std::string t = b->text().toStdString();
    static const QStringList magnitude = {"Text导线重", "Text导线截面积", "Text地线重", "Text地线截面积",
                                          "Text地线弹性模量", "Text_降温", "Text耐张串重", "Text耐张串长"};
    static const QStringList temperature = {"Text起始温度", "Text较低温度", "Text较高温度"};
    if (magnitude.contains(name)) {
        b->setText(QString::fromStdString(FormatMagnitude(t)));
    } else if (name == "Text导线弹性模量") {
        try {
            // The sign is dropped, so -65000 becomes 65000. This box does not go through
            // FormatMagnitude as the other number boxes do.
            b->setText(QString::fromStdString(NumberText(std::fabs(LeadingNumber(t)))));
        } catch (const ArithmeticError&) {
            // a number beyond range stays as typed; the save's check sees it
        }
    } else if (name == "Text导线型" || name == "Text地线型") {
        // A type made of spaces only becomes empty here, and the save then refuses it as missing.
        b->setText(trimBlanks(b->text()));
    } else if (temperature.contains(name)) {
        try {
            // Temperatures are kept as whole degrees, with halves rounded away from zero: 12.4
            // gives 12 and -2.5 gives -3. A number beyond range throws and leaves the text as
            // typed, to be refused by blank at the save.
            b->setText(integerText(std::round(LeadingNumber(t))));
        } catch (const ArithmeticError&) {
        }
    }
}

void CommonDataEntryWindow::Cmd_导线_Click() { openPicker("导线参数:", "(GB1179-83)"); }
void CommonDataEntryWindow::Cmd_地线_Click() { openPicker("地线参数:", "(GB1200-88)"); }

void CommonDataEntryWindow::openPicker(const QString& kind, const QString& standard) {
    labelKind_->setText(kind);
    // The picker reads this window's kind when it loads, so that is set first.
    auto* picker = new TypePickerDialog(state_, *this);
    picker->kindLabel()->setText(kind);
    picker->standardLabel()->setText(standard);
    // exec returns only after the picker has closed, so it can be deleted right afterwards.
    picker->exec();
    delete picker;
}

void CommonDataEntryWindow::Option_资料_Click(int index) {
    if (index != 1 && index != 2) return;
    // Automatic exclusion is off, so both buttons are set here. setChecked does not emit clicked,
    // so this does not call the handler again.
    for (int i = 1; i <= 2; ++i) option_[i]->setChecked(i == index);
    // The caption itself is the value that save stores, so changing the text of a button also
    // changes the data written.
    designTableKind_ = option_[index]->text();
}

void CommonDataEntryWindow::Cmd放弃_Click() { close(); }

// Runs the checks in order and returns at the first one that fails, with a message and, where one
// is given, the focus on the box concerned. The window closes only after save has succeeded; after
// a failed save it stays open with its entries.
void CommonDataEntryWindow::Cmd保存_Click() {
    struct Failure {
        QString message;
        QWidget* focus;
        QString title = "缺少数据";
    };
    auto v = [this](const char* name) { return valueOf(box(name)->text()); };
    auto empty = [this](const char* name) { return box(name)->text().isEmpty(); };
    // A number box is empty too when its number lies beyond the range of numbers.
    auto blank = [&](const char* name) { return empty(name) || beyondRange(box(name)->text()); };
    auto fail = [this](const Failure& f) {
        ui::msgBox(this, f.message, ui::Icon::Information, ui::Buttons::Ok, f.title);
        if (f.focus) f.focus->setFocus();
    };

    if (empty("Text地线型")) return fail({"  请输入:地线型号  ", box("Text地线型")});
    if (v("Text地线重") <= 0) return fail({"  请输入:地线每米自重  ", box("Text地线重")});
    if (v("Text地线截面积") <= 0) return fail({"  请输入:地线截面积  ", box("Text地线截面积")});
    if (v("Text地线弹性模量") <= 0) return fail({"  请输入:地线弹性模量  ", box("Text地线弹性模量")});
    if (empty("Text导线型")) return fail({"  请输入:导线型号  ", box("Text导线型")});
    if (v("Text导线重") <= 0) return fail({"  请输入:导线每米自重  ", box("Text导线重")});
    if (v("Text导线截面积") <= 0) return fail({"  请输入:导线截面积  ", box("Text导线截面积")});
    if (v("Text导线弹性模量") <= 0) return fail({"  请输入:导线弹性模量  ", box("Text导线弹性模量")});

    // Only the full layout goes on to the temperatures and the insulator string; otherwise the
    // eight checks on the wire types above are the whole test.
    if (layout_ == LayoutFull) {
        if (blank("Text起始温度")) return fail({"  请输入:现场最低温度  ", box("Text起始温度")});
        const double start = v("Text起始温度");
        // Both limits are allowed: -40 and 40 pass, 41 does not.
        if (start > 40 || start < -40) return fail({"  现场最低温度应在-40度到40度之间  ", box("Text起始温度")});
        if (comboStep_->currentText().isEmpty()) return fail({"  请选择观测温度间隔  ", nullptr});
        if (comboCount_->currentText().isEmpty()) return fail({"  请选择观测温度个数  ", nullptr});
        if (blank("Text_降温")) return fail({"  请输入降温补偿度数  ", nullptr});
        const double cooling = v("Text_降温");
        if (cooling > 50) return fail({"  降温补偿度数太大  ", nullptr});
        const double step = valueOf(comboStep_->currentText());
        const double count = valueOf(comboCount_->currentText());
        // These are the lowest and highest temperatures of the series after the cooling
        // compensation. With start -10, step 5, count 6 and cooling 20, lowest is -10 - 20 = -30
        // and highest is -10 + 5 * 5 - 20 = -5. The first group lies at the start itself, hence
        // count - 1 steps.
        const double lowest = nearestEven(start - cooling);
        const double highest = nearestEven(start + (count - 1) * step - cooling);
        if (blank("Text较低温度")) return fail({"  请输入:参数资料中的较低温度  ", box("Text较低温度")});
        if (blank("Text较高温度")) return fail({"  请输入:参数资料中的较高温度  ", box("Text较高温度")});
        // The two table temperatures must enclose the whole series. In the example of -30 to -5, a
        // table from -30 to 0 passes, while one that starts at -20 is refused.
        if (v("Text较低温度") > lowest)
            return fail({"  参数资料中的较低温度应小于或等于" + integerText(lowest) + "度  ", box("Text较低温度")});
        if (v("Text较高温度") < highest)
            return fail({"  参数资料中的较高温度应大于或等于" + integerText(highest) + "度  ", box("Text较高温度")});
        if (designTableKind_.isEmpty()) return fail({" 请选择:设计院提供资料 ", nullptr});
        if (v("Text耐张串重") == 0) return fail({"  请输入: 耐张绝缘子串平均重力(N) ", box("Text耐张串重")});
        if (v("Text耐张串长") == 0) return fail({"  请输入: 耐张绝缘子串平均长度(m) ", box("Text耐张串长")});
        // Compares the weight per metre of the string with that of the conductor: 500 N over 5 m
        // is 100 N/m, which passes for a conductor of 15 N/m. The check before this one has ruled
        // out a length of 0, so the division must stay behind it.
        if (v("Text耐张串重") / v("Text耐张串长") < v("Text导线重"))
            return fail({" 耐张绝缘子串应比线重 ", box("Text耐张串重"), "参数错误"});
    }
    if (save()) close();
}

// Writes the record and returns whether that worked. A missing document is raised as a DbError
// too, so it reaches the user through the same message as a failure of the database.
bool CommonDataEntryWindow::save() {
    db::Database* database = state_.DocumentDatabase.get();
    try {
        if (!database) throw db::DbError(db::err::ObjectInvalid, "no document is open");
        std::unique_ptr<db::Recordset> rs = database->openRecordset(CommonDataTable, db::RecordsetType::Dynaset);
        // The recordset is opened before the transaction starts, so a table that cannot be opened
        // leaves no transaction behind.
        database->beginTrans();
        try {
            // The table is used as a single record: the first row is edited if there is one and a
            // row is added only to an empty table, so saving again does not pile up rows.
            if (rs->recordCount() > 0) {
                rs->moveFirst();
                rs->edit();
            } else {
                rs->addNew();
            }
            // Values go in as the texts of the boxes, numbers included, with no conversion at this
            // point.
            auto put = [&](const char* field, const QString& value) {
                rs->setValue(field, db::Value(value.toStdString()));
            };
            for (const TypeBox& t : TypeBoxes) put(t.field, box(t.box)->text());
            if (layout_ == LayoutFull) {
                put("现场最低温度(℃)", box("Text起始温度")->text());
                put("降温补偿度数(℃)", box("Text_降温")->text());
                put("温度间隔(℃)", comboStep_->currentText());
                put("计算次数", comboCount_->currentText());
                put("较低温度(℃)", box("Text较低温度")->text());
                put("较高温度(℃)", box("Text较高温度")->text());
                put("设计院提供资料", designTableKind_);
                put("耐张绝缘子串平均重力(N)", box("Text耐张串重")->text());
                put("耐张绝缘子串平均长度(m)", box("Text耐张串长")->text());
            }
            rs->update();
            rs->close();
            database->commitTrans();
        } catch (...) {
            // Undoes the partial write if a transaction is still open, then rethrows so that the
            // outer handler can report a DbError and return false. An exception of another type
            // passes on to the caller.
            if (database->inTransaction()) database->rollback();
            throw;
        }
        return true;
    } catch (const db::DbError& e) {
        ui::msgBox(this,
                   QString(" 公用数据未能保存,已保存的数据没有改变。\n错误 %1: %2 ")
                       .arg(e.number)
                       .arg(QString::fromStdString(e.description)),
                   ui::Icon::Critical, ui::Buttons::Ok, "保存数据出错");
        return false;
    }
}

void CommonDataEntryWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Abandoning, a successful save and the window's own close button all end here, so this one
    // place brings the main window back.
    main_.widget()->show();
}

bool CommonDataEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Enter moves on as Tab does.
        if (auto* w = qobject_cast<QWidget*>(watched); w && ui::enterAsTab(w, *static_cast<QKeyEvent*>(event)))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup also takes the focus away, but the user
        // has not finished with the box then, so its text is left alone. The event is still passed
        // on below, because the control needs it for its own focus handling.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            if (auto* b = qobject_cast<QLineEdit*>(watched)) normaliseBox(b);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kesta::common
