// The stand-in game server's world against what the game ships: every picture a record of the
// world names (players, clubs, goods, avatars, emblems, cups, grades, packs, the notices'
// pictures) resolves to a file of the built resource tree or of the world's picture server, in
// the place the game looks for that kind of picture; every goods and player record names a
// picture and a name; and every skill a card of the world carries is one of the game's skill
// table, of the kind of its slot. A failure names the file, the JSON path and the name.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/PackagedResources.h"
#include "tools/records/RecordJson.h"

namespace {

namespace fs = std::filesystem;

const std::string kWorld = CLUBSIM_GAMESERVER_WORLD;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool readJson(const fs::path& path, rapidjson::Document* json) {
    std::string why;
    const bool ok = tools::records::parseJsonText(readFile(path), json, &why);
    EXPECT_TRUE(ok) << path << ": " << why;
    return ok;
}

// Where the game looks for a picture of each kind (game/WebPictures.h and the screens that load
// one by name): the packaged tree's files, and the picture server's folder of the world.
enum class Kind { Profile, Commodity, Emblem, GradeIcon, CupPicture, PackPicture };

struct Place {
    std::string packaged;  // under the built tree's datas/, "%s" the name
    std::string served;    // under the world's pictures/, empty when the server has none
};

std::vector<Place> placesOf(Kind kind) {
    switch (kind) {
        case Kind::Profile:  // a profile is asked for normal and large
            return {{"res/images/profiles/%s", "playerProfile/%s"},
                    {"res/images/profiles/hd/%s", "playerProfile/hd/%s"}};
        case Kind::Commodity:
            return {{"res/images/card/%s", "playerProfile/%s"}};
        case Kind::Emblem:
            return {{"res/images/emblems/%s.png", "emblem/%s.png"}};
        case Kind::GradeIcon:
            return {{"res/images/resui/icon/%s", "gradeLeagues/%s"}};
        case Kind::CupPicture:
            return {{"res/images/ui/league/%s.png", ""}};
        case Kind::PackPicture:
            return {{"res/images/ui/shop/%s", ""}, {"res/images/ui/cardplayer/%s", ""}};
    }
    return {};
}

std::string fill(const std::string& format, const std::string& name) {
    std::string out = format;
    out.replace(out.find("%s"), 2, name);
    return out;
}

// Empty when the name resolves in every place of its kind, else what is missing.
std::string missingOf(Kind kind, const std::string& name) {
    const fs::path packaged = fs::path(testsupport::packagedResourceRoot()) / "datas";
    const fs::path served = fs::path(kWorld) / "pictures";
    std::string missing;
    for (const Place& place : placesOf(kind)) {
        const bool inTree = fs::is_regular_file(packaged / fill(place.packaged, name));
        const bool onServer = !place.served.empty() && fs::is_regular_file(served / fill(place.served, name));
        if (!inTree && !onServer) missing += (missing.empty() ? "" : ", ") + fill(place.packaged, name);
    }
    return missing;
}

struct Named {
    std::string where;  // file and JSON path
    Kind kind;
    std::string name;
};

// Walks a world file and collects every picture name with its kind, and the records that name
// none: goods (objects with a Category) and player cards (objects with a UniqueID and a RankMax
// or a Position) without a Profile or a Name.
class WorldPictures {
public:
    void walk(const std::string& file, const rapidjson::Value& value, const std::string& path) {
        if (value.IsArray()) {
            for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
                walk(file, value[i], path + "[" + std::to_string(i) + "]");
            return;
        }
        if (!value.IsObject()) return;
        const bool goods = value.HasMember("Category");
        const bool player = value.HasMember("UniqueID") && (value.HasMember("RankMax") || value.HasMember("Position"));
        const std::string here = file + ":" + path;
        if (goods || player) {
            for (const char* field : {"Profile", "Name"}) {
                if (!value.HasMember(field) || !value[field].IsString() || value[field].GetStringLength() == 0)
                    bare.push_back(here + " has no " + field);
            }
        }
        for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
            const std::string key = member->name.GetString();
            const rapidjson::Value& v = member->value;
            if (v.IsString() && v.GetStringLength() > 0) note(file, value, path, key, v.GetString());
            walk(file, v, path + "." + key);
        }
    }

    std::vector<Named> named;
    std::vector<std::string> bare;

private:
    void note(const std::string& file, const rapidjson::Value& owner, const std::string& path,
              const std::string& key, const std::string& text) {
        const std::string where = file + ":" + path + "." + key;
        auto add = [&](Kind kind, const std::string& name) { named.push_back({where, kind, name}); };
        // The item shop's offers show commodity pictures, whatever their goods are.
        const bool commodity = path.find(".CommodityListDef") != std::string::npos ||
                               (owner.HasMember("Category") && owner["Category"].IsString() &&
                                std::string(owner["Category"].GetString()) == "Commodity");
        if (key == "Profile" || key == "opProfile") {
            add(commodity ? Kind::Commodity : Kind::Profile, text);
        } else if (key == "lastChampionProfile") {
            const bool guild = owner.HasMember("ChampionshipType") && owner["ChampionshipType"].IsString() &&
                               std::string(owner["ChampionshipType"].GetString()) == "CHSHPTYPE_GUILD";
            add(guild ? Kind::Emblem : Kind::Profile, text);
        } else if (key == "Name" && path.rfind(".Avatars.", 0) == 0) {
            add(Kind::Profile, text);
        } else if (key == "Name" && path.rfind(".Symbols.", 0) == 0) {
            add(Kind::Emblem, text);
        } else if (key == "Icon" && file == "answers/getGradeLeagues.json") {
            add(Kind::GradeIcon, text);
        } else if ((key == "Icon" || key == "TitleImg") && file == "answers/getChampionships.json") {
            add(Kind::CupPicture, text);
        } else if (key == "PackageIcon") {
            add(Kind::PackPicture, text);
        } else if (key == "Content") {
            // The notice viewer's pictures: "[Img]height,name[/Img]", the name after a last "/".
            static const std::regex picture(R"(\[Img\]\d+,([^\[]*)\[/Img\])");
            for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end; ++it) {
                std::string name = (*it)[1];
                if (name.find('/') != std::string::npos) name = name.substr(name.rfind('/') + 1);
                add(Kind::Profile, name);
            }
        }
    }
};

