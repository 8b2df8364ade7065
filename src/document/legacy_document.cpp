#include "document/legacy_document.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "document/attached_tables.h"
#include "document/document.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/file_state.h"
#include "platform/db/recordset.h"
#include "schema/tables.h"
#include "schema/template_tables.h"

namespace kesta::document {

namespace {

bool taken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// "<folder>/<name>" of a path without its last extension.
std::string stemOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) return path;
    return path.substr(0, dot);
}

std::string candidate(const std::string& stem, int n) {
    return n == 1 ? stem + " (新).qzd" : stem + " (新 " + std::to_string(n) + ").qzd";
}

const db::TableDef* declaredTable(const std::string& name) {
    for (const db::TableDef& def : schema::documentTables())
        if (db::sameName(def.name, name)) return &def;
    return nullptr;
}

const db::JetTable* oldTable(const std::vector<db::JetTable>& tables, const std::string& name) {
    for (const db::JetTable& t : tables)
        if (db::sameName(t.name, name)) return &t;
    return nullptr;
}

// Where each field of a declared table takes its value from among the old table's columns (-1:
// none, the field stays Null: a document of an earlier version may lack fields added since).
// Every old column is a field of the declaration, and no field takes two: a definition whose
// columns do not match the declaration fails the table.
std::vector<int> sourcesOf(const db::TableDef& def, const db::JetTable& from) {
    std::vector<int> source(def.fields.size(), -1);
    for (std::size_t c = 0; c < from.columns.size(); ++c) {
        std::size_t f = 0;
        while (f < def.fields.size() && !db::sameName(def.fields[f].name, from.columns[c].name)) ++f;
        if (f == def.fields.size() || source[f] >= 0) throw db::tableNotWhole(from.name);
        source[f] = static_cast<int>(c);
    }
    return source;
}

// Throws DbError 3059 once keepGoing says stop.
void goOn(const std::function<bool()>& keepGoing) {
    if (keepGoing && !keepGoing()) throw db::DbError(db::err::Cancelled, "转换已停止。");
}

// The rows of an old table into a table of the new document, field by field by name; each value
// as convert gives it (field number, value).
void fillByName(db::Database& database, const db::JetTable& from, const std::string& into, const std::vector<int>& source,
                const std::function<bool()>& keepGoing,
                const std::function<db::Value(std::size_t, const db::Value&)>& convert = {}) {
    auto rs = database.openRecordset(into, db::RecordsetType::Dynaset);
    std::size_t done = 0;
    for (const auto& row : from.rows) {
        if (++done % 1024 == 0) goOn(keepGoing);
        rs->addNew();
        for (std::size_t f = 0; f < source.size(); ++f) {
            if (source[f] < 0) continue;
            const db::Value& v = row[static_cast<std::size_t>(source[f])];
            rs->setValue(static_cast<int>(f), convert ? convert(f, v) : v);
        }
        rs->update();
    }
    rs->close();
}

// Whether a stored format version is one: numbers joined by dots ("2.0.0", as every version of
// the program wrote it), or Null (none said).
bool isVersion(const db::Value& v) {
    if (v.isNull()) return true;
    if (v.kind() != db::Value::Kind::Text) return false;
    const std::string& text = *v.text();
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '.' || !digit) {
            return false;
        } else {
            digit = false;
        }
    }
    return digit;
}

// "MARK" by its field names, both of which it must have: the password (field 0; a clear one
// becomes its hash) and the version (field 1), which must be one: a file whose "MARK" holds
// something else in it holds no document's "MARK" (its columns' names gone to each other's
// values would give the password the version's text).
void fillMark(db::Database& database, const db::JetTable& from) {
    const std::vector<int> source = sourcesOf(database.tableDef(schema::MarkTable), from);
    if (std::find(source.begin(), source.end(), -1) != source.end()) throw db::tableNotWhole(from.name);
    for (const auto& row : from.rows)
        if (!isVersion(row[static_cast<std::size_t>(source[1])])) throw db::tableNotWhole(from.name);
    database.deleteAllRows(schema::MarkTable);
    fillByName(database, from, schema::MarkTable, source, {}, [](std::size_t f, const db::Value& v) {
        if (f == 0 && !hasNoPassword(v) && isLegacyClear(v)) return db::Value(storedFormOf(v.toText()));
        return v;
    });
}

