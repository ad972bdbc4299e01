/*
 * Lists the player's soldiers with their counts, upkeep and marks. Refresh builds one
 * OverViewSolderData for each id that PlayerManager reports, sorts them with GetSortedList, takes
 * as many rows from the pool and fills them through SetSolderData. The idle and injured events and
 * both sort buttons end in Refresh, so rows are refilled together and not patched singly. The
 * order depends on three fields: _sortType names the leading key, and _sortTypeDir and
 * _sortLevelDir are 1 or -1.
 */
#include "game/main_city/windows/overview_solder.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/formula/void_lisp.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/player/player_manager.h"
#include "texts/heroes.h"
#include "texts/main_city.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(OverViewSolderItem, Component,
              Fields(SolderName, HeadIcon, HeadBg, Level, SolderType, Num, InjuredNum, ResUse,
                     SoldierTypeId, SoldierTypes));
R47_COMPONENT(OverViewSolder, Component, Fields(Mod, EmptyObj, SortArrowView1, SortArrowView2),
              Methods(OnTypeSortClicked, OnLevelSortClicked));

namespace {

constexpr int SoldierMarksTip = 20305;

}  // namespace

int OverViewSolderItem::Upkeep(float wages, int idle) {
    // Multiplies as float before converting, so fractional wages count: 0.5 for 10 idle soldiers
    // gives 5.
    return ToInt(wages * static_cast<float>(idle));
}

Handle<OverViewSolderItem> OverViewSolderItem::SetSolderData(const OverViewSolderData& data) {
    const Ref<SoldierDefine>& soldier = data.Soldier;
    if (!soldier) {
        return this;
    }
    SolderName->SetText(LanguageManager::ToLanguage(soldier->nameId));
    HeadBg->SetSprite(UIUtils::GetItemIconBgByQuatity(soldier->quality, ItemIconType::Sold));
    if (const Ref<Sprite> icon = AC_UI::GetAssetFromUI<Sprite>(soldier->iconName)) {
        HeadIcon->SetSprite(icon);
    }
    Level->SetText(Localized(Texts::HeroStarLevelPrefix) + ToString(soldier->level));
    SolderType->SetText(soldier->type >= 0 && soldier->type < SoldierTypeId.Count()
                            ? LanguageManager::ToLanguage(SoldierTypeId[soldier->type])
                            : Localized(Texts::UnknownArm));
    // Idle and deployed soldiers together, so 100 idle and 50 in armies show 150. The injured have
    // their own label, and the upkeep below is reckoned on the idle alone.
    Num->SetText(ToString(data.ActiveNum + data.InArmyNum));
    if (data.InjuredNum < 1) {
        InjuredNum->SetText("- -");
        InjuredNum->SetColor(ColorUtils::WHITE);
    } else {
        InjuredNum->SetText(ToString(data.InjuredNum));
        InjuredNum->SetColor(ColorUtils::RED);
    }
    ResUse->SetText(UIUtils::ResourceFormatByInt(Upkeep(soldier->wages, data.ActiveNum)) +
                    Localized(Texts::OverviewPerHour));
    ShowMarks(soldier);
    return this;
}

void OverViewSolderItem::ShowMarks(const Ref<SoldierDefine>& soldier) {
    // Rows come from a pool and are refilled, so the slots of the previous soldier are cleared
    // before the marks of this one are shown.
    for (const Handle<Node>& slot : SoldierTypes) {
        slot->SetActive(false);
    }
    try {
        const Ref<TipMsgDefine> tip = UIUtils::GetTipMsgById(SoldierMarksTip);
        if (!tip) {
            throw KeyError("no tip of the soldier marks");
        }
        // A list to be read, which the texts' ids shown in front of it would spoil.
        const Ref<Met> tree =
            New<VoidLisp>()->GetTree(LanguageManager::ToLanguageData(tip->contentId));
        if (!tree) {
            throw FormatError("the soldier marks do not parse");
        }
        for (int i = 0; i < soldier->soldierType.Count(); ++i) {
            const int mark = soldier->soldierType[i];
            // An entry is a list of at least three parts: the mark's number, its label and its
            // sprite name. One whose first part is not a number matches no mark and is passed
            // over.
            const Ref<Met> entry = tree->Mets().Find([&](const Ref<Met>& e) {
                return e->Mets().Count() >= 3 && TryParseInt(e->Mets()[0]->MetContent) == mark;
            });
            if (!entry) {
                throw KeyError(Format("mark {0}", mark));
            }
            if (i >= SoldierTypes.Count()) {
                throw RangeError(Format("no slot for mark {0}", i));
            }
            const Handle<Node> slot = SoldierTypes[i];
            slot->SetActive(true);
            slot->Child(0)->GetComponent<Label>()->SetText(entry->Mets()[1]->MetContent);
            slot->Child(1)->GetComponent<Image>()->SetSprite(
                AC_UI::GetAssetFromUI<Sprite>(entry->Mets()[2]->MetContent));
        }
    } catch (const std::exception& error) {
        // A missing tip, an unknown mark or too few slots ends up here, so a bad config row costs
        // this soldier some marks but does not stop Refresh from filling the other rows. Slots
        // switched on before the throw stay on.
        Log::Error("id为{0}的soldierType数据配置有问题", soldier->id);
        Log::Error(error.what());
    }
}

