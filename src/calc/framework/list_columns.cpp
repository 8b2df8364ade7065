#include "calc/framework/list_columns.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <numeric>
#include <tuple>

#include "calc/framework/calc_window.h"
#include "platform/ui/heading_wrap.h"

namespace kesta::calc {

namespace {

// The widths declared for a header's columns, kept with the header, and the widest text of each
// column's rows. It lays the columns out again when rows come or change, when its list is resized
// or shown and when the list's vertical scroll bar comes or goes (which changes the room).
class ColumnFit : public QObject {
public:
    explicit ColumnFit(QHeaderView* header)
        : QObject(header), header_(header), elide_(header->textElideMode()), minimumHeight_(header->minimumHeight()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(header->parentWidget())) {
            view_ = view;
            view->installEventFilter(this);
            if (QWidget* bar = view->verticalScrollBar()->parentWidget()) bar->installEventFilter(this);
            QAbstractItemModel* model = view->model();
            connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
                if (parent.isValid()) return;
                measureRows(first, last);
                fit();
            });
            connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { remeasure(); });
            connect(model, &QAbstractItemModel::modelReset, this, [this] { remeasure(); });
            connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
                if (from.parent().isValid()) return;
                measureRows(from.row(), to.row());
                fit();
            });
        }
    }

    std::vector<int> declared;  // pixels per section; -1: none declared

    void fit() {
        if (busy_) {
            again_ = true;
            return;
        }
        busy_ = true;
        // Laying out may show or hide a scroll bar, which asks for another pass; a few settle it.
        for (int pass = 0; pass < 3; ++pass) {
            again_ = false;
            layOut();
            if (!again_) break;
        }
        busy_ = false;
    }

    // Forgets what the rows held (their columns are new).
    void remeasure() {
        values_.clear();
        if (view_ && view_->model()) measureRows(0, view_->model()->rowCount() - 1);
        fit();
    }

    // Each column shown at three widths: whole (its heading on one line and its rows' texts
    // whole, never narrower than declared), as declared with its heading wrapped, and as narrow
    // as its wrapped heading and its rows' texts allow.
    struct Column {
        int section;
        QString heading;
        int wide, declared, narrow;
    };
    std::vector<Column> columns() {
        std::vector<Column> out;
        QAbstractItemModel* model = header_->model();
        const int count = header_->count();
        if (!model || count == 0) return out;
        declared.resize(static_cast<std::size_t>(count), -1);
        const Qt::Orientation across = header_->orientation();
        int lastShown = -1;
        for (int v = count - 1; v >= 0 && lastShown < 0; --v)
            if (!header_->isSectionHidden(header_->logicalIndex(v))) lastShown = header_->logicalIndex(v);
        const ui::HeadingMeasure measure(header_);
        for (int s = 0; s < count; ++s) {
            if (header_->isSectionHidden(s)) continue;
            const bool stretched = header_->stretchLastSection() && s == lastShown;
            int& d = declared[static_cast<std::size_t>(s)];
            // A column declared no width keeps the one it first had.
            if (d < 0 && !stretched) d = header_->sectionSize(s);
            const int floor = stretched && d < 0 ? 0 : d;
            // A column of no width (a separator) stays out of sight.
            if (floor == 0 && !stretched) {
                out.push_back({s, QString(), 0, 0, 0});
                continue;
            }
            const QString heading = model->headerData(s, across, Qt::DisplayRole).toString();
            const int rows = static_cast<std::size_t>(s) < values_.size() ? values_[static_cast<std::size_t>(s)] : 0;
            if (heading.isEmpty()) {
                out.push_back({s, heading, std::max(floor, rows), floor, floor});
                continue;
            }
            const auto [oneLine, wrapped] = headingWidths(measure, heading);
            // The header never makes a section narrower than its least size (which grows with
            // its font): no width counted here is less.
            const int least = header_->minimumSectionSize();
            const int withWrap = std::max({floor, wrapped, least});
            out.push_back({s, heading, std::max({floor, oneLine, rows, least}), withWrap,
                           std::min(withWrap, std::max({wrapped, rows, least}))});
        }
        return out;
    }

    // The widths of the columns together: whole and at their narrowest.
    std::pair<int, int> wholeAndNarrowest() {
        int whole = 0, narrowest = 0;
        for (const Column& c : columns()) {
            whole += c.wide;
            narrowest += c.narrow;
        }
        return {whole, narrowest};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if ((t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide) && view_ &&
            (watched == view_ || watched == view_->verticalScrollBar()->parentWidget()))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    // The widest text of these rows, column by column, with the margins the style gives a cell.
    void measureRows(int first, int last) {
        const QAbstractItemModel* model = view_->model();
        const QFontMetrics fm(view_->font());
        const int margin = ui::cellTextMargin(view_);
        const int columns = model->columnCount();
        if (static_cast<int>(values_.size()) < columns) values_.resize(static_cast<std::size_t>(columns), 0);
        for (int r = std::max(0, first); r <= last && r < model->rowCount(); ++r)
            for (int c = 0; c < columns; ++c) {
                const QString text = model->index(r, c).data(Qt::DisplayRole).toString();
                if (!text.isEmpty())
                    values_[static_cast<std::size_t>(c)] =
                        std::max(values_[static_cast<std::size_t>(c)], fm.horizontalAdvance(text) + margin);
            }
    }

    // The width the list has for its columns: inside its frame, beside its row headings and its
    // vertical scroll bar where that is shown.
    int room() const {
        if (!view_) return header_->width();
        int room = view_->width() - 2 * view_->frameWidth();
        if (auto* table = qobject_cast<QTableView*>(view_)) {
            const QHeaderView* side = table->verticalHeader();
            if (!side->isHidden())
                room -= side->minimumWidth() == side->maximumWidth() ? side->maximumWidth() : side->sizeHint().width();
        }
        const QScrollBar* bar = view_->verticalScrollBar();
        if (view_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
            (view_->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && bar->parentWidget() &&
             bar->parentWidget()->isVisibleTo(view_)))
            room -= view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
        return room;
    }

    // A heading's width on one line and wrapped onto HeadingLines lines, measured once for the
    // header's font, face and sort indicator.
    std::pair<int, int> headingWidths(const ui::HeadingMeasure& measure, const QString& heading) {
        const QString font = header_->font().toString() + QString::number(header_->highlightSections()) +
                             QString::number(header_->isSortIndicatorShown());
        if (font != measuredFont_) {
            measured_.clear();
            measuredFont_ = font;
        }
        auto it = measured_.find(heading);
        if (it == measured_.end())
            it = measured_.insert(heading, {measure.oneLineWidth(heading), measure.narrowestWidth(heading, HeadingLines)});
        return *it;
    }

    void layOut() {
        QAbstractItemModel* model = header_->model();
        const int count = header_->count();
        if (!model || count == 0) return;
        const Qt::Orientation across = header_->orientation();
        const ui::HeadingMeasure measure(header_);
        const std::vector<Column> columns = this->columns();

        const int space = room();
        const auto total = [&columns](int Column::*width) {
            int sum = 0;
            for (const Column& c : columns) sum += c.*width;
            return sum;
        };
        std::vector<int> widths;
        for (const Column& c : columns) widths.push_back(c.wide);
        if (total(&Column::wide) > space && total(&Column::declared) <= space) {
            // The declared widths fit: the headings that need least more room stay on one line as
            // far as it goes, the others wrap.
            for (std::size_t i = 0; i < columns.size(); ++i) widths[i] = columns[i].declared;
            int spare = space - total(&Column::declared);
            std::vector<std::size_t> order(columns.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&columns](std::size_t a, std::size_t b) {
                return columns[a].wide - columns[a].declared < columns[b].wide - columns[b].declared;
            });
            for (std::size_t i : order) {
                const int more = columns[i].wide - columns[i].declared;
                if (more > 0 && more <= spare) {
                    widths[i] = columns[i].wide;
                    spare -= more;
                }
            }
            // What is left widens the columns still short of their texts, in their order, so
            // that a list grown for a long text shows as much of it as it has room for.
            for (std::size_t i = 0; i < columns.size() && spare > 0; ++i) {
                const int more = std::min(spare, columns[i].wide - widths[i]);
                if (more <= 0) continue;
                widths[i] += more;
                spare -= more;
            }
        } else if (total(&Column::wide) > space && total(&Column::narrow) > space) {
            // Not even the narrowest columns would fit: the list scrolls across its declared
            // widths, the headings wider than theirs wrapped.
            for (std::size_t i = 0; i < columns.size(); ++i) widths[i] = columns[i].declared;
        } else if (total(&Column::wide) > space) {
            // Not even the declared widths fit: every heading wraps, and each column gives up its
            // share of what is missing, as far as its heading and its rows allow.
            const int missing = total(&Column::declared) - space;
            const int slack = total(&Column::declared) - total(&Column::narrow);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const Column& c = columns[i];
                const long long share = slack > 0 ? (static_cast<long long>(std::min(missing, slack)) * (c.declared - c.narrow) + slack - 1) / slack : 0;
                widths[i] = std::max(c.narrow, c.declared - static_cast<int>(share));
            }
        }

        int height = measure.oneLineHeight();
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (!columns[i].heading.isEmpty()) height = std::max(height, measure.sectionHeight(columns[i].heading, widths[i]));
        const bool wrapped = height > measure.oneLineHeight();
        bool changed = false;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (header_->sectionSize(columns[i].section) != widths[i]) {
                header_->resizeSection(columns[i].section, widths[i]);
                changed = true;
            }
        // The heading row is as high as its most wrapped heading: each section asks for it.
        for (int s = 0; s < count; ++s) {
            const QVariant hint = wrapped ? QVariant(QSize(header_->sectionSize(s), height)) : QVariant();
            if (model->headerData(s, across, Qt::SizeHintRole) != hint) {
                model->setHeaderData(s, across, hint, Qt::SizeHintRole);
                changed = true;
            }
        }
        Qt::Alignment alignment = header_->defaultAlignment();
        alignment.setFlag(Qt::AlignmentFlag(Qt::TextWordWrap), wrapped);
        if (alignment != header_->defaultAlignment()) header_->setDefaultAlignment(alignment);
        // A wrapped heading is laid out whole, never cut to one line with an ellipsis first.
        header_->setTextElideMode(wrapped ? Qt::ElideNone : elide_);
        header_->setMinimumHeight(wrapped ? std::max(height, minimumHeight_) : minimumHeight_);
        if (changed && view_) QMetaObject::invokeMethod(view_, "updateGeometries");
    }

    QHeaderView* header_;
    QAbstractItemView* view_ = nullptr;
    Qt::TextElideMode elide_;
    int minimumHeight_;
    std::vector<int> values_;  // per column, the width its widest row text needs
    QHash<QString, std::pair<int, int>> measured_;
    QString measuredFont_;
    bool busy_ = false;
    bool again_ = false;
};

