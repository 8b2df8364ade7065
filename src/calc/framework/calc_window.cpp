#include "calc/framework/calc_window.h"

#include "calc/framework/edge_anchors.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "common/routines/catenary.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/field_text.h"
#include "platform/db/recordset.h"
#include "platform/db/tabledef.h"
#include "platform/help/help.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enter_key.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/masked_angle_box.h"
#include "platform/ui/option_stop.h"
#include "platform/ui/placement.h"
#include "schema/tables.h"
#include "session/app_state.h"
#include "session/guarded_application.h"
#include "session/main_window_link.h"
#include "session/window_registry.h"

namespace kesta::calc {

namespace {

// Runs a handler of an input (its change, a choice's click, a grid key) from the signal that
// reacts to the user. The handlers read with the non-throwing readers; should one throw all the
// same, the exception ends here, noted in the log, and never reaches the event loop.
template <class Handler>
void guarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        noteStoppedException("the guard of the inputs' handlers", e.what());
    } catch (...) {
        noteStoppedException("the guard of the inputs' handlers", "an exception of unknown type");
    }
}

// Limits what the user types to a number of characters; text set by the program is not cut,
// and shortening an over-long text stays possible.
class TypedLengthValidator : public QValidator {
public:
    TypedLengthValidator(QLineEdit* box, int maxLength) : QValidator(box), max_(maxLength) {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { length_ = text.size(); });
    }
    State validate(QString& input, int&) const override {
        if (max_ > 0 && input.size() > max_ && input.size() > length_) return Invalid;
        return Acceptable;
    }

private:
    int max_;
    qsizetype length_ = 0;
};

}  // namespace

void showMessage(QWidget* parent, const QString& text, const QString& title, Style style) {
    ui::msgBox(parent, text, style == Style::Information ? ui::Icon::Information : ui::Icon::None, ui::Buttons::Ok,
               title);
}

// ---- InputBox ------------------------------------------------------------------------------

InputBox::InputBox(QWidget* parent, int maxLength, bool isSigned, bool radians)
    : QLineEdit(parent), maxLength_(maxLength), signed_(isSigned), radians_(radians) {
    setValidator(new TypedLengthValidator(this, maxLength));
    connect(this, &QLineEdit::textChanged, this, [this] { guarded([this] { changed(); }); });
}

void InputBox::changed() {
    if (onChange) onChange();
}

double InputBox::value() const {
    const double v = common::LeadingNumber(s8(text()));
    return radians_ ? v * common::Pi / 180 : v;
}

double InputBox::shownValue() const {
    try {
        return value();
    } catch (const common::ArithmeticError&) {
        return 0;
    }
}

bool InputBox::holdsNumber() const { return common::HoldsNumber(s8(text())); }

// ---- OptionGroup ----------------------------------------------------------------------------

OptionGroup::OptionGroup(QWidget* parent, const QString& name, const QStringList& captions) : QObject(parent) {
    setObjectName(name);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], parent);
        b->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i + 1));
        b->setAutoExclusive(false);
        const int index = i + 1;
        connect(b, &QRadioButton::clicked, this, [this, index] { guarded([this, index] { choose(index); }); });
        buttons_.push_back(b);
    }
    // One stop of the tab order: the chosen button; the arrows choose as a click does.
    new ui::OptionStop(this, std::vector<QAbstractButton*>(buttons_.begin(), buttons_.end()),
                       [this](int i) { guarded([this, i] { choose(i + 1); }); });
}

QRadioButton* OptionGroup::button(int index) const {
    if (index < 1 || index > count()) return nullptr;
    return buttons_[static_cast<std::size_t>(index - 1)];
}

bool OptionGroup::choose(int index) {
    QRadioButton* chosen = button(index);
    if (!chosen) return false;
    for (QRadioButton* b : buttons_) b->setChecked(b == chosen);
    if (onClick) onClick(index);
    return true;
}

bool OptionGroup::choose(const QString& caption) {
    for (int i = 0; i < count(); ++i)
        if (buttons_[static_cast<std::size_t>(i)]->text() == caption) return choose(i + 1);
    return false;
}

int OptionGroup::chosenIndex() const {
    for (int i = 0; i < count(); ++i)
        if (buttons_[static_cast<std::size_t>(i)]->isChecked()) return i + 1;
    return 0;
}

QString OptionGroup::chosenCaption() const {
    const int i = chosenIndex();
    return i ? button(i)->text() : QString();
}

// ---- ChoiceList -----------------------------------------------------------------------------

ChoiceList::ChoiceList(QWidget* parent, const QStringList& items) : QComboBox(parent) {
    addItems(items);
    setCurrentIndex(-1);
    setMaxVisibleItems(16);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        guarded([this] {
            if (onClick) onClick();
        });
    });
}

bool ChoiceList::choose(const QString& text) {
    const int i = findText(text, Qt::MatchExactly);
    if (i < 0) return false;
    setCurrentIndex(i);
    if (onClick) onClick();
    return true;
}

QString ChoiceList::chosenText() const { return currentIndex() < 0 ? QString() : currentText(); }

