#include "platform/db/jet_mdb.h"

#include <fcntl.h>
#include <iconv.h>
#include <mdbtools.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "platform/db/tabledef.h"

namespace kesta::db {

namespace {

// Past these a table is no table of a sound file.
constexpr unsigned kMaxRowsPerTable = 50'000'000;
constexpr std::size_t kLongValueLimit = std::size_t(256) << 20;
// The longest text the library hands over through a bound buffer: a Text column holds at most
// 255 bytes of its code page. (Memos are read here, from their pages.)
constexpr std::size_t kTextBindSize = 4096;

// The pages of a Jet 3 file.
constexpr std::size_t kPage = 2048;
// A data page: its type, its owner (a table's definition page, or "LVAL" for long values), its
// number of rows, then per row where it starts, with flags (one: the row is deleted).
constexpr std::size_t kOwnerAt = 4;
constexpr std::size_t kRowCountAt = 8;
constexpr std::size_t kRowOffsetsAt = 10;
constexpr unsigned kRowDeleted = 0x4000;
constexpr unsigned kRowOffsetMask = 0x1fff;
// The most a row's data can take: a page less its header and the row's offset.
constexpr std::size_t kMaxRowBytes = kPage - kRowOffsetsAt - 2;
// A table definition: its pages chained from the first, which begins with the definition's
// length, its row count and its numbers of columns.
constexpr std::size_t kNextPageAt = 4;
constexpr std::size_t kDefinitionLengthAt = 8;
constexpr std::size_t kDefinitionRowsAt = 12;
constexpr std::size_t kMaxColumnsAt = 21;  // the most the table ever had: the numbers columns take
constexpr std::size_t kVarColumnsAt = 23;
constexpr std::size_t kColumnsAt = 25;
// After the header, 8 bytes for each of the table's indexes, then an entry of 18 bytes for each
// column: its type, its number, its number among the variable columns, ..., its flags (1: of a
// fixed length), its place in the fixed part of a row. The format writes the entries in the
// order of the columns' numbers, and with them the variable columns in the order of their numbers
// among them and the fixed ones (but yes/no, which live in the null mask) in the order of their
// places: a definition whose entries are in another order does not agree with itself (the names,
// which follow the entries, would go to other columns' values).
constexpr std::size_t kRealIndexesAt = 31;
constexpr std::size_t kIndexEntryBytes = 8;
constexpr std::size_t kEntriesAt = 43;
constexpr std::size_t kEntryBytes = 18;
constexpr std::size_t kEntryNumberAt = 1;
constexpr std::size_t kEntryVarNumberAt = 3;
constexpr std::size_t kEntryFlagsAt = 13;
constexpr std::size_t kEntryFixedOffsetAt = 14;
constexpr unsigned kEntryFixed = 0x01;
// A long value's reference in its row: its length with how it is kept, and where.
constexpr std::size_t kLongReference = 12;
constexpr std::uint32_t kLongInline = 0x80000000u;
constexpr std::uint32_t kLongOneRow = 0x40000000u;
constexpr std::uint32_t kLongLengthMask = 0x3fffffffu;

DbError damaged(const std::string& what) {
    return DbError(err::UnrecognizedFormat, "无法识别的数据库格式 (" + what + ")");
}
DbError pastLimit(const std::string& what) { return DbError(err::Operation, "读取程序的限制 (" + what + ")"); }

std::uint32_t le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// The conversion of a Jet 3 file's texts: the code page its header declares, or 936 (the code
// page of the program's documents) where it declares none that can be converted.
std::string charsetOf(unsigned codePage) {
    if (codePage != 0) {
        const std::string name = "CP" + std::to_string(codePage);
        const iconv_t cd = ::iconv_open("UTF-8", name.c_str());
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            ::iconv_close(cd);
            return name;
        }
    }
    return "CP936";
}

// bytes in charset as UTF-8; false when they are no text of it.
bool toUtf8(const std::string& charset, const Bytes& bytes, std::string& out) {
    const iconv_t cd = ::iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.assign(bytes.size() * 4 + 4, '\0');
    char* src = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes.data()));
    std::size_t srcLeft = bytes.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    const bool ok = ::iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) && srcLeft == 0;
    ::iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return ok;
}

