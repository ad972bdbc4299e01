/*
 * Keeps a limited set of ranking pages and answers row lookups from them. A lookup that misses
 * notes the wanted page in NearlyNeedAskIndex and gives null; Store takes the page that arrives
 * and clears that note.
 */
#include "game/pvp/arena/ranking/rank_cache.h"

#include "app/language_manager.h"
#include "game/pvp/arena/ranking/ranking_manager.h"
#include "texts/pvp_arena.h"

namespace r47 {

int RankTypeData::GetMyIndex() const {
    return CachedPages.IsEmpty() ? -1 : CachedPages.First()->myIndex;
}

// With a page size of 10, index 23 is position 3 of page 2. A position past the end of a cached
// page is logged but not noted for asking.
Ref<wire::RankStruct> RankTypeData::Row(int rankId, int index) {
    const int pageIndex = index / RankingManager::PageSize;
    const int position = index % RankingManager::PageSize;
    const Ref<wire::SC_Get_rank_info> page = CachedPages.Find(
        [&](const Ref<wire::SC_Get_rank_info>& each) { return each->index == pageIndex; });
    if (!page) {
        NearlyNeedAskIndex = pageIndex;
        return nullptr;
    }
    if (position >= page->rankStructs.Count()) {
        Log::Error(LogText(Texts::RankRowPastLastPage, rankId, index, MaxCount,
                           page->rankStructs.Count()));
        return nullptr;
    }
    return page->rankStructs[position];
}

bool RankTypeData::Store(const Ref<wire::SC_Get_rank_info>& page, int pageCount) {
    IsAsking = false;
    NearlyNeedAskIndex = -1;
    bool changed = false;
    // The first page fixes the version; a later page with another time makes the result true, yet
    // is stored all the same.
    if (version == -1) {
        version = page->time;
    } else if (page->time != version) {
        changed = true;
    }
    if (CachedPages.Count() < std::max(pageCount, 1)) {
        CachedPages.Insert(0, page);
    } else {
        int lowest = 0;
        int highest = 0;
        for (int i = 1; i < CachedPages.Count(); ++i) {
            if (CachedPages[i]->index < CachedPages[lowest]->index) {
                lowest = i;
            }
            if (CachedPages[i]->index > CachedPages[highest]->index) {
                highest = i;
            }
        }
        const std::int64_t toLowest =
            std::abs(std::int64_t{page->index} - CachedPages[lowest]->index);
        const std::int64_t toHighest =
            std::abs(std::int64_t{page->index} - CachedPages[highest]->index);
        // A full cache gives up the end farther from the new page: with pages 2, 3 and 4 held,
        // page 5 replaces page 2. A tie replaces the lowest.
        CachedPages[toHighest > toLowest ? highest : lowest] = page;
    }
    if (MaxCount != page->maxCount) {
        MaxCount = page->maxCount;
    }
    return changed;
}

}  // namespace r47
