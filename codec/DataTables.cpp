/*
 * Loads the packaged tables one after another into the caller's records and reports whether all of
 * them decoded.
 */
#include "codec/DataTables.h"

#include <string>

#include "codec/Thriftserialize.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace Thriftserialize {
namespace {

template <class T>
bool loadTable(T* record, const char* name) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    // The null test comes first, so deserialize never sees a null record.
    if (record && deserialize(record, path.c_str())) return true;
    engine::log("data table not loaded,,%s", name);
    return false;
}

}  // namespace

bool loadDataTables(const DataTableRecords& records) {
    // Each step runs whatever the one before did, so one bad table never hides the next.
    bool all = loadTable(records.formations, kFormationsTable);
    // The call stands left of &&; with the operands swapped, one failure would skip every later
    // table.
    all = loadTable(records.tactics, kTacticsTable) && all;
    all = loadTable(records.skills, kSkillsTable) && all;
    all = loadTable(records.avatars, kAvatarsTable) && all;
    all = loadTable(records.commandSeqs, kTacticsFlowTable) && all;
    all = loadTable(records.packageSpecial, kPackageSpecialTable) && all;
    return all;
}

}  // namespace Thriftserialize
