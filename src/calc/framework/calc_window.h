// The one skeleton of every calculation window. It opens the window for a new calculation, for
// a new calculation pre-filled from a stored record or for the recalculation of a record (the
// program flags decide, once, when it opens); keeps results only while they match their inputs
// (every input change runs Clear); validates and computes on "进行计算" under one guard; copies
// the trace to the clipboard; saves the record in one transaction and leaves for the record book
// or the catalogue.
//
// A window is a subclass that declares its own controls in setupOwn() with the add* builders
// (inputs, sketch labels, result boxes, choices), lists its checks, and supplies compute(),
// writeFields() and, where it has them, prefill(), setDefaults() and clearOwn(). Everything else
// is here. The window's factory creates it and calls Form_Load() once (registerCalcWindow).
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/framework/qt_text.h"
#include "common/routines/calc_message.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace kesta {
struct AppState;
class MainWindowLink;
namespace help {
class HelpPicture;
}
namespace ui {
class MaskedAngleBox;
class FlexGrid;
class GridCellEditor;
}
}  // namespace kesta

namespace kesta::calc {

class EdgeAnchors;

constexpr int TwipsPerPixel = 15;
inline int px(int twips) { return twips / TwipsPerPixel; }
// Places a control in pixels of the design.
inline void placePixels(QWidget* w, int x, int y, int width, int height) { w->setGeometry(x, y, width, height); }

// Message boxes of the calculation windows: the information icon with OK, or OK only (the
// style the computations ask for).
using Style = MessageStyle;

// Shows a message box of the window (an empty title shows the application's title, "KESTA").
void showMessage(QWidget* parent, const QString& text, const QString& title, Style style);

// What a window states of the skeleton; the defaults are those of most windows.
struct WindowSpec {
    QString name;           // objectName: "FormK1"
    QString designCaption;  // "代表档距计算": the caption when neither flag is set
    int helpContextId = 0;  // 0: the window has no help button
    int widthTwips = 11970;
    int heightTwips = 8580;
    bool minimumSize = true;          // no smaller than 11970 × 8580 twips in the normal state
    bool appliesWindowState = true;   // opens in, and stores, the shared window state
    bool hasTrace = false;            // keeps a trace in Text_Debug
    // How the trace keeps an item with a NUL (a line break is a carriage return and a NUL):
    // up to the NUL, without the "; " that follows every other item, so that a line break
    // leaves its carriage return alone; otherwise the NUL is dropped and the "; " follows.
    bool traceCutsAtNul = false;
    bool clearBeforeCalculation = false;
    // The result box (objectName) whose text lets a change of the identifier re-enable saving;
    // empty: an identifier change does nothing.
    QString identifierReenablesSaveOn;
    bool focusAfterMissingIdentifier = true;
    bool focusAfterDuplicateIdentifier = true;
    QString duplicateIdentifierText = " 不能有重复编号 ";
    // " 磁盘或网络错误,无法保存数据 " on error 3043; without it, 3043 gets the text of every
    // other failure, " 无法保存数据 ( <description> ) ".
    bool diskErrorMessage = true;
    // The run-time failure of the calculation; an empty text: the window has no handling of
    // its own and the skeleton still stops the calculation quietly on the fault.
    QString runtimeErrorText = "数据有误,无法继续计算!";
    QString runtimeErrorTitle = "参数错误";
    Style runtimeErrorStyle = Style::Information;
};

// The spec of a window that keeps a trace, the skeleton's defaults otherwise.
inline WindowSpec tracedWindowSpec(const QString& name, const QString& designCaption, int helpContextId) {
    WindowSpec s;
    s.name = name;
    s.designCaption = designCaption;
    s.helpContextId = helpContextId;
    s.hasTrace = true;
    return s;
}

// Thrown by a window's computation to stop the calculation with a message of its own (the
// message is shown by the guard; results written so far stay, saving stays disabled). An empty
// text ends the calculation without a message.
struct CalcStop {
    QString text;
    QString title;
    Style style = Style::Information;
    QPointer<QWidget> focus;
};

// A check of "进行计算": when fails() is true the message is shown, the focus goes to focus
// (when given) and the calculation ends.
struct Check {
    std::function<bool()> fails;
    QString text;
    QString title;
    Style style = Style::Information;
    std::function<QWidget*()> focus;  // may be empty
};

// A numeric input box "Text_<symbol>": its number is read from its text when it is asked for
// (in radians where the window converts it); while it has the focus it shows the tooltip
// background and its sketch labels turn red; on leaving it is rewritten with FormatMagnitude
// (FormatSigned for a signed input, whose text keeps what was typed where it holds no number
// or one beyond the range of numbers). The maximum length limits typing only: text set by the
// program is never cut.
class InputBox : public QLineEdit {
    Q_OBJECT
public:
    InputBox(QWidget* parent, int maxLength, bool isSigned, bool radians);
    // The number of the text as it stands; common::ArithmeticError for a number beyond the
    // range of numbers, so that a calculation reading it ends with its run-time message.
    double value() const;
    // The same number for what reacts to typing (advice, shown boxes): 0 where the text holds
    // none or overflows.
    double shownValue() const;
    // Whether the text holds a number (one beyond the range of numbers included): the checks
    // of "进行计算" treat a box without one, blank or not, as empty.
    bool holdsNumber() const;
    bool isSigned() const { return signed_; }
    int typedMaxLength() const { return maxLength_; }
    // The change handling (runs on every text change, typed or set): the window's Clear. Set by
    // the skeleton.
    std::function<void()> onChange;

private:
    void changed();
    int maxLength_;
    bool signed_;
    bool radians_;
};

// An option-button group ("Option_方法(1)", "Option_方法(2)"): the click handler runs when the
// user chooses a button (a click, Space, an arrow) and when the program does (choose); the chosen
// caption is the choice. The group is one stop of the tab order, its chosen button (the first
// where none is chosen); the arrows move the choice within it (ui::OptionStop).
class OptionGroup : public QObject {
    Q_OBJECT
public:
    OptionGroup(QWidget* parent, const QString& name, const QStringList& captions);
    QRadioButton* button(int index) const;  // 1-based, as the control array
    int count() const { return static_cast<int>(buttons_.size()); }
    // Chooses a button by index (1-based) or by caption; returns false when there is none
    // (nothing changes then). The click handler runs even when it was chosen already.
    bool choose(int index);
    bool choose(const QString& caption);
    int chosenIndex() const;  // 0: none
    QString chosenCaption() const;
    // Set by the skeleton: Clear, then the window's own handling (which reads the chosen
    // caption with chosenCaption()).
    std::function<void(int index)> onClick;

private:
    std::vector<QRadioButton*> buttons_;
};

// A drop-down list that only offers its items ("Combo_档数"): the click handler runs when the
// user picks an item and when the program chooses one.
class ChoiceList : public QComboBox {
    Q_OBJECT
public:
    ChoiceList(QWidget* parent, const QStringList& items);
    // Chooses the item with this text; returns false (nothing changes) when the list lacks it.
    bool choose(const QString& text);
    QString chosenText() const;  // "" while nothing is chosen
    std::function<void()> onClick;
};

class CalcWindow : public QWidget {
    Q_OBJECT
public:
    CalcWindow(AppState& state, MainWindowLink& main, WindowSpec spec);
    ~CalcWindow() override;

