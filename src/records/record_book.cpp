#include "records/record_book.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QAbstractTableModel>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <unordered_map>

#include "document/table_copy.h"
#include "platform/db/recordset.h"
#include "platform/db/table_reader.h"
#include "platform/help/help_picture.h"
#include "platform/settings/registry.h"
#include "platform/ui/command_keys.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fitted_label.h"
#include "platform/ui/heading_wrap.h"
#include "platform/ui/placement.h"
#include "records/record_commands.h"
#include "schema/catalogue.h"
#include "schema/tables.h"
#include "session/main_window_link.h"

namespace kesta::records {

void RecordBookWindow::printNotAvailable(RecordBookWindow& book, const QString&) {
    ui::msgBox(&book, "打印功能尚未提供。", ui::Icon::Information, ui::Buttons::Ok, "打印");
}

std::function<void(RecordBookWindow&, const QString&)> RecordBookWindow::printHook =
    RecordBookWindow::printNotAvailable;
std::function<void(RecordBookWindow&)> RecordBookWindow::unloadHook;

namespace {

// The key of each toolbar command: the desktop's own where it has one (Insert adds, Ctrl+P prints
// the selected record's sheet, Escape goes back); F1 stays the key of the book's own help page,
// so the help's index takes Ctrl+F1, as in the main window.
QKeySequence commandKey(const QString& key) {
    static const QHash<QString, QKeySequence> keys = {
        {"print1", QKeySequence(QStringLiteral("Ctrl+Shift+P"))}, {"print2", QKeySequence(QStringLiteral("Ctrl+Alt+P"))},
        {"print3", QKeySequence(QKeySequence::Print)},           {"add", QKeySequence(Qt::Key_Insert)},
        {"del", QKeySequence(Qt::Key_Delete)},                   {"edit", QKeySequence(Qt::Key_Enter)},
        {"help", QKeySequence(QStringLiteral("Ctrl+F1"))},       {"tree", QKeySequence(Qt::Key_Escape)}};
    return keys.value(key);
}

// A toolbar icon of the style, made once: the style makes a new icon, whose images are read from
// their files again, each time it is asked, and the book is made anew on every open.
QIcon toolbarIcon(const QStyle* style, QStyle::StandardPixmap which) {
    static auto* made = new std::unordered_map<int, QIcon>;  // kept until the program ends
    auto it = made->find(which);
    if (it == made->end()) it = made->emplace(which, style->standardIcon(which)).first;
    return it->second;
}

// The frame's allowance that the layout's window size includes beside the client area.
constexpr int FrameWidthTwips = 120;
constexpr int FrameHeightTwips = 375;

constexpr int List1Top = 615;
constexpr int BarHeight = 30;
constexpr int ArrowSide = 315;
constexpr int ToolbarHeight = 570;
constexpr int StatusHeight = 375;
// The window's size at its design size, as the layout measures it.
constexpr int DesignWidth = 9480 + FrameWidthTwips;
constexpr int DesignHeight = 6375 + FrameHeightTwips;
// The diagram pane's height at the design size.
constexpr int DiagramHeight = 1290;

// The window's size as the user last gave it: its client area in twips, as the main window keeps
// its own, in the program's settings group.
const QString WidthValue = QStringLiteral("RecordBookWidth");
const QString HeightValue = QStringLiteral("RecordBookHeight");

int px(int twips) { return (twips + RecordBookWindow::TwipsPerPixel / 2) / RecordBookWindow::TwipsPerPixel; }

QString text(const db::Value& v) { return QString::fromStdString(v.toText()); }
QString name(const std::string& s) { return QString::fromStdString(s); }

bool isDiagramField(const db::Recordset& rs, int i) {
    const db::FieldDef& f = rs.definition().fields[static_cast<size_t>(i)];
    return db::sameName(f.name, "tu") || f.type == db::FieldType::LongBinary;
}

// Lays a text of the detail list out within its column's width: a long value wraps onto more
// lines of its row instead of being cut. The separator between inputs and results stands on one
// line across its name and (blank) value columns.
class WrappingDelegate : public QStyledItemDelegate {
public:
    explicit WrappingDelegate(QTreeWidget* view) : QStyledItemDelegate(view), view_(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        o.rect = QRect(0, 0, view_->columnWidth(index.column()), std::max(1, option.rect.height()));
        if (isSeparator(index)) o.features &= ~QStyleOptionViewItem::WrapText;
        QSize size = QStyledItemDelegate::sizeHint(o, index);
        if (isSeparator(index)) size.setWidth(view_->columnWidth(index.column()));
        return size;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int col = index.column();
        if (isSeparator(index)) {
            // Its background only; the value cell beside it draws the text over both.
            QStyleOptionViewItem o(option);
            initStyleOption(&o, index);
            o.text.clear();
            view_->style()->drawControl(QStyle::CE_ItemViewItem, &o, painter, view_);
            return;
        }
        if (col % 2 == 1 && isSeparator(index.siblingAtColumn(col - 1))) {
            const QModelIndex name = index.siblingAtColumn(col - 1);
            QStyleOptionViewItem o(option);
            initStyleOption(&o, name);
            const int nameWidth = view_->columnWidth(col - 1);
            o.rect = QRect(option.rect.left() - nameWidth, option.rect.top(), nameWidth + option.rect.width(),
                           option.rect.height());
            o.features &= ~QStyleOptionViewItem::WrapText;
            o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            view_->style()->drawControl(QStyle::CE_ItemViewItem, &o, painter, view_);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    static bool isSeparator(const QModelIndex& index) {
        if (!index.isValid() || index.column() % 2 != 0) return false;
        QString text = index.data().toString();
        if (index.column() == 2 && text.startsWith(QStringLiteral("┆"))) text.remove(0, 1);
        return text == QString::fromUtf8(schema::ResultSeparator);
    }
    QTreeWidget* view_;
};

// The detail list's four columns (name, value, name, value) share its width as 3 : 2 : 3 : 2, less
// 90 twips each, up to twice their widths at the design size; past that a column grows only as
// far as its widest text on one line (each line of a name of two lines) and two letters of room:
// a window made very wide (maximised on a large screen) gives no column more than that, and a
// value longer than its column wraps in it as before.
void setDetailColumnWidths(QTreeWidget* list, int designWidthTwips) {
    const auto share = [](int v, int c) { return (c % 2 == 0 ? v * 3 / 10 : v * 2 / 10) - 90; };
    const int v = list->width() * RecordBookWindow::TwipsPerPixel;
    const QFontMetrics fm(list->font());
    const int room = ui::cellTextMargin(list) + fm.horizontalAdvance(QStringLiteral("汉汉"));
    const int columns = std::min(4, list->columnCount());
    for (int c = 0; c < columns; ++c) {
        int width = std::max(0, px(share(v, c)));
        const int design = std::max(0, px(share(designWidthTwips, c)));
        if (width > 2 * design) {
            int text = 0;
            for (int r = 0, rows = list->topLevelItemCount(); r < rows; ++r) {
                QString t = list->topLevelItem(r)->text(c);
                if (c == 2 && t.startsWith(QStringLiteral("┆"))) t.remove(0, 1);
                if (t == QString::fromUtf8(schema::ResultSeparator)) continue;  // it stands across two columns
                for (const QString& line : t.split(QLatin1Char('\n'))) text = std::max(text, fm.horizontalAdvance(line));
            }
            width = std::min(width, std::max(2 * design, text + room));
        }
        list->setColumnWidth(c, width);
    }
}

// Lays the attached table's columns out: each at least as wide as its widest value, as its
// heading wrapped onto HeadingLines lines, and as the smallest width the list always gave it;
// where the grid has room beside them, the headings that wrap widen to one line, those that need
// least first, so that the heading row takes no more of the pane than it must. The heading row
// is as high as its most wrapped heading.
void layoutAttachedGrid(QTableWidget* grid, const std::vector<int>& floors) {
    QHeaderView* header = grid->horizontalHeader();
    const ui::HeadingMeasure measure(header);
    const QFontMetrics cellFont(grid->font());
    const int cellMargin = ui::cellTextMargin(grid);
    const int columns = grid->columnCount();
    std::vector<int> widths(static_cast<std::size_t>(columns));
    std::vector<QString> headings(static_cast<std::size_t>(columns));
    int total = 0;
    for (int c = 0; c < columns; ++c) {
        const auto k = static_cast<std::size_t>(c);
        headings[k] = grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString();
        int w = floors[k];
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const QTableWidgetItem* it = grid->item(r, c)) w = std::max(w, cellFont.horizontalAdvance(it->text()) + cellMargin);
        widths[k] = std::max(w, measure.narrowestWidth(headings[k], ui::HeadingLines));
        total += widths[k];
    }
    int spare = grid->width() - 2 * grid->frameWidth() - grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) - total;
    std::vector<std::size_t> order(static_cast<std::size_t>(columns));
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // What each heading needs more to stand on one line, measured once per column.
    std::vector<int> more(static_cast<std::size_t>(columns));
    for (std::size_t k = 0; k < more.size(); ++k) more[k] = std::max(0, measure.oneLineWidth(headings[k]) - widths[k]);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return more[a] < more[b]; });
    for (std::size_t k : order) {
        const int m = more[k];
        if (m > 0 && m <= spare) {
            widths[k] += m;
            spare -= m;
        }
    }
    int headingRow = 0;
    for (int c = 0; c < columns; ++c) {
        const auto k = static_cast<std::size_t>(c);
        grid->setColumnWidth(c, widths[k]);
        headingRow = std::max(headingRow, measure.sectionHeight(headings[k], widths[k]));
    }
    header->setMinimumHeight(headingRow);
}

