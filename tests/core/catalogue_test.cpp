/*
 * Pins down the catalogue, a flat list of entries that forms a tree through each entry's parent
 * key: the top node "A", the chapters and the span table under it, and the calculation nodes under
 * the chapters. The tests first establish the shape and order of the list, then how keys, tables
 * and windows map to each other, then the exact texts of selected rows. The lookups by key and by
 * table are checked against the same list, so a change to a single row can fail several tests at
 * once.
 */
#include "schema/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using kesta::schema::catalogue;
using kesta::schema::CatalogueEntry;
using kesta::schema::calculationTables;
using kesta::schema::findKey;
using kesta::schema::findTable;
using kesta::schema::tableOfKey;

namespace {

// Keeps catalogue order, so comparing the result with a list checks the order of siblings as well
// as their presence. The top node is left out by key because its own parent is the empty string.
std::vector<std::string> childrenOf(const std::string& parent) {
    std::vector<std::string> keys;
    for (const CatalogueEntry& e : catalogue())
        if (e.parent == parent && e.key != "A") keys.push_back(e.key);
    return keys;
}

std::size_t positionOf(const std::string& key) {
    const auto& c = catalogue();
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i].key == key) return i;
    // ADD_FAILURE records the missing key without leaving the function, which has to return a
    // value. The size returned lies past every real index, so a missing first key also fails the
    // "less than" comparison in the caller.
    ADD_FAILURE() << "no key " << key;
    return c.size();
}

}  // namespace

TEST(Catalogue, HasNinetySixEntriesWithUniqueKeysAndParentsBeforeChildren) {
    const auto& c = catalogue();
    // The count is 1 top node + 13 nodes directly under it + 82 calculation nodes = 96. Being an
    // ASSERT, it also stops the test before front() could be called on an empty list.
    ASSERT_EQ(c.size(), 96u);
    EXPECT_EQ(c.front().key, "A");
    EXPECT_EQ(c.front().text, "");
    EXPECT_EQ(c.front().parent, "");
    EXPECT_EQ(c.front().image, 2);

    // Filled during the walk, so a lookup in it sees only the rows visited so far; that turns a
    // plain membership test into a test of order.
    std::set<std::string> seen;
    for (const CatalogueEntry& e : c) {
        EXPECT_TRUE(seen.insert(e.key).second) << "duplicate key " << e.key;
        if (e.key == "A") continue;
        // Tree order: a node's parent always comes before it.
        EXPECT_TRUE(seen.count(e.parent)) << e.key << " comes before its parent " << e.parent;
        EXPECT_FALSE(e.text.empty()) << e.key;
    }
}

TEST(Catalogue, ChaptersUnderTheTopNodeThenTheSpanTable) {
    const std::vector<std::string> expected = {"C", "D", "E", "F", "G", "H", "I",
                                               "M", "J", "K", "L", "N", "B1"};
    EXPECT_EQ(childrenOf("A"), expected);
    for (const std::string& key : expected) {
        const CatalogueEntry* e = findKey(key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->image, key == "B1" ? 1 : 2) << key;
        // A chapter only groups other nodes and has no window; B1 sits at the same level but opens
        // one, hence the reversed condition and its different image.
        EXPECT_EQ(e->window.empty(), key != "B1") << key;
        EXPECT_EQ(e->table, "") << key;
    }
    // Every calculation node sits under a chapter, with image 1.
    for (const CatalogueEntry& e : catalogue()) {
        // Skips the top node and its direct children, which the checks above cover; what remains
        // must be leaves, so the tree is exactly three levels deep.
        if (e.key == "A" || e.parent == "A") continue;
        EXPECT_EQ(e.image, 1) << e.key;
        EXPECT_TRUE(childrenOf(e.key).empty()) << e.key;
        const CatalogueEntry* chapter = findKey(e.parent);
        ASSERT_NE(chapter, nullptr) << e.key;
        EXPECT_EQ(chapter->parent, "A") << e.key;
    }
}

TEST(Catalogue, OrderWithinChaptersIsTheCataloguesNotTheNumbers) {
    EXPECT_EQ(childrenOf("K"), (std::vector<std::string>{"K1", "K2", "K3", "K4", "K6", "K5", "K7",
                                                          "K8", "K9", "K10"}));
    struct Before {
        const char* first;
        const char* second;
    };
    // Pairs whose order differs from the numeric one, such as K6 before K5, together with
    // neighbours that fix where a node stands, such as I19 between I5 and I6. Sorting the
    // catalogue by key would break them.
    const Before cases[] = {
        {"D4", "D3"}, {"G2", "G1"}, {"I5", "I19"}, {"I19", "I6"}, {"K6", "K5"},
        {"L9", "L8"}, {"L10", "L8"}, {"L9", "L10"}, {"N4", "N3"}, {"G6", "G5"},
        {"G14", "G10"}, {"I1", "I5"},
    };
    for (const Before& b : cases)
        EXPECT_LT(positionOf(b.first), positionOf(b.second)) << b.first << " before " << b.second;

    // J2 hangs under L, not J, so a node's chapter must be read from its parent field and cannot
    // be derived from the first letter of its key.
    const CatalogueEntry* j2 = findKey("J2");
    ASSERT_NE(j2, nullptr);
    EXPECT_EQ(j2->parent, "L");
    EXPECT_EQ(childrenOf("L").front(), "J2");
    EXPECT_EQ(childrenOf("N"), (std::vector<std::string>{"N1", "N4", "N3", "N2", "N5", "N6"}));
}