namespace {

// The skeleton's caption "编号:" is "Label1", its frames "放弃计算 并" "Frame1" and "保存计算结果 并"
// "Frame2"; a window that gives one of these names to a control of its own keeps it, and the
// skeleton's control takes the name of its own given here, so that every name stays unique
// within the window.
void yieldSkeletonNames(QWidget* window, std::initializer_list<std::pair<QWidget*, const char*>> skeleton) {
    for (const auto& [w, own] : skeleton)
        for (QWidget* other : window->findChildren<QWidget*>(w->objectName()))
            if (other != w) {
                w->setObjectName(QString::fromUtf8(own));
                break;
            }
}

}  // namespace

// ---- CalcWindow -----------------------------------------------------------------------------

CalcWindow::CalcWindow(AppState& state, MainWindowLink& main, WindowSpec spec)
    : QWidget(nullptr), state_(state), main_(main), spec_(std::move(spec)) {
    setObjectName(spec_.name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(spec_.designCaption);
    // Laid out in twips for the design's interface font: drawn in that font's size on every desktop.
    ui::useDesignFontSize(this);
    resize(px(spec_.widthTwips), px(spec_.heightTwips));
    if (spec_.minimumSize) setMinimumSize(px(11970), px(8580));
    buildSkeleton();
    // The design is the size the window opens at: a declaration smaller than the least size
    // of the calculation windows opens at that least size, with nothing grown.
    anchors_ = new EdgeAnchors(this, size());
    // Placed on the window as the bottom bar, the two frames keep to its bottom; the identifier
    // row keeps to the command panel below it.
    anchors_->setBottomBar({abandonFrame_, saveFrame_});
    anchors_->setCommandColumn({identifierLabel_, identifier_, commands_});
    // Enter moves on as Tab does, for every control of this window, buttons included: it never
    // presses one (Space does), so Enter after the last value never saves or leaves. Taken
    // after this window's own filter (installed below, so it runs first) has seen the key.
    ui::takeEnterAsTab(this);
    qApp->installEventFilter(this);
}

CalcWindow::~CalcWindow() { qApp->removeEventFilter(this); }

void CalcWindow::buildSkeleton() {
    identifierLabel_ = new QLabel("编号:", this);
    identifierLabel_->setObjectName("Label1");
    identifier_ = new QLineEdit(this);
    identifier_->setObjectName("Text编号");
    identifier_->setValidator(new TypedLengthValidator(identifier_, 14));
    connect(identifier_, &QLineEdit::textChanged, this, [this] { guarded([this] { identifierChanged(); }); });
    identifier_->installEventFilter(this);

    commands_ = new QWidget(this);
    commands_->setObjectName("FrameCommands");
    auto* column = new QVBoxLayout(commands_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(120));
    calculate_ = new QPushButton("进行计算", commands_);
    calculate_->setObjectName("Cmd计算");
    calculate_->setMinimumHeight(px(500));
    connectButton(calculate_, [this] { Cmd计算_Click(); });
    column->addWidget(calculate_);

    saveFrame_ = new QGroupBox("保存计算结果 并", commands_);
    saveFrame_->setObjectName("Frame2");
    auto* saveColumn = new QVBoxLayout(saveFrame_);
    const char* saveCaptions[2] = {"查看以前记录", "返回到目录"};
    for (int i = 0; i < 2; ++i) {
        save_[i] = new QPushButton(saveCaptions[i], saveFrame_);
        save_[i]->setObjectName(QStringLiteral("Cmd保存(%1)").arg(i + 2));
        save_[i]->setEnabled(false);
        const int index = i + 2;
        connectButton(save_[i], [this, index] { Cmd保存_Click(index); });
        saveColumn->addWidget(save_[i]);
    }
    column->addWidget(saveFrame_);

    abandonFrame_ = new QGroupBox("放弃计算 并", commands_);
    abandonFrame_->setObjectName("Frame1");
    auto* abandonColumn = new QVBoxLayout(abandonFrame_);
    const char* abandonCaptions[2] = {"查看计算记录", "返回到目录"};
    for (int i = 0; i < 2; ++i) {
        abandon_[i] = new QPushButton(abandonCaptions[i], abandonFrame_);
        abandon_[i]->setObjectName(QStringLiteral("Cmd放弃(%1)").arg(i + 1));
        const int index = i + 1;
        connectButton(abandon_[i], [this, index] { Cmd放弃_Click(index); });
        abandonColumn->addWidget(abandon_[i]);
    }
    column->addWidget(abandonFrame_);

    if (spec_.helpContextId != 0) {
        help_ = new help::HelpPicture(commands_);
        help_->setToolTip("显示帮助(F1)");
        connect(help_, &help::HelpPicture::clicked, this, [this] { Pic_help_Click(); });
        column->addWidget(help_, 0, Qt::AlignLeft);
    }
    column->addStretch(1);

    // The trace: a borderless box of about 15 pixels, not in the tab order.
    trace_ = new QLineEdit(this);
    trace_->setObjectName("Text_Debug");
    trace_->setFrame(false);
    trace_->setFocusPolicy(Qt::ClickFocus);
    trace_->setReadOnly(false);
    trace_->setGeometry(0, 0, 1, 1);
    trace_->setMaxLength(1 << 24);
    // The box only holds the trace until it goes to the clipboard: its text is never laid out
    // for display, which for a long trace would cost more than the calculation.
    trace_->setEchoMode(QLineEdit::NoEcho);
    trace_->setVisible(spec_.hasTrace);
    trace_->lower();
}

QPushButton* CalcWindow::saveButton(int index) const {
    return index == 2 || index == 3 ? save_[index - 2] : nullptr;
}

QPushButton* CalcWindow::abandonButton(int index) const {
    return index == 1 || index == 2 ? abandon_[index - 1] : nullptr;
}

// ---- builders -------------------------------------------------------------------------------

void CalcWindow::place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

QRect CalcWindow::designGeometry(QWidget* w) const { return anchors_->designGeometry(w); }

void CalcWindow::setDesignGeometry(QWidget* w, const QRect& r) { anchors_->setDesignGeometry(w, r); }

void CalcWindow::placeCommands(int left, int top) {
    place(identifierLabel_, left, top + 45, 600, 300);
    place(identifier_, left + 600, top, 1800, 330);
    place(commands_, left, top + 600, 2400, 4200);
}

QLabel* CalcWindow::addLabel(const QString& text, const QString& name) {
    auto* l = new QLabel(text, this);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

QLabel* CalcWindow::addSketchLabel(const QString& name, const QString& text) {
    QLabel* l = addLabel(text, name);
    setTextColour(l, SketchIdle);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

InputBox* CalcWindow::addInput(const QString& name, int maxLength, bool isSigned, bool radians) {
    auto* box = new InputBox(this, maxLength, isSigned, radians);
    box->setObjectName(name);
    box->onChange = [this] { Clear(); };
    box->installEventFilter(this);
    addTabStop(box);
    return box;
}

void CalcWindow::bindSketchLabels(QWidget* input, const QList<QLabel*>& labels) {
    for (auto& [w, list] : sketchLabels_)
        if (w == input) {
            list += labels;
            return;
        }
    sketchLabels_.emplace_back(input, labels);
}

QLineEdit* CalcWindow::addResult(const QString& name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    resultBoxes_.push_back(box);
    return box;
}

QLabel* CalcWindow::addResultLabel(const QString& name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    resultLabels_.push_back(l);
    return l;
}

QLineEdit* CalcWindow::addTextInput(const QString& name, int maxLength) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setValidator(new TypedLengthValidator(box, maxLength));
    connect(box, &QLineEdit::textChanged, this, [this] { guarded([this] { Clear(); }); });
    box->installEventFilter(this);
    addTabStop(box);
    return box;
}

ui::MaskedAngleBox* CalcWindow::addAngleBox(const QString& name, bool threeDigits, bool isSigned) {
    const common::AngleMask mask = isSigned      ? common::AngleMask::Signed
                                   : threeDigits ? common::AngleMask::ThreeDigit
                                                 : common::AngleMask::TwoDigit;
    auto* box = new ui::MaskedAngleBox(mask, this);
    box->setObjectName(name);
    connect(box, &ui::MaskedAngleBox::changed, this, [this] { guarded([this] { Clear(); }); });
    box->installEventFilter(this);
    addTabStop(box);
    return box;
}

ui::FlexGrid* CalcWindow::addGrid(const QString& name, int editorMaxLength, const QString& editorName) {
    auto* grid = new ui::FlexGrid(this);
    grid->setObjectName(name);
    auto* editor = new ui::GridCellEditor(grid, editorMaxLength);
    editor->setObjectName(editorName);
    connect(editor, &ui::GridCellEditor::clearRequested, this, [this] { guarded([this] { Clear(); }); });
    grids_.emplace_back(grid, editor);
    addTabStop(grid);
    return grid;
}

ui::GridCellEditor* CalcWindow::gridEditor(ui::FlexGrid* grid) const {
    for (const auto& [g, e] : grids_)
        if (g == grid) return e;
    return nullptr;
}

OptionGroup* CalcWindow::addOptions(const QString& name, const QStringList& captions,
                                    std::function<void(int)> handler) {
    auto* group = new OptionGroup(this, name, captions);
    group->onClick = [this, handler](int index) {
        Clear();
        if (handler) handler(index);
    };
    for (int i = 1; i <= group->count(); ++i) addTabStop(group->button(i));
    return group;
}

ChoiceList* CalcWindow::addChoiceList(const QString& name, const QStringList& items, std::function<void()> handler) {
    auto* list = new ChoiceList(this, items);
    list->setObjectName(name);
    list->onClick = [this, handler] {
        Clear();
        if (handler) handler();
    };
    addTabStop(list);
    return list;
}

QComboBox* CalcWindow::addNumberList(const QString& name, const QStringList& items, std::function<void()> handler) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // What is typed stays as typed: no inline completion to a list item ("0.3" never becomes
    // "0.39").
    list->setCompleter(nullptr);
    list->addItems(items);
    list->setCurrentIndex(-1);
    list->setEditText(QString());
    connect(list, &QComboBox::editTextChanged, this, [this, handler] {
        guarded([&] {
            Clear();
            if (handler) handler();
        });
    });
    numberLists_.push_back(list);
    addTabStop(list);
    return list;
}

void CalcWindow::addTabStop(QWidget* w) {
    if (std::find(tabStops_.begin(), tabStops_.end(), w) == tabStops_.end()) tabStops_.push_back(w);
}

void CalcWindow::addTrailingTabStop(QWidget* w) {
    // An input made by a builder leaves its place among the inputs for this one (a stop placed
    // here before moves to the end).
    tabStops_.erase(std::remove(tabStops_.begin(), tabStops_.end(), w), tabStops_.end());
    trailingTabStops_.erase(std::remove(trailingTabStops_.begin(), trailingTabStops_.end(), w), trailingTabStops_.end());
    trailingTabStops_.push_back(w);
}

void CalcWindow::addGridCellControl(ui::FlexGrid* grid, QWidget* control) { cellControls_.emplace_back(grid, control); }

void CalcWindow::placeAfterCommands(QWidget* container) {
    std::vector<QWidget*> inside;
    for (QWidget* w : tabStops_)
        if (container->isAncestorOf(w)) inside.push_back(w);
    for (QWidget* w : inside) addTrailingTabStop(w);
}

void CalcWindow::addCheck(Check check) { checks_.push_back(std::move(check)); }

void CalcWindow::connectButton(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] { runButton(handler); });
}

