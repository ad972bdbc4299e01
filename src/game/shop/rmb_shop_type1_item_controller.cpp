/*
 * Keeps a label's time-limited offers filled. GetItemsByLabel loads the stored document, drops the
 * label's packs that have expired, changed type or been bought, draws random replacements and
 * saves if anything changed. A purchase takes a separate path: MarkPurchased puts the id into a
 * set held in AppState, and the next GetItemsByLabel for that pack's label removes first the
 * offer, then the mark. The set is not part of the saved document, so a purchase reaches the
 * document only through that call.
 */
#include "game/shop/rmb_shop_type1_item_controller.h"

#include <cmath>

#include "config/table_lookups.h"
#include "core/random_utils.h"
#include "net/protobuf_local_doc.h"

namespace r47 {

using namespace TabtoyLoaderExtension;

namespace {

constexpr int TypeTimeLimited = 1;

struct Type1Offers : Object {
    // The packs bought since their labels were last looked at.
    HashSet<int> PurchasedShopItems;
};

Type1Offers& Offers() { return AppState<Type1Offers>(); }

}  // namespace

RmbShopType1ItemController& RmbShopType1ItemController::Instance() {
    return AppState<RmbShopType1ItemController>();
}

bool RmbShopType1ItemController::CheckExpired(const wire::RmbShopClientCacheItem& item,
                                              std::int64_t nowTime,
                                              const RmbShopType1LabelDefine& labelConfig) {
    return std::abs(static_cast<float>(nowTime) - static_cast<float>(item.timeStampInSec)) >
           static_cast<float>(labelConfig.refreshTimeSec);
}

bool RmbShopType1ItemController::CheckPurchased(const wire::RmbShopClientCacheItem& item) {
    return Offers().PurchasedShopItems.Contains(item.shopItemId);
}

void RmbShopType1ItemController::MarkPurchased(int shopItemId) {
    Offers().PurchasedShopItems.Add(shopItemId);
}

List<Ref<wire::RmbShopClientCacheItem>> RmbShopType1ItemController::GetItemsByLabel(
    int labelId, std::int64_t timeStampInSec, const List<Ref<RmbShopDefine>>& configs) {
    // An unknown label throws before the document is loaded, so nothing has been changed by then.
    const Ref<RmbShopType1LabelDefine> label = ToRmbShopType1Label(labelId);
    if (!label) {
        throw KeyError(Format("the time-limited label {0}", labelId));
    }
    const Ref<wire::RmbShopClientCache> document =
        ProtobufLocalDoc::Load<wire::RmbShopClientCache>();
    List<Ref<wire::RmbShopClientCacheItem>> result;
    List<Ref<wire::RmbShopClientCacheItem>> removed;
    for (const Ref<wire::RmbShopClientCacheItem>& item : document->items) {
        // Entries of other labels, and entries whose pack has no config row, give a null row: they
        // are not offered, but stay in the document.
        const Ref<RmbShopDefine> row =
            item->labelId == labelId ? ToRmbShopDefine.Find(item->shopItemId) : nullptr;
        if (!row) {
            continue;
        }
        if (row->type != TypeTimeLimited || CheckExpired(*item, timeStampInSec, *label) ||
            CheckPurchased(*item)) {
            // Collected here and removed after the loop, since removing now would change the list
            // being walked.
            removed.Add(item);
        } else {
            result.Add(item);
        }
    }
    document->items.RemoveAll(
        [&](const Ref<wire::RmbShopClientCacheItem>& item) { return removed.Contains(item); });
    // Only the marks that took their packs away are spent; a pack bought on another label keeps
    // its mark until that label is looked at.
    for (const Ref<wire::RmbShopClientCacheItem>& item : removed) {
        Offers().PurchasedShopItems.Remove(item->shopItemId);
    }
    // With a remainCount of 3 and one pack kept, two are drawn. If more are kept than remainCount,
    // need is negative and nothing is drawn.
    const int need = label->remainCount - result.Count();
    List<Ref<RmbShopDefine>> drawn;
    if (need > 0) {
        const List<Ref<RmbShopDefine>> candidates =
            configs.Where([&](const Ref<RmbShopDefine>& row) {
                // Kept packs are left out, but one that has just expired may be drawn again with a
                // new time. The type is not tested here, so configs should hold time-limited
                // packs: another type would be drawn, then removed at the next look.
                return row->type1LabelId == labelId &&
                       !result.Exists([&](const Ref<wire::RmbShopClientCacheItem>& item) {
                           return item->shopItemId == row->id;
                       });
            });
        drawn = RandomUtils::RandomItems(candidates, need);
    }
    for (const Ref<RmbShopDefine>& row : drawn) {
        const auto item = Share(wire::RmbShopClientCacheItem{
            .labelId = labelId, .shopItemId = row->id, .timeStampInSec = timeStampInSec});
        result.Add(item);
        document->items.Add(item);
    }
    // What was removed is written too, so that a bought pack does not come back.
    if (!drawn.IsEmpty() || !removed.IsEmpty()) {
        ProtobufLocalDoc::Save(*document);
    }
    return result;
}

}  // namespace r47