std::vector<std::string> worldFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kWorld)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(fs::relative(entry.path(), kWorld).string());
    }
    return files;
}

TEST(WorldResources, EveryPictureTheWorldNamesIsShippedWhereTheGameLooksForIt) {
    WorldPictures pictures;
    for (const std::string& file : worldFiles()) {
        rapidjson::Document json;
        if (readJson(fs::path(kWorld) / file, &json)) pictures.walk(file, json, "");
    }
    ASSERT_GT(pictures.named.size(), 50u) << "the walk found the world's pictures";
    for (const Named& n : pictures.named) {
        const std::string missing = missingOf(n.kind, n.name);
        EXPECT_TRUE(missing.empty()) << n.where << " names \"" << n.name << "\", which is not shipped: " << missing;
    }
    for (const std::string& record : pictures.bare) ADD_FAILURE() << record;
}

TEST(WorldResources, TheCheckCatchesANameThatResolvesNowhereAndARecordWithoutAPicture) {
    rapidjson::Document json;
    std::string why;
    ASSERT_TRUE(tools::records::parseJsonText(
        R"({"Friends": [{"Id": 1, "Profile": "avatar_99999.png"}],
            "Bag": [{"Id": 5001, "Name": "Shirt", "Category": "Exp"}],
            "Goods": [{"Id": 5002, "Name": "Drink", "Category": "Commodity", "Profile": "commodity_001.png"},
                      {"Id": 5003, "Name": "Card", "Category": "Money", "Profile": "commodity_001.png"}]})",
        &json, &why))
        << why;
    WorldPictures pictures;
    pictures.walk("fixture.json", json, "");
    std::vector<std::string> missing;
    for (const Named& n : pictures.named)
        if (!missingOf(n.kind, n.name).empty()) missing.push_back(n.where);
    EXPECT_EQ(missing, (std::vector<std::string>{"fixture.json:.Friends[0].Profile", "fixture.json:.Goods[1].Profile"}))
        << "a commodity's picture is no goods picture";
    EXPECT_EQ(pictures.bare, std::vector<std::string>{"fixture.json:.Bag[0] has no Profile"});
}

// The world's cards carry skills of the game's own table (its names and levels are what the card
// screens show), each of its slot's kind, in every slot; the world's skill table is that table.
TEST(WorldResources, EveryCardSkillOfTheWorldIsASkillOfTheGamesTable) {
    rapidjson::Document config;
    rapidjson::Document skills;
    ASSERT_TRUE(readJson(fs::path(kWorld) / "config.json", &config));
    ASSERT_TRUE(readJson(fs::path(testsupport::packagedResourceSources()) / "datas/res/datas/skills.json", &skills));
    const rapidjson::Value& passive = skills["PassiveSkills"];
    const rapidjson::Value& active = skills["ActiveSkills"];
    struct Slot {
        const char* list;
        const rapidjson::Value* table;
        const char* type;  // the SType the slot's skills have
        size_t count;
    } slots[] = {
        {"MaxPassiveSkills", &passive, "TP_PASSIVE", 1}, {"MaxActiveSkills", &active, "TP_NORMAL", 2},
        {"MaxLeadSkills", &passive, "TP_CAPTAIN", 1},    {"MaxLegendSkills", &passive, "TP_LEGEND", 1},
        {"PassiveSkills", &passive, "TP_PASSIVE", 1},    {"ActiveSkills", &active, "TP_NORMAL", 2},
        {"LeadSkills", &passive, "TP_CAPTAIN", 1},       {"LegendSkills", &passive, "TP_LEGEND", 1},
    };
    const rapidjson::Value& cards = config["PlayersDic"];
    ASSERT_GT(cards.MemberCount(), 0u);
    for (auto card = cards.MemberBegin(); card != cards.MemberEnd(); ++card) {
        for (const Slot& slot : slots) {
            const std::string where = std::string("config.json:PlayersDic.") + card->name.GetString() + "." + slot.list;
            ASSERT_TRUE(card->value.HasMember(slot.list) && card->value[slot.list].IsArray()) << where;
            const rapidjson::Value& list = card->value[slot.list];
            EXPECT_EQ(list.Size(), slot.count) << where;
            for (const auto& skill : list.GetArray()) {
                const std::string id = std::to_string(skill["Id"].GetInt());
                ASSERT_TRUE(slot.table->HasMember(id.c_str())) << where << " names skill " << id;
                EXPECT_STREQ((*slot.table)[id.c_str()]["SType"].GetString(), slot.type) << where << " " << id;
            }
        }
    }
    // The server plays and re-rolls skills from its own copy of the table: the same entries.
    const rapidjson::Value& world = config["SkillSystem"];
    for (const char* kind : {"PassiveSkills", "ActiveSkills"}) {
        EXPECT_EQ(world[kind].MemberCount(), skills[kind].MemberCount()) << kind;
        for (auto entry = skills[kind].MemberBegin(); entry != skills[kind].MemberEnd(); ++entry) {
            ASSERT_TRUE(world[kind].HasMember(entry->name)) << kind << " " << entry->name.GetString();
            EXPECT_TRUE(world[kind][entry->name] == entry->value) << kind << " " << entry->name.GetString();
        }
    }
}

}  // namespace