void CalcWindow::runButton(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const CalcStop& stop) {
        if (!stop.text.isEmpty()) fail(stop.text, stop.title, stop.style, stop.focus);
    } catch (const std::exception&) {
        showRuntimeError();
    }
}

void CalcWindow::showRuntimeError() {
    if (!spec_.runtimeErrorText.isEmpty())
        showMessage(this, spec_.runtimeErrorText, spec_.runtimeErrorTitle, spec_.runtimeErrorStyle);
}

void CalcWindow::fail(const QString& text, const QString& title, Style style, QWidget* focus) {
    showMessage(this, text, title, style);
    if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
}

void CalcWindow::showFailure(const CalcFailure& failure) {
    QWidget* focus = failure.focus.empty() ? nullptr : findChild<QWidget*>(q(failure.focus));
    fail(q(failure.message), q(failure.title), failure.style, focus);
}

void CalcWindow::showCommonDataAgain() {
    hide();
    QWidget* view = main_.windowInstance("Form基本2");
    if (!view) return;
    view->show();
    view->raise();
    view->activateWindow();
    if (QWidget* records = view->findChild<QWidget*>("Command1")) records->hide();
}

void CalcWindow::enableSave(bool on) {
    save_[0]->setEnabled(on);
    save_[1]->setEnabled(on);
}

