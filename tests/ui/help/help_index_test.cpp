// The help index page is written from the catalogue entries its caller hands in: the program's
// other pages first, then each chapter with its calculations in the order given, the
// calculations at the top of the tree in a section of their own; only pages present are linked.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

#include "platform/help/help_index.h"

namespace kesta::test {
namespace {

struct Shown {
    QString text;
    QString file;
    bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) { *os << s.text.toStdString() << " -> " << s.file.toStdString(); }

TEST(HelpIndex, ListsTheHandedCatalogueAndLinksThePagesPresent) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString root = folder.path() + "/";
    for (const char* page : {"11.html", "13.html", "guide.html"}) {
        QFile f(root + page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const std::vector<help::CatalogueNode> catalogue = {
        {"A", "", "", 2},
        {"X", "第一章", "A", 2},
        {"X2", "乙计算", "X", 1},  // before X1: the order handed in is the order shown
        {"X1", "甲计算", "X", 1},
        {"T1", "顶层表", "A", 1},
        {"Y", "无页之章", "A", 2},  // no calculation of it has a context id
        {"Y1", "丙计算", "Y", 1},
    };
    const std::map<std::string, int> ids = {{"X1", 11}, {"X2", 12}, {"T1", 13}};
    const QString html = help::indexPage(catalogue, ids, {{"guide.html", "使用"}, {"none.html", "缺页"}}, root);
    {
        QFile f(root + "index.html");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html.toUtf8());
    }

    const std::vector<help::ContentsEntry> sections = help::readContents(root + "index.html");
    const std::vector<std::pair<QString, std::vector<Shown>>> expected = {
        {"程序的使用", {{"使用", "guide.html"}, {"缺页", ""}}},
        {"第一章", {{"乙计算", ""}, {"甲计算", "11.html"}}},
        {"公用表格", {{"顶层表", "13.html"}}},
    };
    ASSERT_EQ(sections.size(), expected.size()) << html.toStdString();
    for (std::size_t s = 0; s < expected.size(); ++s) {
        EXPECT_EQ(sections[s].text, expected[s].first);
        std::vector<Shown> shown;
        for (const help::ContentsEntry& e : sections[s].children) shown.push_back({e.text, e.file});
        EXPECT_EQ(shown, expected[s].second) << expected[s].first.toStdString();
    }
}

// Two calculations share one page with a section each: each entry links its window's section;
// a window whose name the page has no anchor for links the page alone.
TEST(HelpIndex, APageSharedByWindowsLinksEachWindowsSection) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString root = folder.path() + "/";
    {
        QFile f(root + "70.html");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><h2><a name=\"FormK7\"></a>K7</h2><h2 id=\"FormD6\">D6</h2></body></html>");
    }
    const std::vector<help::CatalogueNode> catalogue = {
        {"A", "", "", 2, ""},
        {"X", "第一章", "A", 2, ""},
        {"X1", "甲计算", "X", 1, "FormD6"},
        {"X2", "乙计算", "X", 1, "FormK7"},
        {"X3", "丙计算", "X", 1, "FormX3"},
    };
    const std::map<std::string, int> ids = {{"X1", 70}, {"X2", 70}, {"X3", 70}};
    QFile index(root + "index.html");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(help::indexPage(catalogue, ids, {}, root).toUtf8());
    index.close();
    const std::vector<help::ContentsEntry> sections = help::readContents(root + "index.html");
    ASSERT_EQ(sections.size(), 2u);
    std::vector<Shown> shown;
    for (const help::ContentsEntry& e : sections[1].children) shown.push_back({e.text, e.file});
    EXPECT_EQ(shown, (std::vector<Shown>{{"甲计算", "70.html#FormD6"}, {"乙计算", "70.html#FormK7"}, {"丙计算", "70.html"}}));
}

}  // namespace
}  // namespace kesta::test