    // ---- the skeleton's handlers ---------------------------------------------------------
    // The opening: placement, window state, caption, the window's set-up, identifier, prefill
    // or defaults, ReturnTarget. Every step that fails is skipped.
    void Form_Load();
    void Form_Activate();
    // The buttons run these; a window that does more first overrides them and calls the
    // skeleton's at its end.
    virtual void Cmd计算_Click();
    virtual void Cmd保存_Click(int index);  // 2 or 3
    void Cmd放弃_Click(int index);  // 1 or 2
    void Pic_help_Click();
    // Empties every result and disables both save buttons: the only way a result goes.
    void Clear();
    // Appends "item; " to the trace. An item with a NUL (the line-break item, a carriage
    // return and a NUL) is kept as the window's spec says: its NUL dropped and "; " after it
    // ("\r; "), or up to the NUL alone ("\r", traceCutsAtNul). No NUL reaches the trace.
    void AppendDebug(const QString& item);
    // Appends the line-break item, as AppendDebug of a carriage return and a NUL.
    void AppendLineBreak();
    // Appends the items in order, each as AppendDebug does, in one insertion (a long trace);
    // an item that is a carriage return alone is the line-break item.
    void AppendDebugItems(const std::vector<std::string>& items);

    QString ReturnTarget = "目录";