void removeQuietly(const std::string& path) {
    ::unlink(path.c_str());
    ::unlink((path + "-journal").c_str());
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Why a file cannot be written in a folder, in the user's words.
std::string reasonOf(int e) {
    switch (e) {
    case EACCES:
    case EPERM: return "没有写入权限";
    case EROFS: return "磁盘是只读的";
    case ENOSPC:
    case EDQUOT: return "磁盘空间不足";
    default: return std::strerror(e);
    }
}

db::DbError cannotWrite(const std::string& folder, int e) {
    return db::DbError(e == EACCES || e == EPERM || e == EROFS ? db::err::NoPermission : db::err::DiskOrNetwork,
                       "无法在文件夹 " + folder + " 中写入新文档: " + reasonOf(e));
}

// The pid of a conversion whose file (journal: its journal) name is, beside an old document of
// that base name: "<base> (新).<pid>.<n>.part", "-journal" after it for the journal; nothing
// for any other name.
std::optional<pid_t> conversionPidOf(const std::string& name, const std::string& base, bool& journal) {
    const std::string lead = base + " (新).";
    if (name.compare(0, lead.size(), lead) != 0) return std::nullopt;
    std::size_t at = lead.size();
    // A number as the conversion writes it: decimal digits without a leading zero.
    auto number = [&](unsigned long long& value) {
        const std::size_t from = at;
        while (at < name.size() && at - from <= 10 && name[at] >= '0' && name[at] <= '9') ++at;
        if (at == from || at - from > 10) return false;
        value = std::stoull(name.substr(from, at - from));
        return std::to_string(value) == name.substr(from, at - from);
    };
    unsigned long long pid = 0, serial = 0;
    if (!number(pid) || at >= name.size() || name[at++] != '.' || !number(serial)) return std::nullopt;
    const std::string tail = name.substr(at);
    if (tail != ".part" && tail != ".part-journal") return std::nullopt;
    if (pid == 0 || pid > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max())) return std::nullopt;
    journal = tail != ".part";
    return static_cast<pid_t>(pid);
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether a process of that id runs on this machine.
bool running(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes what conversions of the old document at stem that no longer run left beside it (killed
// while they wrote): their files "<name> (新).<pid>.<n>.part" with the journals beside them, of a
// process that no longer runs, on which no program holds the document lock (a conversion that
// writes holds it, from whatever machine). No other file.
void removeLeftovers(const std::string& stem) {
    const std::string folder = folderOf(stem);
    const std::size_t slash = stem.rfind('/');
    const std::string base = slash == std::string::npos ? stem : stem.substr(slash + 1);
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    for (const std::string& name : names) {
        bool journal = false;
        const std::optional<pid_t> pid = conversionPidOf(name, base, journal);
        if (!pid || running(*pid)) continue;
        const std::string path = folder + "/" + name;
        if (!isRegularFile(path)) continue;
        if (journal) {
            // A journal goes with its file, alone only once that is gone.
            if (!taken(path.substr(0, path.size() - std::strlen("-journal")))) ::unlink(path.c_str());
            continue;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
            if (isRegularFile(path + "-journal")) ::unlink((path + "-journal").c_str());
        }
        ::close(fd);
    }
}

}  // namespace

std::string convertedDocumentPath(const std::string& oldPath) {
    const std::string stem = stemOf(oldPath);
    for (int n = 1;; ++n)
        if (db::nameIsFree(candidate(stem, n))) return candidate(stem, n);
}

std::vector<std::string> writeConvertedDocument(const std::vector<db::JetTable>& tables, const std::string& path,
                                                const std::function<bool()>& keepGoing) {
    const db::JetTable* mark = oldTable(tables, schema::MarkTable);
    if (!mark || !mark->read) throw db::DbError(db::err::MissingTable, "找不到表 'MARK'。");
    std::vector<std::string> skipped;
    bool created = false;
    try {
        auto database = db::Database::create(path);
        created = true;
        database->beginTrans();
        schema::writeTemplateTables(*database);
        fillMark(*database, *mark);
        for (const db::TableDef& def : schema::documentTables()) {
            if (def.name == schema::MarkTable) continue;
            const db::JetTable* old = oldTable(tables, def.name);
            if (!old || !old->read) continue;
            goOn(keepGoing);
            const std::vector<int> source = sourcesOf(database->tableDef(def.name), *old);
            database->deleteAllRows(def.name);
            fillByName(*database, *old, def.name, source, keepGoing);
        }
        for (const db::JetTable& t : tables) {
            if (declaredTable(t.name) || oldTable(tables, t.name) != &t) continue;
            const std::string work = common::workTableOfAttached(t.name);
            if (work.empty() || !t.read) {
                skipped.push_back(t.name);
                continue;
            }
            goOn(keepGoing);
            common::CreateTableLike(*database, work, t.name);
            fillByName(*database, t, t.name, sourcesOf(database->tableDef(t.name), t), keepGoing);
        }
        database->commitTrans();
        database->close();
    } catch (...) {
        if (created) removeQuietly(path);
        throw;
    }
    return skipped;
}

void removeConvertedDocument(const std::string& path) { removeQuietly(path); }

void checkLegacyDocument(const std::string& oldPath, const std::function<bool()>& keepGoing) {
    const std::vector<db::JetTable> tables =
        db::readJetFile(oldPath, [](const std::string&) { return false; }, keepGoing);
    if (!oldTable(tables, schema::MarkTable)) throw db::DbError(db::err::MissingTable, "找不到表 'MARK'。");
}

Conversion convertLegacyDocument(const std::string& oldPath, const std::function<bool()>& keepGoing) {
    auto wanted = [](const std::string& name) { return declaredTable(name) || common::isAttachedTableName(name); };
    const std::vector<db::JetTable> tables = db::readJetFile(oldPath, wanted, keepGoing);
    if (!oldTable(tables, schema::MarkTable)) throw db::DbError(db::err::MissingTable, "找不到表 'MARK'。");

    // Written under a name of its own beside the old file and renamed into place when complete,
    // never over a file that is there. The name is tried first, so that a folder that takes no
    // new file is said as such.
    static std::atomic<unsigned> serial{0};
    const std::string stem = stemOf(oldPath);
    removeLeftovers(stem);
    std::string temp;
    for (int attempt = 0;; ++attempt) {
        temp = stem + " (新)." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".part";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            if (db::nameIsFree(temp)) break;
        } else if (errno != EEXIST) {
            throw cannotWrite(folderOf(stem), errno);
        }
        if (attempt > 1000) throw db::DbError(db::err::ObjectExists, temp);
    }
    Conversion result;
    result.skipped = writeConvertedDocument(tables, temp, keepGoing);
    for (int n = 1;; ++n) {
        const std::string target = candidate(stem, n);
        // A name is free only without what a program left beside it (a killed save's journal
        // would be rolled into the new document); the file itself is never replaced.
        const bool free = db::nameIsFree(target);
        if (free && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            result.path = target;
            return result;
        }
        const int e = free ? errno : EEXIST;
        if (e == EEXIST && n < 100000) continue;
        removeQuietly(temp);
        throw cannotWrite(folderOf(stem), e);
    }
}

}  // namespace kesta::document