FieldType typeOf(int jetType) {
    switch (jetType) {
    case MDB_BOOL: return FieldType::Boolean;
    case MDB_BYTE: return FieldType::Byte;
    case MDB_INT: return FieldType::Integer;
    case MDB_LONGINT: return FieldType::Long;
    case MDB_MONEY: return FieldType::Currency;
    case MDB_FLOAT: return FieldType::Single;
    case MDB_DOUBLE: return FieldType::Double;
    case MDB_DATETIME: return FieldType::Date;
    case MDB_TEXT: return FieldType::Text;
    case MDB_MEMO: return FieldType::Memo;
    case MDB_REPID: return FieldType::Text;
    default: return FieldType::LongBinary;  // binary and OLE: the bytes
    }
}

// Whether a column of a Jet 3 type can have the size its definition gives: the types of the
// format with their own sizes (a yes/no takes none: it lives in the row's null mask), texts and
// binaries of 1 to 255 bytes, memos and OLE objects of any length.
bool fitsTheFormat(int jetType, int size) {
    switch (jetType) {
    case MDB_BOOL: return size == 0 || size == 1;
    case MDB_BYTE: return size == 1;
    case MDB_INT: return size == 2;
    case MDB_LONGINT:
    case MDB_FLOAT: return size == 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return size == 8;
    case MDB_REPID: return size == 16;
    case MDB_TEXT:
    case MDB_BINARY: return size >= 1 && size <= 255;
    case MDB_MEMO:
    case MDB_OLE: return true;
    default: return false;  // no type of this format
    }
}

// The kinds of object a Jet 3 catalogue lists: tables (local, linked, linked by ODBC), the
// database, containers, queries, relationships, and the forms, reports, macros, modules and
// other documents of the application that made the file.
bool knownObjectType(std::int64_t type) {
    switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 8:
    case -32768: case -32766: case -32764: case -32761: case -32758: case -32757: case -32756:
        return true;
    default: return false;
    }
}
constexpr std::int64_t kTableObject = 1;
constexpr std::uint32_t kSystemObjectFlags = 0x80000002u;

struct TableGuard {
    MdbTableDef* t;
    ~TableGuard() {
        if (t) mdb_free_tabledef(t);
    }
};

// The bytes of a text column as the file holds them, row by row (empty for Null), beside the
// texts that the library converted: for a caller that must know whether they are text at all.
struct StoredTexts {
    std::string column;
    std::vector<Bytes> rows;
};

// What the first page of a table's definition says of the table.
struct DefinitionHeader {
    std::uint32_t rows = 0;
    unsigned maxColumns = 0;
    unsigned varColumns = 0;
    unsigned columns = 0;
};

}  // namespace

bool isReaderLimit(const DbError& e) { return e.number == err::Operation; }

struct JetMdbFile::Handle {
    MdbHandle* mdb = nullptr;
    int fd = -1;  // the file again, for the pages read here: never the library's page buffers
    std::uint32_t pages = 0;
    std::string charset;
    // The catalogue's entries of the user tables, which their definitions keep pointing at.
    std::vector<std::unique_ptr<MdbCatalogEntry>> tables;
    ~Handle() {
        if (mdb) mdb_close(mdb);
        if (fd >= 0) ::close(fd);
    }

    std::unique_ptr<MdbCatalogEntry> entry(const std::string& name, std::uint32_t page) const {
        auto e = std::make_unique<MdbCatalogEntry>();
        e->mdb = mdb;
        e->object_type = MDB_TABLE;
        e->table_pg = page;
        std::strncpy(e->object_name, name.c_str(), MDB_MAX_OBJ_NAME);
        return e;
    }

    // Page n of the file into out; false when the file has no such page.
    bool readPage(std::uint32_t n, unsigned char* out) const {
        if (n >= pages) return false;
        std::size_t done = 0;
        while (done < kPage) {
            const ssize_t r = ::pread(fd, out + done, kPage - done, static_cast<off_t>(n) * kPage + static_cast<off_t>(done));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            done += static_cast<std::size_t>(r);
        }
        return true;
    }

    DefinitionHeader definition(std::uint32_t first, const std::string& name) const;
    void checkColumns(const MdbTableDef* table, const DefinitionHeader& header, const std::string& name) const;
    Bytes longValue(const unsigned char* field, std::size_t size, const std::string& name) const;
    Bytes longValueRow(std::uint32_t place, const std::string& name) const;
    JetTable read(MdbTableDef* table, const std::string& name, const std::vector<std::string>& only,
                  StoredTexts* stored = nullptr) const;
};

