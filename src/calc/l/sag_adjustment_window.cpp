/*
 * Builds the input form for the sag adjustment, passes its texts to the Qt-free calculation and
 * moves them to and from the stored record. The change handlers set up in setupOwn clear the old
 * result and keep the string frame and the wire constants in step with the inputs. validate runs
 * the whole calculation and keeps it in result_, from which compute only displays, so compute
 * needs a successful validate before it. prefill relies on the same change handlers, which makes
 * the order of its steps matter.
 */
#include "calc/l/sag_adjustment_window.h"

#include <stdexcept>

#include "calc/l/l_windows_sag_adjustment.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"
#include "session/app_state.h"

namespace kesta::calc::l {

namespace la = length_adjustment;
namespace sa = sag_adjustment;

namespace {

LengthAdjustmentSpec sagAdjustmentSpec() {
    LengthAdjustmentSpec s;
    s.window.name = "FormL5";
    s.window.designCaption = "调弧垂时线长调整量计算";
    s.window.helpContextId = 1160;
    s.window.hasTrace = true;
    s.window.runtimeErrorText = "数据有误,无法继续!";
    s.key = "L5";
    s.designTables = false;
    return s;
}

}  // namespace

SagAdjustmentWindow::SagAdjustmentWindow(AppState& state, MainWindowLink& main)
    : LengthAdjustmentWindow(state, main, sagAdjustmentSpec()) {}

SagAdjustmentWindow::~SagAdjustmentWindow() = default;

// ---- set-up -----------------------------------------------------------------------------------

void SagAdjustmentWindow::setupOwn() {
    // Changing a widget's parent moves it to the new parent's origin, so place has to follow
    // setParent. The coordinates then count from the frame, not from the window.
    auto caption = [this](QWidget* parent, const QString& text, int left, int top, int width,
                          const QString& name = QString()) {
        QLabel* l = addLabel(text, name);
        l->setParent(parent);
        place(l, left, top, width, 300);
        return l;
    };
    auto frame = [this](const QString& title, const QString& name, int left, int top, int width, int height) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(name);
        place(f, left, top, width, height);
        return f;
    };
    auto input = [this](QWidget* parent, const QString& name, int left, int top, int width) {
        InputBox* box = addInput(name, 10);
        box->setParent(parent);
        place(box, left, top, width, 345);
        return box;
    };

    // ---- left: the span table ------------------------------------------------------------------
    buildSpanGrid(120, 120, 3960, 6480);

    // ---- middle: the section, the observed span, the strings, the result ------------------------
    const int middle = 4200, width = 5100;
    QGroupBox* section = frame("耐张段", "Frame耐张段", middle, 120, width, 800);
    caption(section, "开始杆号:", 150, 375, 1000);
    text开始杆号_ = input(section, "Text开始杆号", 1150, 330, 1250);
    caption(section, "结束杆号:", 2600, 375, 1000);
    text结束杆号_ = input(section, "Text结束杆号", 3650, 330, 1250);

    QGroupBox* observed = frame("观测档", "Frame观测档", middle, 1020, width, 3060);
    caption(observed, "观测端杆号:", 150, 375, 1300);
    text观测杆号_ = input(observed, "Text观测杆号", 1500, 330, 1000);
    caption(observed, "被观测端杆号:", 2600, 375, 1400);
    text被测杆号_ = input(observed, "Text被测杆号", 4000, 330, 950);
    caption(observed, "观测对象:", 150, 795, 1300);
    buildWireChoice(observed, 1500, 750, 3450);
    caption(observed, "规定弛度(m):", 150, 1215, 1300);
    text规定弧垂_ = input(observed, "Text规定弧垂", 1500, 1170, 1000);
    caption(observed, "复测弛度(m):", 2600, 1215, 1400);
    text复测弧垂_ = input(observed, "Text复测弧垂", 4000, 1170, 950);
    // The constants of the chosen wire, hidden until a wire is chosen.
    const struct {
        // Each row carries the address of the member that receives its value label, so the loop
        // below can fill all three members. Captions and values share wireLabels_ and are hidden
        // and shown together.
        const char* caption;
        const char* captionName;
        const char* valueName;
        QLabel** value;
    } constants[] = {
        {"弹性模量(MPa):", "Label弹", "Label弹性模量", &label弹性模量_},
        {"每米自重(N/m):", "Label重", "Label每米自重", &label每米自重_},
        {"截面积(mm2):", "Label截", "Label截面积", &label截面积_},
    };
    int top = 1680;
    for (const auto& c : constants) {
        wireLabels_ << caption(observed, c.caption, 150, top, 1900, c.captionName);
        *c.value = caption(observed, QString(), 2100, top, 2000, c.valueName);
        wireLabels_ << *c.value;
        top += 420;
    }
    for (QLabel* l : wireLabels_) l->hide();

