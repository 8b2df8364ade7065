#include "support/jet3_writer.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kesta::test::jet3 {

namespace {

constexpr std::size_t PageSize = PageBytes;
constexpr std::size_t DataHeader = 10;  // type, 1, free space, owner, row count
constexpr std::size_t MapBytes = 128;   // a page-usage map: pages 0 .. 1023
constexpr std::size_t LongHeader = 12;  // a long value's reference in its row
// The largest row a data page takes: the page less its header and the row's offset.
constexpr std::size_t MaxRow = PageSize - DataHeader - 2;
// The longest part of a long value that one page holds when it continues on another page
// (the row begins with the next part's place).
constexpr std::size_t MaxLongPart = MaxRow - 4;

using Page = std::array<std::uint8_t, PageSize>;
using Bytes = std::vector<std::uint8_t>;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("jet3 writer: " + what); }

void put16(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v & 0xff);
    at[1] = static_cast<std::uint8_t>((v >> 8) & 0xff);
}
void put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
}
void append16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void append32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

bool isFixed(Type t) {
    return t == Type::Integer || t == Type::Long || t == Type::Double || t == Type::DateTime;
}
bool isLong(Type t) { return t == Type::LongBinary || t == Type::Memo; }
std::size_t fixedSize(Type t) {
    switch (t) {
    case Type::Integer: return 2;
    case Type::Long: return 4;
    case Type::Double:
    case Type::DateTime: return 8;
    default: return 0;
    }
}

// The place of a row: its page and its number on the page, as the format points at rows.
std::uint32_t rowPointer(std::uint32_t page, std::uint32_t row) { return (page << 8) | row; }

class Pages {
public:
    std::uint32_t add() {
        pages_.emplace_back();
        pages_.back().fill(0);
        return static_cast<std::uint32_t>(pages_.size() - 1);
    }
    Page& at(std::uint32_t n) { return pages_.at(n); }
    const std::vector<Page>& all() const { return pages_; }

private:
    std::vector<Page> pages_;
};

// Rows of one owner (a table's data, the long values of one column, the usage maps) on pages
// of their own, each row below the one before it, from the end of the page.
class RowPages {
public:
    RowPages(Pages& pages, std::array<std::uint8_t, 4> owner) : pages_(pages), owner_(owner) {}

    // Places a row and gives its place.
    std::uint32_t add(const Bytes& row) {
        if (row.size() > MaxRow) fail("a row of " + std::to_string(row.size()) + " bytes");
        // A row is pointed at by one byte of its number on the page.
        if (!current_ || freeBytes() < row.size() + 2 || rows_ == 255) open();
        Page& p = pages_.at(*current_);
        const std::uint32_t n = rows_++;
        const std::uint32_t below = n == 0 ? PageSize : (p[DataHeader + 2 * (n - 1)] | (p[DataHeader + 2 * (n - 1) + 1] << 8));
        const std::uint32_t start = below - static_cast<std::uint32_t>(row.size());
        std::memcpy(p.data() + start, row.data(), row.size());
        put16(p.data() + DataHeader + 2 * n, start);
        put16(p.data() + 8, n + 1);
        used_ += row.size() + 2;
        put16(p.data() + 2, static_cast<std::uint32_t>(freeBytes()));
        return rowPointer(*current_, n);
    }
    // The next rows go on this page, already made for them.
    void useFirst(std::uint32_t page) { start(page); }
    const std::vector<std::uint32_t>& pageNumbers() const { return owned_; }

private:
    std::size_t freeBytes() const { return PageSize - DataHeader - used_; }
    void open() { start(pages_.add()); }
    void start(std::uint32_t n) {
        Page& p = pages_.at(n);
        p[0] = 0x01;
        p[1] = 0x01;
        std::memcpy(p.data() + 4, owner_.data(), 4);
        put16(p.data() + 2, PageSize - DataHeader);
        current_ = n;
        used_ = 0;
        rows_ = 0;
        owned_.push_back(n);
    }