    // ---- controls ----------------------------------------------------------------------------
    QLineEdit* identifierBox() const { return identifier_; }  // "Text编号"
    QLabel* identifierLabel() const { return identifierLabel_; }
    QPushButton* calculateButton() const { return calculate_; }  // "Cmd计算"
    QPushButton* saveButton(int index) const;                    // "Cmd保存(2)", "Cmd保存(3)"
    QPushButton* abandonButton(int index) const;                 // "Cmd放弃(1)", "Cmd放弃(2)"
    QGroupBox* saveFrame() const { return saveFrame_; }
    QGroupBox* abandonFrame() const { return abandonFrame_; }
    QLineEdit* traceBox() const { return trace_; }  // "Text_Debug"
    help::HelpPicture* helpPicture() const { return help_; }
    // The area that holds the standard controls: Cmd计算, the two frames and the help picture,
    // stacked; setupOwn places it with place() (placeCommands() puts it at a standard spot).
    QWidget* commandPanel() const { return commands_; }

    // The first control of the tab order that Tab can stop at now (within page, when given):
    // the one the window gives the focus to when it opens.
    QWidget* firstTabStop(QWidget* within = nullptr) const;
    // The window's pages, in the order declared: those the window declares (addPage) and those
    // the skeleton finds as the window opens, the window's own borderless containers that stand
    // at one place with one another, one of them holding an input, and that are no choice
    // panels (addChoicePanel).
    std::vector<QWidget*> pages() const;
    // The control a turn to page gives the focus to: its declared one, else its first stop now
    // (nullptr where it has neither).
    QWidget* pageTurnFocus(QWidget* page) const;

    const WindowSpec& spec() const { return spec_; }
    // The mode, fixed when the window opened.
    bool isNewCalculation() const { return newCalculation_; }
    bool isRecalculation() const { return editRecord_; }
    void setHelpContextId(int id) { spec_.helpContextId = id; }

protected:
    // ---- what each window supplies -----------------------------------------------------------
    // Step 4 of the opening: controls, layout, lists, sketches (the add* builders).
    virtual void setupOwn() = 0;
    // Step 6 with PrefillFromRecord: the inputs (and results, after their inputs) from rs.
    virtual void prefill(db::Recordset& rs) { (void)rs; }
    // Step 6 without: the defaults of the choices.
    virtual void setDefaults() {}
    // Results that are not result boxes (lists, grids, diagrams): emptied by Clear.
    virtual void clearOwn() {}
    // The checks in order; the default runs checks() as declared. Returns false after a check
    // failed (its message shown, the focus moved).
    virtual bool validate();
    // The computation: reads the inputs, writes the result boxes in their formats, appends the
    // trace. Throws common::ArithmeticError (the run-time failure message) or CalcStop.
    virtual void compute() = 0;
    // The record's fields after the separator, in writer order.
    virtual void writeFields(db::Recordset& rs) = 0;
    // What else the save writes in the same transaction, after the record was written (work
    // tables, attached tables); sequenceNo is the record's "序号".
    virtual void saveMore(db::Database& database, std::int32_t sequenceNo) {
        (void)database;
        (void)sequenceNo;
    }
    // Runs when the window unloads, before the route (the record book or the catalogue) is
    // shown.
    virtual void unloadOwn() {}

