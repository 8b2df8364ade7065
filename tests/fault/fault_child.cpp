// The other program of the fault tests. Each mode prints its lines whole and flushed, so that
// a parent that kills it knows what it had finished:
//   save DOC PREFIX     opens DOC and saves records with attached tables until killed;
//                       "ready" once open, then "committed N" after each commit
//   repair DOC          repairs DOC (the check and rewrite at exit) until killed; "ready",
//                       then "repaired" after each repair
//   empty DOC           fills the work table (one transaction) and empties it as a closing
//                       window does, until killed; "ready", then "filled" and "emptied"
//   open-commit DOC ID  "ready", waits for a line on its input, then opens DOC as the program
//                       does (the read-only check, then the document in use) and saves one
//                       record: "committed N", "open E" (refused at open with error E) or
//                       "commit E" (the save failed with error E)
//   check PATH FILE     starts the document check of PATH with FILE as the file held, says
//                       "ready" and waits until killed
//   stop-in-save DOC PREFIX
//   stop-in-update DOC  opens DOC and, with a page cache small enough that the work reaches the
//                       file before its commit, writes one save (stop-in-save) or lengthens a
//                       text of every row of the work table (stop-in-update, of 100 rows
//                       first) inside a transaction; says "writing" and waits there until
//                       killed
//   outside-write DOC   a writer that keeps SQLite's locks but not the document lock: adds a
//                       row to the work table of DOC at once, without waiting for a lock;
//                       "wrote", "busy" or "error N"
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "document/document.h"
#include "platform/db/database.h"
#include "platform/db/integrity_check.h"
#include "support/fault_saves.h"

using namespace kesta;

namespace {

void say(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(1, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
}

int saveLoop(const std::string& doc, const std::string& prefix) {
    auto d = db::Database::open(doc, db::OpenMode::ReadWrite);
    test::fault::fillWorkTable(*d);
    say("ready");
    for (;;) say("committed " + std::to_string(test::fault::saveRecord(*d, prefix)));
}

int emptyLoop(const std::string& doc) {
    auto d = db::Database::open(doc, db::OpenMode::ReadWrite);
    say("ready");
    for (;;) {
        test::fault::fillWorkTable(*d, test::fault::EmptyingRows);
        say("filled");
        common::EmptyWorkTable(*d, test::fault::WorkTable);
        say("emptied");
    }
}

int repairLoop(const std::string& doc) {
    say("ready");
    for (;;) {
        db::Database::repair(doc);
        say("repaired");
    }
}

int openAndCommit(const std::string& doc, const std::string& id) {
    say("ready");
    std::string go;
    if (!std::getline(std::cin, go)) return 2;
    std::unique_ptr<db::Database> d;
    try {
        {
            auto check = db::Database::open(doc, db::OpenMode::ReadOnly);
            document::checkIntegrity(*check);
            document::readMark(*check);
        }
        d = db::Database::open(doc, db::OpenMode::ReadWrite);
    } catch (const db::DbError& e) {
        say("open " + std::to_string(e.number));
        return 0;
    }
    try {
        say("committed " + std::to_string(test::fault::saveRecord(*d, id + "-")));
    } catch (const db::DbError& e) {
        say("commit " + std::to_string(e.number));
    }
    return 0;
}

// The work written, uncommitted, with its journal synced and part of it in the file.
int stopInWork(const std::string& doc, const std::string& prefix, bool update) {
    auto d = db::Database::open(doc, db::OpenMode::ReadWrite);
    if (sqlite3_exec(d->handle(), "PRAGMA cache_size=2", nullptr, nullptr, nullptr) != SQLITE_OK) return 2;
    if (update) {
        test::fault::fillWorkTable(*d, test::fault::EmptyingRows);  // committed: enough rows to spill
        d->beginTrans();
        auto rs = d->openRecordset(test::fault::WorkTable);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            rs->edit();
            rs->setValue("接头位置", db::Value(rs->value("接头位置").toText() + std::string(60, 'u')));
            rs->update();
        }
    } else {
        d->beginTrans();
        test::fault::writeRecord(*d, prefix);
    }
    say("writing");
    for (;;) ::pause();
}

int outsideWrite(const std::string& doc) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(doc.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        const std::string sql = std::string("INSERT INTO \"") + test::fault::WorkTable + "\" (\"杆号\") VALUES ('outside')";
        rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(raw);
    say(rc == SQLITE_OK ? "wrote" : (rc & 0xff) == SQLITE_BUSY ? "busy" : "error " + std::to_string(rc));
    return 0;
}

int startCheck(const std::string& path, const std::string& file) {
    const int held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (held < 0) return 2;
    db::IntegrityCheckChild check(path, held);
    say("ready");
    for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "save" && argc == 4) return saveLoop(argv[2], argv[3]);
        if (mode == "repair" && argc == 3) return repairLoop(argv[2]);
        if (mode == "empty" && argc == 3) return emptyLoop(argv[2]);
        if (mode == "open-commit" && argc == 4) return openAndCommit(argv[2], argv[3]);
        if (mode == "check" && argc == 4) return startCheck(argv[2], argv[3]);
        if (mode == "stop-in-save" && argc == 4) return stopInWork(argv[2], argv[3], false);
        if (mode == "stop-in-update" && argc == 3) return stopInWork(argv[2], "", true);
        if (mode == "outside-write" && argc == 3) return outsideWrite(argv[2]);
    } catch (const db::DbError& e) {
        say("error " + std::to_string(e.number) + " " + e.description);
        return 1;
    }
    std::cerr << "usage: fault_child save DOC PREFIX | repair DOC | empty DOC | open-commit DOC ID | check PATH FILE"
                 " | stop-in-save DOC PREFIX | stop-in-update DOC | outside-write DOC\n";
    return 2;
}
