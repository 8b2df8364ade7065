/*
 * Reads, checks and rewrites the password and version held in the first row of the mark table. A
 * stored password is either empty, clear text or an Argon2id hash, and the predicates tell these
 * apart in that order. Reading the mark refuses a hash whose parameters are not our own; writing
 * stores an empty text or a fresh hash.
 */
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

// If initialisation throws, call_once leaves the flag unset and the next call tries again.
void ensureSodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) throw db::DbError(db::err::Operation, "无法初始化密码库。");
    });
}

// The Argon2 version that libsodium writes and reads: 1.3.
constexpr int Argon2Version = 0x13;

// The head of every hash that storedFormOf writes: the algorithm and its parameters.
const std::string& ownHashHead() {
    // The limit is in bytes but the hash text carries KiB, hence the division: 67108864 bytes are
    // written as m=65536.
    static const std::string head = std::string(crypto_pwhash_STRPREFIX) + "v=" + std::to_string(Argon2Version) +
                                    "$m=" + std::to_string(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024) +
                                    ",t=" + std::to_string(crypto_pwhash_OPSLIMIT_INTERACTIVE) + ",p=1$";
    return head;
}

// Whether a stored hash is one of ours: our exact head, then a salt and a hash that decode.
// Decoding the text costs nothing; only verifying would hash.
bool isOwnHash(const std::string& text) {
    // Comparing the whole head, not just the algorithm, keeps a file from dictating the memory and
    // time that verifying takes.
    if (text.rfind(ownHashHead(), 0) != 0) return false;
    // The C functions stop at a NUL and would judge only the part before it. The size must also
    // leave room for the terminator.
    if (text.find('\0') != std::string::npos || text.size() >= crypto_pwhash_STRBYTES) return false;
    ensureSodium();
    // Zero means well formed with these limits; other parameters give 1 and undecodable text gives
    // -1, so both are refused.
    return crypto_pwhash_str_needs_rehash(text.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
}

db::DbError damagedFile(const std::string& path) {
    return db::DbError(db::err::UnrecognizedFormat, "不可识别的数据库格式 '" + path + "'。");
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

// Changes a to z only, leaving UTF-8 bytes of other letters alone. Stored hashes depend on this
// folding, so changing it would make existing passwords fail.
std::string upperAscii(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

Mark readMark(db::Database& database) {
    if (!database.hasTable(schema::MarkTable)) throw damagedFile(database.path());
    auto rs = database.openRecordset(schema::MarkTable, db::RecordsetType::Dynaset);
    // Fields are taken by position, so two columns and one row are the least that can be read.
    if (rs->fieldCount() < 2 || rs->eof()) throw damagedFile(database.path());
    Mark m;
    m.password = rs->value(0);
    m.version = rs->value(1);
    checkPasswordField(m.password, database.path());
    return m;
}

void checkPasswordField(const db::Value& stored, const std::string& path) {
    if (hasNoPassword(stored) || isLegacyClear(stored)) return;
    if (!isOwnHash(stored.toText())) throw damagedFile(path);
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
    if (!isOwnHash(text)) return false;
    // Must fold exactly as storedFormOf does before hashing.
    const std::string candidate = upperAscii(entered);
    return crypto_pwhash_str_verify(text.c_str(), candidate.c_str(), candidate.size()) == 0;
}

// Stricter than passwordMatches: case counts. A hash has lost the original case, so only an entry
// already in upper case can equal it: for "Abc1" stored as a hash, "ABC1" is equal and "Abc1" is
// not.
bool passwordEquals(const db::Value& stored, const std::string& entered) {
    if (hasNoPassword(stored)) return entered.empty();
    if (isLegacyClear(stored)) return stored.toText() == entered;
    return upperAscii(entered) == entered && passwordMatches(stored, entered);
}

std::string storedFormOf(const std::string& password) {
    // Stays empty instead of being hashed, so that hasNoPassword recognises it.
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
    // Computed before the row is opened, so a failed hash leaves the old password in place.
    const std::string stored = storedFormOf(password);
    auto rs = database.openRecordset(schema::MarkTable, db::RecordsetType::Dynaset);
    if (rs->eof()) throw damagedFile(database.path());
    rs->edit();
    // Only field 0 is set; the version beside it is kept.
    rs->setValue(0, db::Value(stored));
    rs->update();
}

void checkIntegrity(db::Database& database) { database.checkIntegrity(); }

}  // namespace kesta::document
