// A beauty's speech bubble: a happy line and gesture when her friendliness or mood rose, a sad one
// when they fell, and now and then a line of her own while nothing else is said.
#pragma once

#include "base/dict.h"
#include "config/tables/harem.h"
#include "engine/scene/node.h"

namespace r47 {

class HaremBeautyCharacter;
class Label;

class HaremTalk : public Component {
public:
    // The bubble, shown and hidden whole, and its line.
    Handle<Node> talkObj;
    Handle<Label> talkTxt;
    // The model to animate; none while a new one loads.
    Handle<HaremBeautyCharacter> role;

    int beautyId = -1;
    Ref<HaremBeautyDefine> beautyDef;
    Dict<int, int> oldPropty;
    double lastIdleTalkTime = -30000;
    bool isInAni = false;
    double endAniTime = 0;
    bool isInIdleTalk = false;

    // Shows a beauty, or reads the one shown anew and answers a change of her attributes.
    void SetBeauty(int id);
    // The next SetBeauty counts as a new beauty, whichever.
    void Clear() { beautyId = -1; }
    // 1 happy, -1 sad.
    void ShowAni(int happyState);
    float GetIdleTalkTime() const;
    void UpdateIdleTalk();
    static List<int> GetActionPropKeys();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void OnDataChange();
    void Say(const std::string& text);
    void Hide();
};

}  // namespace r47