void setColour(QWidget* w, QPalette::ColorRole role) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QApplication::palette().color(role));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

// ---- the record list's rows ---------------------------------------------------------------------

// What can be read of the block stays listed; the rest of its rows show nothing.
RecordListModel::Block RecordListModel::read(int n) const {
    Block b;
    if (!state_.DocumentDatabase) return b;
    try {
        db::TableReader reader(*state_.DocumentDatabase, def_, fields_, "序号",
                               {static_cast<std::int64_t>(n) * BlockRows, BlockRows});
        b.rowids.reserve(BlockRows);
        b.cells.reserve(BlockRows * fields_.size());
        while (reader.next()) {
            for (int k = 0; k < reader.fieldCount(); ++k) b.cells.push_back(reader.value(k));
            b.rowids.push_back(reader.rowid());
        }
    } catch (const std::exception&) {
        b.cells.resize(b.rowids.size() * fields_.size());
    }
    return b;
}

// ---- splitter bars ------------------------------------------------------------------------------

SplitterBar::SplitterBar(RecordBookWindow& book, bool upper, QWidget* parent)
    : QFrame(parent), book_(book), upper_(upper) {
    setObjectName(upper ? "Picture1" : "Picture2");
    setToolTip("按下左键并上下拖动可调整表格高度");
    setCursor(Qt::SplitVCursor);
    setColour(this, QPalette::Button);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setColour(this, QPalette::Dark);
    book_.SplitterDragging = true;
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!book_.SplitterDragging) return;
    book_.moveBar(this, static_cast<int>(event->position().y()) * RecordBookWindow::TwipsPerPixel);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent*) {
    setColour(this, QPalette::Button);
    book_.SplitterDragging = false;
    book_.ArrangeRecordPanes();
}

