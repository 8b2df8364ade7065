/*
 * Reads Jet database files by way of a child process and defines the byte format the two sides
 * speak. The report begins with the names of the tables; readJetFile answers it with one byte per
 * name, wanted or not, and then gathers the wanted tables until the output ends. The encode
 * functions build the messages and the decode functions take them apart through Cursor, which
 * checks each length before use. Running out of bytes is kept apart from bytes that are wrong:
 * during the names it means waiting for more, after the end of the report it means damage. The
 * tables are decoded for the result only when the child has ended normally.
 */
#include "platform/db/jet_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "platform/db/child_program.h"
#include "platform/db/db_error.h"
#include "platform/db/file_lock.h"
#include "platform/db/file_state.h"

namespace kesta::db {

// One minute for the whole exchange after the child has started, the time spent in wanted and
// keepGoing included.
int JetReaderTimeLimitMs = 60000;

namespace {

constexpr char kNamesMark[] = "KJN1";
// Differs from the first byte of the end mark, so one byte is enough to tell another table from
// the end of the report.
constexpr char kTableMark = 'T';
constexpr char kEndMark[] = "END!";
// Far beyond any document: a report past these is no report of a sound file.
constexpr std::uint32_t kMaxTables = 100000;
constexpr std::uint32_t kMaxColumns = 256;
// Compared after each read, so the buffer can pass it by no more than one read of 64 KiB.
constexpr std::size_t kMaxReport = std::size_t(1) << 30;

DbError damaged(const std::string& what) {
    return DbError(err::UnrecognizedFormat, "无法识别的数据库格式 (" + what + ")");
}

// Least significant byte first on any machine, as Cursor reads it back: 258 is written as 02 01 00
// 00.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The length goes first in 32 bits, so the data may hold any byte, zeros included, but has to be
// shorter than 4 GiB.
void putBytes(std::string& out, const void* data, std::size_t n) {
    putU32(out, static_cast<std::uint32_t>(n));
    out.append(static_cast<const char*>(data), n);
}

// Reads a report with every length checked against what is left.
class Cursor {
public:
    Cursor(const std::string& bytes, std::size_t at) : b_(bytes), at_(at) {}
    std::size_t at() const { return at_; }
    // Compares with what is left instead of adding n to at_, which could wrap around for a huge n.
    // At position 6 of 10 bytes, 4 are left and a request for 5 is refused.
    bool has(std::size_t n) const { return at_ <= b_.size() && b_.size() - at_ >= n; }
    void need(std::size_t n) const {
        if (!has(n)) throw Short{};
    }
    std::uint8_t u8() {
        need(1);
        return static_cast<std::uint8_t>(b_[at_++]);
    }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t u64() { return little(8); }
    std::string str() {
        const std::uint32_t n = u32();
        // Comes before the copy, so a false length of several gigabytes ends in Short and
        // allocates nothing.
        need(n);
        std::string s = b_.substr(at_, n);
        at_ += n;
        return s;
    }
    // Moves on only when the mark matches; after a mismatch the same bytes can be read as
    // something else, which decodeJetTables relies on. Too few bytes for the mark throw Short and
    // do not count as a mismatch.
    bool mark(const char* m, std::size_t n) {
        need(n);
        if (b_.compare(at_, n, m, n) != 0) return false;
        at_ += n;
        return true;
    }
    // Thrown when the bytes run out. It is no DbError, so each caller decides what it means: more
    // to come, a cut report, or the end of the count.
    struct Short {};

private:
    // n bytes, least significant first.
    std::uint64_t little(std::size_t n) {
        need(n);
        std::uint64_t v = 0;
        // The inner cast matters where char is signed: a byte 0xff would otherwise widen to all
        // ones and overwrite the higher bytes.
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(static_cast<std::uint8_t>(b_[at_ + i])) << (8 * i);
        at_ += n;
        return v;
    }