    Pages& pages_;
    std::array<std::uint8_t, 4> owner_;
    std::optional<std::uint32_t> current_;
    std::size_t used_ = 0;
    std::uint32_t rows_ = 0;
    std::vector<std::uint32_t> owned_;
};

std::array<std::uint8_t, 4> ownerOf(std::uint32_t tablePage) {
    std::array<std::uint8_t, 4> o{};
    put32(o.data(), tablePage);
    return o;
}
const std::array<std::uint8_t, 4> LongValueOwner = {'L', 'V', 'A', 'L'};

// A map of type 0: the pages 0 .. 1023 that are set.
Bytes usageMap(const std::vector<std::uint32_t>& pages) {
    Bytes map(5 + MapBytes, 0);
    for (std::uint32_t p : pages) {
        if (p >= MapBytes * 8) fail("a page beyond what one usage map holds");
        map[5 + p / 8] |= static_cast<std::uint8_t>(1u << (p % 8));
    }
    return map;
}

struct LayoutColumn {
    const Column* column;
    std::uint16_t number;
    std::uint16_t varIndex = 0;    // among the variable columns
    std::uint16_t fixedOffset = 0; // in the fixed part of a row, after the column count
};

struct Layout {
    std::vector<LayoutColumn> columns;
    std::uint16_t varCount = 0;
    std::size_t fixedBytes = 0;
};

Layout layoutOf(const Table& t) {
    if (t.columns.empty() || t.columns.size() > 255) fail("table " + t.name + ": 1 to 255 columns");
    Layout l;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        LayoutColumn c{&t.columns[i], static_cast<std::uint16_t>(i)};
        if (isFixed(t.columns[i].type)) {
            c.fixedOffset = static_cast<std::uint16_t>(l.fixedBytes);
            l.fixedBytes += fixedSize(t.columns[i].type);
        } else {
            c.varIndex = l.varCount++;
        }
        l.columns.push_back(c);
    }
    return l;
}

