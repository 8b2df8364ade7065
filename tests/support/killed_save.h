// What a kill in the middle of the work on a document leaves beside it, made by the other
// program of the fault tests: its journal, synced, with the file partly written.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "test_paths.h"

namespace kesta::test::fault {

enum class KilledWork {
    Save,    // a save of a record with its attached table
    Update,  // every row of the work table changed
};

// Kills the child once it has written the work into doc and before it commits; whether it got
// there and left the journal beside doc synced (it would be rolled back).
inline bool killInTheMiddle(const std::string& doc, KilledWork work) {
    std::vector<std::string> args = {KESTA_FAULT_CHILD, work == KilledWork::Save ? "stop-in-save" : "stop-in-update",
                                     doc};
    if (work == KilledWork::Save) args.push_back("K-");
    ChildProcess child(args);
    const auto line = child.readLine();
    child.kill();
    child.wait();
    std::ifstream journal(doc + "-journal", std::ios::binary);
    const int first = journal.get();
    return line && *line == "writing" && first == 0xd9;  // the journal's magic, written once synced
}

// What a writer that keeps SQLite's locks, but not the document lock, gets when it adds a row to
// the work table of doc now: "wrote" or "busy" (or "error N").
inline std::string outsideWrite(const std::string& doc) {
    ChildProcess child({KESTA_FAULT_CHILD, "outside-write", doc});
    const auto line = child.readLine();
    child.wait();
    return line.value_or("no answer");
}

}  // namespace kesta::test::fault
