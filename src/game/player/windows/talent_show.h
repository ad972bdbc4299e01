// The detail of one talent of one page: what it does now and at the next level, what the next
// level needs, and the button that learns it in the talent window's preview.
#pragma once

#include "engine/scene/component.h"
#include "game/player/talant_manager.h"

namespace r47 {

class Button;
class Image;
class Label;
class TalentWindow;

class TalentShowCondition : public Component {
public:
    Handle<Image> Icon;
    Handle<Label> Name;
    Handle<Node> OkTag;
    Handle<Node> NotOkTag;
    Handle<Button> NotOkButton;
};

class TalentShow : public Component, public ITalentDataListener {
public:
    Handle<Image> Icon;
    Handle<Label> Name;
    Handle<Label> Level;
    Handle<Label> Line1Name;
    Handle<Label> Line1Num1;
    Handle<Label> Line1Num2;
    Handle<Label> Line2Name;
    Handle<Label> Line2Num1;
    Handle<Label> Line2Num2;
    Handle<Button> LearnButton;
    Handle<Node> MaxLevelObj;
    Handle<Node> NotMaxLevelObj;
    Handle<TalentShowCondition> TalentShowConditionMod;
    Handle<Node> Line1Arrow;
    Handle<TalentWindow> win;

    void Show(int groupId, int talentId);
    void OnLearnThis();
    void Onclose() { node()->SetActive(false); }
    void Refresh();

    bool AllConditionOk() const { return allConditionOk_; }

    void OnAllDataGet() override { Refresh(); }
    void OnOneDataGet(const Ref<wire::SC_TalentData>&) override { Refresh(); }
    void OnOnGroupDataGet(int) override { Refresh(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<TalentShowCondition> AddCondition();
    void LearnTalent();

    List<Handle<TalentShowCondition>> conditions_;
    int inShowGroupId_ = 0;
    int inShowTalent_ = 0;
    bool allConditionOk_ = false;
};

}  // namespace r47
