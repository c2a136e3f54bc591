#pragma once
// What one more level of one skill slot brings and costs: each row of the skill's description
// template with its value now and at the next level, the coins and skill material the level
// costs; "btnOk" pays and sends the upgrade (skillUp, 149), and the skill screen below it is
// told on success.
//
// Layout "res/uis/ccbUpdateSkillConfirm.csb": labels "crtName", "nextName", per row i
// "effect<i>", "crtVal<i>", "nextVal<i>", the costs "costCoin" and "costDrug", buttons "btnOk"
// and "btnBack"; timeline animations "effect<n>" show n rows.
#include <map>
#include <string>

#include "ui/MenuCommon.h"

namespace tq {

class MenuUpdateSkillConfirm : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbUpdateSkillConfirm.csb";
    static constexpr int kSkillUpCode = 149;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;

    virtual int getSkillType() const { return skillType; }
    virtual void setSkillType(int value) { skillType = value; }
    virtual int getSkillId() const { return skillId; }
    virtual void setSkillId(int value) { skillId = value; }
    virtual int getSkillLevel() const { return skillLevel; }
    virtual void setSkillLevel(int value) { skillLevel = value; }
    virtual const std::string& getSkillName() const { return skillName; }
    virtual void setSkillName(std::string value) { skillName = std::move(value); }
    virtual int getCoin() const { return coin; }
    virtual void setCoin(int value) { coin = value; }
    virtual int getDrug() const { return drug; }
    virtual void setDrug(int value) { drug = value; }

    void initbutton();
    // The value text of one template row: its first percent placeholder's value with "%", else
    // its first plain placeholder's value, else empty.
    static std::string getEffectValueString(const char* row, std::map<char, float>* values);
    // The label of one template row: the row without its placeholders.
    static std::string clearEffectString(const char* row);
    void onOk(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    int skillType = 0;
    int skillId = 0;
    int skillLevel = 0;
    std::string skillName;
    int coin = 0;
    int drug = 0;
};

}  // namespace tq
