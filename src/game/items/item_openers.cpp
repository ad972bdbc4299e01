#include "app/language_manager.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/scene/wait.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "game/items/windows/back_pack_window.h"
#include "game/items/windows/game_resource_suplly_window.h"
#include "game/items/windows/item_by_and_use_window.h"
#include "game/items/windows/item_detail_window.h"
#include "game/items/windows/item_use_dialog_window.h"
#include "game/items/windows/items_gain_window.h"
#include "game/items/windows/reward_view.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

// The item that restores a lord's energy.
constexpr int EnergyItemId = 5001003;

// Opens the window that uses the item, with the id and the count.
void GoItemUseWindow(const std::string& id, const std::string& count,
                     const std::string& windowName) {
    UIManager::Instance().OpenWindowByStrAndParam(windowName, {id, count});
}

// The first of the ids that the bag holds goes to `firstWin` with the id and the count; when it
// holds none, the bag opens on the tab of the first, whatever `secondWin` names: the bag is the
// window for an item not held.
void GoItemWindow(const std::string& ids, const std::string& count, const std::string& firstWin,
                  [[maybe_unused]] const std::string& secondWin) {
    const List<int> useIds = UIUtils::GetUseIds(ids);
    const int first = useIds.IsEmpty() ? 0 : useIds[0];
    const int owned = useIds.Find([](int id) {
        const Handle<ItemManager> items = FindManager<ItemManager>();
        return items && !items->GetItemBaseListByConfigId(id).IsEmpty();
    });
    if (first < 1) {
        UIManager::Instance().OpenWindow<BackPackWindow>();
    } else if (owned > 0) {
        GoItemUseWindow(std::to_string(owned), count, firstWin);
    } else {
        UIUtils::GoBackPackWindow(first);
    }
}

}  // namespace

void UIUtils::OpenItemDetailWindow(int itemConfigID, bool showGoldList) {
    if (const auto window = UIManager::Instance().OpenWindow<ItemDetailWindow>(PopUp)) {
        window->showItemByConfigID(itemConfigID, showGoldList);
    }
}

bool UIUtils::GoToItemGotPath(int id) {
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(id);
    if (!item) {
        return false;
    }
    for (const ItemPaths::Path& path : ItemPaths::ToItemDescAndPath(item->getPath)) {
        if (path.command != "_") {
            ItemPaths::Go(path.command);
            return true;
        }
    }
    Log::Info("{0} ID:{1} 没有配置获取途径！", LogText(item->nameId), id);
    return false;
}

Task<Handle<BackPackWindow>> UIUtils::OpenBackPackByType(int bigKind) {
    const Handle<BackPackWindow> window = UIManager::Instance().OpenWindow<BackPackWindow>();
    if (!window) {
        co_return nullptr;
    }
    co_await Wait::NextFrame();
    if (window) {
        window->SelectBigType(bigKind);
    }
    co_return window;
}

void UIUtils::GoBackPackWindow(int itemId) {
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(itemId);
    OpenBackPackByType(item ? item->bigKind : 0);
    SimpleTips(Localized(Texts::ItemIsInBag, item ? TabtoyLoaderExtension::ItemNameWithColor(item)
                                                  : std::to_string(itemId)));
}

void UIUtils::OpenEnergyShopWindow() { OpenItemByAndUseWindow({EnergyItemId}, {}); }

void UIUtils::OpenItemByAndUseWindow(List<int> items, std::string tittle) {
    if (const auto window = UIManager::Instance().OpenWindow<ItemByAndUseWindow>(PopUp)) {
        window->Show(items, std::move(tittle), false);
    }
}

Handle<RewardView> UIUtils::OpenRewardView(const List<IntPair>& items,
                                           Action<List<IntPair>> recieve, bool canGot, bool hideBtn,
                                           std::string tittle, std::string buttonName,
                                           OpenFlags flags) {
    const auto window = UIManager::Instance().OpenWindow<RewardView>(flags);
    if (window) {
        window->SetItems(items, std::move(recieve), canGot, hideBtn, std::move(tittle),
                         std::move(buttonName));
    }
    return window;
}

void UIUtils::ShowItemGotWindow(const List<IntPair>& configIdAndNumber, bool extra) {
    if (const auto window = UIManager::Instance().OpenWindow<ItemsGainWindow>(PopUp)) {
        window->ShowItems(configIdAndNumber.Select([](const IntPair& pair) {
            return ItemConfigIdAndNumber{pair.x, pair.y};
        }),
                          extra);
    }
}

void UIUtils::OpenResourceSupplyWindow(double aimNumber, wire::ItemResType resType,
                                       Action<bool> close) {
    if (const auto window = UIManager::Instance().OpenWindow<GameResourceSupllyWindow>(PopUp)) {
        window->CloseAction = std::move(close);
        window->AimNumber = aimNumber;
        window->SetResource(GameResourceContainer::Instance().GetResourceByType(resType));
    }
}

Handle<ItemUseDialogWindow> UIUtils::OpenItemUseDialogByConfigID(int configId, int defaultNum,
                                                                 Action<int> confirm,
                                                                 Action<> cancel) {
    const Ref<ItemBase> item = Manager<ItemManager>().GetItemBaseByModelID(configId);
    if (!item) {
        return nullptr;
    }
    const auto window = UIManager::Instance().OpenWindow<ItemUseDialogWindow>(PopUp);
    if (window) {
        window->Show(item, std::move(confirm), std::move(cancel), defaultNum, false);
    }
    return window;
}

// The arguments are the ids, "|" between them, the count, the window for an item held and the
// window for an item not held.
// The item's id, and "1" to show its list of gold purchases.
R47_JUMP("OpenItemDetailWindow", [](const JumpArgs& args) {
    if (const std::optional<int> item = args.Int(0)) {
        UIUtils::OpenItemDetailWindow(*item, args.Int(1) == 1);
    }
});
// The title, then the ids of the items to buy and use, in their order.
R47_JUMP("OpenItemByAndUseWindow", [](const JumpArgs& args) {
    List<int> items;
    for (int i = 1; i < args.texts.Count(); ++i) {
        if (const std::optional<int> item = args.Int(i)) {
            items.Add(*item);
        }
    }
    UIUtils::OpenItemByAndUseWindow(std::move(items), args.Text(0));
});
R47_JUMP("GoItemWindow", [](const JumpArgs& args) {
    GoItemWindow(args.Text(0), args.Text(1), args.Text(2), args.Text(3));
});
// A big kind that is no number opens the bag's first tab.
R47_JUMP("OpenBackPackByType", [](const JumpArgs& args) {
    if (!args.Int(0)) {
        Log::Warning("The bag's jump names no big kind: \"{0}\"", args.Text(0));
    }
    UIUtils::OpenBackPackByType(args.Int(0).value_or(0));
});

}  // namespace r47
