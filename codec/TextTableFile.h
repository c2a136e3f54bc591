#pragma once
// The text table's file ("res/texts/text.dat", one bare QuorvelLib::Texts record), read beside
// the other record decoders into the framework's text table.
#include "framework/TextManager.h"

namespace QuorvelLib {

// Resolves the path through the search paths and decodes the file over the table held so far:
// each map the file carries replaces the one held, and the table takes it as loaded
// (TextManager::takeLoadedTexts). A file that is missing or does not decode leaves the table as
// it was (empty at start-up), with a log line, and gives false.
bool loadTextTable(TextManager* texts, const char* path);

}  // namespace QuorvelLib