// A whole row: the column count, the fixed columns, the variable ones, then from the end
// backwards the null mask, the count of variable columns, the jump table and the offsets of
// the variable columns (the first nearest the end) with the end of the data before them.
Bytes encodeRow(const Layout& l, const std::vector<Bytes>& varData, const std::vector<bool>& present,
                const Bytes& fixedPart) {
    Bytes row;
    row.push_back(static_cast<std::uint8_t>(l.columns.size()));
    row.insert(row.end(), fixedPart.begin(), fixedPart.end());
    std::vector<std::size_t> offsets;  // one per variable column, then the end of the data
    for (const Bytes& d : varData) {
        offsets.push_back(row.size());
        row.insert(row.end(), d.begin(), d.end());
    }
    offsets.push_back(row.size());
    const std::size_t dataEnd = row.size();
    const std::size_t maskBytes = (l.columns.size() + 7) / 8;
    const std::size_t tail = offsets.size() + 1 + maskBytes;
    // The jump table has one entry per full 256 bytes of the row (so one more than the data
    // needs when the row's tail reaches past a boundary: that one is 0xff).
    std::size_t jumps = 0;
    while ((dataEnd + tail + jumps - 1) / 256 != jumps) ++jumps;
    for (std::size_t i = offsets.size(); i-- > 0;) row.push_back(static_cast<std::uint8_t>(offsets[i] & 0xff));
    std::vector<std::uint8_t> jumpTable;
    for (std::size_t j = 0; j < jumps; ++j) {
        std::uint8_t first = 0xff;
        for (std::size_t i = 0; i < offsets.size(); ++i)
            if (offsets[i] >= 256 * (j + 1)) {
                first = static_cast<std::uint8_t>(i);
                break;
            }
        jumpTable.push_back(first);
    }
    for (std::size_t j = jumps; j-- > 0;) row.push_back(jumpTable[j]);
    row.push_back(static_cast<std::uint8_t>(l.varCount));
    Bytes mask(maskBytes, 0);
    for (std::size_t i = 0; i < present.size(); ++i)
        if (present[i]) mask[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    row.insert(row.end(), mask.begin(), mask.end());
    if ((row.size() - 1) / 256 != jumps || jumps > dataEnd / 256 + 1) fail("jump table");
    return row;
}

std::string charsetOf(std::uint16_t codePage) { return "CP" + std::to_string(codePage); }

std::string convert(const std::string& in, const std::string& to, const std::string& from) {
    iconv_t cd = ::iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) fail("no conversion from " + from + " to " + to);
    std::unique_ptr<void, int (*)(iconv_t)> guard(cd, ::iconv_close);
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    if (::iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
        fail("\"" + in + "\" cannot be written in " + to);
    out.resize(out.size() - dstLeft);
    return out;
}

class Writer {
public:
    explicit Writer(const FileOptions& o) : options_(o), charset_(o.charset.empty() ? charsetOf(o.codePage) : o.charset) {}

    std::vector<TablePages> write(const std::string& path, const std::vector<Table>& userTables) {
        pages_.add();  // 0: the header
        const std::uint32_t mapPage = pages_.add();
        const std::uint32_t catalogue = pages_.add();
        if (catalogue != 2) fail("the catalogue must stand on page 2");
        maps_ = std::make_unique<RowPages>(pages_, ownerOf(0));
        maps_->useFirst(mapPage);
        header();

        // Each table's definition pages first: the catalogue names tables by them.
        std::vector<std::vector<std::uint32_t>> definitionPages;
        for (const Table& t : userTables) definitionPages.push_back(reserveDefinition(t, false));
        Table system = catalogueTable(userTables, definitionPages);
        writeTable(system, {catalogue}, true);
        std::vector<TablePages> placed;
        for (std::size_t i = 0; i < userTables.size(); ++i)
            placed.push_back(writeTable(userTables[i], definitionPages[i], false));

        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const Page& p : pages_.all()) out.write(reinterpret_cast<const char*>(p.data()), PageSize);
        out.close();
        if (!out) fail("cannot write " + path);
        return placed;
    }

private:
    // Page 0 of the given file, its code page and sort order set. The header is scrambled from
    // 0x18 on with a stream of its own; changing a value by its difference keeps the stream.
    void header() {
        std::ifstream in(options_.headerFrom, std::ios::binary);
        Page& p = pages_.at(0);
        in.read(reinterpret_cast<char*>(p.data()), PageSize);
        if (in.gcount() != static_cast<std::streamsize>(PageSize)) fail("no header in " + options_.headerFrom);
        static const char magic[] = "Standard Jet DB";
        if (std::memcmp(p.data() + 4, magic, sizeof magic - 1) != 0 || p[0x14] != 0)
            fail(options_.headerFrom + " is no Jet 3.x file");
        auto change = [&p](std::size_t at, std::uint16_t from, std::uint16_t to) {
            const std::uint16_t diff = from ^ to;
            p[at] ^= static_cast<std::uint8_t>(diff & 0xff);
            p[at + 1] ^= static_cast<std::uint8_t>(diff >> 8);
        };
        change(0x3A, options_.fromSortOrder, options_.sortOrder);
        change(0x3C, options_.fromCodePage, options_.codePage);
    }

    std::string name(const std::string& utf8) const {
        const std::string n = encodeText(utf8, charset_);
        if (n.empty() || n.size() > 64) fail("the name \"" + utf8 + "\"");
        return n;
    }

    // The definition of a table as one stream, which fills its pages from byte 8 on.
    Bytes definition(const Table& t, bool system, std::uint32_t used, std::uint32_t freeMap,
                     const std::vector<std::pair<std::uint16_t, std::pair<std::uint32_t, std::uint32_t>>>& longMaps) const {
        const Layout l = layoutOf(t);
        Bytes s;
        append32(s, 0);  // its length, set below
        append32(s, static_cast<std::uint32_t>(t.rows.size()));
        append32(s, 0);  // no autonumber
        s.push_back(system ? 0x53 : 0x4e);
        append16(s, static_cast<std::uint32_t>(t.columns.size()));
        append16(s, l.varCount);
        append16(s, static_cast<std::uint32_t>(t.columns.size()));
        append32(s, 0);  // logical indexes
        append32(s, 0);  // index entries
        append32(s, used);
        append32(s, freeMap);
        for (const LayoutColumn& c : l.columns) {
            const Type type = c.column->type;
            s.push_back(static_cast<std::uint8_t>(type));
            append16(s, c.number);
            append16(s, c.varIndex);
            append16(s, c.number);
            append16(s, 0);
            append16(s, options_.sortOrder);
            append16(s, options_.codePage);
            s.push_back(isFixed(type) ? 0x03 : 0x02);  // fixed length or not; Null allowed
            append16(s, c.fixedOffset);
            append16(s, isFixed(type) ? static_cast<std::uint32_t>(fixedSize(type))
                                      : (isLong(type) ? 0u : static_cast<std::uint32_t>(c.column->size)));
        }
        for (const Column& c : t.columns) {
            const std::string n = name(c.name);
            s.push_back(static_cast<std::uint8_t>(n.size()));
            s.insert(s.end(), n.begin(), n.end());
        }
        for (const auto& [column, maps] : longMaps) {
            append16(s, column);
            append32(s, maps.first);
            append32(s, maps.second);
        }
        append16(s, 0xffff);
        append32(s, 0);
        append32(s, 0);
        put32(s.data(), static_cast<std::uint32_t>(s.size()));
        return s;
    }

    std::size_t definitionPageCount(std::size_t streamBytes) const {
        return streamBytes / (PageSize - 8) + 1;
    }

    std::vector<std::uint32_t> reserveDefinition(const Table& t, bool system) {
        std::vector<std::pair<std::uint16_t, std::pair<std::uint32_t, std::uint32_t>>> longMaps;
        for (std::size_t i = 0; i < t.columns.size(); ++i)
            if (isLong(t.columns[i].type)) longMaps.push_back({static_cast<std::uint16_t>(i), {0, 0}});
        const std::size_t n = definitionPageCount(definition(t, system, 0, 0, longMaps).size());
        std::vector<std::uint32_t> pages;
        for (std::size_t i = 0; i < n; ++i) pages.push_back(pages_.add());
        return pages;
    }

    Bytes cellBytes(const Column& c, const db::Value& v, const std::string& table) const {
        const std::string where = table + "." + c.name;
        switch (c.type) {
        case Type::Text:
        case Type::Memo: {
            if (v.kind() != db::Value::Kind::Text) fail(where + ": not a text");
            const std::string s = encodeText(*v.text(), charset_);
            if (c.type == Type::Text && (s.size() > static_cast<std::size_t>(c.size) || s.size() > 255))
                fail(where + ": \"" + *v.text() + "\" longer than " + std::to_string(c.size) + " bytes");
            return Bytes(s.begin(), s.end());
        }
        case Type::Binary:
        case Type::LongBinary: {
            if (v.kind() != db::Value::Kind::Bytes) fail(where + ": not bytes");
            Bytes b = v.toBytes();
            if (c.type == Type::Binary && b.size() > static_cast<std::size_t>(c.size)) fail(where + ": too long");
            return b;
        }
        case Type::Integer:
        case Type::Long: {
            if (v.kind() != db::Value::Kind::Integer) fail(where + ": not a whole number");
            const std::int64_t n = v.toInt();
            const bool fits = c.type == Type::Integer ? n >= -32768 && n <= 32767 : n >= INT32_MIN && n <= INT32_MAX;
            if (!fits) fail(where + ": out of range");
            Bytes b(fixedSize(c.type));
            const auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(n));
            for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xff);
            return b;
        }
        case Type::Double:
        case Type::DateTime: {
            if (v.kind() != db::Value::Kind::Double) fail(where + ": not a double");
            const double d = v.toDouble();
            Bytes b(8);
            std::memcpy(b.data(), &d, 8);  // the format's doubles are little-endian IEEE, as here
            return b;
        }
        }
        fail(where + ": unknown type");
    }

    // A long value on long-value pages of its column: on one page when it fits, else in parts,
    // each beginning with the place of the next (0 after the last). Gives the reference that
    // the row holds.
    Bytes storeLong(const Bytes& value, RowPages& pages) {
        Bytes ref(LongHeader, 0);
        const auto length = static_cast<std::uint32_t>(value.size());
        if (length >= (1u << 24)) fail("a long value of 16 MB or more");
        if (value.size() <= MaxRow) {
            put32(ref.data(), length | 0x40000000u);  // on one page, a row of its own
            put32(ref.data() + 4, pages.add(value));
            return ref;
        }
        // The parts are written last first, so each knows where the next one lies.
        std::vector<Bytes> parts;
        for (std::size_t at = 0; at < value.size(); at += MaxLongPart)
            parts.emplace_back(value.begin() + static_cast<std::ptrdiff_t>(at),
                               value.begin() + static_cast<std::ptrdiff_t>(std::min(value.size(), at + MaxLongPart)));
        std::uint32_t next = 0;
        for (std::size_t i = parts.size(); i-- > 0;) {
            Bytes row;
            append32(row, next);
            row.insert(row.end(), parts[i].begin(), parts[i].end());
            next = pages.add(row);
        }
        put32(ref.data(), length);  // in parts over several pages
        put32(ref.data() + 4, next);
        return ref;
    }

    // Gives where the table went.
    TablePages writeTable(const Table& t, const std::vector<std::uint32_t>& definitionPages, bool system) {
        const Layout l = layoutOf(t);
        const std::uint32_t id = definitionPages.front();
        RowPages data(pages_, ownerOf(id));
        std::vector<std::unique_ptr<RowPages>> longPages(t.columns.size());
        for (std::size_t i = 0; i < t.columns.size(); ++i)
            if (isLong(t.columns[i].type)) longPages[i] = std::make_unique<RowPages>(pages_, LongValueOwner);
        for (const auto& row : t.rows) {
            if (row.size() != t.columns.size()) fail(t.name + ": a row of " + std::to_string(row.size()) + " values");
            Bytes fixedPart(l.fixedBytes, 0);
            std::vector<Bytes> varData(l.varCount);
            std::vector<bool> present(t.columns.size(), false);
            for (std::size_t i = 0; i < t.columns.size(); ++i) {
                const Column& c = t.columns[i];
                if (row[i].isNull()) continue;
                present[i] = true;
                Bytes b = cellBytes(c, row[i], t.name);
                if (isLong(c.type)) b = storeLong(b, *longPages[i]);
                if (isFixed(c.type))
                    std::copy(b.begin(), b.end(), fixedPart.begin() + l.columns[i].fixedOffset);
                else
                    varData[l.columns[i].varIndex] = std::move(b);
            }
            data.add(encodeRow(l, varData, present, fixedPart));
        }
        const std::uint32_t used = maps_->add(usageMap(data.pageNumbers()));
        const std::uint32_t freeMap = maps_->add(usageMap(data.pageNumbers()));
        std::vector<std::pair<std::uint16_t, std::pair<std::uint32_t, std::uint32_t>>> longMaps;
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            if (!longPages[i]) continue;
            const std::uint32_t u = maps_->add(usageMap(longPages[i]->pageNumbers()));
            const std::uint32_t f = maps_->add(usageMap(longPages[i]->pageNumbers()));
            longMaps.push_back({static_cast<std::uint16_t>(i), {u, f}});
        }
        const Bytes stream = definition(t, system, used, freeMap, longMaps);
        if (definitionPageCount(stream.size()) != definitionPages.size()) fail(t.name + ": definition pages");
        for (std::size_t k = 0; k < definitionPages.size(); ++k) {
            Page& p = pages_.at(definitionPages[k]);
            p[0] = 0x02;
            p[1] = 0x01;
            p[2] = 'V';
            p[3] = 'C';
            put32(p.data() + 4, k + 1 < definitionPages.size() ? definitionPages[k + 1] : 0);
            const std::size_t from = k * (PageSize - 8);
            const std::size_t n = std::min(stream.size() - from, PageSize - 8);
            std::memcpy(p.data() + 8, stream.data() + from, n);
        }
        TablePages placed{t.name, data.pageNumbers(), definitionPages, {}};
        for (const auto& pages : longPages)
            if (pages) placed.longValues.insert(placed.longValues.end(), pages->pageNumbers().begin(), pages->pageNumbers().end());
        return placed;
    }

    // The catalogue: the three containers, the database object, the catalogue itself, then one
    // entry per user table (its number is its first definition page).
    Table catalogueTable(const std::vector<Table>& tables, const std::vector<std::vector<std::uint32_t>>& pages) const {
        Table t;
        t.name = "MSysObjects";
        t.columns = {
            {"Id", Type::Long, 4},           {"ParentId", Type::Long, 4},      {"Name", Type::Text, 255},
            {"Type", Type::Integer, 2},      {"DateCreate", Type::DateTime, 8}, {"DateUpdate", Type::DateTime, 8},
            {"Owner", Type::Binary, 255},    {"Flags", Type::Long, 4},          {"Database", Type::Memo, 0},
            {"Connect", Type::Memo, 0},      {"ForeignName", Type::Text, 255},  {"RmtInfoShort", Type::Binary, 255},
            {"RmtInfoLong", Type::LongBinary, 0}, {"Lv", Type::LongBinary, 0},  {"LvProp", Type::LongBinary, 0},
            {"LvModule", Type::LongBinary, 0},    {"LvExtra", Type::LongBinary, 0},
        };
        // 2002-09-13 10:25, as days since 1899-12-30.
        const db::Value created(37512.434027777781);
        const std::int64_t system = INT32_MIN;  // the flag of the engine's own objects
        auto entry = [&](std::int64_t id, std::int64_t parent, const std::string& name, int type, std::int64_t flags) {
            std::vector<db::Value> row(t.columns.size());
            row[0] = db::Value(id);
            row[1] = db::Value(parent);
            row[2] = db::Value(name);
            row[3] = db::Value(type);
            row[4] = created;
            row[5] = created;
            row[7] = db::Value(flags);
            t.rows.push_back(std::move(row));
        };
        const std::int64_t root = 0x0F000000, tablesContainer = 0x0F000001, databases = 0x0F000002;
        entry(tablesContainer, root, "Tables", 3, system);
        entry(databases, root, "Databases", 3, system);
        entry(0x0F000003, root, "Relationships", 3, system);
        entry(0x10000000, databases, "MSysDb", 2, system);
        entry(2, tablesContainer, "MSysObjects", 1, system);
        for (std::size_t i = 0; i < tables.size(); ++i) entry(pages[i].front(), tablesContainer, tables[i].name, 1, 0);
        return t;
    }

    const FileOptions& options_;
    const std::string charset_;
    Pages pages_;
    std::unique_ptr<RowPages> maps_;
};

}  // namespace

std::string encodeText(const std::string& utf8, const std::string& charset) {
    const std::string bytes = convert(utf8, charset, "UTF-8");
    if (convert(bytes, "UTF-8", charset) != utf8) fail("\"" + utf8 + "\" comes back changed from " + charset);
    return bytes;
}

std::size_t definitionByte(const TablePages& table, std::size_t at) {
    const std::size_t page = at / (PageSize - 8);
    if (page >= table.definition.size()) fail(table.name + ": no such byte of the definition");
    return table.definition[page] * PageSize + 8 + at % (PageSize - 8);
}

std::vector<TablePages> writeFile(const std::string& path, const std::vector<Table>& tables, const FileOptions& options) {
    return Writer(options).write(path, tables);
}

}  // namespace kesta::test::jet3
