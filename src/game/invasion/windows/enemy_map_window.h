// The counter-attack map: the lord's army on one land of a fixed map, the lands not yet revealed
// under fog, a march to the land that he picks, the pause before the next move, and the records of
// the stage at the side. The server decides every move and pushes the lands again.
#pragma once

#include <cstdint>
#include <optional>

#include "config/tables/invasion.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "game/invasion/foreign_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class EnemyCityItem;
class EnemyMapBtns;
class EnemyMapLine;
class Label;
class ProgressiveUpdater;
class RawImage;
class ScrollView;
class Toggle;
class UIContentHeightFitter;
class UIFog;
class UITextTime;
class WarCameraManager;

// The countdown of the pause before the army may move again.
class ForeignRound : public Component {
public:
    static Handle<ForeignRound> instance;

    Handle<Label> text;
    Handle<Node> TextObj;

    // No pause is in force, or it ends within a millisecond.
    static bool CanMove();
    void OnTimeChange();
    void SetText(std::int64_t remaining);

protected:
    void Awake() override { instance = Handle<ForeignRound>(this); }
    void Start() override;
};

// One record of the counter-attack: its time and its lines.
class EnemyRecordListItem : public ListRow {
public:
    Handle<Label> infoType;
    Handle<Label> infoContent;
    List<Handle<UIContentHeightFitter>> contentFitters;
    Ref<ForeignRecordData> recordData;

    void SetData(const Ref<ForeignRecordData>& record, int index);
    void ShowRecord();
    void ChangeItemSize() { SizeChanged(); }
    static std::string GetTypeName();

    // The lines of a record, each its tip's sentence with the line's values, a break between; a
    // line whose tip is missing or does not take its values is left out and logged.
    static std::string Content(const ForeignRecordData& record);
};

class EnemyRecordListView : public RecyclingList {
public:
    List<Ref<ForeignRecordData>> lists;

    void ShowData(const List<Ref<ForeignRecordData>>& records);
    void UpdateList(const List<Ref<ForeignRecordData>>& records);
    void JumpToLastList();

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

// The folding panel of the records at the map's side.
class EnemyRecordView : public Component {
public:
    Handle<Toggle> toggle;
    Handle<Node> arrow;
    Handle<Node> content;
    Handle<ProgressiveUpdater> progress;
    Handle<EnemyRecordListView> listView;

    void Show();
    void UpdateList();
    void ShowListContent(bool on);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // The panel slides out past the screen's right edge as it folds, and the fold's tab with it,
    // which stays at the edge; at `unfolded` 1 it stands whole at its place.
    void Slide(float unfolded);

    std::optional<Vector2> home_;
};

class EnemyMapWindow : public WindowBase {
public:
    static constexpr float Radius = 600;
    static constexpr float TimeCD = 5;

    struct TransformData {
        Handle<Button> closeBtn;
        Handle<RawImage> mapImage;
        Handle<UIFog> fog;
        Handle<Label> title;
        Handle<UITextTime> countDown;
        Handle<Node> itemTemplate;
        Handle<Node> itemParent;
        Handle<ScrollView> scrollView;
        Handle<Node> content;
        Handle<Label> timeTxt;
        Handle<Label> successCondition;
        Handle<EnemyRecordView> recordView;
        Handle<EnemyMapLine> line;
        Handle<WarCameraManager> cameraManager;
        Handle<EnemyMapBtns> btns;
    };

    TransformData data;
    Ref<FamousData::FamousMapData> mapData;
    Dict<int, Ref<FamousData::FamousPointData>> points;
    List<Handle<EnemyCityItem>> pools;
    // In the order in which the lands were added.
    Dict<int, Handle<EnemyCityItem>> lists;
    List<Ref<WokouFGMapDefine>> maps;
    Ref<WokouDefine> define;
    Ref<WokouFGDefine> fgDefine;
    Handle<Node> soldAround;
    Handle<Node> soldAttack;
    bool isLine = false;
    Handle<EnemyCityItem> currentSelectItem;
    Handle<EnemyCityItem> lastSelectItem;

    Task<> ShowMap(int id, bool reconnect);
    Task<bool> PrepareEffect();
    Task<> LoadMap(std::string mapName, bool reconnect);
    void CreatePoints(bool reconnect);
    Handle<EnemyCityItem> GetPoolItem(Vector2 position);
    Handle<EnemyCityItem> CreateItem();
    void ClearMapItems();
    void SetFog();
    void UpdatePoints();
    void UpdatePoint(const Ref<EnemyLandData>& land);
    void ActionCount();
    void SetInfo();
    void StartCountDown();
    void CenterContent() { SetCityInMiddleOfScreen(currentSelectItem); }
    void SetCityInMiddleOfScreen(const Handle<EnemyCityItem>& item);
    void OnSelect(const Handle<EnemyCityItem>& item);
    void UnSelectLast();
    void ShowBtns(const Handle<EnemyCityItem>& item);
    void SetLastItem(const Handle<EnemyCityItem>& item) { lastSelectItem = item; }
    void OnMove();
    void MoveClick(const Handle<EnemyCityItem>& item);
    void ShowLine(const Handle<EnemyCityItem>& end);
    Task<> QuestToRemote(Handle<EnemyCityItem> item);
    bool GetLineIsShow() const { return isLine; }
    bool GetItemIsShow(const Ref<EnemyLandData>& land) const;
    // The close button and the back key ask whether to leave the counter-attack; the map closes
    // once the server has taken the army home. After a quit that the server refused, the back key
    // takes the map away without asking, so that a server that never lets the army go keeps no
    // one on the coast.
    void CloseBtn();
    void CloseByBackKey() override;
    Task<> QuitMap();
    Task<> Quit();

    // The clear zone of a land at a content position: its centre from the left and the top, and
    // its size, each a fraction cut to three decimals.
    static Vector3 FogZone(Vector2 position, Vector2 contentSize);
    // Why the server ended the stage.
    static std::string EndReason(const Ref<wire::SC_WKFGins>& state, std::int64_t now);

protected:
    void DoEnable() override;
    void OnDestroy() override;

private:
    bool quitting_ = false;
    bool quitRefused_ = false;
};

namespace UIUtils {
// Opens the counter-attack map of the event that the manager was last in, or is to re-enter.
void BackToEnemyMapWindow(bool reconnect);
}  // namespace UIUtils

}  // namespace r47