void RecordBookWindow::moveBar(SplitterBar* bar, int y) {
    const int top = twTop(bar);
    bool move;
    if (bar == picture1_)
        move = (top < twTop(picture2_) - 500 || y < 0) && (top > 2000 || y > 0);
    else
        move = (top < heightTwips() - 1500 || y < 0) && (top > twTop(picture1_) + 500 || y > 0);
    if (!move) return;
    bar->move(0, px(top + y));
    if (bar == picture2_) {
        lowerShift_ = 0;
        lowerBarMoved_ = true;
    }
}

// ---- the window ---------------------------------------------------------------------------------

RecordBookWindow::RecordBookWindow(AppState& state, MainWindowLink& main)
    : QWidget(nullptr, Qt::Window), state_(state), main_(main) {
    setObjectName("FormA");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("计算记录");
    // Laid out in twips for the design's interface font: drawn in that font's size on every desktop.
    ui::useDesignFontSize(this);
    buildControls();
    resize(openingSize());
    placeOverMainWindow();
    help::installHelpKey(this, HelpContextId);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) { focusChanged(w); });
    Form_Load();
}

RecordBookWindow::~RecordBookWindow() = default;

// The screen area the window opens in: that of the main window's screen.
QRect RecordBookWindow::screenArea() const {
    if (ui::screenSizeProvider) return QRect(QPoint(0, 0), ui::screenSizeProvider());
    QScreen* screen = main_.widget()->screen() ? main_.widget()->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The size the user last gave the window, else the design size; never more than the screen
// holds with the window's frame.
QSize RecordBookWindow::openingSize() const {
    QSize size(px(9480), px(6375));
    const double w = settings::LeadingDecimal(settings::RegGetStartupString(settings::StartupKey, WidthValue));
    const double h = settings::LeadingDecimal(settings::RegGetStartupString(settings::StartupKey, HeightValue));
    constexpr double Largest = 1e7;  // twips: far beyond any screen
    if (w >= TwipsPerPixel && h >= TwipsPerPixel)
        size = QSize(static_cast<int>(std::min(w, Largest) / TwipsPerPixel), static_cast<int>(std::min(h, Largest) / TwipsPerPixel));
    const QRect area = screenArea();
    return size.boundedTo(QSize(std::max(1, area.width() - px(FrameWidthTwips)), std::max(1, area.height() - px(FrameHeightTwips))));
}

// Keeps the window's size for the next opening, while it is neither maximised nor minimised.
void RecordBookWindow::rememberSize() {
    if (isMaximized() || isMinimized() || isFullScreen()) return;
    for (const auto& [name, pixels] : {std::pair{WidthValue, width()}, std::pair{HeightValue, height()}})
        if (settings::RegCreateKeyPath(settings::StartupKey, settings::Root::CurrentUser) == 0)
            settings::RegSetValueText(settings::StartupKey, name, QString::number(pixels * TwipsPerPixel), settings::REG_SZ,
                                      settings::Root::CurrentUser);
}

// Opens centred over the main window, moved as far as needed to stand within the screen, or
// maximised when the shared window state says so.
void RecordBookWindow::placeOverMainWindow() {
    const QRect main = main_.widget()->frameGeometry();
    const QRect area = screenArea();
    const int outerWidth = width() + px(FrameWidthTwips);
    const int outerHeight = height() + px(FrameHeightTwips);
    const int left = main.left() + (main.width() - width()) / 2;
    const int top = main.top() + (main.height() - height()) / 2;
    move(std::clamp(left, area.left(), std::max(area.left(), area.left() + area.width() - outerWidth)),
         std::clamp(top, area.top(), std::max(area.top(), area.top() + area.height() - outerHeight)));
    if (state_.CalcWindowState == 2) setWindowState(Qt::WindowMaximized);
}

void RecordBookWindow::buildControls() {
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("Toolbar");
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Every command has a key, named in its tooltip; delete and recalculate are the record
    // list's Delete and Enter.
    using ui::KeyServedBy;
    struct Button {
        const char* key;
        const char* caption;
        const char* tip;
        QStyle::StandardPixmap icon;
        KeyServedBy servedBy;
    };
    const Button defs[] = {
        {"print1", " 打印报表 ", "", QStyle::SP_FileDialogDetailedView, KeyServedBy::Command},
        {"print2", "", "", QStyle::SP_FileDialogInfoView, KeyServedBy::Command},
        {"print3", " 打印下表 ", "", QStyle::SP_FileIcon, KeyServedBy::Command},
        {"add", "添加", "添加新记录并将该行记录数据导入计算窗口", QStyle::SP_FileDialogNewFolder, KeyServedBy::Command},
        {"del", "删除", "删除该行记录数据", QStyle::SP_TrashIcon, KeyServedBy::Elsewhere},
        {"edit", "重算", "进入计算窗口重新计算该行记录数据", QStyle::SP_BrowserReload, KeyServedBy::Elsewhere},
        {"help", "帮助", "", QStyle::SP_DialogHelpButton, KeyServedBy::Command},
        {"tree", "返回目录", "返回到计算总目录", QStyle::SP_ArrowBack, KeyServedBy::Command},
    };
    for (const Button& b : defs) {
        if (QString(b.key) == "add" || QString(b.key) == "help") toolbar_->addSeparator();
        QAction* a = toolbar_->addAction(toolbarIcon(style(), b.icon), QString::fromUtf8(b.caption));
        a->setObjectName(b.key);
        ui::setCommandKey(a, commandKey(b.key), QString::fromUtf8(b.tip), b.servedBy);
        const QString key = b.key;
        connect(a, &QAction::triggered, this, [this, key] { Toolbar_ButtonClick(key); });
        buttons_.insert(key, a);
    }

    for (int i = 0; i < 4; ++i) {
        line1_[i] = new QFrame(this);
        line1_[i]->setObjectName(QString("Line1(%1)").arg(i));
        setColour(line1_[i], i % 2 == 0 ? QPalette::Dark : QPalette::Light);
    }
    setTw(line1_[0], 30, 630, 360, 15);
    setTw(line1_[1], 30, 645, 360, 15);

    list1_ = new QTreeView(this);
    list1_->setObjectName("List1");
    records_ = new RecordListModel(state_, list1_);
    list1_->setRootIsDecorated(false);
    list1_->setUniformRowHeights(true);
    list1_->setAllColumnsShowFocus(true);
    list1_->setAlternatingRowColors(true);
    list1_->setSelectionMode(QAbstractItemView::SingleSelection);
    list1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list1_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list1_->header()->setStretchLastSection(false);
    list1_->header()->setSectionsMovable(false);
    list1_->viewport()->setMouseTracking(true);
    list1_->viewport()->installEventFilter(this);
    list1_->installEventFilter(this);
    {
        // The rows are one line high whatever they hold: their height comes from a sample row.
        QStandardItemModel sample;
        sample.appendRow(new QStandardItem("编号甲0"));
        list1_->setModel(&sample);
        records_->setRowHeight(list1_->sizeHintForRow(0));
        QItemSelectionModel* sampleSelection = list1_->selectionModel();
        list1_->setModel(records_);
        delete sampleSelection;
    }
    connect(list1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                if (!filling_ && now.isValid()) List1_ItemClick(now);
            });
    connect(list1_, &QAbstractItemView::clicked, this, [this](const QModelIndex& row) {
        if (!filling_ && row.isValid() && (!lastClicked_.isValid() || row.row() != lastClicked_.row()))
            List1_ItemClick(row);
    });

    const char* tips[] = {"上移", "下移"};
    const QStyle::StandardPixmap arrows[] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
    for (int i = 0; i < 2; ++i) {
        cmdup_[i] = new QToolButton(this);
        cmdup_[i]->setObjectName(QString("Cmdup(%1)").arg(i));
        cmdup_[i]->setToolTip(tips[i]);
        cmdup_[i]->setIcon(toolbarIcon(style(), arrows[i]));
        cmdup_[i]->setAutoRaise(false);
        cmdup_[i]->setEnabled(false);
        connect(cmdup_[i], &QToolButton::clicked, this, [this, i] { Cmdup_Click(i); });
    }
    setTw(cmdup_[0], 45, 900, ArrowSide, ArrowSide);
    setTw(cmdup_[1], 45, 2415, ArrowSide, ArrowSide);

    picture1_ = new SplitterBar(*this, true, this);
    setTw(picture1_, 30, 3045, 9420, BarHeight);

    list2_ = new QTreeWidget(this);
    list2_->setObjectName("List2");
    list2_->setRootIsDecorated(false);
    // A long value wraps within its column rather than being cut.
    list2_->setWordWrap(true);
    list2_->setTextElideMode(Qt::ElideNone);
    list2_->setItemDelegate(new WrappingDelegate(list2_));
    list2_->setSelectionMode(QAbstractItemView::SingleSelection);
    list2_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list2_->setHeaderHidden(true);
    list2_->header()->setStretchLastSection(false);
    list2_->setColumnCount(0);
    setTw(list2_, 0, 3075, 9495, 1425);

    picture2_ = new SplitterBar(*this, false, this);
    setTw(picture2_, 30, 4500, 9420, BarHeight);

    picGrid_ = new QWidget(this);
    picGrid_->setObjectName("PicGrid");
    setTw(picGrid_, 15, 4545, 8505, 1200);
    grid_ = new QTableWidget(picGrid_);
    grid_->setObjectName("MSFlexGrid1");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(false);
    // Long headings wrap within their section instead of showing a centred fragment.
    grid_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    grid_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    setTw(grid_, 0, 0, 8325, 1050);
    picGrid_->hide();

    pic_ = new QLabel(this);
    pic_->setObjectName("Pic");
    pic_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pic_->setFrameShape(QFrame::StyledPanel);
    pic_->setFrameShadow(QFrame::Sunken);
    pic_->setBackgroundRole(QPalette::Base);
    pic_->setAutoFillBackground(true);
    setTw(pic_, 0, 4755, 8730, 1140);
    pic_->hide();

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName("StatusBar");
    statusBar_->setSizeGripEnabled(true);
    // The panel has the window's width; a text wider than that in the font of the locale is
    // drawn condensed to stand whole.
    panel1_ = new ui::FittedLabel(statusBar_);
    panel1_->setObjectName("Panel(1)");
    statusBar_->addWidget(panel1_, 1);

    setRecordButtons(false);
}

