#include "platform/db/jet_mdb.h"

#include <iconv.h>
#include <mdbtools.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/db/db_error.h"

namespace kesta::db {

namespace {

// Past these a table is no table of a sound file.
constexpr unsigned kMaxRowsPerTable = 50'000'000;
constexpr std::size_t kLongValueLimit = std::size_t(256) << 20;
// The longest text the library hands over whole (a memo typed in the earlier program holds at
// most 64K characters); a longer one would come cut, so its table is refused instead.
constexpr std::size_t kMemoBindSize = std::size_t(256) << 10;

DbError damaged(const std::string& what) {
    return DbError(err::UnrecognizedFormat, "无法识别的数据库格式 (" + what + ")");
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
    case MDB_NUMERIC: return FieldType::Double;
    case MDB_REPID: return FieldType::Text;
    default: return FieldType::LongBinary;  // binary, OLE and anything newer: the bytes
    }
}

struct TableGuard {
    MdbTableDef* t;
    ~TableGuard() {
        if (t) mdb_free_tabledef(t);
    }
};

}  // namespace

struct JetMdbFile::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle() {
        if (mdb) mdb_close(mdb);
    }
};

JetMdbFile::JetMdbFile(const std::string& path) : handle_(std::make_unique<Handle>()) {
    if (jetFormatOf(path) != JetFormat::Jet3) throw damaged("header");
    // The library converts texts as its environment says: into UTF-8, from the code page of
    // MDB_JET3_CHARSET or else its own choice. Both are set here, so that nothing in the
    // user's environment changes what is read.
    ::setenv("MDBICONV", "UTF-8", 1);
    ::unsetenv("MDB_JET3_CHARSET");
    // Read only: the library never opens the file for writing without MDB_WRITABLE.
    handle_->mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (!handle_->mdb) throw damaged("open");
    if (!IS_JET3(handle_->mdb)) throw damaged("version");
    ::setenv("MDB_JET3_CHARSET", charsetOf(handle_->mdb->f->code_page).c_str(), 1);
    mdb_iconv_close(handle_->mdb);
    mdb_iconv_init(handle_->mdb);
    mdb_set_bind_size(handle_->mdb, kMemoBindSize);
    if (!mdb_read_catalog(handle_->mdb, MDB_ANY)) throw damaged("catalogue");
    // The catalogue is a table too, and its walk ends as quietly as any where a page cannot be
    // read: every object that its definition counts must be listed.
    {
        MdbCatalogEntry entry {};
        entry.mdb = handle_->mdb;
        entry.object_type = MDB_TABLE;
        entry.table_pg = 2;  // where the format keeps the catalogue's definition
        std::strcpy(entry.object_name, "MSysObjects");
        const TableGuard catalogue{mdb_read_table(&entry)};
        if (!catalogue.t || handle_->mdb->num_catalog < catalogue.t->num_rows) throw damaged("catalogue");
    }
    for (unsigned i = 0; i < handle_->mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(handle_->mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) continue;
        names_.emplace_back(entry->object_name, strnlen(entry->object_name, MDB_MAX_OBJ_NAME));
    }
}

JetMdbFile::~JetMdbFile() = default;