void CalcWindow::finishTabOrder() {
    std::vector<QWidget*> order;
    const auto listed = [&](QWidget* w) {
        return std::find(tabStops_.begin(), tabStops_.end(), w) != tabStops_.end() ||
               std::find(trailingTabStops_.begin(), trailingTabStops_.end(), w) != trailingTabStops_.end();
    };
    const auto take = [&](QWidget* w) {
        if (std::find(order.begin(), order.end(), w) != order.end()) return;
        order.push_back(w);
        // A grid hands the focus to its cell editors and in-cell lists, and they leave towards
        // what follows the grid (unless the window placed them itself).
        auto* grid = qobject_cast<ui::FlexGrid*>(w);
        if (!grid) return;
        for (auto* e : findChildren<ui::GridCellEditor*>())
            if (e->grid() == grid && !listed(e) && std::find(order.begin(), order.end(), e) == order.end())
                order.push_back(e);
        for (const auto& [g, c] : cellControls_)
            if (g == grid && !listed(c) && std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
    };
    // The stops that stand just before the commands (results) wait for every other input.
    const auto beforeCommands = [&](QWidget* w) {
        return std::any_of(beforeCommands_.begin(), beforeCommands_.end(),
                           [w](QWidget* c) { return c->isAncestorOf(w); });
    };
    take(identifier_);
    for (QWidget* w : tabStops_)
        if (!beforeCommands(w)) take(w);
    for (const auto* stops : {&tabStops_, &trailingTabStops_})
        for (QWidget* w : *stops)
            if (beforeCommands(w)) take(w);
    // The compute button follows the last input, before the save and abandon buttons (unless a
    // window placed it after them, on a later page).
    for (QWidget* w : {static_cast<QWidget*>(calculate_), static_cast<QWidget*>(save_[0]),
                       static_cast<QWidget*>(save_[1]), static_cast<QWidget*>(abandon_[0]),
                       static_cast<QWidget*>(abandon_[1])})
        if (std::find(trailingTabStops_.begin(), trailingTabStops_.end(), w) == trailingTabStops_.end()) take(w);
    for (QWidget* w : trailingTabStops_) take(w);
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---- record helpers -------------------------------------------------------------------------

QString CalcWindow::fieldText(db::Recordset& rs, const QString& field) {
    const db::Value v = rs.value(s8(field));
    return v.isNull() ? QString() : q(v.toText());
}

void CalcWindow::tryStep(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        // An opening step that fails is skipped.
    }
}

void CalcWindow::putText(db::Recordset& rs, const QString& field, const QString& text) {
    rs.setValue(s8(field), db::Value(s8(text)));
}

void CalcWindow::putNull(db::Recordset& rs, const QString& field) { rs.setValue(s8(field), db::Value()); }

void CalcWindow::putValue(db::Recordset& rs, const QString& field, const db::Value& value) {
    rs.setValue(s8(field), value);
}

// ---- opening --------------------------------------------------------------------------------

void CalcWindow::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    newCalculation_ = state_.NewCalculation;
    editRecord_ = !newCalculation_ && state_.EditCurrentRecord;
    db::Recordset* rs = state_.CurrentRecordset.get();

    // 1. Placement: centred on a screen higher than 600 pixels, else at the top left corner.
    tryStep([&] {
        const QSize screen = ui::screenSize();
        if (screen.height() > 600)
            move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        else
            move(0, 0);
    });
    // 2. The shared window state.
    if (spec_.appliesWindowState && state_.CalcWindowState == 2) setWindowState(Qt::WindowMaximized);
    // 3. Caption.
    tryStep([&] {
        const QString node = main_.selectedNodeText();
        if (newCalculation_) {
            setWindowTitle(node + " - " + state_.CurrentDocumentPath + " - 新计算");
        } else if (editRecord_ && rs) {
            QString id;
            tryStep([&] { id = fieldText(*rs, "编号"); });
            setWindowTitle(node + " - " + state_.CurrentDocumentPath + " - " + id);
        }
    });
    // 4. The window's own set-up.
    tryStep([&] { setupOwn(); });
    yieldSkeletonNames(this, {{identifierLabel_, "Label编号"}, {abandonFrame_, "Frame放弃"}, {saveFrame_, "Frame保存"}});
    // On a screen smaller than the design the window fits the screen and scrolls.
    tryStep([&] {
        if (ui::WindowScroll* scroll = ui::WindowScroll::fit(this, anchors_->designSize())) anchors_->setRoot(scroll->canvas());
    });
    finishTabOrder();
    findPages();
    if (spec_.helpContextId != 0 || help_) {
        // F1 opens the topic of the context id the window has at that moment.
        auto* f1 = new QAction(this);
        f1->setShortcut(QKeySequence(Qt::Key_F1));
        f1->setShortcutContext(Qt::WindowShortcut);
        connect(f1, &QAction::triggered, this, [this] { Pic_help_Click(); });
        addAction(f1);
    }
    // 5. The identifier of the record being recalculated.
    if (editRecord_ && rs) tryStep([&] { identifier_->setText(fieldText(*rs, "编号")); });
    // 6. The inputs from the record, or the defaults.
    if (state_.PrefillFromRecord && rs) {
        tryStep([&] { prefill(*rs); });
    } else {
        tryStep([&] { setDefaults(); });
    }
    // Saving is disabled when the window has opened, whatever its mode.
    enableSave(false);
    if (editRecord_ && rs) tryStep([&] { recordRowid_ = rs->rowid(); });
    // 7.
    ReturnTarget = "目录";
    // The design geometry as the set-up left it, laid out for the window's size.
    anchors_->apply();
}

void CalcWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    onScreen_ = true;
    Form_Activate();
}

void CalcWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) onScreen_ = false;
}

void CalcWindow::Form_Activate() {
    activateWindow();
    focusFirstControl();
}

bool CalcWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) focusFirstControl();
    return QWidget::event(event);
}

namespace {
// Whether Tab can stop at w now.
bool takesTabFocus(QWidget* w) {
    return w->isVisibleTo(w->window()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           !w->focusProxy();
}
}  // namespace

QWidget* CalcWindow::firstTabStop(QWidget* within) const {
    // The chain starts at the identifier, the first of every window's tab order; a bounded walk
    // (the chain holds every widget of the window once).
    QWidget* w = identifier_;
    for (int i = 0, n = static_cast<int>(findChildren<QWidget*>().size()) + 1; i < n && w; ++i) {
        if (w != this && w->window() == this && takesTabFocus(w) && (!within || within->isAncestorOf(w))) return w;
        w = w->nextInFocusChain();
        if (w == identifier_) break;
    }
    return nullptr;
}

void CalcWindow::focusFirstControl() {
    // The window takes the keyboard focus: the first control of its tab order has it, so that
    // the first keys typed reach the identifier. A control that has it already keeps it.
    QWidget* focused = focusWidget();
    if (focused && focused != this && focused->isVisibleTo(this)) return;
    if (QWidget* first = firstTabStop()) first->setFocus(Qt::ActiveWindowFocusReason);
    else setFocus(Qt::ActiveWindowFocusReason);
}

void CalcWindow::addPage(QWidget* page, QWidget* focus) {
    for (Page& p : pages_)
        if (p.page == page) {
            p.focus = focus;
            return;
        }
    pages_.push_back({page, focus});
}

std::vector<QWidget*> CalcWindow::pages() const {
    std::vector<QWidget*> out;
    for (const Page& p : pages_) out.push_back(p.page);
    return out;
}

QWidget* CalcWindow::pageTurnFocus(QWidget* page) const {
    for (const Page& p : pages_) {
        if (p.page != page) continue;
        if (p.focus && p.focus->isVisibleTo(this) && p.focus->isEnabled()) return p.focus;
        return firstTabStop(page);
    }
    return nullptr;
}

void CalcWindow::addChoicePanel(QWidget* panel) { choicePanels_.push_back(panel); }

namespace {
// Whether w may be a page: a borderless container of controls, not a control of its own (a box,
// a list, a button, a picture of text) nor a captioned frame of inputs.
bool mayBePage(QWidget* w) {
    return !w->isWindow() && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
           !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QLabel*>(w) &&
           !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QGroupBox*>(w);
}
}  // namespace

void CalcWindow::findPages() {
    // The window's own containers that stand at one place with another of them, where one of
    // that place's containers holds an input, are shown one at a time: pages. (On a screen too
    // small for the window they stand on its scrolled canvas.)
    std::vector<QWidget*> containers;
    for (QWidget* c : ui::WindowScroll::contentsOf(this)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c != commands_ && c != trace_ && mayBePage(c) &&
            std::find(choicePanels_.begin(), choicePanels_.end(), c) == choicePanels_.end())
            containers.push_back(c);
    const auto holdsInput = [this](QWidget* c) {
        for (const auto* stops : {&tabStops_, &trailingTabStops_})
            for (QWidget* w : *stops)
                if (c->isAncestorOf(w)) return true;
        return false;
    };
    for (QWidget* c : containers) {
        if (std::any_of(pages_.begin(), pages_.end(), [c](const Page& p) { return p.page == c; })) continue;
        bool page = false;
        for (QWidget* o : containers)
            if (o != c && o->geometry() == c->geometry() && (holdsInput(c) || holdsInput(o))) page = true;
        if (page) pages_.push_back({c, nullptr});
    }
}

void CalcWindow::placeBeforeCommands(QWidget* container) { beforeCommands_.push_back(container); }

// ---- focus, Enter -------------------------------------------------------------------------------

void CalcWindow::setFocusLook(QWidget* box, bool focused) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, focused ? qApp->palette().color(QPalette::ToolTipBase)
                                       : qApp->palette().color(QPalette::Base));
    box->setPalette(p);
    for (auto& [w, labels] : sketchLabels_)
        if (w == box)
            for (QLabel* l : labels) setTextColour(l, focused ? SketchFocused : SketchIdle);
}