ColumnFit* findFit(const QHeaderView* header) {
    for (QObject* o : header->children())
        if (auto* fit = dynamic_cast<ColumnFit*>(o)) return fit;
    return nullptr;
}

ColumnFit* fitOf(QHeaderView* header) {
    if (ColumnFit* fit = findFit(header)) return fit;
    return new ColumnFit(header);
}

}  // namespace

int headingWidth(const QHeaderView* header, const QString& heading) {
    return ui::HeadingMeasure(header).oneLineWidth(heading);
}

void setColumnWidthTwips(QHeaderView* header, int section, int widthTwips) {
    if (section < 0) return;
    ColumnFit* fit = fitOf(header);
    if (static_cast<int>(fit->declared.size()) <= section) fit->declared.resize(static_cast<std::size_t>(section) + 1, -1);
    fit->declared[static_cast<std::size_t>(section)] = px(widthTwips);
    fit->fit();
}

void fitColumns(QHeaderView* header) { fitOf(header)->fit(); }

bool columnWidths(const QHeaderView* header, int* whole, int* narrowest) {
    ColumnFit* fit = findFit(header);
    if (!fit) return false;
    std::tie(*whole, *narrowest) = fit->wholeAndNarrowest();
    return true;
}

void setListColumns(QTreeWidget* list, const QStringList& headings, const std::vector<int>& widthsTwips) {
    // The rows of an earlier run (or of a reopened record) never stay under the new headings.
    list->clear();
    list->setColumnCount(static_cast<int>(headings.size()));
    list->setHeaderLabels(headings);
    ColumnFit* fit = fitOf(list->header());
    fit->declared.assign(static_cast<std::size_t>(headings.size()), -1);
    const std::size_t n = std::min(static_cast<std::size_t>(headings.size()), widthsTwips.size());
    for (std::size_t c = 0; c < n; ++c) fit->declared[c] = px(widthsTwips[c]);
    fit->remeasure();
}

QTreeWidget* newResultList(QWidget* parent, const QString& name) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setFocusPolicy(Qt::ClickFocus);
    list->setColumnCount(0);
    list->header()->setStretchLastSection(false);
    return list;
}

void clearListColumns(QTreeWidget* list) {
    list->clear();
    list->setColumnCount(0);
    list->setHeaderLabels({});
    fitOf(list->header())->declared.clear();
}

}  // namespace kesta::calc
