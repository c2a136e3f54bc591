// The six packaged data tables, decoded at start-up in their fixed order.
#include "codec/DataTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "tests/codec/FilledRecords.h"
#include "tests/support/LoggedTest.h"
#include "tests/support/TempRoots.h"

namespace {

using namespace Thriftserialize;

// Writes six encoded tables as resource files, loads them into fresh records and compares the
// outcome with what was written. The order in kLoadOrder is shared by hand with Tables::targets()
// and the file list in packageAll(): position i means the same table in all three, so they change
// together. A test that needs damage packages everything first, then removes or overwrites a file,
// and only then loads. Which tables failed is read back from the captured log.
const std::vector<std::string> kLoadOrder = {kFormationsTable, kTacticsTable,     kSkillsTable,
                                             kAvatarsTable,    kTacticsFlowTable, kPackageSpecialTable};

struct Tables {
    clubsim::structs::FormationSystem formations;
    clubsim::structs::TacticsSystem tactics;
    clubsim::structs::SkillSystem skills;
    tq::AvatarSystem avatars;
    clubsim::structs::CommandSeqSystem commandSeqs;
    clubsim::structs::PackageSpecial packageSpecial;

    // The pointers lead into this object, so it has to outlive the load that fills it.
    DataTableRecords targets() {
        return {&formations, &tactics, &skills, &avatars, &commandSeqs, &packageSpecial};
    }
};

class DataTablesTest : public testsupport::LoggedTest {
protected:
    // Packages every table filled, except those the test leaves out or damages.
    Tables packageAll() {
        Tables t;
        t.formations = filled::make<clubsim::structs::FormationSystem>();
        t.tactics = filled::make<clubsim::structs::TacticsSystem>();
        t.skills = filled::make<clubsim::structs::SkillSystem>();
        t.avatars = filled::make<tq::AvatarSystem>();
        t.commandSeqs = filled::make<clubsim::structs::CommandSeqSystem>();
        t.packageSpecial = filled::make<clubsim::structs::PackageSpecial>();
        const std::string files[] = {
            filled::ownEncoding(t.formations),  filled::ownEncoding(t.tactics),
            filled::ownEncoding(t.skills),      filled::ownEncoding(t.avatars),
            filled::ownEncoding(t.commandSeqs), filled::ownEncoding(t.packageSpecial)};
        for (size_t i = 0; i < kLoadOrder.size(); ++i) roots.putResource(kLoadOrder[i], files[i]);
        return t;
    }

    static std::vector<std::string> notLoaded() {
        std::vector<std::string> names;
        for (const std::string& line : engine::Log::captured()) {
            const std::string marker = "data table not loaded,,";
            // rfind with position 0 matches only at the start of the line, so a marker further in
            // is ignored. What follows its 23 characters is taken as the table's name.
            if (line.rfind(marker, 0) == 0) names.push_back(line.substr(marker.size()));
        }
        return names;
    }

    testsupport::TempRoots roots;
};

TEST_F(DataTablesTest, PackagedTablesLoadThroughTheSearchPaths) {
    const Tables packaged = packageAll();
    Tables loaded;
    EXPECT_TRUE(loadDataTables(loaded.targets()));
    EXPECT_TRUE(loaded.formations == packaged.formations);
    EXPECT_TRUE(loaded.tactics == packaged.tactics);
    EXPECT_TRUE(loaded.skills == packaged.skills);
    EXPECT_TRUE(loaded.avatars == packaged.avatars);
    EXPECT_TRUE(loaded.commandSeqs == packaged.commandSeqs);
    EXPECT_TRUE(loaded.packageSpecial == packaged.packageSpecial);
    EXPECT_TRUE(engine::Log::captured().empty());
}

TEST_F(DataTablesTest, WithNoTablesEveryOneIsReportedInLoadOrder) {
    Tables loaded;
    EXPECT_FALSE(loadDataTables(loaded.targets()));
    // Comparing the whole vector checks names, number and order at once, and shows that a failed
    // table does not end the load.
    EXPECT_EQ(notLoaded(), kLoadOrder);
    EXPECT_EQ(engine::Log::count("deserialize failed"), 6);
}

TEST_F(DataTablesTest, AMissingAndADamagedTableStayAtDefaultsWhileTheOthersLoad) {
    const Tables packaged = packageAll();
    engine::FileUtils::getInstance()->removeFile(roots.resourceRoot() + "/" + kTacticsTable);
    const std::string flow = filled::ownEncoding(packaged.commandSeqs);
    // The last three bytes take the closing stop byte of the record with them, so the decode runs
    // out of input near the end of the table.
    roots.putResource(kTacticsFlowTable, flow.substr(0, flow.size() - 3));

    Tables loaded;
    EXPECT_FALSE(loadDataTables(loaded.targets()));
    EXPECT_EQ(notLoaded(), (std::vector<std::string>{kTacticsTable, kTacticsFlowTable}));
    EXPECT_TRUE(loaded.tactics == clubsim::structs::TacticsSystem());
    // The cut table had readable content before the break, yet none of it may remain in
    // commandSeqs.
    EXPECT_TRUE(loaded.commandSeqs == clubsim::structs::CommandSeqSystem());
    EXPECT_TRUE(loaded.formations == packaged.formations);
    EXPECT_TRUE(loaded.skills == packaged.skills);
    EXPECT_TRUE(loaded.avatars == packaged.avatars);
    EXPECT_TRUE(loaded.packageSpecial == packaged.packageSpecial);
}

TEST_F(DataTablesTest, ATableWithATypeByteThatIsNoThriftTypeIsNotLoaded) {
    const Tables packaged = packageAll();
    std::string tactics = filled::ownEncoding(packaged.tactics);
    // Byte 0 is the field type, bytes 1 and 2 the field id, byte 3 the key type. If another kind
    // of field came first, offset 3 would hit something else, so the test stops here.
    ASSERT_EQ(tactics[0], '\x0d');  // the table's map of tactics comes first
    tactics[3] = '\x61';            // its key type
    roots.putResource(kTacticsTable, tactics);

    Tables loaded;
    EXPECT_FALSE(loadDataTables(loaded.targets()));
    EXPECT_EQ(notLoaded(), std::vector<std::string>{kTacticsTable});
    // The reason is checked too, since a decode that failed for some other cause would also leave
    // the table out.
    EXPECT_TRUE(engine::Log::contains("deserialize failed: not a Thrift type"));
    EXPECT_TRUE(loaded.tactics == clubsim::structs::TacticsSystem());
    EXPECT_TRUE(loaded.skills == packaged.skills);
}

}  // namespace