    // ---- builders for setupOwn ---------------------------------------------------------------
    // Places w on the window in twips.
    void place(QWidget* w, int left, int top, int width, int height);
    // Where w stands in the design, in pixels: where it stands at the design size, whatever room
    // a larger window gives it now (see EdgeAnchors).
    QRect designGeometry(QWidget* w) const;
    // Moves w to r of the design, in pixels, and lays the window out for its size at once.
    void setDesignGeometry(QWidget* w, const QRect& r);
    // Puts the identifier row and the command panel at the window's standard spot: the
    // identifier at (left, top), the command panel below it.
    void placeCommands(int left, int top);
    // A plain label.
    QLabel* addLabel(const QString& text, const QString& name = QString());
    // A sketch label "Label_<symbol>" (blue; red while its input has the focus).
    QLabel* addSketchLabel(const QString& name, const QString& text);
    // A numeric input box.
    InputBox* addInput(const QString& name, int maxLength, bool isSigned = false, bool radians = false);
    // Lights these labels up while input has the focus.
    void bindSketchLabels(QWidget* input, const QList<QLabel*>& labels);
    // A read-only result box, skipped by Tab, emptied by Clear.
    QLineEdit* addResult(const QString& name);
    // A result shown in a label, emptied by Clear.
    QLabel* addResultLabel(const QString& name);
    // A text input that is not a number (tower numbers): the change runs Clear only, and the
    // box is not rewritten on leaving.
    QLineEdit* addTextInput(const QString& name, int maxLength);
    // A masked angle box "MaskEdBox_<symbol>": its change runs Clear; its angle in radians
    // follows the text; leaving keeps the text.
    ui::MaskedAngleBox* addAngleBox(const QString& name, bool threeDigits = false, bool isSigned = false);
    // A choice of option buttons; the handler (may be empty) runs after Clear, with the
    // chosen button already checked.
    OptionGroup* addOptions(const QString& name, const QStringList& captions,
                            std::function<void(int index)> handler = {});
    // A drop-down list; the handler runs after Clear.
    ChoiceList* addChoiceList(const QString& name, const QStringList& items, std::function<void()> handler = {});
    // An editable drop-down list of numbers ("Combo_k0"): its items offer values, any other may
    // be typed. It behaves as a numeric input box: every change of its text, a chosen item
    // included, runs Clear and then the handler; it shows the tooltip background while it has
    // the focus, and its text is rewritten with FormatMagnitude when it loses it.
    QComboBox* addNumberList(const QString& name, const QStringList& items, std::function<void()> handler = {});
    // A grid "MSFlexGrid1" with its cell editor "Text表" (typed length editorMaxLength); any
    // key that may change a value runs Clear.
    ui::FlexGrid* addGrid(const QString& name, int editorMaxLength, const QString& editorName = "Text表");
    ui::GridCellEditor* gridEditor(ui::FlexGrid* grid) const;
    // Takes w into the tab order of the inputs (in the order of the calls; the add* builders
    // do it themselves for what they create).
    void addTabStop(QWidget* w);
    // Takes w into the tab order after the save and abandon buttons.
    void addTrailingTabStop(QWidget* w);
    // A control laid over a cell of grid (an in-cell list): in the tab order it follows the grid
    // and its cell editors, so that Tab from it goes on to what follows the grid.
    void addGridCellControl(ui::FlexGrid* grid, QWidget* control);
    // Moves the tab stops inside container (a page shown later, in their order) to after the
    // save and abandon buttons: Tab from its last input wraps round to the identifier and on to
    // the page buttons, never reaching a save or abandon button first.
    void placeAfterCommands(QWidget* container);
    // The checks of validate(), in order.
    void addCheck(Check check);
    // Connects a button of the window to its click handler, run as runButton runs it.
    void connectButton(QAbstractButton* button, std::function<void()> handler);
    // Runs a button's handler to its end: a number it cannot use (a text beyond the range of
    // numbers, a fault of its arithmetic) ends it with the window's run-time message, a
    // CalcStop with its own message; no exception leaves it.
    void runButton(const std::function<void()>& handler);
    // The window's run-time failure message (none where the window has no text for it).
    void showRuntimeError();
    // A check failed or a computation stops: shows the message and moves the focus.
    void fail(const QString& text, const QString& title, Style style, QWidget* focus = nullptr);
    // A computation's failure: its message box, then the focus on the control its focus names
    // (by objectName; "" leaves the focus). The grid cell of row/column is the window's to set.
    void showFailure(const CalcFailure& failure);
    // "<< 上一步" to the common data: hides this window and shows the common-data view
    // "Form基本2" again, without its records button "Command1".
    void showCommonDataAgain();
    // Enables both save buttons.
    void enableSave(bool on = true);
    // Declares a page: a container that stands at one place with others, shown one at a time.
    // A page turn (the page shown while the window is open, however the window shows it) gives
    // the focus to focus where given (a page of results that Tab does not stop at: the button
    // that turns back), else to the first control of the tab order on the page now shown
    // (nothing changes when the page has neither); a control the window names afterwards takes
    // it from there. The skeleton finds the pages a window does not declare itself (see pages()),
    // so that no page turns outside this rule.
    void addPage(QWidget* page, QWidget* focus = nullptr);
    // Declares a container that a choice shows at the place of others (the inputs of one kind
    // of a choice): no page, so that its showing leaves the focus on the choice (the arrows go
    // on choosing there).
    void addChoicePanel(QWidget* panel);
    // Places the tab stops inside container (a page of results) after every input, just before
    // the compute, save and abandon buttons: from a result, Tab goes on to the saves.
    void placeBeforeCommands(QWidget* container);
    // The message of a failed save: number is the engine's (0 for a failure of another kind).
    // A document that is no longer at the path it was opened from is named with that path,
    // whatever the engine reported.
    void saveFailed(int number, const QString& description);
    // Whether what the save would write of this calculation's record fits its fields: the
    // record's fields are written as writeFields writes them into a new row that is never
    // stored, and false when a result's text is longer than its field or a number lies beyond
    // its field's type (other faults are left to the save itself).
    bool resultsFitRecord();