void RecordBookWindow::setTw(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}
int RecordBookWindow::twTop(QWidget* w) const { return w->y() * TwipsPerPixel; }
int RecordBookWindow::twHeight(QWidget* w) const { return w->height() * TwipsPerPixel; }
int RecordBookWindow::heightTwips() const { return height() * TwipsPerPixel + FrameHeightTwips; }
int RecordBookWindow::widthTwips() const { return width() * TwipsPerPixel + FrameWidthTwips; }

QString RecordBookWindow::statusText() const { return panel1_->text(); }

QString RecordBookWindow::typeKey() const {
    if (!state_.CurrentRecordset) return {};
    const schema::CatalogueEntry* entry = schema::findTable(state_.CurrentRecordset->name());
    return entry ? QString::fromStdString(entry->key) : QString();
}

void RecordBookWindow::setRecordButtons(bool enabled) {
    for (const char* key : {"print3", "del", "edit"}) buttons_.value(key)->setEnabled(enabled);
}

// ---- load, activation, unload -------------------------------------------------------------------

void RecordBookWindow::Form_Load() {
    setWindowTitle("计算记录 - " + state_.CurrentDocumentPath + " - " + main_.selectedNodeText());
    ChangeForm();
    F_list();
    AddChosen = false;
    EditChosen = false;
    setColour(picture1_, QPalette::Button);
    setColour(picture2_, QPalette::Button);
    picture2_->setVisible(ShowsAttachedTable);
    state_.PrefillFromRecord = false;
}

void RecordBookWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        Form_Activate();
    }
}

// The activation runs again when the record book becomes the active window coming from another
// of the program's windows; not when a message box, the help or another dialog closes or is
// left, nor when the user returns from another program, so the user's selection stays.
void RecordBookWindow::focusChanged(QWindow* now) {
    QWindow* previous = previousFocus_;
    previousFocus_ = now;
    if (!shownOnce_ || unloaded_ || !now || now != windowHandle()) return;
    if (!previous || previous == windowHandle() || previous->modality() != Qt::NonModal) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == previous) {
            if (qobject_cast<QDialog*>(w)) return;
            Form_Activate();
            return;
        }
}

void RecordBookWindow::Form_Activate() {
    // The window takes the keyboard focus: its record list, the first of its tab order, has it
    // (the keys of the list, Delete and Enter, work at once).
    list1_->setFocus(Qt::ActiveWindowFocusReason);
    const int count = records_->rowCount();
    if (count == 0) return;
    int index = count;
    if (state_.EditCurrentRecord)
        index = state_.SelectedListIndex >= 1 && state_.SelectedListIndex <= count ? state_.SelectedListIndex : 1;
    selectRow(index - 1);
    List1_ItemClick(records_->index(index - 1, 0));
}

void RecordBookWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (unloaded_) return;
    unloaded_ = true;
    rememberSize();
    if (!AddChosen && !EditChosen) main_.widget()->show();
    if (unloadHook) unloadHook(*this);
}

// ---- per-type set-up ------------------------------------------------------------------------------

void RecordBookWindow::ChangeForm() {
    const std::string table = state_.CurrentRecordset ? state_.CurrentRecordset->name() : std::string();
    const ToolbarSetup s = toolbarSetupOf(table);
    buttons_["print1"]->setText(QString::fromStdString(s.print1Caption));
    buttons_["print1"]->setVisible(s.print1);
    buttons_["print2"]->setText(QString::fromStdString(s.print2Caption));
    buttons_["print2"]->setVisible(s.print2);
    buttons_["print3"]->setText(" 打印下表 ");
    buttons_["print3"]->setVisible(s.print3);
    for (const char* key : {"print1", "print2", "print3"})
        buttons_[key]->setToolTip(ui::tipWithKey(QString(), buttons_[key]->text(), commandKey(key)));
    ReorderAllowed = s.reorderAllowed;
    ShowsAttachedTable = s.showsAttachedTable;
    ShowsDiagram = s.showsDiagram;
    if (!s.auxTableName.empty()) AuxTableName = QString::fromStdString(s.auxTableName);
    cmdup_[0]->setVisible(ReorderAllowed);
    cmdup_[1]->setVisible(ReorderAllowed);
    // The rules belong to the buttons' column: without it the record list stands over them.
    for (QFrame* rule : line1_) rule->setVisible(ReorderAllowed);
    grid_->horizontalHeader()->setFixedHeight(px(600));
    grid_->setFrameShape(QFrame::NoFrame);
    panel1_->setText(ReorderAllowed ? "单击上表的数据行选中记录后可对其进行“删除”、“重算”、“添加”,"
                                      "单击左侧的上下箭头可移动该行的排列位置。"
                                    : "单击上表的数据行选中记录后可对其进行“删除”、“重算”、“添加”");
}

// ---- the record list --------------------------------------------------------------------------------

void RecordBookWindow::F_list() {
    filling_ = true;
    lastClicked_ = QPersistentModelIndex();
    records_->clear();
    list2_->clear();
    list2_->setColumnCount(0);
    state_.MaxSequenceNo = 0;
    try {
        if (state_.CurrentRecordset) {
            db::Recordset& rs = *state_.CurrentRecordset;
            const db::TableDef& def = rs.definition();
            // One statement counts the records and takes the largest sequence number; the
            // rows themselves are read as the list shows them.
            const db::TableReader::Summary summary = db::TableReader::summary(rs.database(), def, 0);
            if (!summary.largest.isNull())
                state_.MaxSequenceNo = std::max<std::int32_t>(0, static_cast<std::int32_t>(summary.largest.toInt()));
            if (summary.rows > 0) {
                std::vector<RecordListModel::Column> columns;
                for (int i = 1; i < rs.fieldCount(); ++i) {
                    const db::FieldDef& f = def.fields[static_cast<size_t>(i)];
                    // The list leaves the diagrams empty.
                    const int field = i > 1 && isDiagramField(rs, i) ? -1 : i;
                    if (f.name == schema::ResultSeparator) {
                        columns.push_back({QString(), 0, field});
                        continue;
                    }
                    const QString fieldName = name(f.name);
                    const int chars = static_cast<int>(fieldName.size());
                    // A long binary or memo field has no declared size (its value's length is
                    // no column width).
                    const bool unsized = f.type == db::FieldType::LongBinary || f.type == db::FieldType::Memo;
                    const int size = unsized ? 0 : rs.field(i).size();
                    columns.push_back({fieldName, 2 * chars < size ? size * 110 : chars * 220, field});
                }
                records_->list(def, columns, static_cast<int>(std::min<std::int64_t>(summary.rows, INT_MAX)));
                // Each column as wide as its field's size gives, and never narrower than its
                // heading on one line.
                const ui::HeadingMeasure heading(list1_->header());
                for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
                    const RecordListModel::Column& column = columns[static_cast<size_t>(c)];
                    const int width = px(column.twips);
                    list1_->setColumnWidth(c, column.heading.isEmpty() ? width : std::max(width, heading.oneLineWidth(column.heading)));
                }
            }
        }
    } catch (const std::exception&) {
        records_->clear();
    }
    filling_ = false;
}

