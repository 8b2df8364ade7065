// A document of the earlier Windows version as its users have it: a Jet 3.x file in code page
// 936 with Chinese table names, field names and texts. It holds "MARK" (the password as that
// version kept it, in clear, and the version "2.0.0"), "基本资料" with the line's common data,
// the records of two calculation types and the attached span table of one record:
//   "K9倾斜档": one record (the unequal-length method, two site temperatures, a 14-character
//     identifier), observed in the section 12 .. 18 of the spans below;
//   "附属K9连倾档距1": its span table, towers 10 .. 20 with the marking offsets of the section;
//   "I13五点吊": two records of the 18 m pole, with their moment diagrams as bitmaps (one over
//     many long-value pages, one on a single page).
// Each field has the name and type of the program's declaration of its table (a text's size
// counts bytes of the code page: room for its declared characters at two bytes each).
// The records are consistent: recalculated, each gives again the results it holds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/jet3_writer.h"

namespace kesta::test {

// The password of the protected copy, as the earlier version stored it (typed letters are upper
// case).
inline constexpr const char* OldDocumentPassword = "XL2002";

// The old document's tables, in the order of its catalogue; password "" for a copy without one.
std::vector<jet3::Table> oldDocumentTables(const std::string& password = "");

// Writes the old document at path (the header taken from the Jet 3.x fixture); where its tables'
// rows went.
std::vector<jet3::TablePages> writeOldDocument(const std::string& path, const std::string& password = "");
// The same with tables of the test's own (the old document's, changed).
std::vector<jet3::TablePages> writeOldDocument(const std::string& path, const std::vector<jet3::Table>& tables);

// The table of that name among tables (nullptr when there is none).
const jet3::Table* findTable(const std::vector<jet3::Table>& tables, const std::string& name);

// A change to the bytes of the old document (written with its own tables: placed says where they
// went) that a reader can see: a table's definition, its long values or the catalogue damaged.
// table names the table that can then not be read whole; it is empty where the catalogue is hit.
struct OldDocumentDamage {
    std::string what;
    std::string table;
    std::function<void(std::string& bytes, const std::vector<jet3::TablePages>& placed)> spoil;
};
std::vector<OldDocumentDamage> oldDocumentDamages();

// A 24-bit (bits 24) or black-and-white (bits 1) bitmap file of a moment diagram: a white
// picture with the pole's axis and a curve through it.
db::Bytes momentDiagramBitmap(int width, int height, int bits);

}  // namespace kesta::test
