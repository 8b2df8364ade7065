#include "document/legacy_document.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "document/attached_tables.h"
#include "document/document.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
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

// The rows of an old table into a table of the new document, field by field by name.
void fillByName(db::Database& database, const db::JetTable& from, const std::string& into) {
    const db::TableDef def = database.tableDef(into);
    std::vector<int> source(def.fields.size(), -1);
    for (std::size_t f = 0; f < def.fields.size(); ++f)
        for (std::size_t c = 0; c < from.columns.size(); ++c)
            if (db::sameName(def.fields[f].name, from.columns[c].name)) {
                source[f] = static_cast<int>(c);
                break;
            }
    auto rs = database.openRecordset(into, db::RecordsetType::Dynaset);
    for (const auto& row : from.rows) {
        rs->addNew();
        for (std::size_t f = 0; f < def.fields.size(); ++f)
            if (source[f] >= 0) rs->setValue(static_cast<int>(f), row[static_cast<std::size_t>(source[f])]);
        rs->update();
    }
    rs->close();
}

// "MARK" by position: field 0 the password (a clear one becomes its hash), field 1 the version.
void fillMark(db::Database& database, const db::JetTable& from) {
    database.deleteAllRows(schema::MarkTable);
    auto rs = database.openRecordset(schema::MarkTable, db::RecordsetType::Dynaset);
    const std::size_t n = std::min<std::size_t>(from.columns.size(), database.tableDef(schema::MarkTable).fields.size());
    for (const auto& row : from.rows) {
        rs->addNew();
        for (std::size_t f = 0; f < n; ++f) {
            db::Value v = row[f];
            if (f == 0 && !hasNoPassword(v) && isLegacyClear(v)) v = db::Value(storedFormOf(v.toText()));
            rs->setValue(static_cast<int>(f), v);
        }
        rs->update();
    }
    rs->close();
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

}  // namespace

std::string convertedDocumentPath(const std::string& oldPath) {
    const std::string stem = stemOf(oldPath);
    for (int n = 1;; ++n)
        if (!taken(candidate(stem, n))) return candidate(stem, n);
}

std::vector<std::string> writeConvertedDocument(const std::vector<db::JetTable>& tables, const std::string& path) {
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
            database->deleteAllRows(def.name);
            fillByName(*database, *old, def.name);
        }
        for (const db::JetTable& t : tables) {
            if (declaredTable(t.name) || oldTable(tables, t.name) != &t) continue;
            const std::string work = common::workTableOfAttached(t.name);
            if (work.empty() || !t.read) {
                skipped.push_back(t.name);
                continue;
            }
            common::CreateTableLike(*database, work, t.name);
            fillByName(*database, t, t.name);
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

void checkLegacyDocument(const std::string& oldPath) {
    const std::vector<db::JetTable> tables = db::readJetFile(oldPath, [](const std::string&) { return false; });
    if (!oldTable(tables, schema::MarkTable)) throw db::DbError(db::err::MissingTable, "找不到表 'MARK'。");
}

Conversion convertLegacyDocument(const std::string& oldPath) {
    auto wanted = [](const std::string& name) { return declaredTable(name) || common::isAttachedTableName(name); };
    const std::vector<db::JetTable> tables = db::readJetFile(oldPath, wanted);
    if (!oldTable(tables, schema::MarkTable)) throw db::DbError(db::err::MissingTable, "找不到表 'MARK'。");

    // Written under a name of its own beside the old file and renamed into place when complete,
    // never over a file that is there. The name is tried first, so that a folder that takes no
    // new file is said as such.
    static std::atomic<unsigned> serial{0};
    const std::string stem = stemOf(oldPath);
    std::string temp;
    for (int attempt = 0;; ++attempt) {
        temp = stem + " (新)." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".part";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            break;
        }
        if (errno != EEXIST) throw cannotWrite(folderOf(stem), errno);
        if (attempt > 1000) throw db::DbError(db::err::ObjectExists, temp);
    }
    Conversion result;
    result.skipped = writeConvertedDocument(tables, temp);
    for (int n = 1;; ++n) {
        const std::string target = candidate(stem, n);
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            result.path = target;
            return result;
        }
        if (errno == EEXIST && n < 100000) continue;
        const int e = errno;
        removeQuietly(temp);
        throw cannotWrite(folderOf(stem), e);
    }
}

}  // namespace kesta::document