TEST(Catalogue, EightyOneDistinctTablesInTreeOrder) {
    const std::vector<std::string> tables = calculationTables();
    ASSERT_EQ(tables.size(), 81u);
    // A table name must identify one key, otherwise findTable could not lead back from each table
    // to the entry it came from.
    EXPECT_EQ(std::set<std::string>(tables.begin(), tables.end()).size(), 81u);

    std::vector<std::string> inOrder;
    for (const CatalogueEntry& e : catalogue())
        if (!e.table.empty()) inOrder.push_back(e.table);
    EXPECT_EQ(tables, inOrder);
    EXPECT_EQ(tables.front(), "C1方坑");
    EXPECT_EQ(tables.back(), "N6状态方程");

    // Every calculation key but N5 names a table, and findTable leads back to its key.
    for (const CatalogueEntry& e : catalogue()) {
        if (e.key == "A" || e.parent == "A") continue;
        // N5 is the one calculation node without a table, which is why 82 such nodes give 81
        // tables.
        if (e.key == "N5") {
            EXPECT_EQ(e.table, "");
            continue;
        }
        ASSERT_FALSE(e.table.empty()) << e.key;
        EXPECT_EQ(tableOfKey(e.key), e.table);
        const CatalogueEntry* back = findTable(e.table);
        ASSERT_NE(back, nullptr) << e.table;
        EXPECT_EQ(back->key, e.key);
    }
}

TEST(Catalogue, WindowsOfTheTableKeys) {
    std::set<std::string> windows;
    std::vector<std::string> servedByK2;
    for (const CatalogueEntry& e : catalogue()) {
        // Collected before the rows without a table are skipped, so an entry that shares this
        // window but has no table would show up here too.
        if (e.window == "FormK2") servedByK2.push_back(e.key);
        if (e.table.empty()) continue;
        windows.insert(e.window);
        if (e.window != "FormK2") {
            EXPECT_EQ(e.window, "Form" + e.key) << e.key;
        }
    }
    // Six of the 81 table keys share FormK2 and the other 75 each have a window named after their
    // key: 75 + 1 = 76.
    EXPECT_EQ(windows.size(), 76u);
    // The catalogue lists K6 before K5, so the keys are sorted to compare the set of keys
    // regardless of tree order.
    std::sort(servedByK2.begin(), servedByK2.end());
    EXPECT_EQ(servedByK2, (std::vector<std::string>{"K2", "K3", "K4", "K5", "K6", "K8"}));
}

TEST(Catalogue, ExactRows) {
    struct Row {
        const char* key;
        const char* text;
        const char* parent;
        const char* table;
        const char* window;
    };
    const Row rows[] = {
        {"C", "土石方开挖及爆破", "A", "", ""},
        {"C1", "带边坡基础坑土石方量计算", "C", "C1方坑", "FormC1"},
        {"E1", "土中埋入式地锚1\xEF\xBC\x8D地锚强度计算", "E", "E1地锚材料", "FormE1"},
        {"E2", "土中埋入式地锚2\xEF\xBC\x8D抗拔力计算", "E", "E2地锚埋深", "FormE2"},
        {"G14", "主材插入式基础计算5-(已知棱线或准线长、考虑转角预偏)主材棱线、单腿井字线法", "G",
         "G14主材棱线", "FormG14"},
        {"K3", "异长法(平行四边形法)弛度观测计算", "K", "K3异长法", "FormK2"},
        {"K10", "在转角塔相邻档观测弛度时边线的弛度计算", "K", "K10转角弛度", "FormK10"},
        {"L4", "多段(2-3段)连紧紧线法施工计算", "L", "L4多段张紧", "FormL4"},
        {"L10", "四分裂导线高空画印线长调整量计算(非平行挂点 边线)", "L", "L10四分裂斜画",
         "FormL10"},
        {"I18", "外拉线内悬浮抱杆分解组塔计算", "I", "I18外拉线内抱杆", "FormI18"},
        {"N5", "f-σ换算等计算", "N", "", "Form_fσ"},
        {"B1", "档距高差表", "A", "", "Form档距"},
    };
    for (const Row& r : rows) {
        const CatalogueEntry* e = findKey(r.key);
        // Ends the test on a missing key, so the direct dereferences of E1 and L10 after the loop
        // are reached only when both rows were found.
        ASSERT_NE(e, nullptr) << r.key;
        EXPECT_EQ(e->text, r.text) << r.key;
        EXPECT_EQ(e->parent, r.parent) << r.key;
        EXPECT_EQ(e->table, r.table) << r.key;
        EXPECT_EQ(e->window, r.window) << r.key;
    }
    // The dash of E1 and E2 is the full-width one (U+FF0D), never the ASCII hyphen.
    EXPECT_EQ(findKey("E1")->text.find('-'), std::string::npos);
    // The ASCII brackets and the blank of L10 are part of the text.
    EXPECT_NE(findKey("L10")->text.find("(非平行挂点 边线)"), std::string::npos);
}

TEST(Catalogue, LookupsAreExact) {
    EXPECT_EQ(findKey("k2"), nullptr);
    EXPECT_EQ(findKey(""), nullptr);
    EXPECT_EQ(findKey("K11"), nullptr);
    EXPECT_EQ(findTable("c1方坑"), nullptr);
    EXPECT_EQ(findTable("C1方坑 "), nullptr);
    // Chapters, the top node, B1 and N5 all carry an empty table name, yet an empty search must
    // not return any of them.
    EXPECT_EQ(findTable(""), nullptr);
    EXPECT_EQ(tableOfKey("N5"), "");
    EXPECT_EQ(tableOfKey("B1"), "");
    EXPECT_EQ(tableOfKey("A"), "");
    EXPECT_EQ(tableOfKey("K"), "");
    // An unknown key gives the same empty string as a known key without a table; only findKey
    // tells the two apart.
    EXPECT_EQ(tableOfKey("nothing"), "");
    EXPECT_EQ(tableOfKey("J2"), "J2多次紧线");
}