JetTable JetMdbFile::readTable(std::size_t index) {
    MdbHandle* mdb = handle_->mdb;
    JetTable out;
    out.read = true;
    out.name = names_.at(index);
    std::string name = out.name;
    TableGuard guard{mdb_read_table_by_name(mdb, name.data(), MDB_TABLE)};
    MdbTableDef* table = guard.t;
    if (!table) throw damaged("table " + name);
    if (!mdb_read_columns(table) || table->num_cols > MDB_MAX_COLS || table->columns->len != table->num_cols)
        throw damaged("columns " + name);
    const unsigned ncols = table->num_cols;
    std::vector<MdbColumn*> cols(ncols);
    for (unsigned i = 0; i < ncols; ++i) {
        cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        JetColumn c;
        c.name.assign(cols[i]->name, strnlen(cols[i]->name, MDB_MAX_OBJ_NAME));
        c.type = typeOf(cols[i]->col_type);
        c.size = c.type == FieldType::Text && cols[i]->col_type == MDB_TEXT ? cols[i]->col_size : fixedSizeOf(c.type);
        out.columns.push_back(std::move(c));
    }
    // The texts come through the library's bound buffers (converted from the file's code page);
    // the numbers, the bytes and Null straight from the row.
    std::vector<std::vector<char>> bound(ncols);
    std::vector<int> boundLen(ncols, 0);
    for (unsigned i = 0; i < ncols; ++i) {
        const int t = cols[i]->col_type;
        if (t == MDB_TEXT || t == MDB_MEMO || t == MDB_OLE || t == MDB_NUMERIC || t == MDB_REPID) {
            bound[i].assign(kMemoBindSize + 16, 0);
            if (mdb_bind_column(table, static_cast<int>(i) + 1, bound[i].data(), &boundLen[i]) == -1)
                throw damaged("bind " + name);
        }
    }
    mdb_rewind_table(table);
    std::vector<MdbField> fields(MDB_MAX_COLS);
    unsigned rows = 0;
    while (mdb_fetch_row(table)) {
        if (++rows > kMaxRowsPerTable) throw damaged("rows " + name);
        // The row just read: its fields with their Null flags and places on the page.
        int rowStart = 0;
        size_t rowSize = 0;
        if (table->cur_row < 1 || mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &rowStart, &rowSize) != 0)
            throw damaged("row " + name);
        const int nfields = mdb_crack_row(table, rowStart, rowSize, fields.data());
        if (nfields != static_cast<int>(ncols)) throw damaged("row " + name);
        std::vector<Value> row(ncols);
        // The long binary values last: reading them may move the library's page buffer.
        for (int pass = 0; pass < 2; ++pass)
        for (unsigned i = 0; i < ncols; ++i) {
            const MdbColumn* col = cols[i];
            if ((col->col_type == MDB_OLE) != (pass == 1)) continue;
            auto put = [&](Value v) { row[i] = std::move(v); };
            const MdbField& f = fields[i];
            const int t = col->col_type;
            if (t == MDB_BOOL) {
                put(Value(f.is_null ? 0 : -1));
                continue;
            }
            if (f.is_null) {
                put(Value());
                continue;
            }
            const int start = f.start;
            const int len = f.siz;
            auto fits = [&](int need) { return start >= 0 && len >= need && start + need <= static_cast<int>(MDB_PGSIZE); };
            switch (t) {
            case MDB_BYTE:
                if (!fits(1)) throw damaged("value " + name);
                put(Value(static_cast<int>(mdb->pg_buf[start])));
                break;
            case MDB_INT:
                if (!fits(2)) throw damaged("value " + name);
                put(Value(static_cast<int>(static_cast<std::int16_t>(mdb_get_int16(mdb->pg_buf, start)))));
                break;
            case MDB_LONGINT:
                if (!fits(4)) throw damaged("value " + name);
                put(Value(static_cast<std::int64_t>(static_cast<std::int32_t>(mdb_get_int32(mdb->pg_buf, start)))));
                break;
            case MDB_MONEY: {
                if (!fits(8)) throw damaged("value " + name);
                std::int64_t units = 0;
                std::memcpy(&units, mdb->pg_buf + start, 8);
                put(Value(static_cast<double>(units) / 10000.0));
                break;
            }
            case MDB_FLOAT: {
                if (!fits(4)) throw damaged("value " + name);
                float v = 0;
                std::memcpy(&v, mdb->pg_buf + start, 4);
                put(Value(static_cast<double>(v)));
                break;
            }
            case MDB_DOUBLE:
            case MDB_DATETIME: {
                if (!fits(8)) throw damaged("value " + name);
                double v = 0;
                std::memcpy(&v, mdb->pg_buf + start, 8);
                put(Value(v));
                break;
            }
            case MDB_TEXT:
            case MDB_MEMO:
            case MDB_REPID: {
                const std::size_t n = strnlen(bound[i].data(), bound[i].size());
                if (n + 1 >= kMemoBindSize) throw damaged("long text " + name);
                put(Value(std::string(bound[i].data(), n)));
                break;
            }
            case MDB_NUMERIC: {
                const char* s = bound[i].data();
                char* end = nullptr;
                const double v = std::strtod(s, &end);
                if (end == s) put(Value());
                else put(Value(v));
                break;
            }
            case MDB_OLE: {
                if (!fits(MDB_MEMO_OVERHEAD)) throw damaged("value " + name);
                size_t size = 0;
                void* data = mdb_ole_read_full(mdb, const_cast<MdbColumn*>(col), &size);
                if (!data) {
                    put(Value(Bytes{}));
                    break;
                }
                if (size > kLongValueLimit) {
                    std::free(data);
                    throw damaged("value " + name);
                }
                const auto* p = static_cast<const unsigned char*>(data);
                put(Value(Bytes(p, p + size)));
                std::free(data);
                break;
            }
            default: {  // binary: the bytes as they stand
                if (start < 0 || len < 0 || start + len > static_cast<int>(MDB_PGSIZE)) throw damaged("value " + name);
                put(Value(Bytes(mdb->pg_buf + start, mdb->pg_buf + start + len)));
                break;
            }
            }
        }
        out.rows.push_back(std::move(row));
    }
    // The library ends a table's walk without a word where a page cannot be read (a file cut
    // short or damaged): the count the table's definition keeps says whether every row came.
    if (rows < table->num_rows) throw damaged("rows " + name);
    return out;
}

}  // namespace kesta::db