bool RecordBookWindow::isSelectedRow(const QPersistentModelIndex& row) const {
    return row.isValid() && list1_->selectionModel()->isRowSelected(row.row(), QModelIndex());
}

void RecordBookWindow::selectRow(int row) {
    const QModelIndex index = records_->index(row, 0);
    if (!index.isValid()) return;
    filling_ = true;
    list1_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list1_->scrollTo(index);
    filling_ = false;
}

// By its rowid where the recordset runs in stored order (its rows then stand in rowid order),
// else by its "编号" on that index.
bool RecordBookWindow::makeListedCurrent(int row) {
    db::Recordset* rs = state_.CurrentRecordset.get();
    if (!rs || row < 0 || row >= records_->rowCount()) return false;
    try {
        const std::int64_t rowid = records_->rowid(row);
        if (rowid != 0 && rs->index().empty() && rs->moveToRowid(rowid)) return true;
        const std::string id = records_->key(row).mid(3).toStdString();
        rs->setIndex("编号");
        rs->seek("=", {db::Value(id)});
        return !rs->noMatch() && !rs->eof();
    } catch (const std::exception&) {
        return false;
    }
}

// ---- the record click -----------------------------------------------------------------------------

void RecordBookWindow::List1_ItemClick(const QModelIndex& row) {
    if (!row.isValid() || row.model() != records_) return;
    lastClicked_ = records_->index(row.row(), 0);
    db::Recordset* rs = state_.CurrentRecordset.get();
    const std::string id = records_->key(row.row()).mid(3).toStdString();
    const bool found = makeListedCurrent(row.row());
    state_.PrefillFromRecord = true;
    setRecordButtons(true);

    list2_->hide();
    list2_->clear();
    list2_->setColumnCount(4);
    setDetailColumnWidths(list2_, DesignWidth - 105);

    QStringList names;
    QStringList values;
    try {
        if (found) {
            for (int i = 1; i < rs->fieldCount() && names.size() < 200; ++i) {
                if (db::sameName(rs->definition().fields[static_cast<size_t>(i)].name, "tu")) continue;
                const db::Value value = rs->value(i);
                if (value.isNull()) continue;
                names << name(rs->definition().fields[static_cast<size_t>(i)].name);
                values << text(value);
            }
        }
    } catch (const std::exception&) {
    }
    const int count = static_cast<int>(names.size());
    const int rows = count / 2 + 1;
    QList<QTreeWidgetItem*> lines;
    for (int r = 1; r <= rows; ++r) {
        auto* line = new QTreeWidgetItem;
        if (r <= count) {
            line->setText(0, names[r - 1]);
            line->setText(1, values[r - 1]);
        }
        const int right = rows + r - 1;  // pair L + k stands on row k + 1
        line->setText(2, "┆" + (r >= 2 && right <= count ? names[right - 1] : QString()));
        line->setText(3, r >= 2 && right <= count ? values[right - 1] : QString());
        lines << line;
    }
    list2_->addTopLevelItems(lines);
    setDetailColumnWidths(list2_, DesignWidth - 105);
    list2_->show();

    const int index = row.row() + 1;
    state_.SelectedListIndex = index;
    if (ReorderAllowed) {
        cmdup_[0]->setEnabled(index >= 2);
        cmdup_[1]->setEnabled(index < records_->rowCount());
    }
    if (ShowsAttachedTable) {
        picGrid_->show();
        std::string attached;
        try {
            if (found)
                attached = common::AttachedTableName(typeKey().toStdString(), AuxTableName.toStdString(),
                                                     static_cast<long>(rs->value("序号").toInt()));
        } catch (const std::exception&) {
        }
        ShowAttachedTable(QString::fromStdString(attached), AuxTableName);
        // A rolled-back write to the work table re-reads the current recordset too: the
        // clicked record is made current again.
        if (found && !state_.DocumentDatabase->inTransaction()) {
            bool same = false;
            try {
                same = !rs->eof() && !rs->bof() && rs->value("编号").toText() == id;
            } catch (const std::exception&) {
            }
            if (!same) makeListedCurrent(row.row());
        }
    }
    if (ShowsDiagram) {
        pic_->show();
        ShowRecordDiagram();
    }
    // The panes below the detail list show what this record has.
    if (ShowsDiagram || ShowsAttachedTable) ArrangeRecordPanes();
}

void RecordBookWindow::ShowAttachedTable(const QString& attachedTable, const QString& workTable) {
    if (!state_.DocumentDatabase) return;
    db::Database& database = *state_.DocumentDatabase;
    auto rollbackQuietly = [&database] {
        try {
            if (database.inTransaction()) database.rollback();
        } catch (const std::exception&) {
        }
    };
    // The work table is emptied and takes this record's rows; when it cannot, the calculation
    // window does not open on it (a record without an attached table opens on the empty one).
    workTableFailed_ = false;
    try {
        database.beginTrans();
        {
            auto work = database.openRecordset(workTable.toStdString(), db::RecordsetType::Table, db::DenyWrite);
            common::EmptyWorkTable(database, workTable.toStdString());
            work->close();
        }
        database.commitTrans();
    } catch (const std::exception&) {
        rollbackQuietly();
        workTableFailed_ = true;
    }
    // The attached table is read once: for the copy and for the grid.
    std::unique_ptr<db::Recordset> attached;
    if (!attachedTable.isEmpty()) {
        try {
            if (database.findTable(attachedTable.toStdString())) {
                attached = database.openRecordset(attachedTable.toStdString(), db::RecordsetType::Table);
                database.beginTrans();
                common::CopyTableRows(database, *attached, workTable.toStdString());
                database.commitTrans();
            }
        } catch (const std::exception&) {
            // No part of the record's rows stays behind.
            rollbackQuietly();
            workTableFailed_ = true;
        }
    }

    // The grid shows the attached table itself; without one it stays empty.
    grid_->hide();
    grid_->clear();
    grid_->setRowCount(0);
    grid_->setColumnCount(0);
    grid_->horizontalHeader()->setMinimumHeight(0);
    try {
        if (!attached) throw db::DbError(db::err::MissingTable, "");
        db::Recordset* rs = attached.get();
        const int columns = rs->fieldCount();
        QStringList headings;
        for (int c = 0; c < columns; ++c) headings << name(rs->definition().fields[static_cast<size_t>(c)].name);
        std::vector<QStringList> cells;
        if (rs->recordCount() > 0)
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                QStringList row;
                for (int c = 0; c < columns; ++c) row << text(rs->value(c));
                cells.push_back(row);
            }
        rs->close();
        grid_->setColumnCount(columns);
        grid_->setRowCount(static_cast<int>(cells.size()));
        grid_->setHorizontalHeaderLabels(headings);
        std::vector<int> floors;
        for (int c = 0; c < columns; ++c) {
            int w = std::max(900, 70 * static_cast<int>(headings[c].size()));
            for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
                const QString& t = cells[static_cast<size_t>(r)][c];
                grid_->setItem(r, c, new QTableWidgetItem(t));
                w = std::max(w, 150 * static_cast<int>(t.size()));
            }
            floors.push_back(px(w));
        }
        layoutAttachedGrid(grid_, floors);
    } catch (const std::exception&) {
    }
    grid_->show();
}