// The definition's pages: chained from the first, each a definition page, none twice, enough of
// them for the length the first declares; its column entries in the order the format writes them.
DefinitionHeader JetMdbFile::Handle::definition(std::uint32_t first, const std::string& name) const {
    unsigned char p[kPage];
    DefinitionHeader h;
    std::set<std::uint32_t> seen;
    std::uint32_t length = 0;
    std::uint32_t indexes = 0;
    // The definition as one stream: each page from byte 8 on (the first page's offsets are
    // those of the stream, less 8).
    std::vector<unsigned char> stream;
    for (std::uint32_t page = first;;) {
        if (page == 0 || !seen.insert(page).second || !readPage(page, p) || p[0] != 0x02 || p[1] != 0x01)
            throw damaged("definition " + name);
        if (seen.size() == 1) {
            length = le32(p + kDefinitionLengthAt);
            h.rows = le32(p + kDefinitionRowsAt);
            h.maxColumns = le16(p + kMaxColumnsAt);
            h.varColumns = le16(p + kVarColumnsAt);
            h.columns = le16(p + kColumnsAt);
            indexes = le32(p + kRealIndexesAt);
        }
        stream.insert(stream.end(), p + 8, p + kPage);
        page = le32(p + kNextPageAt);
        if (page == 0) break;
    }
    if (seen.size() * (kPage - 8) < length) throw damaged("definition " + name);
    const std::uint64_t entries = kEntriesAt - 8 + std::uint64_t(indexes) * kIndexEntryBytes;
    if (entries + std::uint64_t(h.columns) * kEntryBytes > stream.size()) throw damaged("definition " + name);
    int lastNumber = -1, lastVarNumber = -1, lastFixedOffset = -1;
    auto after = [](int& last, std::uint32_t next) {
        const bool later = static_cast<int>(next) > last;
        last = static_cast<int>(next);
        return later;
    };
    for (unsigned c = 0; c < h.columns; ++c) {
        const unsigned char* e = stream.data() + entries + std::size_t(c) * kEntryBytes;
        const bool fixed = e[kEntryFlagsAt] & kEntryFixed;
        if (!after(lastNumber, le16(e + kEntryNumberAt)) || (!fixed && !after(lastVarNumber, le16(e + kEntryVarNumberAt))) ||
            (fixed && e[0] != MDB_BOOL && !after(lastFixedOffset, le16(e + kEntryFixedOffsetAt))))
            throw damaged("columns " + name);
    }
    return h;
}

// The columns as the library read them from the definition: each of a type of the format with a
// size it allows and a name; as many variable ones as the definition counts; numbers within what
// the table ever had, none twice; the fixed ones side by side within a row.
void JetMdbFile::Handle::checkColumns(const MdbTableDef* table, const DefinitionHeader& h, const std::string& name) const {
    auto bad = [&] { return damaged("columns " + name); };
    if (h.columns != table->num_cols || h.maxColumns < h.columns || h.maxColumns > MDB_MAX_COLS) throw bad();
    std::set<int> numbers, varNumbers;
    std::vector<std::pair<int, int>> fixed;
    unsigned variable = 0;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i));
        if (!fitsTheFormat(col->col_type, col->col_size) || col->name[0] == '\0') throw bad();
        if (col->col_num < 0 || col->col_num >= static_cast<int>(h.maxColumns) || !numbers.insert(col->col_num).second)
            throw bad();
        if (!col->is_fixed) {
            ++variable;
            if (col->var_col_num >= h.maxColumns || !varNumbers.insert(static_cast<int>(col->var_col_num)).second)
                throw bad();
        } else if (col->col_type != MDB_BOOL) {
            fixed.emplace_back(col->fixed_offset, col->fixed_offset + col->col_size);
        }
    }
    if (variable != h.varColumns) throw bad();
    std::sort(fixed.begin(), fixed.end());
    for (std::size_t i = 0; i < fixed.size(); ++i)
        if (fixed[i].first < 0 || fixed[i].second > static_cast<int>(kMaxRowBytes) ||
            (i > 0 && fixed[i].first < fixed[i - 1].second))
            throw bad();
}

