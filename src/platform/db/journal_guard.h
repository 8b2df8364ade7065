// The file layer under every connection the engine makes to a document file: the process's
// default SQLite VFS, with one guard. A save that was killed leaves its rollback journal beside
// the name the file was opened by, and SQLite rolls any such journal back into whatever file has
// that name when it next reads it. The guard looks at the journal first, when the connection has
// taken its read lock (under the document lock, and just before SQLite itself looks), and lets
// SQLite roll back only a journal that was written for this file:
//   - the journal's page size is the file's;
//   - where the journal holds the first page of the file as it was before the save, that page
//     carries the file's own header: the change counter is the file's (the save had not yet
//     written the first page, which is then the saved one byte for byte) or one less (it had,
//     in its commit: every write of the first page raises the counter by one; a journal that
//     ends in a segment not yet written out is of a save that never got there), and the file
//     is at least as long as the journal says it was, when the first page was not yet written;
//   - where it does not, the first page was not written by that save: the file's header gives
//     the size the journal says the file had, and the file is at least that long.
// A journal that belongs to another file (a backup copied over the document, another document's
// journal put beside it) is left alone and the read refused, the file untouched. So is a journal
// of the file that cannot be rolled back here: the file opened read-only, or a folder in which
// the journal could not be removed once rolled back. A journal that SQLite would not roll back at
// all (no valid header, a write of another connection under way) is SQLite's.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/db/db_error.h"

namespace kesta::db::detail {

// The name of the VFS to open document files with (registered on first use, never the
// default; it serves over whatever VFS is the default when a file is opened).
const char* documentVfs();

enum class JournalRefusal {
    None,
    Foreign,         // the journal beside the file was written for another file
    CannotUndoHere,  // the file's own journal, which cannot be rolled back here
};

struct JournalRefused {
    JournalRefusal why = JournalRefusal::None;
};

// Why the last read lock of the main file of a connection was refused; None when it was not
// (or the connection is not over documentVfs()).
JournalRefused journalRefusalOf(sqlite3* db);

// The failure of an open or a read that the guard refused, on the file at path (the journal
// named as beside that path).
DbError journalRefusalError(const JournalRefused& refused, const std::string& path);
// The failure for the file's own journal that cannot be rolled back here.
DbError unfinishedSaveError(const std::string& path);

// Whether a hot journal belongs to a database file, judged as above. readJournal(offset, n,
// out) reads n bytes of the journal at offset, false when fewer were there; the file is given
// by its size and its first page as it is now (as many bytes as it has, up to its page size).
enum class JournalMatch {
    Inert,    // nothing SQLite would roll back (no valid journal header)
    Belongs,  // written for this file
    Foreign,  // written for another file
};
JournalMatch matchJournal(const std::function<bool(std::int64_t, std::size_t, unsigned char*)>& readJournal,
                          std::int64_t journalSize, std::int64_t fileSize,
                          const std::function<bool(std::size_t, unsigned char*)>& readFileStart);

}  // namespace kesta::db::detail
