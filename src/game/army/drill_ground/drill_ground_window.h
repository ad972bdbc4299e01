// The drill ground, where the player composes an army team: heroes dragged from the list onto the
// formation grid, each given soldiers of one kind in the soldier editor, and the team handed to
// whoever opened the window. The teams, the grid and the soldier pool are the manager's.
#pragma once

#include "base/function_ref.h"
#include "game/army/drill_ground/drill_ground_data.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/character_container.h"

namespace r47 {

class AidFormation;
class FormationDisplay;
class Hero;
class HeroTrainManager;
class Label;
class RecyclingList;

class DrillGroundWindow : public WindowBase, public IGetMaterialPool {
public:
    static constexpr std::string_view SceneName = "buzhenBG4";

    Handle<Node> selfWindow;
    Handle<AidFormation> aidWindow;
    Handle<Node> _onekeyOperation;
    Handle<Node> _onekeyParent;
    Handle<Label> titleText;
    Handle<Label> confirmLabel;
    // Shown while the window edits a team of the player's own.
    Handle<Node> confirmButton;
    Handle<RecyclingList> _genList;
    Handle<FormationDisplay> _formation;
    // Shown, it keeps touches off the formation.
    Handle<Node> armyRayCaster;

    // The general set-up from call data.
    Task<> Init(Ref<DrillGroundData> data, TeamMode mode);
    // Editing the regular teams, from the main city.
    Task<> InitDefaultIdle();
    // Picking a regular team; `callback` gets its id once the window has closed. An empty
    // `btnName` is "March".
    void InitDefaultFight(Action<int> callback, std::string btnName, bool checkIdle,
                          bool checkLoyalty);
    // Other players' armies, read-only.
    void InitDefaultAid(const List<Ref<ArmyFormation>>& teams);
    Task<> InitHeros();
    Task<> InitGenList();
    void GeneralListSort(bool useState);
    // `teamId` is the index of a regular team.
    void SelectTeam(int teamId, Action<> callback, bool isCheck);
    void RefreshTeam();
    void RefreshTeam(int teamId);
    void OnClick_OpenUnitEdit(const Ref<Hero>& data);
    void OnClick_SaveFormationConfig();
    void OnClick_CloseWindow();
    void OnClick_OneKeyOperation(int id);
    bool CheckIsNotNull();
    bool CheckIsReady();
    bool CheckIsIdle();
    Ref<Hero> GetHeroById(int id) const;
    void Close() { FinishWindow(); }
    void LoadFormationScene();
    void UnloadFormationScene();
    void SetArmyRay(bool on);
    MaterialPool& GetMaterialPool() override;

    const List<Ref<Hero>>& Heroes() const { return heroes; }
    const Ref<DrillGroundData>& CallData() const { return calldata; }
    const Ref<Hero>& CurEditHero() const { return curEditHero; }

    // The next idle hero of a fighting type who is not in `heroes` yet.
    Ref<Hero> ReturnHero(const List<Ref<Hero>>& heroes, int type) const;

protected:
    void OnAwake() override;
    void DoEnable() override;
    void DoDisable() override;
    void DoReactive() override;
    void DoDisactive() override;

private:
    DrillGroundManager& Manager() const;
    HeroTrainManager& HeroManager() const;
    // Whether the team picked holds to `holds`; a tip of `refusal` when it does not, or none is.
    bool CheckTeam(FunctionRef<bool(const ArmyFormation&)> holds, int refusal);
    void OneKeyDissolve();
    void OneKeyDeploy();
    Task<> OneKeySupply();
    void FillCell(const Handle<class DrillGroundListItem>& cell, int index);

    List<Ref<Hero>> heroes;
    Ref<DrillGroundData> calldata;
    bool sceneLoaded = false;
    bool showsAllies = false;
    std::unique_ptr<MaterialPool> materialPool;
    Ref<Hero> curEditHero;
};

}  // namespace r47
