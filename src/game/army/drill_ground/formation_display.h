// A team laid out on the formation grid with its power, load and bonuses, and the tabs that switch
// between the player's teams. It edits nothing: it redraws the team that the drill ground selects.
#pragma once

#include "game/common/army/formation_buffs.h"

namespace r47 {

class ArmyFormation;
class DrillGroundGeneralItem;
class DrillGroundWindow;
class EffectChangeAnimation;
class Image;
class Label;
class Toggle;

class FormationDisplay : public Component {
public:
    Handle<Node> _generalObj;
    // Holds the generals over the points, so that no point lies over a general.
    Handle<Node> _dragLayer;
    // Ten to a row, five rows.
    List<Handle<Node>> _formationPos;
    List<Handle<Node>> _locks;
    Handle<DrillGroundWindow> _window;
    Handle<Label> _power;
    Handle<Label> _weight;
    Handle<Node> _armyStateHint;
    // Shown while a general of the army leads no soldiers, which keeps it from setting out.
    Handle<Node> _unreadyHint;
    List<Handle<Toggle>> _toggles;
    Handle<Node> _toggleRow;
    Handle<FormationBuffList> _formationBuffs;
    Handle<EffectChangeAnimation> _effectAnimation;
    bool isCheck = true;

    void RefreshFormation();
    void InitEffect();
    void CheckEffectChange();
    void RefreshLockState(int unlockNum);
    void ShowToggle();
    void HideToggle();
    void SetFormationTag(int index);
    void InitToggleCallback(Action<int> callback) { toggleCallback = std::move(callback); }
    void OnClick_SelectFormation(int index);
    void OnClick_HintMsg();
    void OnClick_OpenTeamBuff();

    bool isActualPower = true;
    int EffectId() const { return effectId; }
    int CurSelectToggle() const { return curSelectToggle; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Task<> SelectShownTeamTag();
    void InitFormation(const Ref<ArmyFormation>& team);
    void ShowBuffs();

    List<Handle<DrillGroundGeneralItem>> items;
    Action<int> toggleCallback;
    int curSelectToggle = -1;
    int effectId = -1;
};

// Other players' armies: one tab each, the first chosen.
class AidFormation : public Component {
public:
    Handle<FormationDisplay> formation;
    // The parent of the tabs, and the template of one: its "Icon", "Name" and "ArmyName" show
    // the army's owner and the army.
    Handle<Node> target;
    Handle<Node> tabTemplate;
    List<Handle<Node>> listObj;

    void InitTeam(const List<Ref<ArmyFormation>>& teams);
    // One tab for each army.
    void SetToggles(const List<Ref<ArmyFormation>>& armies);
    void Choose(int index);
};

}  // namespace r47