    // A reference, so the string has to outlive the cursor.
    const std::string& b_;
    std::size_t at_;
};

// Screens a type byte from the report before it is stored as a FieldType. A type added to the
// enumeration is refused as damage until it is listed here.
bool knownType(std::uint8_t t) {
    switch (static_cast<FieldType>(t)) {
    case FieldType::Boolean: case FieldType::Byte: case FieldType::Integer: case FieldType::Long:
    case FieldType::Currency: case FieldType::Single: case FieldType::Double: case FieldType::Date:
    case FieldType::Text: case FieldType::LongBinary: case FieldType::Memo:
        return true;
    }
    return false;
}

}  // namespace

// Needs 0x15 bytes because the last one looked at is at 0x14. Each signature is compared over 16
// bytes, its closing zero included, which fills positions 4 to 19, so a longer text with the same
// beginning does not match.
JetFormat jetFormatOfHeader(const unsigned char* header, std::size_t n) {
    static const unsigned char lead[4] = {0x00, 0x01, 0x00, 0x00};
    if (n < 0x15 || std::memcmp(header, lead, 4) != 0) return JetFormat::None;
    if (std::memcmp(header + 4, "Standard ACE DB", 16) == 0) return JetFormat::Later;
    if (std::memcmp(header + 4, "Standard Jet DB", 16) != 0) return JetFormat::None;
    return header[0x14] == 0 ? JetFormat::Jet3 : JetFormat::Later;
}

JetFormat jetFormatOf(const std::string& path) {
    // Read as every header of a document is (a document this program holds open keeps its locks).
    const std::optional<FileHead> head = readFileHead(path, 0x15);
    // A file that cannot be read and one shorter than the header both count as no Jet file; the
    // caller is not told which.
    if (!head || head->bytes.size() != 0x15) return JetFormat::None;
    return jetFormatOfHeader(reinterpret_cast<const unsigned char*>(head->bytes.data()), head->bytes.size());
}

// A single name "A" gives 13 bytes: the mark, the count 1 in four bytes, the length 1 in four
// bytes and the letter.
std::string encodeJetNames(const std::vector<std::string>& names) {
    std::string out(kNamesMark, 4);
    putU32(out, static_cast<std::uint32_t>(names.size()));
    for (const std::string& n : names) putBytes(out, n.data(), n.size());
    return out;
}

// Rows are written without a length or separator of their own; the decoder cuts them by the number
// of columns. Each row must therefore hold exactly one value per column, or all values after it
// are read out of place.
std::string encodeJetTable(const JetTable& t) {
    std::string out(1, kTableMark);
    putBytes(out, t.name.data(), t.name.size());
    putU32(out, static_cast<std::uint32_t>(t.columns.size()));
    for (const JetColumn& c : t.columns) {
        putBytes(out, c.name.data(), c.name.size());
        out.push_back(static_cast<char>(c.type));
        putU32(out, static_cast<std::uint32_t>(c.size));
    }
    putU32(out, static_cast<std::uint32_t>(t.rows.size()));
    for (const auto& row : t.rows) {
        for (const Value& v : row) {
            // The number of the kind itself goes into the report, so both programs have to be
            // built with the same Value::Kind; decodeJetTable switches on the same number.
            out.push_back(static_cast<char>(v.kind()));
            switch (v.kind()) {
            case Value::Kind::Null: break;
            case Value::Kind::Text: putBytes(out, v.text()->data(), v.text()->size()); break;
            case Value::Kind::Integer: putU64(out, static_cast<std::uint64_t>(v.toInt())); break;
            case Value::Kind::Double: {
                // Carries the bits of the number and not a text of it, so the value arrives
                // exactly as it was, infinities and NaN included.
                const double d = v.toDouble();
                std::uint64_t bits = 0;
                std::memcpy(&bits, &d, sizeof bits);
                putU64(out, bits);
                break;
            }
            case Value::Kind::Bytes: {
                const Bytes b = v.toBytes();
                putBytes(out, b.data(), b.size());
                break;
            }
            }
        }
    }
    return out;
}

// Lets the decoder tell a finished report from one that stopped just after a whole table.
std::string encodeJetEnd() { return std::string(kEndMark, 4); }

// Made to be called again with more bytes: while the message is incomplete it returns nothing and
// leaves consumed alone, and the next call starts over from the first byte. Wrong bytes throw at
// once, since waiting would not mend them.
std::optional<std::vector<std::string>> decodeJetNames(const std::string& bytes, std::size_t& consumed) {
    Cursor c(bytes, 0);
    try {
        if (!c.mark(kNamesMark, 4)) throw damaged("names");
        const std::uint32_t n = c.u32();
        // Without this limit a senseless count would look like a message still on its way, and the
        // caller would go on reading for it.
        if (n > kMaxTables) throw damaged("names");
        std::vector<std::string> names;
        for (std::uint32_t i = 0; i < n; ++i) names.push_back(c.str());
        consumed = c.at();
        return names;
    } catch (const Cursor::Short&) {
        return std::nullopt;
    }
}

namespace {

// One table's message at the cursor. Throws DbError 3343 or Cursor::Short.
JetTable decodeJetTable(Cursor& c) {
    if (c.u8() != static_cast<std::uint8_t>(kTableMark)) throw damaged("table");
    JetTable t;
    // Tells a table that was delivered from one that was not wanted, for which readJetFile makes
    // an entry with nothing but the name.
    t.read = true;
    t.name = c.str();
    const std::uint32_t ncols = c.u32();
    if (ncols > kMaxColumns) throw damaged("columns");
    for (std::uint32_t i = 0; i < ncols; ++i) {
        JetColumn col;
        col.name = c.str();
        const std::uint8_t type = c.u8();
        if (!knownType(type)) throw damaged("column type");
        col.type = static_cast<FieldType>(type);
        // Dropping the top bit keeps the size from turning negative as an int.
        col.size = static_cast<int>(c.u32() & 0x7fffffff);
        t.columns.push_back(std::move(col));
    }
    const std::uint32_t nrows = c.u32();
    // Every value takes at least its one tag byte.
    if (ncols > 0 && !c.has(std::size_t(nrows) * ncols)) throw damaged("rows");
    // Rows without columns take up no bytes, so their count could not be held against the bytes
    // left, and the reserve below would trust it blindly.
    if (ncols == 0 && nrows > 0) throw damaged("rows");
    t.rows.reserve(nrows);
    for (std::uint32_t r = 0; r < nrows; ++r) {
        std::vector<Value> row;
        row.reserve(ncols);
        for (std::uint32_t i = 0; i < ncols; ++i) {
            switch (static_cast<Value::Kind>(c.u8())) {
            case Value::Kind::Null: row.emplace_back(); break;
            case Value::Kind::Text: row.emplace_back(c.str()); break;
            case Value::Kind::Integer: row.emplace_back(static_cast<std::int64_t>(c.u64())); break;
            case Value::Kind::Double: {
                const std::uint64_t bits = c.u64();
                double d = 0;
                std::memcpy(&d, &bits, sizeof d);
                row.emplace_back(d);
                break;
            }
            case Value::Kind::Bytes: {
                const std::string s = c.str();
                row.emplace_back(Bytes(s.begin(), s.end()));
                break;
            }
            default: throw damaged("value");
            }
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

// How many whole table messages follow from: those the reader finished before it stopped.
std::size_t wholeTablesIn(const std::string& bytes, std::size_t from) {
    Cursor c(bytes, from);
    std::size_t n = 0;
    try {
        // The count goes up only after a table was decoded to its end, so a table cut in the
        // middle is left out. The end mark stops the loop too, because its first byte is not that
        // of a table.
        for (;; ++n) decodeJetTable(c);
    } catch (const Cursor::Short&) {
    } catch (const DbError&) {
    }
    return n;
}

}  // namespace

// Expects the complete report, with from just behind the names. Only the end mark ends the loop
// normally; fewer than four bytes left are tried as a table and fail there.
std::vector<JetTable> decodeJetTables(const std::string& bytes, std::size_t from) {
    Cursor c(bytes, from);
    std::vector<JetTable> tables;
    try {
        while (!(c.has(4) && c.mark(kEndMark, 4))) tables.push_back(decodeJetTable(c));
    } catch (const Cursor::Short&) {
        throw damaged("truncated");
    }
    // Bytes behind the end mark mean that the report was not put together as agreed, so none of it
    // is used.
    if (c.at() != bytes.size()) throw damaged("trailing");
    return tables;
}

// A separate error code from damaged(): here the file was recognized and the fault can be pinned
// on one table.
DbError tableNotWhole(const std::string& table) {
    return DbError(err::DamagedPart, "无法读取表 '" + table + "' 的全部数据，文件已经损坏。");
}

// Returns one entry per table of the file, in the order the reader named them, or throws; no
// partial result is given. An empty wanted takes all the tables.
std::vector<JetTable> readJetFile(const std::string& path, const std::function<bool(const std::string&)>& wanted,
                                  const std::function<bool()>& keepGoing) {
    Fd file;
    // Without O_NONBLOCK, opening a named pipe would hang until something wrote to it. This way
    // the open returns and the test for a regular file refuses it.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file.fd < 0) {
        if (errno == ENOENT) throw DbError(err::FileNotFoundDb, "找不到文件 '" + path + "'。");
        throw DbError(err::NoPermission, "无法读取文件 '" + path + "'。");
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) throw DbError(err::InvalidPath, "'" + path + "' 不是一个有效的路径。");
    ::fcntl(file.fd, F_SETFL, 0);  // blocking reads for the child

    // The child: fd 0 the caller's answers (a socket, so that a write to a child that has ended
    // fails instead of raising SIGPIPE), fd 1 its report, fd 3 the file, opened for reading only.
    int answers[2];
    int report[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, answers) != 0)
        throw DbError(err::NoPermission, "无法启动读取程序");
    Fd toChild{answers[0]}, childIn{answers[1]};
    if (::pipe2(report, O_CLOEXEC) != 0) throw DbError(err::NoPermission, "无法启动读取程序");
    Fd fromChild{report[0]}, childOut{report[1]};

    const std::string program = programBeside("kesta_jet_reader");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childIn.fd, 0);
    posix_spawn_file_actions_adddup2(&actions, childOut.fd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, file.fd, 3);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    const int rc = spawnProgram(program, argv, &actions, pid);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to let go of the child's ends. If it kept childOut, the read below would not
    // report the end of the output after the child has ended; if it kept childIn, a send to an
    // ended child would not fail.
    childIn.reset();
    childOut.reset();
    file.reset();
    if (rc != 0) throw DbError(err::NoPermission, "无法启动读取程序 " + program);