int OverViewSolder::MarksOf(const Ref<SoldierDefine>& soldier) {
    int marks = 0;
    for (int i = 0; soldier && i < soldier->soldierType.Count(); ++i) {
        // The position scales the mark: marks 2 and 3 give 6 × 1 × 2 + 6 × 2 × 3 = 48.
        marks += 6 * (i + 1) * soldier->soldierType[i];
    }
    return marks;
}

List<OverViewSolderData> OverViewSolder::GetSortedList(
    const Dict<int, OverViewSolderData>& dataDic) const {
    // The factor of 1000 makes one key lead, as long as the other differs by less than 1000, and
    // the sign turns its direction. For type 2 and marks worth 48, both directions being 1, the
    // key is 2048 when _sortType is 1 and 48002 when it is -1.
    const int typeWeight = (_sortType == 1 ? 1000 : 1) * _sortTypeDir;
    const int levelWeight = (_sortType == -1 ? 1000 : 1) * _sortLevelDir;
    List<OverViewSolderData> list = dataDic.Values();
    list.SortBy([&](const OverViewSolderData& data) {
        const int type = data.Soldier ? data.Soldier->type : 0;
        return type * typeWeight + levelWeight * MarksOf(data.Soldier);
    });
    return list;
}

void OverViewSolder::OnEnable() {
    SoldierManager& soldiers = Manager<SoldierManager>();
    soldiers.idleEvent.Add(WhileEnabled(), [this](const List<Ref<Soldier>>&) { SoldChange(); });
    soldiers.injuredEvent.Add(WhileEnabled(),
                              [this](const List<Ref<Soldier>>&) { HealSoldChange(); });
    // Opening the tab returns to sorting by type, ascending. This has to come before Refresh,
    // which reads these fields.
    _sortType = 1;
    _sortTypeDir = 1;
    _sortLevelDir = 1;
    Refresh();
}

void OverViewSolder::Refresh() {
    if (!_pool) {
        _pool.emplace(Mod);
    }
    Dict<int, OverViewSolderData> dataDic;
    for (const auto& [id, counts] : Manager<PlayerManager>().GetAllSoldier()) {
        dataDic.Add(id, {.SolderId = id,
                         .Soldier = TabtoyLoaderExtension::ToSoldierDefine.Find(id),
                         .ActiveNum = counts.Idle,
                         .InjuredNum = counts.Injured,
                         .InArmyNum = counts.Deployed});
    }
    EmptyObj->SetActive(dataDic.IsEmpty());
    const List<OverViewSolderData> sorted = GetSortedList(dataDic);
    _items = _pool->ContentList(sorted.Count());
    for (int i = 0; i < _items.Count(); ++i) {
        _items[i]->SetSolderData(sorted[i]);
    }
    SortArrowView1->Set(_sortLevelDir == 1, _sortType == 1);
    SortArrowView2->Set(_sortTypeDir == 1, _sortType == -1);
}

void OverViewSolder::OnTypeSortClicked() {
    _sortType = 1;
    // Flips on every click, also on one that comes over from the level sort. As the direction
    // starts at 1, the first click after opening sorts descending.
    _sortTypeDir = -_sortTypeDir;
    Refresh();
}

void OverViewSolder::OnLevelSortClicked() {
    _sortType = -1;
    _sortLevelDir = -_sortLevelDir;
    Refresh();
}

}  // namespace r47
