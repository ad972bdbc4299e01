// The ranking boards: the leaderboards of the Rank table, chosen in a tree of their groups or in a
// row of group tabs with the group's leaderboards under it. The chosen one fills a list of as many
// rows as it has, of which only those in view exist; each row asks the board for its data, and the
// board asks the server for a missing page, one page at a time, only while the list rests.
#pragma once

#include "config/tables/rally.h"
#include "core/bindable_property.h"
#include "core/listeners.h"
#include "game/pvp/arena/ranking/rank_cache.h"
#include "ui/framework/window_base.h"
#include "ui/lists/paged_list.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {

class Image;
class Label;
class RankingBoard;

// A node of a small tree, its children in order.
template <class T>
class TreeNode : public Object {
public:
    T Elem;
    Handle<TreeNode> Parent;
    List<Ref<TreeNode>> Children;

    Ref<TreeNode> Add(T item) {
        const auto child = New<TreeNode>();
        child->Elem = std::move(item);
        child->Parent = this;
        Children.Add(child);
        return child;
    }

    // This node at `level`, then each child's subtree one level deeper.
    void ForEach(const std::function<void(TreeNode&, int)>& action, int level = 0) {
        action(*this, level);
        for (const Ref<TreeNode>& child : List<Ref<TreeNode>>(Children)) {
            child->ForEach(action, level + 1);
        }
    }

    // A line a node: "level____: text".
    std::string ToString() {
        std::string text;
        ForEach([&](TreeNode& node, int level) {
            text += std::to_string(level);
            for (int i = 0; i < level; ++i) {
                text += "____";
            }
            text += ": ";
            if (node.Elem) {
                text += node.Elem->ToString();
            }
            text += "\r\n";
        });
        return text;
    }
};

class SlideToggleListItem;

// A group, or a leaderboard of one, in the board's tree.
class ToggleTreeItem : public Object {
public:
    std::string Name;
    bool IsParent = false;
    bool IsSelected = false;
    Handle<SlideToggleListItem> View;
    Ref<RankDefine> Rank;

    std::string ToString() const { return Name; }
    // Ties the row and the item to each other and draws the row.
    void BindView(const Handle<SlideToggleListItem>& view);
};

using RankTree = TreeNode<Ref<ToggleTreeItem>>;

// A row of the tree.
class SlideToggleListItem : public Component {
public:
    Handle<RankingBoard> Window;
    Ref<ToggleTreeItem> Data;
    Handle<Node> Arrow;
    Handle<Node> ParentSelected;
    Handle<Node> ChildSelected;
    Handle<Node> ChildNormal;
    Color NormalColor{1, 1, 1, 1};
    Color HighLightColor{1, 1, 1, 1};
    Vector2 ParentSize{240, 56};
    Vector2 ChildSize{240, 48};
    Handle<Label> NameText;
    Handle<Node> Rect;

    void OnSelected();
    void SetName(const std::string& name);
    void Draw();
};

// A collapsible list for templates: its rows are copies of one row.
class SlideToggleList : public Component {
public:
    Handle<SlideToggleListItem> ItemMod;
    List<Handle<SlideToggleListItem>> Children;
    bool IsOpened = false;

    void SetChildren(int num);
    void Open();
    void Close();
    void OnSelected();
};

// A group tab: chosen, it lists the group's leaderboards below.
class RankTopToggleData : public IToggleListData {
public:
    std::string RankTypeName;
    Handle<RankingBoard> board;
    Ref<RankDefine> DelfaultSelectedRank;

    std::string Name() override { return RankTypeName; }
    bool Selected() override;
};

// A leaderboard under the tabs: chosen, it is shown.
class RankLeftToggleData : public IToggleListData {
public:
    Handle<RankingBoard> board;
    Ref<r47::RankDefine> RankDefine;

    std::string Name() override;
    bool Selected() override;
};

// A row asks its total, then its data.
enum class RankMes { AskCount };

class AskDataMes : public Object {
public:
    int Index = 0;
    Ref<wire::RankStruct> Data;
};

