#include "document/document.h"

#include <sodium.h>

#include <cstring>
#include <mutex>
#include <sqlite3.h>

#include "platform/db/recordset.h"
#include "schema/tables.h"

namespace kesta::document {

namespace {

constexpr const char* HashPrefix = "$argon2id$";

void ensureSodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) throw db::DbError(db::err::Operation, "无法初始化密码库。");
    });
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

std::string upperAscii(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

Mark readMark(db::Database& database) {
    if (!database.hasTable(schema::MarkTable))
        throw db::DbError(db::err::UnrecognizedFormat,
                          "不可识别的数据库格式 '" + database.path() + "'。");
    auto rs = database.openRecordset(schema::MarkTable, db::RecordsetType::Dynaset);
    if (rs->fieldCount() < 2 || rs->eof())
        throw db::DbError(db::err::UnrecognizedFormat,
                          "不可识别的数据库格式 '" + database.path() + "'。");
    Mark m;
    m.password = rs->value(0);
    m.version = rs->value(1);
    return m;
}

bool hasNoPassword(const db::Value& stored) {
    return stored.isNull() || stored.toText().empty();
}

bool isLegacyClear(const db::Value& stored) {
    if (hasNoPassword(stored)) return false;
    return stored.toText().rfind(HashPrefix, 0) != 0;
}

bool passwordMatches(const db::Value& stored, const std::string& entered) {
    if (hasNoPassword(stored)) return entered.empty();
    const std::string text = stored.toText();
    if (isLegacyClear(stored)) return lowerAscii(text) == lowerAscii(entered);
    ensureSodium();
    const std::string candidate = upperAscii(entered);
    return crypto_pwhash_str_verify(text.c_str(), candidate.c_str(), candidate.size()) == 0;
}

std::string storedFormOf(const std::string& password) {
    if (password.empty()) return std::string();
    ensureSodium();
    const std::string clear = upperAscii(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, clear.c_str(), clear.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw db::DbError(db::err::Operation, "无法计算密码的散列值。");
    return std::string(out);
}

void writePassword(db::Database& database, const std::string& password) {
    const std::string stored = storedFormOf(password);
    auto rs = database.openRecordset(schema::MarkTable, db::RecordsetType::Dynaset);
    if (rs->eof())
        throw db::DbError(db::err::UnrecognizedFormat,
                          "不可识别的数据库格式 '" + database.path() + "'。");
    rs->edit();
    rs->setValue(0, db::Value(stored));
    rs->update();
}

void checkIntegrity(db::Database& database) { database.checkIntegrity(); }

}  // namespace kesta::document
