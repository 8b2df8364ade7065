// The old document that the tests make (support/old_document.h), read by the tools of the Linux
// Jet reader library: mdb-tables lists its tables, mdb-export gives every value of every table
// as it was written, in the file's own code page. (The program reads such files through the same
// library; the tools are the check that the maker writes the format and not merely what the
// program's reader accepts.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

#include "support/child_process.h"
#include "support/old_document.h"
#include "test_support.h"

namespace kesta::test {
namespace {

// The program on the search path.
std::string programOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "/usr/bin/" + name;
}

// Everything a tool prints, with its exit status.
std::string run(const std::vector<std::string>& argv, int* status) {
    ChildProcess child(argv);
    std::string out;
    for (const std::string& line : child.remainingLines()) out += line + "\n";
    *status = child.wait();
    return out;
}

// The fields of CSV text as the export writes it: fields separated by commas, texts in double
// quotes with quotes doubled, rows ending with a line feed.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\n') {
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

std::string hexOf(const db::Bytes& b) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t x : b) {
        out += digits[x >> 4];
        out += digits[x & 15];
    }
    return out;
}

// What the export shows of a value: "<Null>" for Null (and for the empty text, which the export
// does not tell from Null), numbers read back, bytes in hexadecimal.
void expectExported(const std::string& exported, const db::Value& value, jet3::Type type, const std::string& where) {
    if (value.isNull() || value == db::Value("")) {
        EXPECT_EQ(exported, "<Null>") << where;
        return;
    }
    switch (type) {
    case jet3::Type::Long:
        EXPECT_EQ(exported, std::to_string(value.toInt())) << where;
        break;
    case jet3::Type::Double:
        EXPECT_EQ(std::strtod(exported.c_str(), nullptr), value.toDouble()) << where << ": " << exported;
        break;
    case jet3::Type::LongBinary: {
        std::string hex;
        for (char c : exported)
            if (c != ' ') hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(hex.size(), 2 * value.toBytes().size()) << where;
        EXPECT_TRUE(hex == hexOf(value.toBytes())) << where;
        break;
    }
    default:
        EXPECT_EQ(exported, value.toText()) << where;
    }
}

TEST(OldDocument, TheLibraryToolsReadEveryTableAndValue) {
    TempDir dir;
    for (const std::string password : {"", OldDocumentPassword}) {
        SCOPED_TRACE("password \"" + password + "\"");
        const std::string path = dir.file("线路 工程.mdb");
        writeOldDocument(path, password);
        const std::vector<jet3::Table> tables = oldDocumentTables(password);

        int status = 0;
        const std::string listed = run({programOnPath("mdb-tables"), "-1", path}, &status);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << listed;
        std::string expected;
        for (const jet3::Table& t : tables) expected += t.name + "\n";
        EXPECT_EQ(listed, expected);

        for (const jet3::Table& t : tables) {
            SCOPED_TRACE(t.name);
            const std::string csv =
                run({programOnPath("mdb-export"), "-0", "<Null>", "-b", "hex", path, t.name}, &status);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << csv;
            const auto rows = parseCsv(csv);
            ASSERT_EQ(rows.size(), t.rows.size() + 1);
            std::vector<std::string> names;
            for (const jet3::Column& c : t.columns) names.push_back(c.name);
            EXPECT_EQ(rows[0], names);
            for (std::size_t r = 0; r < t.rows.size(); ++r) {
                ASSERT_EQ(rows[r + 1].size(), t.columns.size()) << "row " << r;
                for (std::size_t c = 0; c < t.columns.size(); ++c)
                    expectExported(rows[r + 1][c], t.rows[r][c], t.columns[c].type,
                                   "row " + std::to_string(r) + " " + t.columns[c].name);
            }
        }
    }
}

}  // namespace
}  // namespace kesta::test
