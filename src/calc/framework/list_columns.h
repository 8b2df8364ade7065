// The columns of the calculation windows' result lists and grids, declared in twips: a column
// is never narrower than its heading needs, so that every heading can be read; a column whose
// heading fits keeps its declared width.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QHeaderView;
class QTreeWidget;
class QWidget;

namespace kesta::calc {

// The width in pixels that a heading needs in this header: its text in the header's font, bold
// (as a highlighted section draws it), the style's margins of a section and, where the header
// shows a sort indicator, its room.
int headingWidth(const QHeaderView* header, const QString& heading);

// Sets the width of this section: widthTwips, or the width its heading needs where that is more.
void setColumnWidthTwips(QHeaderView* header, int section, int widthTwips);

// Empties the list of every row, then gives it these headings and, column by column, these
// widths in twips (each widened to its heading where it needs more): a list filled after this
// call holds exactly the rows filled since.
void setListColumns(QTreeWidget* list, const QStringList& headings, const std::vector<int>& widthsTwips);

// A result list in report style on parent: no columns until a calculation gives them, no tree
// decoration, rows of one height, the last column as wide as declared.
QTreeWidget* newResultList(QWidget* parent, const QString& name);

// Empties the list of every row and every column heading.
void clearListColumns(QTreeWidget* list);

}  // namespace kesta::calc
