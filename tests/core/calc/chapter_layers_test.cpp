// The layers of the calculations, read from the sources' #include lines: a chapter folder
// (src/calc/c, d, …) includes the shared layers below it (the calculation-window skeleton in
// calc/framework, calc/calc_message.h, common, platform, schema, shell) and its own headers, but
// never another chapter's; the skeleton, common and platform include no chapter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "test_paths.h"

namespace kesta::test {
namespace {

namespace fs = std::filesystem;

const fs::path Sources = KESTA_SOURCE_DIR;

// The chapter folders under src/calc: every folder but the skeleton.
std::set<std::string> chapters() {
    std::set<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(Sources / "calc"))
        if (e.is_directory() && e.path().filename() != "framework") out.insert(e.path().filename().string());
    return out;
}

// Every "calc/<chapter>/" include of the sources under folder whose chapter is not own ("" for
// a shared layer), as "file:line: text".
std::vector<std::string> foreignChapterIncludes(const fs::path& folder, const std::string& own) {
    static const std::regex include(R"(^\s*#\s*include\s*"calc/([^/"]+)/)");
    const std::set<std::string> all = chapters();
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, include) && all.count(m[1].str()) && m[1].str() != own)
                out.push_back(fs::relative(e.path(), Sources).string() + ":" + std::to_string(n) + ": " + line);
        }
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

}  // namespace
}  // namespace kesta::test