void RecordBookWindow::ShowRecordDiagram() {
    // The diagram goes from the record to the picture in memory.
    try {
        db::Recordset* rs = state_.CurrentRecordset.get();
        if (!rs || rs->fieldIndex("tu") < 0) throw db::DbError(db::err::ItemNotFound, "");
        const db::Bytes bytes = rs->value("tu").toBytes();
        QPixmap picture;
        if (bytes.empty() ||
            !picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size())))
            throw db::DbError(db::err::TypeConversion, "");
        diagram_ = picture;
        showDiagram();
    } catch (const std::exception&) {
        diagram_ = QPixmap();
        pic_->clear();
    }
}

// The diagram at its own size; in a pane grown past its design size, enlarged as the pane grew,
// as far as the pane holds it whole and in proportion.
void RecordBookWindow::showDiagram() {
    if (diagram_.isNull()) return;
    const QSize room = pic_->contentsRect().size();
    const double grown = std::min(pic_->width() / double(px(DesignWidth - 105 - 15)), pic_->height() / double(px(DiagramHeight)));
    const double fits = std::min(room.width() / double(diagram_.width()), room.height() / double(diagram_.height()));
    const double scale = std::min(grown, fits);
    if (scale > 1.0)
        pic_->setPixmap(diagram_.scaled(diagram_.size() * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else if (pic_->pixmap().cacheKey() != diagram_.cacheKey())
        pic_->setPixmap(diagram_);
}

// ---- moving records ---------------------------------------------------------------------------

void RecordBookWindow::Cmdup_Click(int index) {
    if (!ReorderAllowed || !state_.CurrentRecordset || !state_.DocumentDatabase) return;
    const QPersistentModelIndex current(list1_->currentIndex());
    if (!isSelectedRow(current)) return;
    const int position = current.row();
    const int other = index == 0 ? position - 1 : position + 1;
    if (other < 0 || other >= records_->rowCount()) return;
    const QString key = records_->key(position);
    db::Database& database = *state_.DocumentDatabase;
    db::Recordset& rs = *state_.CurrentRecordset;
    try {
        if (!makeListedCurrent(position)) throw db::DbError(db::err::NoCurrentRecord, "");
        const db::Value s1 = rs.value("序号");
        database.beginTrans();
        if (!makeListedCurrent(other)) throw db::DbError(db::err::NoCurrentRecord, "");
        const db::Value s2 = rs.value("序号");
        rs.edit();
        rs.setValue("序号", s1);
        rs.update();
        if (!makeListedCurrent(position)) throw db::DbError(db::err::NoCurrentRecord, "");
        rs.edit();
        rs.setValue("序号", s2);
        rs.update();
        database.commitTrans();
    } catch (const std::exception&) {
        try {
            if (rs.editing()) rs.cancelUpdate();
        } catch (const std::exception&) {
        }
        try {
            if (database.inTransaction()) database.rollback();
        } catch (const std::exception&) {
        }
        ui::msgBox(this, " 无法移动该记录,记录的顺序未作改动。 ", ui::Icon::Critical, ui::Buttons::Ok, "移动记录");
    }
    F_list();
    const int moved = records_->rowOfKey(key, other);
    if (moved >= 0) {
        selectRow(moved);
        List1_ItemClick(records_->index(moved, 0));
    }
}

// ---- layout -------------------------------------------------------------------------------------

void RecordBookWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    toolbar_->setGeometry(0, 0, width(), px(ToolbarHeight));
    statusBar_->setGeometry(0, height() - px(StatusHeight), width(), px(StatusHeight));
    const int h = heightTwips();
    if (h > 2000) {
        picture1_->move(picture1_->x(), px(h / 3));
        picture2_->move(picture2_->x(), px(h * 2 / 3));
        lowerShift_ = 0;
        lowerBarMoved_ = false;
    }
    ArrangeRecordPanes();
}

void RecordBookWindow::ArrangeRecordPanes() {
    const int w = widthTwips();
    const int h = heightTwips();
    list2_->hide();
    if (w > 600) {
        if (ReorderAllowed)
            setTw(list1_, 405, List1Top, w - 510, twHeight(list1_));
        else
            setTw(list1_, 0, List1Top, w - 105, twHeight(list1_));
        list2_->resize(px(w - 105), list2_->height());
        picGrid_->resize(px(w - 105), picGrid_->height());
        picture1_->setGeometry(0, picture1_->y(), px(w), px(BarHeight));
        picture2_->setGeometry(0, picture2_->y(), px(w), px(BarHeight));
    }
    if (h > 2000) {
        const int bar1 = twTop(picture1_);
        const int bar2 = twTop(picture2_);
        setTw(list1_, list1_->x() * TwipsPerPixel, List1Top, list1_->width() * TwipsPerPixel, bar1 - List1Top);
        const int list2Top = bar1 + BarHeight;
        list2_->move(0, px(list2Top));
        if (!ShowsAttachedTable && !ShowsDiagram) list2_->resize(list2_->width(), std::max(0, px(h - list2Top - 765)));
        if (ShowsAttachedTable) {
            if (h - bar2 - 700 >= 75) {
                list2_->resize(list2_->width(), std::max(0, px(bar2 - list2Top)));
                const int gridTop = bar2 + BarHeight;
                picGrid_->setGeometry(px(15), px(gridTop), picGrid_->width(), std::max(0, px(h - gridTop - 700)));
            }
            grid_->setGeometry(0, 0, std::max(0, picGrid_->width() - px(60)), std::max(0, picGrid_->height() - px(60)));
        }
        if (ShowsDiagram && diagram_.isNull()) {
            // A record without a diagram: the detail list takes the pane's room.
            pic_->hide();
            list2_->resize(list2_->width(), std::max(0, px(h - list2Top - 735)));
        } else if (ShowsDiagram) {
            // Above the design height the diagram takes a third of the added height, as the
            // record list and the detail list do.
            const int diagram = DiagramHeight + std::max(0, h - DesignHeight) / 3;
            const int room = h - list2Top - 735 - diagram;
            if (room >= 75) list2_->resize(list2_->width(), px(room));
            const int top = list2_->y() + list2_->height();
            // It ends where the status bar begins.
            pic_->setGeometry(0, top, std::max(0, list2_->width() - px(15)),
                              std::max(0, std::min(px(diagram), statusBar_->y() - top)));
            showDiagram();
        }
        const int listBottom = List1Top + twHeight(list1_);
        cmdup_[1]->move(cmdup_[1]->x(), px(listBottom - ArrowSide - 300));
        setTw(line1_[2], 30, listBottom - 45, 360, 15);
        setTw(line1_[3], 30, listBottom - 30, 360, 15);
    }
    if (list2_->columnCount() > 0) {
        setDetailColumnWidths(list2_, DesignWidth - 105);
        list2_->doItemsLayout();  // the rows' heights follow the new widths
    }
    list2_->show();
    if (ShowsAttachedTable && h > 2000) shareLowerPanes();
}

void RecordBookWindow::shareLowerPanes() {
    // Back to the place the resize or the user gave the bar.
    if (lowerShift_ != 0) {
        picture2_->move(picture2_->x(), picture2_->y() + lowerShift_);
        list2_->resize(list2_->width(), list2_->height() + lowerShift_);
        picGrid_->setGeometry(picGrid_->x(), picGrid_->y() + lowerShift_, picGrid_->width(), std::max(0, picGrid_->height() - lowerShift_));
        lowerShift_ = 0;
    }
    if (lowerBarMoved_ || !picGrid_->isVisibleTo(this)) return;
    // The height each shows all its rows in.
    int grid = picGrid_->height() - grid_->height() + 2 * grid_->frameWidth() + grid_->horizontalHeader()->height() +
               grid_->verticalHeader()->length();
    if (grid_->horizontalHeader()->length() > grid_->viewport()->width() + grid_->verticalScrollBar()->width())
        grid += grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
    const int gridShort = grid - picGrid_->height();
    // The detail's rows are counted only as far as they can decide the shift (each wrapped row
    // measured costs the layout of its text): past its height and what the grid can give up.
    const int detailLimit = list2_->height() + std::max(0, -gridShort);
    int detail = 2 * list2_->frameWidth();
    for (int i = 0, rows = list2_->topLevelItemCount(); i < rows && detail <= detailLimit; ++i)
        detail += list2_->visualItemRect(list2_->topLevelItem(i)).height();
    const int detailShort = detail - list2_->height();
    // Up (the grid takes the detail's spare room) or down (the detail takes the grid's).
    int shift = 0;
    if (gridShort > 0 && detailShort < 0)
        shift = std::min(gridShort, -detailShort);
    else if (detailShort > 0 && gridShort < 0)
        shift = -std::min(detailShort, -gridShort);
    // The bar keeps the limits a drag keeps.
    const int up = std::max(0, picture2_->y() - picture1_->y() - px(500));
    const int down = std::max(0, px(heightTwips() - 1500) - picture2_->y());
    shift = std::clamp(shift, -down, up);
    if (shift == 0) return;
    picture2_->move(picture2_->x(), picture2_->y() - shift);
    list2_->resize(list2_->width(), list2_->height() - shift);
    picGrid_->setGeometry(picGrid_->x(), picGrid_->y() - shift, picGrid_->width(), picGrid_->height() + shift);
    grid_->setGeometry(0, 0, std::max(0, picGrid_->width() - px(60)), std::max(0, picGrid_->height() - px(60)));
    lowerShift_ = shift;
}

// ---- keyboard and mouse on the record list --------------------------------------------------------

bool RecordBookWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list1_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            PointerOverRow = list1_->indexAt(e->position().toPoint()).isValid();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            auto* e = static_cast<QMouseEvent*>(event);
            PointerOverRow = list1_->indexAt(e->position().toPoint()).isValid();
            if (PointerOverRow) {
                Toolbar_ButtonClick("edit");
                return true;
            }
        }
    } else if (watched == list1_ && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Delete) {
            if (buttons_["del"]->isEnabled()) Toolbar_ButtonClick("del");
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (buttons_["edit"]->isEnabled()) Toolbar_ButtonClick("edit");
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kesta::records