    frame孤立档_ = frame("孤立档 耐张绝缘子串", "Frame孤立档", middle, 4200, width, 800);
    caption(frame孤立档_, "自重力(N):", 150, 375, 1000);
    text串重_ = input(frame孤立档_, "Text串重", 1150, 330, 1250);
    caption(frame孤立档_, "长度(m):", 2600, 375, 1000);
    text串长_ = input(frame孤立档_, "Text串长", 3650, 330, 1250);
    frame孤立档_->hide();

    place(addLabel("耐张段线长调整量(m):", "Label细调"), middle, 5400, 2400, 300);
    text细调_ = addResult("Text细调");
    place(text细调_, middle + 2400, 5355, 2000, 345);

    // ---- right: the identifier, the commands, the way back ------------------------------------
    placeCommands(9420, 120);
    buildBackButton(9420, 5040);

    // A pole change also decides again whether the section is an isolated span.
    for (InputBox* pole : {text开始杆号_, text结束杆号_, text观测杆号_, text被测杆号_})
        pole->onChange = [this] {
            // The result no longer fits the changed poles, so it goes first. prefill also needs
            // this handler: it tests IsolatedSpan, which is set here while the stored pole texts
            // are put in.
            Clear();
            UpdateIsolatedSpan();
        };
    // The wire choice also shows the wire's constants.
    wireList()->onClick = [this] {
        // wireChosen comes last because it formats whatever WireData holds at that moment.
        Clear();
        Combo对象_Click();
        wireChosen();
    };

    tryStep([&] { readCommonData(); });
}

// The tab order of the window: the identifier, the grid and its import, the inputs, then the
// compute button, the way back and the tool before the save and abandon buttons.
void SagAdjustmentWindow::orderTabs() {
    const QWidget* chain[] = {identifierBox(), grid(),           importButton(),   text开始杆号_,   text结束杆号_,
                              text观测杆号_,   text被测杆号_,    wireList(),       text规定弧垂_,   text复测弧垂_,
                              text串重_,       text串长_,        calculateButton(), backButton(),    toolButton(),
                              saveButton(2),   saveButton(3),    abandonButton(1), abandonButton(2)};
    // Linking neighbours from first to last builds one continuous chain. The array holds const
    // pointers, while setTabOrder takes non-const ones, hence the casts.
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(chain[i - 1]), const_cast<QWidget*>(chain[i]));
}

// A new record gets no preset values here; its boxes stay as setupOwn left them.
void SagAdjustmentWindow::setDefaults() { orderTabs(); }

sa::Poles SagAdjustmentWindow::poles() const {
    // Reads the boxes afresh on each call, so the calculation, the frame and the save decide on
    // what is typed now.
    return {s8(text开始杆号_->text()), s8(text结束杆号_->text()), s8(text观测杆号_->text()),
            s8(text被测杆号_->text())};
}

void SagAdjustmentWindow::UpdateIsolatedSpan() {
    const bool isolated = sa::IsolatedSpan(poles());
    IsolatedSpan = isolated ? "是" : "否";
    frame孤立档_->setVisible(isolated);
}

void SagAdjustmentWindow::wireChosen() {
    // Without common line data the constants are left as they are, which means hidden if no wire
    // has been shown yet.
    if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
    // Three decimals are for display only; the calculation takes WireData itself.
    label弹性模量_->setText(q(common::FormatPattern(WireData.modulus, "0.000")));
    label每米自重_->setText(q(common::FormatPattern(WireData.weight, "0.000")));
    label截面积_->setText(q(common::FormatPattern(WireData.area, "0.000")));
    for (QLabel* l : wireLabels_) l->show();
}

void SagAdjustmentWindow::importedPoles(const QString& first, const QString& last) {
    text开始杆号_->setText(first);
    text结束杆号_->setText(last);
}

// ---- the calculation ----------------------------------------------------------------------------

