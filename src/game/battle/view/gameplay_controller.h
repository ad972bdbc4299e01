// The battle scene's controller: it enters the scene of a battle, builds the battle with its view
// systems, feeds it the server's messages, executes it each frame, plays the end effects, opens the
// end window and returns to the scene before the battle. One exists while a battle scene is loaded.
#pragma once

#include <functional>

#include "app/scene_director.h"
#include "game/battle/logic/gameplay_context.h"
#include "net/connect_processor.h"
#include "net/message_dispatcher.h"
#include "net/wire/battle.h"
#include "ui/widgets/character_container.h"

namespace r47 {
class AudioSource;
class GameEndWindow;
}  // namespace r47

namespace r47::battle {

class BattleTutorialBase;
class GameplayCameraEffect;
class GameplayCameraTrans;
class GameSplatController;
class XZRegionDefine;

// Preloads the models of a coming battle and the battle's effects while the loading view shows.
class GameplaySceneLoadingHandler final : public Object, public ISceneLoadingHandler {
public:
    explicit GameplaySceneLoadingHandler(Ref<wire::BattlePreview> preview);
    explicit GameplaySceneLoadingHandler(const wire::BattleInitData& initData);

    float HandlePercent() const override { return 0.3F; }
    Task<> StartSceneLoadingHandle(Handle<ILoadingView> loadingView) override;
    // The characters' bundles and those of the battle's own containers, so that a damaged one
    // keeps the player where he is.
    List<std::string> BundlesToCheck() const override;