// A row of the list: its place, or the badge of the first places, and the server's cells.
class RankListViewItem : public PagedListItem, public ISimActor {
public:
    Handle<RankingBoard> RankBoad;
    Handle<Label> Index;
    List<Handle<Node>> IconList;
    List<Handle<Label>> TextList;
    Handle<Node> InLoading;
    Handle<Node> Loaded;
    Handle<Node> InnerObg;

    void SetData(int index) override;
    void Tell(const Any& mes, const Handle<ISimActor>& sender) override;

    int index() const { return index_; }

private:
    void ShowData(const Ref<wire::RankStruct>& data);

    int index_ = -1;
    Ref<wire::RankStruct> data_;
};

// Keeps a time that runs on from each frame, for the animations of a template.
class AnimationTimer : public Component {
public:
    float GetTime() const { return t_; }

private:
    void Update() override;

    float t_ = 0;
};

// Swells and shrinks its children one after another, as a wave along them.
class WaveAnimationObj : public Component {
public:
    Handle<AnimationTimer> AniTimer;

protected:
    void Start() override;

private:
    void Update() override;

    List<Handle<Node>> children_;
};

class RankingBoard : public WindowBase, public ISimActor {
public:
    // The least time between two page requests, in seconds.
    static constexpr double waitAskTime = 0.2;

    Handle<PagedList> VListView;
    List<Handle<Label>> TittlList;
    Handle<Label> MyRankText;
    Handle<Label> RefreshTimeText;
    Handle<Label> RankEmptyText;
    Handle<Node> EmptyObj;
    Handle<Node> ArrowObj;
    Handle<r47::ToggleList> TopToggleList;
    Handle<r47::ToggleList> ToggleList;
    Handle<SlideToggleListItem> SliderItemMod;

    // Sets everything up anew and shows `rank`, or the table's first leaderboard.
    void MainGate(Ref<RankDefine> rank, Action<Handle<RankingBoard>, Ref<RankDefine>> plugin = {});
    void SelectRank(const Ref<RankDefine>& rank);
    // A click on a group: an open one folds, a folded one shows its first leaderboard.
    bool ToggleTypeItem(const std::string& name);
    void SelectType(const std::string& typeName);
    void OnTypeSlected(const Ref<RankDefine>& data);
    void Tell(const Any& mes, const Handle<ISimActor>& sender) override;

    void OpenHelp();
    void OnClose() { FinishWindow(); }
    void OnNextPageButtonClicked();
    void OnRefreshNeed();
    void SetMyIndex(int index);
    void SetEmpty(bool isEmpty);
    void UpdataList(int rankType, int count);

    const Ref<RankDefine>& SelectedRank() const { return _selectRank; }
    RankTypeData* CacheOf(int rankId) { return _cache.Find(rankId); }
    const Ref<RankTree>& Tree() const { return ToggleTree; }
    const HashSet<std::string>& OpenedTypes() const { return OpendTypes; }
    // The seconds to the next full hour of the server's clock, from 3600 down to 1.
    static int SecondsToFullHour(std::int64_t serverSeconds);

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    void Update() override;
    void BuildTree();
    void RefreshGroups();
    void AnswerRow(const Handle<RankListViewItem>& row, const Ref<AskDataMes>& ask);
    void OnPage(const Ref<wire::SC_Get_rank_info>& page);
    void AskMissingPage();
    void OnRefreshTimeChange(int oldValue, int newValue);

    Action<Handle<RankingBoard>, Ref<RankDefine>> _plugin;
    Ref<RankTree> ToggleTree;
    List<Handle<SlideToggleListItem>> _slidToggleItems;
    Ref<RankDefine> _selectRank;
    HashSet<std::string> OpendTypes;
    std::optional<BindableProperty<int>> _refreshTime;
    Dict<int, RankTypeData> _cache;
    int _cachePageNum = 10;
    double _lastAskTime = 0;
    bool gated_ = false;
};

// The groups of the Rank table, by the words of their type, in the order of their first rows.
List<std::string> RankGroups();

}  // namespace r47