    // ---- reading and writing the record ------------------------------------------------------
    // The text of a field of rs ("" for null); throws when the field is missing.
    static QString fieldText(db::Recordset& rs, const QString& field);
    // Runs one step of the opening; a failure is skipped.
    static void tryStep(const std::function<void()>& step);
    // Writes text as the field's value (a text field: the text as shown).
    static void putText(db::Recordset& rs, const QString& field, const QString& text);
    static void putNull(db::Recordset& rs, const QString& field);
    static void putValue(db::Recordset& rs, const QString& field, const db::Value& value);

    AppState& state_;
    MainWindowLink& main_;

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildSkeleton();
    void finishTabOrder();
    void focusFirstControl();
    void identifierChanged();
    void setFocusLook(QWidget* box, bool focused);
    std::int32_t nextSequenceNo();

    WindowSpec spec_;
    bool newCalculation_ = false;
    bool editRecord_ = false;
    bool loaded_ = false;
    bool unloaded_ = false;
    std::int64_t recordRowid_ = 0;  // the record a recalculation edits

    QLabel* identifierLabel_ = nullptr;
    QLineEdit* identifier_ = nullptr;
    QWidget* commands_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QGroupBox* saveFrame_ = nullptr;
    QGroupBox* abandonFrame_ = nullptr;
    QPushButton* save_[2] = {nullptr, nullptr};
    QPushButton* abandon_[2] = {nullptr, nullptr};
    help::HelpPicture* help_ = nullptr;
    QLineEdit* trace_ = nullptr;
    // Gives the room of a larger window to its lists, grids and trace boxes.
    EdgeAnchors* anchors_ = nullptr;

    std::vector<QLineEdit*> resultBoxes_;
    std::vector<QLabel*> resultLabels_;
    std::vector<QWidget*> tabStops_;
    std::vector<QWidget*> trailingTabStops_;
    std::vector<Check> checks_;
    std::vector<std::pair<QWidget*, QList<QLabel*>>> sketchLabels_;
    std::vector<std::pair<ui::FlexGrid*, ui::GridCellEditor*>> grids_;
    std::vector<std::pair<ui::FlexGrid*, QWidget*>> cellControls_;
    std::vector<QComboBox*> numberLists_;
    void findPages();
    struct Page {
        QWidget* page;
        QPointer<QWidget> focus;
    };
    std::vector<Page> pages_;
    std::vector<QWidget*> choicePanels_;
    std::vector<QWidget*> beforeCommands_;
    // Shown and not yet hidden again: the pages' own showing as the window opens is no turn.
    bool onScreen_ = false;
};

// Registers a calculation window class under its name: the factory creates the window and runs
// its opening.
template <class W>
std::function<QWidget*(AppState&, MainWindowLink&)> calcWindowFactory() {
    return [](AppState& state, MainWindowLink& main) -> QWidget* {
        auto* w = new W(state, main);
        w->Form_Load();
        return w;
    };
}
void registerCalcWindow(const QString& name, std::function<QWidget*(AppState&, MainWindowLink&)> factory);

// Registers every calculation window that exists (called by the program's start).
void registerCalcWindows();

}  // namespace kesta::calc
