/*
 * Builds the index page from the catalogue and reads such a page back into sections for a contents
 * tree. indexPage turns context ids into page names and links an entry only when its page exists
 * in the folder, at the window's anchor where the page has one. readContents parses the result as
 * XML, so the markup written here must stay well-formed, with text escaped and empty tags closed.
 * The two agree on h2 for a section and li for an entry.
 */
#include "platform/help/help_index.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace kesta::help {

namespace {

// Whether the page holds an anchor of this name (<a name="…"> or an element's id="…").
bool hasAnchor(const QString& path, const std::string& anchor) {
    // Entries without a window come here with an empty anchor and link to the page as a whole.
    if (anchor.empty()) return false;
    QFile page(path);
    if (!page.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(page.readAll());
    // Escaped as in the page source, which is searched as raw text; only double-quoted attributes
    // match.
    const QString name = QString::fromStdString(anchor).toHtmlEscaped();
    return text.contains("name=\"" + name + "\"") || text.contains("id=\"" + name + "\"");
}

// An entry of a list: linked to its page, at the section of the window where the page has one.
QString entry(const QString& text, const QString& file, const QString& folder, const std::string& window = {}) {
    if (!file.isEmpty() && QFileInfo(folder + file).isFile()) {
        const QString link = hasAnchor(folder + file, window) ? file + "#" + QString::fromStdString(window) : file;
        return "<li><a href=\"" + link.toHtmlEscaped() + "\">" + text.toHtmlEscaped() + "</a></li>\n";
    }
    return "<li>" + text.toHtmlEscaped() + "</li>\n";
}

// Id 1070 gives "1070.html"; a missing or zero id gives an empty name, which entry() writes as
// text without a link.
QString pageOf(const std::map<std::string, int>& contextIds, const std::string& key) {
    const auto it = contextIds.find(key);
    return it == contextIds.end() || it->second == 0 ? QString() : QString::number(it->second) + ".html";
}

}  // namespace

QString indexPage(const std::vector<CatalogueNode>& catalogue, const std::map<std::string, int>& contextIds,
                  const std::vector<IndexPage>& others, const QString& folder) {
    QString html =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html>\n<head><meta charset=\"utf-8\"/><title>KESTA 帮助</title></head>\n"
        "<body>\n<h1>KESTA 帮助</h1>\n"
        "<p>左侧目录列出全部帮助页；在计算窗口中按 F1 或点击窗口上的帮助图标，可直接打开该计算的说明。</p>\n";
    html += "<h2>程序的使用</h2>\n<ul>\n";
    for (const IndexPage& p : others) html += entry(p.title, p.file, folder);
    html += "</ul>\n";
    QString topLevel;
    for (const CatalogueNode& chapter : catalogue) {
        if (chapter.parent != "A") continue;
        const QString text = QString::fromStdString(chapter.text);
        // Such a node is an entry itself, so it is held back for the shared list after the
        // chapters.
        if (chapter.image == 1) {
            if (contextIds.count(chapter.key))
                topLevel += entry(text, pageOf(contextIds, chapter.key), folder, chapter.window);
            continue;
        }
        QString items;
        // Takes direct children only, in catalogue order; a chapter left without items gets no
        // heading.
        for (const CatalogueNode& e : catalogue)
            if (e.parent == chapter.key && contextIds.count(e.key))
                items += entry(QString::fromStdString(e.text), pageOf(contextIds, e.key), folder, e.window);
        if (!items.isEmpty()) html += "<h2>" + text.toHtmlEscaped() + "</h2>\n<ul>\n" + items + "</ul>\n";
    }
    if (!topLevel.isEmpty()) html += "<h2>公用表格</h2>\n<ul>\n" + topLevel + "</ul>\n";
    html += "</body>\n</html>\n";
    return html;
}

std::vector<ContentsEntry> readContents(const QString& indexPath) {
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    std::vector<ContentsEntry> sections;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("h2")) {
            sections.push_back({xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified(), {}, {}});
        } else if (xml.name() == QLatin1String("li") && !sections.empty()) {
            ContentsEntry item;
            // The item's text and the first link inside it.
            for (int depth = 1; depth > 0 && !xml.atEnd();) {
                switch (xml.readNext()) {
                    case QXmlStreamReader::StartElement:
                        ++depth;
                        if (xml.name() == QLatin1String("a") && item.file.isEmpty())
                            item.file = xml.attributes().value("href").toString();
                        break;
                    case QXmlStreamReader::EndElement:
                        --depth;
                        break;
                    case QXmlStreamReader::Characters:
                        item.text += xml.text();
                        break;
                    default:
                        break;
                }
            }
            item.text = item.text.simplified();
            sections.back().children.push_back(item);
        }
    }
    // A parse error discards the sections already read too, so the caller gets a full list or an
    // empty one.
    if (xml.hasError()) return {};
    return sections;
}

}  // namespace kesta::help