bool CalcWindow::eventFilter(QObject* watched, QEvent* event) {
    // A page turn: the typing goes on on the page now shown, as Tab brings it there (a box's
    // text selected, so that what is typed replaces it).
    if (event->type() == QEvent::Show) {
        if (!onScreen_ || event->spontaneous()) return false;
        for (const Page& p : pages_) {
            if (p.page == watched) {
                if (QWidget* to = pageTurnFocus(p.page)) to->setFocus(Qt::TabFocusReason);
            } else if (p.focus == watched && p.page->isVisibleTo(this) && p.focus->isEnabled()) {
                // The control named for the page, shown by the same turn after the page (the
                // button that turns back, in the place of the one that turned the page).
                p.focus->setFocus(Qt::TabFocusReason);
            }
        }
        return false;
    }
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    for (QComboBox* list : numberLists_) {
        if (watched != list && watched != list->lineEdit()) continue;
        // Its own drop-down taking the focus is no leaving.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
        const bool in = event->type() == QEvent::FocusIn;
        setFocusLook(list, in);
        setFocusLook(list->lineEdit(), in);
        if (!in) {
            const QString normal = q(common::FormatMagnitude(s8(list->currentText())));
            if (normal != list->currentText()) list->setEditText(normal);
        }
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || box->window() != this) return false;
    const bool in = event->type() == QEvent::FocusIn;
    if (box == identifier_) {
        setFocusLook(box, in);
        if (!in) {
            const QString collapsed = q(common::CollapseBlanks(s8(box->text())));
            if (collapsed != box->text()) box->setText(collapsed);
        }
        return false;
    }
    if (auto* input = qobject_cast<InputBox*>(box)) {
        setFocusLook(input, in);
        if (!in) {
            QString normal = input->text();
            try {
                // A signed box without a number keeps its text (a blank is no 0 ℃), so that
                // the checks ask for it.
                if (!input->isSigned())
                    normal = q(common::FormatMagnitude(s8(input->text())));
                else if (input->holdsNumber())
                    normal = q(common::FormatSigned(s8(input->text())));
            } catch (const common::ArithmeticError&) {
                // A signed text that overflows keeps what was typed and the calculation
                // reports it; an unsigned one reads as the empty text above, so its box's own
                // check asks for it.
            }
            if (normal != input->text()) input->setText(normal);
        }
        return false;
    }
    // Other inputs of this window (text inputs, masked angle boxes): colours only.
    for (QWidget* w : tabStops_)
        if (w == box) setFocusLook(box, in);
    return false;
}

