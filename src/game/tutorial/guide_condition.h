// One condition of the tutorial's tables, asked afresh each time: a quest's state, a building's
// level, the window on top, an object below the canvas, the progress. It only reads.
#pragma once

#include "config/tables/tutorial.h"
#include "game/common/faces/forge.h"

namespace r47 {

class GuideCondition {
public:
    // A group lists ids that the table may lack; such a condition is never active.
    explicit GuideCondition(Ref<GuideConditionDefine> define);

    bool IsActive() const;
    // A number that a type reads strictly and that is none fails with a FormatError.
    bool AnalysisCondition() const;

    static int GetMaxHeroLv();
    static List<UIUtils::HeroEquipSlot> GetCurrentEquipItem() {
        return UIUtils::GetCurrentEquipItem();
    }
    bool InWhiteNameList(std::string_view windowName) const;

    Ref<GuideConditionDefine> define;
    // The windows that do not count as one that the lord is in.
    List<std::string> WhiteNames{"DialogWindow", "MsgWindow"};

private:
    // Its positive sense: `paramNum` 1.
    bool Positive() const { return define->paramNum == 1; }
    // The sense chosen by `paramNum` of a value that the table gives for 1.
    bool Sensed(bool valueFor1) const { return Positive() == valueFor1; }

    bool QuestState() const;
    bool Window() const;
    bool BuildLv() const;
    bool BuildState(bool inState) const;
    bool QuestValue() const;
    bool TeamCount() const;
    bool HeroId() const;
    bool HeroCount() const;
    bool JoinedGang() const;
    bool SceneName() const;
    bool CompleteGuide() const;
    bool TeamState() const;
    bool TransformActive(std::string_view path) const;
    bool ChapterQuestComplete() const;
    bool IsNotInWindows() const;
    bool IsScienceResearching() const;
    bool IsCitySpaceExist() const;
    bool IsCitySpaceLockExist() const;
    bool MonsterDetailIs(bool onTop) const;
    bool IsMonsterDetail() const;
    bool IsMonsterDetailNot() const;
    bool HeroLvLessThan() const;
    bool HeroLvGreaterThan() const;
    bool HeroEquiped() const;
    bool NotBuildState() const;
    bool HasHeroCanEquip() const;
    bool HasHeroCanStar() const;
    bool HasHeroEquip() const;
    bool HasIdleSoldierCamp() const;
    bool CanGatherBuild() const;
    bool IsBtnServerCondition() const;
    bool IsInUpWindowWithId() const;
    bool HasCanMaigicEquip() const;
    bool HasCanStrengthEquip() const;
    bool HasCanGemEquip() const;
    // Every type that the table does not name.
    static bool HotFixCondition() { return true; }
    bool IsHeroEquipInEquipWindow() const;
    // Some slot of the hero window's gear tab shows a piece that passes the test.
    static bool HasShownEquip(FunctionRef<bool(const ItemBase&)> test);
    bool IsToggleOn() const;
    bool IsScriptEnable() const;
    bool IsTiggerHeroState() const;
    bool IsVantorFormationLeft() const;
    bool IsVantorFormationRight() const;
    bool IsVantorHasArmy() const;
};

}  // namespace r47