    // From here on the child has an owner, so the throws below do not leave it behind.
    ChildReaper reap{pid};

    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(JetReaderTimeLimitMs);
    std::string bytes;
    std::optional<std::vector<std::string>> names;
    std::size_t namesEnd = 0;
    // Runs parallel to names, and is filled in the same step that decodes them.
    std::vector<bool> wantedFlags;
    // Once the reader has named the tables, it stops only in one of them: the first wanted one
    // that it has not delivered whole.
    auto stopped = [&](const std::string& what) {
        if (!names) return damaged(what);
        // Unwanted tables are passed over without using up the count. With names A, B and C, A and
        // C wanted and one whole table received, A uses up the 1, B is skipped, and C meets 0 and
        // is named. When all the wanted ones have arrived, no table is blamed.
        std::size_t whole = wholeTablesIn(bytes, namesEnd);
        for (std::size_t i = 0; i < names->size(); ++i)
            if (wantedFlags[i] && whole-- == 0) return tableNotWhole((*names)[i]);
        return damaged(what);
    };
    // A file that the reader cannot finish within its limits is not called damaged: it may be
    // only too large.
    const DbError pastLimits(err::Operation, "无法在读取程序限定的时间和大小内读完文件 '" + path + "'。");
    char buf[65536];
    for (;;) {
        if (keepGoing && !keepGoing()) throw DbError(err::Cancelled, "读取已停止。");
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw pastLimits;
        pollfd p{fromChild.fd, POLLIN, 0};
        // With keepGoing the wait is cut into slices of at most 10 ms so that it is asked often;
        // otherwise one poll may last until the deadline.
        const int r = ::poll(&p, 1, static_cast<int>(keepGoing ? std::min<long long>(left.count(), 10) : left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) throw stopped("poll");
        if (r == 0) continue;
        const ssize_t n = ::read(fromChild.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw stopped("read");
        // The child has closed its output; whether it finished its work is judged below from its
        // exit status and the end mark.
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
        if (bytes.size() > kMaxReport) throw pastLimits;
        if (!names) {
            // Tried again after each read until the names are complete. namesEnd then marks where
            // the tables begin, even if some of their bytes are already in the buffer.
            names = decodeJetNames(bytes, namesEnd);
            if (names) {
                std::string answer;
                for (const std::string& name : *names) {
                    const bool w = !wanted || wanted(name);
                    wantedFlags.push_back(w);
                    answer.push_back(w ? 1 : 0);
                }
                std::size_t sent = 0;
                // A stream socket may take only part of the answer, so the rest is sent from where
                // it stopped.
                while (sent < answer.size()) {
                    const ssize_t s = ::send(toChild.fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                    if (s < 0 && errno == EINTR) continue;
                    if (s <= 0) break;  // the child ended: its report says how
                    sent += static_cast<std::size_t>(s);
                }
                // Nothing more is sent, and closing the socket shows the reader the end of its
                // input.
                toChild.reset();
            }
        }
    }
    reap.wait();
    // Asked before the general failure, so that a file too large for the limits is not reported as
    // damaged. Passing a processor time limit raises SIGXCPU at the soft limit and SIGKILL at the
    // hard one; the kernel also uses SIGKILL when memory runs out.
    const bool limited = (WIFEXITED(reap.status) && WEXITSTATUS(reap.status) == JetReaderPastLimit) ||
                         (WIFSIGNALED(reap.status) && (WTERMSIG(reap.status) == SIGXCPU || WTERMSIG(reap.status) == SIGKILL));
    if (limited) throw pastLimits;
    // An orderly exit is not enough: a reader that ended before its list of names was complete has
    // delivered nothing usable.
    if (!WIFEXITED(reap.status) || WEXITSTATUS(reap.status) != 0 || !names) throw stopped("reader");

    std::vector<JetTable> read = decodeJetTables(bytes, namesEnd);
    std::vector<JetTable> tables;
    // Moves through the delivered tables while i moves through all the names. With A, B and C
    // named and A and C wanted, A takes entry 0, B gets only its name, C takes entry 1, and next
    // ends at 2, the number delivered.
    std::size_t next = 0;
    for (std::size_t i = 0; i < names->size(); ++i) {
        if (!wantedFlags[i]) {
            JetTable t;
            t.name = (*names)[i];
            tables.push_back(std::move(t));
            continue;
        }
        if (next >= read.size() || read[next].name != (*names)[i]) throw damaged("order");
        tables.push_back(std::move(read[next++]));
    }
    // Catches tables delivered beyond the wanted ones, which the loop above would not notice.
    if (next != read.size()) throw damaged("order");
    for (const JetTable& t : tables)
        for (const auto& row : t.rows)
            if (row.size() != t.columns.size()) throw damaged("row");
    return tables;
}

}  // namespace kesta::db
