#pragma once
// The game's text table ("res/texts/text.dat", one QuorvelLib::Texts record) built from its
// readable source:
//   {"columns": ["KEY", "EN"],
//    "texts": {"<id>": "<wording>", ...},
//    "names": {"<name>": <id>, ...}}
// Every text becomes the list [its id in decimal, its wording, ...]: column 0 holds the id, each
// further column one language. With more than one language column a text is an array of its
// wordings, one per language column. m_lang2Id maps each column name to its index and m_name2Id
// comes from "names" (optional). Wordings are kept as written: the game turns "|" into a line
// break when it loads the table.
#include <string>

#include "TextSystem_types.h"

namespace tools::records {

// False, with the JSON path of the fault, for a source that does not describe a table: not JSON,
// a member other than the three, fewer than two columns or a column named twice, an id that is
// not a decimal i32 or is given twice, a text with the wrong count of wordings, a name whose id
// has no text.
bool buildTextTable(const std::string& sourceText, QuorvelLib::Texts* texts, std::string* error);
// As above, then the record's binary form.
bool buildTextTableBinary(const std::string& sourceText, std::string* binary, std::string* error);

}  // namespace tools::records
