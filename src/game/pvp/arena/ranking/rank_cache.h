// What the ranking board keeps of one leaderboard while it is open: the pages that came, its total,
// the page that a row last found missing and whether a request for one is out.
#pragma once

#include "net/wire/rally.h"

namespace r47 {

class RankTypeData {
public:
    // The total before the first page has told it.
    static constexpr int UnknownCount = std::numeric_limits<int>::max();

    // Newest first, at most the board's number of pages.
    List<Ref<wire::SC_Get_rank_info>> CachedPages;
    int MaxCount = UnknownCount;
    bool IsAsking = false;
    // The device clock, in seconds, when the request that is out was made.
    double askedAt = 0;
    // The page most recently found missing; -1 for none.
    int NearlyNeedAskIndex = -1;
    // The stamp of the first page; -1 before it.
    std::int64_t version = -1;

    // The lord's place of the newest page; -1 without one.
    int GetMyIndex() const;
    // The row of the leaderboard, from 0, when its page is cached. A row that its page lacks is
    // logged. Wants the page of a row that no page holds.
    Ref<wire::RankStruct> Row(int rankId, int index);
    // Keeps a page: in front while fewer than `pageCount` are kept, else over the kept page of the
    // lowest or the highest number, whichever lies farther from it, the lowest when both lie as
    // far. True when its stamp differs from the first page's.
    bool Store(const Ref<wire::SC_Get_rank_info>& page, int pageCount);
};

}  // namespace r47