// The row at place (its page and its number there) of a long-value page.
Bytes JetMdbFile::Handle::longValueRow(std::uint32_t place, const std::string& name) const {
    unsigned char p[kPage];
    const std::uint32_t page = place >> 8;
    const std::uint32_t row = place & 0xff;
    if (page == 0 || !readPage(page, p) || p[0] != 0x01 || std::memcmp(p + kOwnerAt, "LVAL", 4) != 0)
        throw damaged("long value " + name);
    const std::uint32_t rows = le16(p + kRowCountAt);
    if (row >= rows || kRowOffsetsAt + 2 * rows > kPage) throw damaged("long value " + name);
    const std::uint32_t offset = le16(p + kRowOffsetsAt + 2 * row);
    const std::uint32_t start = offset & kRowOffsetMask;
    const std::uint32_t end = row == 0 ? kPage : le16(p + kRowOffsetsAt + 2 * (row - 1)) & kRowOffsetMask;
    if ((offset & kRowDeleted) || start < kRowOffsetsAt + 2 * rows || start > end || end > kPage)
        throw damaged("long value " + name);
    return Bytes(p + start, p + end);
}

// A long value (memo or OLE object) from its reference in the row: kept in the row after it, on
// one row of a long-value page, or in parts, each beginning with the place of the next. Whole
// only when it comes to the length the reference declares; no part is followed twice.
Bytes JetMdbFile::Handle::longValue(const unsigned char* field, std::size_t size, const std::string& name) const {
    if (size < kLongReference) throw damaged("long value " + name);
    const std::uint32_t word = le32(field);
    const std::size_t length = word & kLongLengthMask;
    if (length > kLongValueLimit) throw pastLimit("long value " + name);
    if (word & kLongInline) {
        if ((word & kLongOneRow) || size != kLongReference + length) throw damaged("long value " + name);
        return Bytes(field + kLongReference, field + size);
    }
    std::uint32_t place = le32(field + 4);
    if (word & kLongOneRow) {
        Bytes value = longValueRow(place, name);
        if (value.size() != length) throw damaged("long value " + name);
        return value;
    }
    Bytes value;
    std::set<std::uint32_t> followed;
    while (place != 0) {
        if (!followed.insert(place).second) throw damaged("long value " + name);
        const Bytes part = longValueRow(place, name);
        if (part.size() < 4 || value.size() + (part.size() - 4) > length) throw damaged("long value " + name);
        place = le32(part.data());
        value.insert(value.end(), part.begin() + 4, part.end());
    }
    if (value.size() != length) throw damaged("long value " + name);
    return value;
}

