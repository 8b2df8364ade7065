// The layers of the sources, read from their #include lines. Each folder of src belongs to one
// layer and includes only its own layer and the layers below it. From the bottom:
//   platform/numbers, platform/files the checked arithmetic and the number and angle texts; files
//                                   written whole or not at all (no Qt)
//   platform/db                     the document engine (no Qt)
//   platform/settings, platform/ui  settings; dialogs, grids, cell editors, the masked angle box
//   platform/help, platform/print   the help window and index; the printer object
//   platform/report                 the banded reports
//   common/routines                 the maths the computations share (no Qt)
//   schema                          the catalogue and the table declarations (no Qt)
//   document                        "MARK", the document check, table copies, old documents (no Qt)
//   session                         the program state, the window registry, the main window as
//                                   the windows see it (MainWindowLink), the progress dialog
//   common                          the common line data, the type picker, span table, f-σ tool
//   records                         the record book, the record sheet, the report definitions
//   calc/framework                  the calculation-window skeleton
//   calc/<chapter>                  a computation and a window per calculation
//   calc                            the registration of every chapter's windows
//   shell                           the main window, documents, start-up
//   app                             the program's main
// Within the chapter layer a chapter folder (src/calc/c, d, …) includes its own headers but
// never another chapter's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "test_paths.h"

namespace kesta::test {
namespace {

namespace fs = std::filesystem;

const fs::path Sources = KESTA_SOURCE_DIR;
const char* const ChapterLayer = "calc/<chapter>";

// The layers from the bottom up, each with its folders.
const std::vector<std::vector<std::string>>& layerOrder() {
    static const std::vector<std::vector<std::string>> order = {
        {"platform/numbers", "platform/files"},
        {"platform/db"},
        {"platform/settings", "platform/ui"},
        {"platform/help", "platform/print"},
        {"platform/report"},
        {"common/routines"},
        {"schema"},
        {"document"},
        {"session"},
        {"common"},
        {"records"},
        {"calc/framework"},
        {ChapterLayer},
        {"calc"},
        {"shell"},
        {"app"},
    };
    return order;
}

// The chapter folders under src/calc: every folder but the skeleton.
std::set<std::string> chapters() {
    std::set<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(Sources / "calc"))
        if (e.is_directory() && e.path().filename() != "framework") out.insert(e.path().filename().string());
    return out;
}

// The folder of a source relative to src ("calc/i", "session"), with "/" between names.
std::string folderOf(const fs::path& file) { return fs::relative(file, Sources).parent_path().generic_string(); }

// The layer of a folder, counted from 0 at the bottom; -1 for a folder the order leaves out.
int layerOf(const std::string& folder) {
    static const std::set<std::string> all = chapters();
    const std::string name = folder.rfind("calc/", 0) == 0 && all.count(folder.substr(5)) ? ChapterLayer : folder;
    const auto& order = layerOrder();
    for (std::size_t i = 0; i < order.size(); ++i)
        for (const std::string& f : order[i])
            if (f == name) return static_cast<int>(i);
    return -1;
}

// The quoted includes of every source under folder, as (file, line, text, included path).
struct Include {
    fs::path file;
    int line;
    std::string text;
    std::string target;
};
std::vector<Include> includesUnder(const fs::path& folder) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, include)) out.push_back({e.path(), n, line, m[1].str()});
        }
    }
    return out;
}

std::string where(const Include& i) {
    return fs::relative(i.file, Sources).generic_string() + ":" + std::to_string(i.line) + ": " + i.text;
}

// Every "calc/<chapter>/" include of the sources under folder whose chapter is not own ("" for
// a shared layer), as "file:line: text".
std::vector<std::string> foreignChapterIncludes(const fs::path& folder, const std::string& own) {
    static const std::regex chapter(R"(^calc/([^/]+)/)");
    const std::set<std::string> all = chapters();
    std::vector<std::string> out;
    for (const Include& i : includesUnder(folder)) {
        std::smatch m;
        if (std::regex_search(i.target, m, chapter) && all.count(m[1].str()) && m[1].str() != own)
            out.push_back(where(i));
    }
    return out;
}

TEST(ChapterLayers, NoChapterIncludesAnotherChaptersHeaders) {
    const std::set<std::string> all = chapters();
    ASSERT_GE(all.size(), 10u) << "the chapter folders were not found under " << Sources;
    for (const std::string& chapter : all)
        for (const std::string& hit : foreignChapterIncludes(Sources / "calc" / chapter, chapter))
            ADD_FAILURE() << "chapter " << chapter << " borrows from another chapter: " << hit;
}

TEST(ChapterLayers, TheSharedLayersIncludeNoChapter) {
    for (const char* layer : {"calc/framework", "common", "platform"})
        for (const std::string& hit : foreignChapterIncludes(Sources / layer, ""))
            ADD_FAILURE() << layer << " includes a chapter: " << hit;
}

TEST(Layers, EveryFolderOfTheOrderExists) {
    for (const std::vector<std::string>& layer : layerOrder())
        for (const std::string& folder : layer)
            if (folder != ChapterLayer) EXPECT_TRUE(fs::is_directory(Sources / folder)) << folder;
}

TEST(Layers, EveryIncludeReachesItsOwnLayerOrOneBelow) {
    const std::vector<Include> includes = includesUnder(Sources);
    ASSERT_GT(includes.size(), 1000u) << "the sources were not found under " << Sources;
    std::set<std::string> unplaced;
    for (const Include& i : includes) {
        const std::string from = folderOf(i.file);
        const int own = layerOf(from);
        if (own < 0) {
            if (unplaced.insert(from).second) ADD_FAILURE() << "src/" << from << " has no place in the layer order";
            continue;
        }
        if (!fs::is_regular_file(Sources / i.target)) {
            ADD_FAILURE() << "includes a file that src does not hold: " << where(i);
            continue;
        }
        const std::string to = folderOf(Sources / i.target);
        const int target = layerOf(to);
        if (target < 0 || target > own)
            ADD_FAILURE() << from << " includes " << (to.empty() ? "src" : to) << ", a layer above it: " << where(i);
    }
}

}  // namespace
}  // namespace kesta::test