bool SagAdjustmentWindow::validate() {
    // A missing document is raised as an exception, not refused with a message and a focus as
    // failed input checks are.
    if (!state_.DocumentDatabase) throw std::runtime_error("no document");
    db::Database& database = *state_.DocumentDatabase;
    sa::Inputs in;
    in.poles = poles();
    in.wireText = s8(wireList()->chosenText());
    in.wire = WireData;
    in.specifiedSag = s8(text规定弧垂_->text());
    in.measuredSag = s8(text复测弧垂_->text());
    in.stringWeight = s8(text串重_->text());
    in.stringLength = s8(text串长_->text());
    // Both callbacks refer to this window and its database, so the source must not outlive this
    // call.
    const la::SpanSource source{[&] { return la::ReadSpanRows(database); }, [this] { DBGrid_LostFocus(); }};
    result_ = sa::Calculate(in, source);
    // Applied before the failure is handled: when a string check fails, the refusal points to a
    // box in this frame, and a hidden box could not take the focus.
    if (result_.isolated) frame孤立档_->setVisible(*result_.isolated);
    if (result_.failure) {
        refuse(*result_.failure);
        return false;
    }
    return true;
}

void SagAdjustmentWindow::compute() {
    // The box gets the rounded text, so an adjustment of 0.13778 shows as 0.138.
    text细调_->setText(q(sa::AdjustmentText(result_.adjustment)));
    AppendDebugItems(result_.trace);
}

// ---- the record -------------------------------------------------------------------------------

void SagAdjustmentWindow::writeFields(db::Recordset& rs) {
    putText(rs, "耐张段起始杆号", text开始杆号_->text());
    putText(rs, "耐张段末端杆号", text结束杆号_->text());
    putText(rs, "观测端杆号", text观测杆号_->text());
    putText(rs, "被观测端杆号", text被测杆号_->text());
    putText(rs, "观测对象", wireList()->chosenText());
    // The string data belong to an isolated span only; an edited record loses earlier ones.
    if (sa::IsolatedSpan(poles())) {
        putText(rs, "耐张串长(m)", text串长_->text());
        putText(rs, "耐张串重力(N)", text串重_->text());
    } else {
        putNull(rs, "耐张串长(m)");
        putNull(rs, "耐张串重力(N)");
    }
    putText(rs, "规定弛度(m)", text规定弧垂_->text());
    putText(rs, "复测弛度(m)", text复测弧垂_->text());
    // Saves the text as displayed, so the record holds the adjustment to three decimals and not
    // the full value in result_.
    putText(rs, "耐张段线长调整量(m)", text细调_->text());
}

void SagAdjustmentWindow::prefill(db::Recordset& rs) {
    orderTabs();
    auto stored = [&](const char* field) { return fieldText(rs, QString::fromUtf8(field)); };
    prefillSpanTable(rs);
    // Each field is read inside its own step together with the box it fills, so the stored values
    // are not all fetched up front.
    tryStep([&] { text开始杆号_->setText(stored("耐张段起始杆号")); });
    tryStep([&] { text结束杆号_->setText(stored("耐张段末端杆号")); });
    tryStep([&] { wireList()->choose(stored("观测对象")); });
    tryStep([&] { text观测杆号_->setText(stored("观测端杆号")); });
    tryStep([&] { text被测杆号_->setText(stored("被观测端杆号")); });
    tryStep([&] { text规定弧垂_->setText(stored("规定弛度(m)")); });
    tryStep([&] { text复测弧垂_->setText(stored("复测弛度(m)")); });
    // This test must stay after all four pole texts, because their change handlers set the flag.
    // With stored poles 5, 6, 5, 6 it turns to "是" only when the last one is in; for a longer
    // section the string boxes are not filled.
    if (IsolatedSpan == "是") {
        frame孤立档_->show();
        tryStep([&] { text串长_->setText(stored("耐张串长(m)")); });
        tryStep([&] { text串重_->setText(stored("耐张串重力(N)")); });
    }
    // Last, after every change that clears it: the stored result is shown, saving stays off.
    tryStep([&] { text细调_->setText(stored("耐张段线长调整量(m)")); });
}

// The name must stay the same as the one in sagAdjustmentSpec.
void registerSagAdjustmentWindow() { registerCalcWindow("FormL5", calcWindowFactory<SagAdjustmentWindow>()); }

}  // namespace kesta::calc::l
