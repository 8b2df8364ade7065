// Two programs started at the same moment on one document: each opens it as the program does
// (the read-only check, then the document in use) and saves a record. One of them may be told
// at open that the other holds the document (3356); the one that holds it always commits, and
// neither ever finds the document damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/db/database.h"
#include "support/child_process.h"
#include "support/fault_saves.h"
#include "test_support.h"
#include "test_paths.h"

namespace kesta::test {
namespace {


class TwoProgramsTest : public ::testing::TestWithParam<int> {};

TEST_P(TwoProgramsTest, OneHoldsTheDocumentTheOtherIsToldItIsInUse) {
    TempDir dir;
    const std::string doc = dir.file("doc.qzd");
    std::filesystem::copy_file(KESTA_TEMPLATE_PATH, doc);
    std::filesystem::permissions(doc, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    {
        auto d = db::Database::open(doc);
        fault::fillWorkTable(*d);
    }
    const int rounds = 50;
    std::set<long> committed;
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string id = "P" + std::to_string(GetParam()) + "-" + std::to_string(round);
        ChildProcess a({KESTA_FAULT_CHILD, "open-commit", doc, id + "a"});
        ChildProcess b({KESTA_FAULT_CHILD, "open-commit", doc, id + "b"});
        ASSERT_EQ(a.readLine().value_or(""), "ready");
        ASSERT_EQ(b.readLine().value_or(""), "ready");
        a.send("go");
        b.send("go");
        int commits = 0;
        for (ChildProcess* child : {&a, &b}) {
            const std::string line = child->readLine().value_or("no answer");
            if (line.rfind("committed ", 0) == 0) {
                ++commits;
                committed.insert(std::stol(line.substr(10)));
            } else if (line == "open 3356") {
                ++refused;
            } else {
                ADD_FAILURE() << "round " << round << ": " << line;
            }
        }
        EXPECT_GE(commits, 1) << "round " << round << ": nobody got the document";
        a.wait();
        b.wait();
    }
    // Every commit is in the document, which is whole.
    auto d = db::Database::open(doc, db::OpenMode::ReadOnly);
    for (const std::string& p : fault::problemsOf(*d, committed)) ADD_FAILURE() << p;
    EXPECT_EQ(d->rowCount(fault::RecordTable), static_cast<long long>(committed.size()));
    RecordProperty("refused", refused);
}

// Four runs of 50, so that they spread over the cores.
INSTANTIATE_TEST_SUITE_P(Starts, TwoProgramsTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace kesta::test