    const wire::BattlePreview& Preview() const { return *preview_; }
    // The bundles of the characters: the soldiers' models, then the heroes'.
    List<std::string> CharacterBundles() const;

private:
    Ref<wire::BattlePreview> preview_;
};

class GameplayController final : public Component,
                                 public IBattleStageListener,
                                 public IGetMaterialPool {
public:
    Handle<Node> LeftWithdrawPosParent;
    Handle<Node> RightWithdrawPosParent;
    List<Handle<Node>> GraphicInits;
    Handle<GameplayCameraTrans> CameraTrans;
    Handle<GameplayCameraEffect> CameraEffect;
    // The shapes of skill aims; the battle catalogue's "GameSplatController" when the scene has
    // none of its own.
    Handle<battle::GameSplatController> GameSplatController;
    Handle<XZRegionDefine> BattleRegion;
    // The preview of the screen copy, which the developers' console shows and hides.
    Handle<Node> DebugScreenCopy;

    List<Vector3> LeftWithdrawPosList;
    List<Vector3> RightWithdrawPosList;

    static Handle<GameplayController> Instance();
    static bool IsInBattle() { return static_cast<bool>(Instance()); }
    static bool IsUpdating();
    static int GetRandomBattleType() { return 0; }

    // A live battle that the server announced.
    static Task<> JoinBattle(Ref<wire::SC_ReadyJoinBattle> data);
    static Task<> PlayRecord(std::string recordName);
    static Task<> PlayRecord(Ref<wire::BattleRecord> record);
    static Task<> PlayRecord(Ref<wire::BattleRecord> record, AC_Scenes::Items scene, bool test);
    // From the moment `milliseconds` after the fight's start.
    static Task<> PlayRecordWithOrder(std::string recordName, std::int64_t milliseconds);
    static Task<> PlayRecordWithOrder(Ref<wire::BattleRecord> record, AC_Scenes::Items scene,
                                      int order, bool test);
    // The scripted tutorial battles of the stored records; others start them through the face.
    // False when the battle cannot start, and then `onBattleBack` never runs.
    static Task<bool> PlayTutorial(std::string headImg, std::string playerName,
                                   Action<> onBattleBack);
    static Task<bool> PlayTutorialFirst(Action<> onBattleBack);
    static Task<bool> PlayTutorialResouce(Action<> onBattleBack);
    static void ResetBattle();
    // The end window of a fight: the challenge's own for one with its stars, where there is one.
    static Handle<GameEndWindow> OpenEndWindow(int stars);
    // The start order of a replay from `milliseconds`; 0 without a tick length.
    static int StartOrderOf(std::int64_t milliseconds, float tickTime);
    // Folds the ticks up to `order` into a copy of the record's initial data, and keeps the rest.
    static Ref<wire::BattleRecord> FoldRecord(const wire::BattleRecord& record, int order);

    // The scene director's actions of every battle scene.
    static Task<> OnEnterScene();
    static Task<> OnExitScene();

    Task<> Back();
    // Told once the battle has been left.
    void SetOnBattleBack(Action<> onBattleBack) { onBattleBack_ = std::move(onBattleBack); }
    static Task<> Leave(BattleMode mode, Action<> onBack);
    void InitGraphics();
    void StartPlayFightingSound();
    void StopPlayFightingSound();

    void OnBattleStage(GameEntity& entity, const BattleStage& stage) override;

    // For the tests and the tools.
    void RunBattleLive(Ref<wire::BattleInitData> initData, bool isTest, std::int64_t playerId);
    void RunBattleRecord(Ref<wire::BattleRecord> record, std::int64_t playerId);
    void RunBattleRecordWithStartOrder(Ref<wire::BattleRecord> record, std::int64_t playerId,
                                       int startOrder);
    // Builds the battle, lets the script open it, and then feeds it the record's ticks.
    Task<> RunTutorial(Ref<wire::BattleRecord> record, BattleMode mode);
    const Ref<BattleTutorialBase>& TutorialOf(BattleMode mode) const;
    bool EndShown() const { return endStarted_; }
    // The materials of the soldiers' baked clips, emptied when a battle is reset.
    MaterialPool& GetMaterialPool() override { return materialPool_; }
    std::int64_t CurrentLiveBattleId() const { return currentLiveBattleId_; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void InitScene();
    // A live battle's strategy bags show their buffs at the configured tick order.
    void ChallengeEvent(const wire::BattleInitData& initData);
    void OnChallengeEvent(const List<int>& bags);
    void InitWithdrawPositions();
    Ref<Feature> CreateViewSystems();
    void BattleStart(int order);
    void ResetGameplay();
    Task<> ReadyToBattle(Ref<wire::SC_ReadyJoinBattle> data);
    // Builds a battle with `build`; one that cannot be built, which would leave the player on an
    // empty field, is said in the line of `textId` and left for the scene it was asked from.
    Task<> BuildOrLeave(std::function<void()> build, int textId);
    Task<> LeaveUnbuilt(int textId);
    Task<> WaitForEnd();
    Task<> ExecuteFightEnd(Ref<wire::FightEnd> fightEnd);
    Task<> FightEndAfterWait();
    Task<> ShowGameEndWipeoutEffct();
    void ShowGameEndWithdrawEffect(bool ours);
    Task<> AskFightState(int textId);

    void OnScBattleInitData(const Ref<wire::SC_BattleInitData>& message);
    void OnScBattleTick(const Ref<wire::SC_BattleTick>& message);
    void OnScPlayerFightState(const Ref<wire::SC_PlayerFightState>& message);
    void OnScFightEnd(const Ref<wire::SC_FightEnd>& message);
    void OnServerStateChanged(ServerState state);

    Ref<ecs::Systems> rootSystem_;
    bool isUpdating_ = false;
    // The end step runs once a battle.
    bool endStarted_ = false;
    bool slowMotion_ = false;
    Ref<wire::FightEnd> fightEnd_;
    std::int64_t currentLiveBattleId_ = 0;
    Ref<MessageDispatcher> msgDispatcher_;
    Handle<AudioSource> fightingSound_;
    Action<> onBattleBack_;
    MaterialPool materialPool_;
    Ref<BattleTutorialBase> battleTutorials_;
    Ref<BattleTutorialBase> battleTutorialsFirst_;
    Ref<BattleTutorialBase> battleTutorialResource_;
};

}  // namespace r47::battle