void CalcWindow::identifierChanged() {
    if (spec_.identifierReenablesSaveOn.isEmpty()) return;
    QWidget* result = findChild<QWidget*>(spec_.identifierReenablesSaveOn);
    QString text;
    if (auto* box = qobject_cast<QLineEdit*>(result)) text = box->text();
    if (auto* label = qobject_cast<QLabel*>(result)) text = label->text();
    if (!text.isEmpty()) enableSave(true);
}

// ---- Clear and the trace --------------------------------------------------------------------------

void CalcWindow::Clear() {
    for (QLineEdit* box : resultBoxes_) box->clear();
    for (QLabel* l : resultLabels_) l->clear();
    clearOwn();
    enableSave(false);
}

namespace {
// An item as the trace keeps it. The clipboard never receives a NUL: either the item ends at
// its NUL, without "; ", or the NUL is dropped and the rest of the item stays with its "; ".
QString traceEntry(QString item, bool cutAtNul) {
    const qsizetype nul = item.indexOf(QChar(0));
    if (nul >= 0 && cutAtNul) return item.left(nul);
    item.remove(QChar(0));
    return item + QStringLiteral("; ");
}
}  // namespace

void CalcWindow::AppendDebug(const QString& item) {
    if (!spec_.hasTrace || !state_.TraceEnabled) return;
    trace_->insert(traceEntry(item, spec_.traceCutsAtNul));
}

void CalcWindow::AppendLineBreak() { AppendDebug(QStringLiteral("\r") + QChar(0)); }

void CalcWindow::AppendDebugItems(const std::vector<std::string>& items) {
    if (!spec_.hasTrace || !state_.TraceEnabled) return;
    QString text;
    for (const std::string& item : items)
        text += traceEntry(item == "\r" ? QStringLiteral("\r") + QChar(0) : QString::fromStdString(item),
                           spec_.traceCutsAtNul);
    trace_->insert(text);
}

// ---- calculating ---------------------------------------------------------------------------------

bool CalcWindow::validate() {
    for (const Check& c : checks_) {
        if (c.fails && c.fails()) {
            fail(c.text, c.title, c.style, c.focus ? c.focus() : nullptr);
            return false;
        }
    }
    return true;
}

void CalcWindow::Cmd计算_Click() {
    ChourGlass busy;
    try {
        if (spec_.clearBeforeCalculation) Clear();
        if (!validate()) return;
        compute();
        // Whatever the window shows, it can save: a result too long or too large for its
        // field ends the calculation as a run-time failure, with nothing of it left shown.
        if (!resultsFitRecord()) {
            Clear();
            showRuntimeError();
            return;
        }
    } catch (const CalcStop& stop) {
        // A stop without a text (the user stopped a long calculation) shows nothing.
        if (!stop.text.isEmpty()) fail(stop.text, stop.title, stop.style, stop.focus);
        return;
    } catch (const std::exception&) {
        showRuntimeError();
        return;
    }
    if (spec_.hasTrace && state_.TraceEnabled) {
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(trace_->text());
        trace_->clear();
    }
    enableSave(true);
}

// ---- saving --------------------------------------------------------------------------------------

bool CalcWindow::resultsFitRecord() {
    if (!state_.DocumentDatabase || !state_.CurrentRecordset) return true;
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = state_.DocumentDatabase->openRecordset(state_.CurrentRecordset->name());
        rs->addNew();
    } catch (const std::exception&) {
        return true;
    }
    bool fits = true;
    try {
        writeFields(*rs);
        // The results: the text fields after the separator.
        const std::vector<db::FieldDef>& fields = rs->definition().fields;
        bool result = false;
        for (std::size_t i = 0; i < fields.size() && fits; ++i) {
            if (fields[i].name == schema::ResultSeparator) result = true;
            if (!result || fields[i].type != db::FieldType::Text) continue;
            const db::Value v = rs->value(static_cast<int>(i));
            if (const std::string* text = v.text())
                fits = db::fitsTextField(fields[i], *text);
        }
    } catch (const db::DbError& e) {
        fits = e.number != db::err::ValueTooLong && e.number != db::err::NumericOverflow;
    } catch (const std::exception&) {
        // Left to the save, which reports it.
    }
    tryStep([&] { rs->cancelUpdate(); });
    return fits;
}

std::int32_t CalcWindow::nextSequenceNo() {
    // The largest "序号" as it stands inside the save's transaction (at least the one the
    // catalogue or the record book found).
    std::int32_t largest = state_.MaxSequenceNo;
    auto rs = state_.DocumentDatabase->openRecordset(state_.CurrentRecordset->name());
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const db::Value v = rs->value("序号");
        if (!v.isNull()) largest = std::max<std::int32_t>(largest, static_cast<std::int32_t>(v.toInt()));
    }
    return largest + 1;
}

