// A help page as the tests read it: its title, the windows it names, its links, sections and images,
// the rows of its input table and the steps of its worked example, each with its line in the page.
#pragma once

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <optional>
#include <vector>

namespace kesta::test {

struct PageRow {
    qint64 line = 0;
    QMap<QString, QString> data;  // the row's data-* attributes, "data-" dropped: "set" → "Text_a"
    QStringList cells;            // the text of each cell, trimmed
    QString window;               // the data-window of its table: the window of a shared page it belongs to
    QString cell(int i) const { return i < cells.size() ? cells[i] : QString(); }
};

struct PageContents {
    QString file;         // path of the page
    QString error;        // what made the page unreadable (with its line); empty when it reads
    QString title;
    QStringList windows;  // <meta name="windows">
    QStringList links;    // every <a href>
    QStringList anchors;  // every <a name>: the sections a link can open
    QStringList images;   // every <img src>
    std::vector<PageRow> inputs;   // rows of <table class="inputs"> with a data-input
    std::vector<PageRow> example;  // rows of <table class="example"> with a data-* step
    bool hasExample = false;
    bool scopedExample = false;  // an example table names its window (a page shared by several)
    QString plainText;    // the text of the body, cells and paragraphs run together

    // The page as one window of a shared page sees it: the rows of tables that name another
    // window left out.
    PageContents scopedTo(const QString& window) const {
        PageContents out = *this;
        auto keep = [&](std::vector<PageRow>& rows) {
            std::erase_if(rows, [&](const PageRow& r) { return !r.window.isEmpty() && r.window != window; });
        };
        keep(out.inputs);
        keep(out.example);
        if (scopedExample) out.hasExample = !out.example.empty();
        return out;
    }
};

// Reads a page; error says why it could not be read as well-formed XHTML.
inline PageContents readHelpPage(const QString& path) {
    PageContents page;
    page.file = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        page.error = "cannot be read";
        return page;
    }
    QXmlStreamReader xml(&file);
    QString table;  // the class of the table we are in
    QString tableWindow;  // its data-window
    std::optional<PageRow> row;
    QString cell;
    bool inCell = false, inTitle = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement: {
                const QString name = xml.name().toString();
                const QXmlStreamAttributes a = xml.attributes();
                if (name == "title") inTitle = true;
                if (name == "meta" && a.value("name") == QLatin1String("windows"))
                    page.windows = a.value("content").toString().split(' ', Qt::SkipEmptyParts);
                if (name == "a" && a.hasAttribute("href")) page.links << a.value("href").toString();
                if (name == "a" && a.hasAttribute("name")) page.anchors << a.value("name").toString();
                if (name == "img") page.images << a.value("src").toString();
                if (name == "table") {
                    table = a.value("class").toString();
                    tableWindow = a.value("data-window").toString();
                    if (table == "example") page.hasExample = true;
                    if (table == "example" && !tableWindow.isEmpty()) page.scopedExample = true;
                }
                if (name == "tr") {
                    row = PageRow{xml.lineNumber(), {}, {}, tableWindow};
                    for (const QXmlStreamAttribute& at : a)
                        if (at.name().startsWith(QLatin1String("data-")))
                            row->data[at.name().mid(5).toString()] = at.value().toString();
                }
                if ((name == "td" || name == "th") && row) {
                    inCell = true;
                    cell.clear();
                }
                if (name == "br") {
                    if (inCell) cell += '\n';
                    page.plainText += '\n';
                }
                break;
            }
            case QXmlStreamReader::EndElement: {
                const QString name = xml.name().toString();
                if (name == "title") inTitle = false;
                if ((name == "td" || name == "th") && row && inCell) {
                    row->cells << cell.trimmed();
                    inCell = false;
                }
                if (name == "tr" && row) {
                    if (table == "inputs" && row->data.contains("input")) page.inputs.push_back(*row);
                    if (table == "example" && !row->data.isEmpty()) page.example.push_back(*row);
                    row.reset();
                }
                if (name == "table") {
                    table.clear();
                    tableWindow.clear();
                }
                if (name == "p" || name == "tr" || name == "li" || name.startsWith('h')) page.plainText += '\n';
                break;
            }
            case QXmlStreamReader::Characters:
                if (inTitle) page.title += xml.text();
                if (inCell) cell += xml.text();
                page.plainText += xml.text();
                break;
            default:
                break;
        }
    }
    if (xml.hasError())
        page.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    page.title = page.title.trimmed();
    return page;
}

}  // namespace kesta::test
