// The tests stand alone: every file they read lies inside this repository, so a clone with
// nothing beside it passes them, and a fixture that is missing fails its test by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>

#include "support/fixtures.h"
#include "test_paths.h"

namespace kesta::test {
namespace {

namespace fs = std::filesystem;

const fs::path Repository = fs::weakly_canonical(fs::path(KESTA_SOURCE_DIR) / "..");

bool inside(const fs::path& path, const fs::path& folder) {
    const fs::path p = fs::weakly_canonical(path);
    auto a = folder.begin();
    auto b = p.begin();
    for (; a != folder.end(); ++a, ++b)
        if (b == p.end() || *a != *b) return false;
    return true;
}

TEST(Fixtures, TheFixturesFolderIsInsideTheRepository) {
    EXPECT_TRUE(inside(fixturesFolder(), Repository)) << fixturesFolder() << " is outside " << Repository;
    EXPECT_TRUE(fs::is_directory(fixturesFolder())) << fixturesFolder();
}

TEST(Fixtures, EveryFixtureTheTestsNameIsThere) {
    const std::string path = fixturePath(Jet3Sample);
    EXPECT_TRUE(inside(path, Repository));
    // The Jet 3 sample: its magic and version byte (0 for Jet 3).
    const std::string bytes = fixtureBytes(Jet3Sample);
    ASSERT_GT(bytes.size(), 0x14u);
    EXPECT_EQ(bytes.substr(4, 15), std::string("Standard Jet DB"));
    EXPECT_EQ(bytes[0x14], '\0');
}

// A fixture that is missing says which, as the failure of the test that needs it.
TEST(Fixtures, AMissingFixtureFailsWithItsName) {
    for (const auto& read : {+[](const std::string& n) { (void)fixturePath(n); },
                             +[](const std::string& n) { (void)fixtureBytes(n); }}) {
        try {
            read("jet3/gone.mdb");
            ADD_FAILURE() << "no exception for a missing fixture";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("jet3/gone.mdb"), std::string::npos) << e.what();
        }
    }
}

// No source of the build or the tests names a file outside the repository.
TEST(Fixtures, NoSourceReadsFromBesideTheRepository) {
    const std::regex outside(R"((\.\./)+shared\b)");
    for (const char* folder : {"src", "tests", "tools", "bench", "scripts"}) {
        const fs::path root = Repository / folder;
        if (!fs::exists(root)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file() || e.path().filename() == "fixtures_test.cpp") continue;
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".txt" && ext != ".cmake" && ext != "" && ext != ".sh") continue;
            std::ifstream in(e.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, outside))
                    ADD_FAILURE() << e.path().string() << ":" << n << ": " << line;
        }
    }
    std::ifstream top(Repository / "CMakeLists.txt");
    std::string line;
    for (int n = 1; std::getline(top, line); ++n)
        if (std::regex_search(line, outside)) ADD_FAILURE() << "CMakeLists.txt:" << n << ": " << line;
}

}  // namespace
}  // namespace kesta::test