void CalcWindow::Cmd保存_Click(int index) {
    if (identifier_->text().isEmpty()) {
        showMessage(this, "  请输入:编号  ", "缺少编号", Style::Information);
        if (spec_.focusAfterMissingIdentifier) identifier_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!state_.DocumentDatabase || !state_.CurrentRecordset) return;
    db::Database& database = *state_.DocumentDatabase;
    db::Recordset& rs = *state_.CurrentRecordset;
    try {
        database.beginTrans();
    } catch (const db::DbError& e) {
        saveFailed(e.number, QString::fromStdString(e.description));
        return;
    }
    try {
        std::int32_t sequenceNo = 0;
        if (editRecord_) {
            // The record that was current when the window opened, wherever the table's
            // position went since (a rolled-back save re-reads the table).
            if (recordRowid_ != 0) {
                bool there = false;
                try {
                    there = rs.rowid() == recordRowid_;
                } catch (const db::DbError&) {
                }
                if (!there)
                    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                        if (rs.rowid() == recordRowid_) break;
            }
            rs.edit();
            const db::Value v = rs.value("序号");
            sequenceNo = v.isNull() ? 0 : static_cast<std::int32_t>(v.toInt());
        } else {
            sequenceNo = nextSequenceNo();
            rs.addNew();
            rs.setValue("序号", db::Value(sequenceNo));
        }
        putText(rs, "编号", identifier_->text());
        rs.setValue("计算日期", db::Value(common::CalcTimestamp()));
        rs.setValue("——————计算结果——————", db::Value(" "));
        writeFields(rs);
        rs.update();
        saveMore(database, sequenceNo);
        database.commitTrans();
    } catch (const db::DbError& e) {
        if (rs.editing()) tryStep([&] { rs.cancelUpdate(); });
        tryStep([&] { database.rollback(); });
        saveFailed(e.number, QString::fromStdString(e.description));
        return;
    } catch (const std::exception& e) {
        if (rs.editing()) tryStep([&] { rs.cancelUpdate(); });
        tryStep([&] { database.rollback(); });
        saveFailed(0, QString::fromUtf8(e.what()));
        return;
    }
    ReturnTarget = index == 2 ? "记录" : "目录";
    close();
}

// Every failed save says so; the window stays as it was, and saving stays possible.
void CalcWindow::saveFailed(int number, const QString& description) {
    const QString& document = state_.CurrentDocumentPath;
    if (!document.isEmpty() && !QFileInfo::exists(document)) {
        showMessage(this, " 文档已不在打开时的位置 ( " + QDir::toNativeSeparators(document) + " ),无法保存数据 ",
                    "保存", Style::Plain);
    } else if (!document.isEmpty() && state_.DocumentDatabase && !state_.DocumentDatabase->stillAtPath()) {
        showMessage(this, " 文档已被另一个文件替换 ( " + QDir::toNativeSeparators(document) + " ),无法保存数据 ",
                    "保存", Style::Plain);
    } else if (number == db::err::DuplicateKey) {
        showMessage(this, spec_.duplicateIdentifierText, "检验", Style::Plain);
        if (spec_.focusAfterDuplicateIdentifier) identifier_->setFocus(Qt::OtherFocusReason);
    } else if (number == db::err::DiskOrNetwork && spec_.diskErrorMessage) {
        showMessage(this, " 磁盘或网络错误,无法保存数据 ", "保存", Style::Plain);
    } else {
        showMessage(this, " 无法保存数据 ( " + description + " ) ", "保存", Style::Plain);
    }
}

// ---- leaving -------------------------------------------------------------------------------------

void CalcWindow::Cmd放弃_Click(int index) {
    ReturnTarget = index == 1 ? "记录" : "目录";
    close();
}

void CalcWindow::closeEvent(QCloseEvent* event) {
    if (unloaded_) {
        event->accept();
        return;
    }
    unloaded_ = true;
    event->accept();
    // The window's own unloading (emptying its work tables) is done before the route is shown:
    // the record book, as it becomes active, fills the work table with the selected record's
    // rows for its preview and for a recalculation, and nothing of this window may empty it
    // after that.
    unloadOwn();
    QWidget* book = ReturnTarget == "记录" ? main_.windowInstance("FormA") : nullptr;
    if (book) {
        book->show();
        book->raise();
        book->activateWindow();
    } else {
        main_.widget()->show();
    }
    if (spec_.appliesWindowState)
        state_.CalcWindowState = (windowState() & Qt::WindowMaximized) && !(windowState() & Qt::WindowMinimized) ? 2 : 0;
}

void CalcWindow::Pic_help_Click() { help::showTopic(this, spec_.helpContextId); }

void registerCalcWindow(const QString& name, std::function<QWidget*(AppState&, MainWindowLink&)> factory) {
    shell::registerWindow(name, std::move(factory));
}

}  // namespace kesta::calc
