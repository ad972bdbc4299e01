// The lord's talent pages: a button per page, a tab per tree, the tree itself, and the detail of a
// talent. Learning is a preview in the manager's mirror until Save sends every learnt level at
// once; leaving without saving throws the preview away.
#pragma once

#include "game/common/army/science_block_manager.h"
#include "game/player/talant_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Label;
class Toggle;
class TalentShow;

// One page's button.
class TalentTopButton : public Component {
public:
    Handle<class Button> Button;
    Handle<Node> HighLightImg;
    Handle<Label> Name;
    Handle<Node> LockImg;
    Handle<Node> InUseImage;
};

class TalentBlockData : public BlockDataBase {
public:
    Ref<wire::TalentData> TalentData;
    int GroupId = 0;
    const struct TalentStaticData* StaticData = nullptr;
};

class TalentItem : public BlockItemBase {
protected:
    void SetIsActivity() override;
    void UpdateData() override;
};

class TalentLine : public BlockLineBase {
public:
    bool IsGray() override;
};

class TalentWindow : public WindowBase, public ITalentDataListener {
public:
    // The trees of the tabs, in their order.
    List<Handle<Toggle>> LeftToggleGroup;
    Handle<ScienceBlockManager> BlockManager;
    Handle<class TalentShow> TalentShow;
    Handle<Label> PointsText;
    Handle<Node> ToggleButton;
    Handle<TalentTopButton> TopButtonMod;

    int SelectedGroup = 1;
    // The talents of the levels learnt and not saved, one entry a level.
    List<int> editList;
    Dict<int, Handle<TalentTopButton>> TopToggleItems;

    // Reports the first opening of the talents, once per lord.
    static void TalentCheck();
    static std::string GetTalentConfigName();

    TalentType SelectType() const { return selectType_; }
    void SetSelectType(TalentType type);
    void SelectAGroup(int groupId);
    int GetInUseGroup() const;
    void Refresh();
    Task<bool> SaveTalent();

    void OnAllDataGet() override { Refresh(); }
    void OnOneDataGet(const Ref<wire::SC_TalentData>&) override { Refresh(); }
    void OnOnGroupDataGet(int) override { Refresh(); }

    void OnTab(int type);
    void OnSaveBtnClick() { SaveTalent(); }
    // Asks before levels learnt and not saved are thrown away; the back key asks too.
    Task<> OnClose();
    void CloseByBackKey() override { OnClose(); }
    Task<> OnResetClicked();
    Task<> OnToggleGroup();
    void OnTanlentClictd(int talentId);

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    // The names of the page buttons, and of the one shown.
    static constexpr Color _topButtonTexNormal = Color::FromBytes(115, 144, 181);
    static constexpr Color _topButtonTexSelect = Color::FromBytes(234, 240, 242);

    void InitTopToggle();
    Task<> RenderTalent();
    // The open panel narrows the tree; the tree then brings the chosen talent back into sight.
    Task<> KeepInView(int talentId);
    Task<> ResetTalent();
    Task<> SwitchGroup();

    TalentType selectType_ = TalentType::Army;
    List<int> talentGroups_;
    int renders_ = 0;
};

}  // namespace r47
