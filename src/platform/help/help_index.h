// The help's index page "index.html": written by the build from the catalogue, which the build
// hands in (the chapters and calculations in tree order, each linked to the page of its window's
// help context id, and the program's other pages first), and read back by the help window as its
// table of contents.
//
// The page is well-formed XHTML: each section an <h2> followed by a <ul> of <li>; an entry
// whose page exists is a link <a href="<page>">, one whose page is not written yet is its text
// alone.
#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace kesta::help {

// A page of the index outside the catalogue.
struct IndexPage {
    QString file;   // "documents.html", "70.html"
    QString title;  // its entry's text
};

// An entry of the catalogue as the index reads it.
struct CatalogueNode {
    std::string key;     // "C", "C1"
    std::string text;    // the node's text
    std::string parent;  // "A" for the chapters and the calculations at the top of the tree
    int image;           // 1 a calculation, 2 a chapter
    std::string window;  // the name of a calculation's window, "FormD6"; empty for none
};

// The index page: the other pages under "程序的使用", then the chapters of catalogue (its
// entries in tree order) with their calculations (the calculations beside the chapters at the
// top of the tree in a section of their own), each calculation linked to "<context id>.html" of
// its key in contextIds, at the section of its window where the page has one (a page shared by
// several windows: "1070.html#FormD6"); entries whose page is not in folder are not linked. Keys
// missing from contextIds are left out.
QString indexPage(const std::vector<CatalogueNode>& catalogue, const std::map<std::string, int>& contextIds,
                  const std::vector<IndexPage>& others, const QString& folder);

// An entry of the table of contents.
struct ContentsEntry {
    QString text;
    QString file;  // the page, relative to the help folder, with its section ("1070.html#FormD6"); empty: no page
    std::vector<ContentsEntry> children;
};

// The sections of an index page with their entries; empty when the page cannot be read.
std::vector<ContentsEntry> readContents(const QString& indexPath);

}  // namespace kesta::help