// The rows of a table whose definition the library has read, every column or those named in
// only; the others' values Null. With stored, the stored bytes of its column too.
JetTable JetMdbFile::Handle::read(MdbTableDef* table, const std::string& name, const std::vector<std::string>& only,
                                  StoredTexts* stored) const {
    JetTable out;
    out.read = true;
    out.name = name;
    const DefinitionHeader header = definition(static_cast<std::uint32_t>(table->entry->table_pg), name);
    if (!mdb_read_columns(table) || table->num_cols > MDB_MAX_COLS || table->columns->len != table->num_cols)
        throw damaged("columns " + name);
    checkColumns(table, header, name);
    const unsigned ncols = table->num_cols;
    std::vector<MdbColumn*> cols(ncols);
    std::vector<bool> wanted(ncols, true);
    int storedAt = -1;
    for (unsigned i = 0; i < ncols; ++i) {
        cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        JetColumn c;
        c.name.assign(cols[i]->name, strnlen(cols[i]->name, MDB_MAX_OBJ_NAME));
        c.type = typeOf(cols[i]->col_type);
        c.size = c.type == FieldType::Text && cols[i]->col_type == MDB_TEXT ? cols[i]->col_size : fixedSizeOf(c.type);
        if (!only.empty()) wanted[i] = std::find(only.begin(), only.end(), c.name) != only.end();
        if (stored && c.name == stored->column && wanted[i] && cols[i]->col_type == MDB_TEXT) storedAt = static_cast<int>(i);
        out.columns.push_back(std::move(c));
    }
    // The texts come through the library's bound buffers (converted from the file's code page);
    // the numbers, the bytes, the long values and Null straight from the row.
    std::vector<std::vector<char>> bound(ncols);
    std::vector<int> boundLen(ncols, 0);
    for (unsigned i = 0; i < ncols; ++i) {
        const int t = cols[i]->col_type;
        if (wanted[i] && (t == MDB_TEXT || t == MDB_REPID)) {
            bound[i].assign(kTextBindSize + 16, 0);
            if (mdb_bind_column(table, static_cast<int>(i) + 1, bound[i].data(), &boundLen[i]) == -1)
                throw damaged("bind " + name);
        }
    }
    MdbHandle* mdb = table->entry->mdb;
    const int pageSize = static_cast<int>(kPage);
    mdb_rewind_table(table);
    std::vector<MdbField> fields(MDB_MAX_COLS);
    unsigned rows = 0;
    while (mdb_fetch_row(table)) {
        if (++rows > kMaxRowsPerTable) throw pastLimit("rows " + name);
        // The row just read: its fields with their Null flags and places on the page (where the
        // page points at a row, with the row's flags).
        int rowStart = 0;
        size_t rowSize = 0;
        if (table->cur_row < 1 || mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &rowStart, &rowSize) != 0 ||
            rowStart < 0)
            throw damaged("row " + name);
        rowStart &= static_cast<int>(kRowOffsetMask);
        if (rowSize < 1 || rowStart + static_cast<int>(rowSize) > pageSize || mdb->pg_buf[rowStart] > header.maxColumns)
            throw damaged("row " + name);
        const int rowEnd = rowStart + static_cast<int>(rowSize);
        const int nfields = mdb_crack_row(table, rowStart, rowSize, fields.data());
        if (nfields != static_cast<int>(ncols)) throw damaged("row " + name);
        std::vector<Value> row(ncols);
        if (stored) stored->rows.emplace_back();
        for (unsigned i = 0; i < ncols; ++i) {
            if (!wanted[i]) continue;
            auto put = [&](Value v) { row[i] = std::move(v); };
            const MdbField& f = fields[i];
            const int t = cols[i]->col_type;
            if (t == MDB_BOOL) {
                put(Value(f.is_null ? 0 : -1));
                continue;
            }
            if (f.is_null) {
                put(Value());
                continue;
            }
            // Every value lies within its row, after the row's column count.
            const int start = f.start;
            const int len = f.siz;
            if (start <= rowStart || len < 0 || start + len > rowEnd) throw damaged("value " + name);
            const unsigned char* at = mdb->pg_buf + start;
            auto need = [&](int n) {
                if (len < n) throw damaged("value " + name);
            };
            switch (t) {
            case MDB_BYTE:
                need(1);
                put(Value(static_cast<int>(at[0])));
                break;
            case MDB_INT:
                need(2);
                put(Value(static_cast<int>(static_cast<std::int16_t>(le16(at)))));
                break;
            case MDB_LONGINT:
                need(4);
                put(Value(static_cast<std::int64_t>(static_cast<std::int32_t>(le32(at)))));
                break;
            case MDB_MONEY: {
                need(8);
                std::int64_t units = 0;
                std::memcpy(&units, at, 8);
                put(Value(static_cast<double>(units) / 10000.0));
                break;
            }
            case MDB_FLOAT: {
                need(4);
                float v = 0;
                std::memcpy(&v, at, 4);
                put(Value(static_cast<double>(v)));
                break;
            }
            case MDB_DOUBLE:
            case MDB_DATETIME: {
                need(8);
                double v = 0;
                std::memcpy(&v, at, 8);
                put(Value(v));
                break;
            }
            case MDB_TEXT:
            case MDB_REPID: {
                if (static_cast<int>(i) == storedAt) stored->rows.back().assign(at, at + len);
                const std::size_t n = strnlen(bound[i].data(), bound[i].size());
                if (n + 1 >= kTextBindSize) throw damaged("text " + name);
                put(Value(std::string(bound[i].data(), n)));
                break;
            }
            case MDB_MEMO: {
                std::string text;
                if (!toUtf8(charset, longValue(at, static_cast<std::size_t>(len), name), text))
                    throw damaged("memo " + name);
                put(Value(std::move(text)));
                break;
            }
            case MDB_OLE:
                put(Value(longValue(at, static_cast<std::size_t>(len), name)));
                break;
            default:  // binary: the bytes as they stand
                put(Value(Bytes(at, at + len)));
                break;
            }
        }
        out.rows.push_back(std::move(row));
    }
    // The library ends a table's walk without a word where a page cannot be read (a file cut
    // short or damaged): the count the table's definition keeps says whether every row came.
    if (rows != header.rows || rows != table->num_rows) throw damaged("rows " + name);
    return out;
}

