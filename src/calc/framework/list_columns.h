// The columns of the calculation windows' result lists and grids, declared in twips. Where the
// list has room, a column is never narrower than its heading on one line nor than the widest
// text of its rows; where it has not, the headings that need more than their declared width wrap
// onto a few lines of a higher heading row, so that every heading can be read within the list.
// A column whose heading and texts fit keeps its declared width. The columns are laid out again
// when the list is resized or its rows change.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/ui/heading_wrap.h"

class QHeaderView;
class QTreeWidget;
class QWidget;

namespace kesta::calc {

using ui::HeadingLines;

// The width in pixels that a heading needs on one line in this header: its text in the header's
// font (bold where the header highlights sections), the style's margins of a section and, where
// the header shows a sort indicator, its room.
int headingWidth(const QHeaderView* header, const QString& heading);

// Declares this section widthTwips wide and lays the header's columns out again.
void setColumnWidthTwips(QHeaderView* header, int section, int widthTwips);

// Lays the header's columns out within the room its list has, by the widths declared for them
// (a section declared none counts at its present width; a stretched last section at none).
void fitColumns(QHeaderView* header);

// The width the columns of this header take together at their widest (every heading on one
// line, every row's text whole, no column narrower than declared) and at their narrowest; false
// where the header's columns are not laid out by these routines.
bool columnWidths(const QHeaderView* header, int* whole, int* narrowest);

// Empties the list of every row, then gives it these headings and, column by column, these
// widths in twips: a list filled after this call holds exactly the rows filled since.
void setListColumns(QTreeWidget* list, const QStringList& headings, const std::vector<int>& widthsTwips);

// A result list in report style on parent: no columns until a calculation gives them, no tree
// decoration, rows of one height, the last column as wide as declared.
QTreeWidget* newResultList(QWidget* parent, const QString& name);

// Empties the list of every row and every column heading.
void clearListColumns(QTreeWidget* list);

}  // namespace kesta::calc