JetMdbFile::JetMdbFile(const std::string& path) : handle_(std::make_unique<Handle>()) {
    if (jetFormatOf(path) != JetFormat::Jet3) throw damaged("header");
    handle_->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (handle_->fd < 0 || ::fstat(handle_->fd, &st) != 0) throw damaged("open");
    handle_->pages = static_cast<std::uint32_t>(std::min<off_t>(st.st_size / static_cast<off_t>(kPage), UINT32_MAX));
    // The library converts texts as its environment says: into UTF-8, from the code page of
    // MDB_JET3_CHARSET or else its own choice. Both are set here, so that nothing in the
    // user's environment changes what is read.
    ::setenv("MDBICONV", "UTF-8", 1);
    ::unsetenv("MDB_JET3_CHARSET");
    // Read only: the library never opens the file for writing without MDB_WRITABLE.
    handle_->mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (!handle_->mdb) throw damaged("open");
    if (!IS_JET3(handle_->mdb) || handle_->mdb->fmt->pg_size != static_cast<ssize_t>(kPage)) throw damaged("version");
    handle_->charset = charsetOf(handle_->mdb->f->code_page);
    ::setenv("MDB_JET3_CHARSET", handle_->charset.c_str(), 1);
    mdb_iconv_close(handle_->mdb);
    mdb_iconv_init(handle_->mdb);
    mdb_set_bind_size(handle_->mdb, kTextBindSize);

    // The catalogue is a table too, its definition where the format keeps it: every row that
    // its definition counts, each an object of a kind the format knows; a table either a user's
    // or one of the engine's own, whose names begin with "MSys"; a table's name a text of the
    // file's code page (the library would put "?" for what is not, and the table would pass for
    // one that is no document's).
    const std::unique_ptr<MdbCatalogEntry> catalogue = handle_->entry("MSysObjects", 2);
    const TableGuard definition{mdb_read_table(catalogue.get())};
    if (!definition.t) throw damaged("catalogue");
    JetTable objects;
    StoredTexts storedNames{"Name", {}};
    try {
        objects = handle_->read(definition.t, "MSysObjects", {"Id", "Name", "Type", "Flags"}, &storedNames);
    } catch (const DbError& e) {
        if (isReaderLimit(e)) throw;
        throw damaged("catalogue");
    }
    auto column = [&](const char* name) {
        for (std::size_t c = 0; c < objects.columns.size(); ++c)
            if (objects.columns[c].name == name) return c;
        throw damaged("catalogue");
    };
    const std::size_t id = column("Id"), objectName = column("Name"), type = column("Type"), flags = column("Flags");
    if (storedNames.rows.size() != objects.rows.size()) throw damaged("catalogue");
    for (std::size_t r = 0; r < objects.rows.size(); ++r) {
        const std::vector<Value>& row = objects.rows[r];
        const Value& kind = row[type];
        if (kind.kind() != Value::Kind::Integer || !knownObjectType(kind.toInt())) throw damaged("catalogue");
        if (kind.toInt() != kTableObject) continue;
        std::string decoded;
        if (row[objectName].kind() != Value::Kind::Text || row[objectName].text()->empty() ||
            !toUtf8(handle_->charset, storedNames.rows[r], decoded))
            throw damaged("catalogue");
        const std::string& name = *row[objectName].text();
        const auto flag = static_cast<std::uint32_t>(row[flags].isNull() ? 0 : row[flags].toInt());
        if (flag & kSystemObjectFlags) {
            if (name.compare(0, 4, "MSys") != 0) throw damaged("catalogue");
            continue;
        }
        if (row[id].kind() != Value::Kind::Integer || row[id].toInt() <= 0 || row[id].toInt() >= handle_->pages)
            throw damaged("catalogue");
        for (const std::string& other : names_)
            if (sameName(other, name)) throw damaged("catalogue");
        handle_->tables.push_back(handle_->entry(name, static_cast<std::uint32_t>(row[id].toInt())));
        names_.push_back(name);
    }
}

JetMdbFile::~JetMdbFile() = default;

JetTable JetMdbFile::readTable(std::size_t index) {
    MdbCatalogEntry* entry = handle_->tables.at(index).get();
    const TableGuard guard{mdb_read_table(entry)};
    if (!guard.t) throw damaged("table " + names_.at(index));
    return handle_->read(guard.t, names_.at(index), {});
}

}  // namespace kesta::db
