// What the shop's pages and cells do with an answer: a page shows the panel that came, or hides
// itself and keeps its window on the page before; a claim that was granted shows its goods.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "ui/utils/tips.h"

namespace r47 {

template <class Page, class Panel>
Task<bool> ShowPageOnAnswer(Handle<Page> page, Task<Ref<Panel>> request) {
    const Ref<Panel> panel = co_await request;
    if (!page) {
        co_return false;
    }
    if (!panel) {
        page->SetActive(false);
        co_return false;
    }
    page->ShowData(panel);
    co_return true;
}

template <class Reply>
Task<> TipGoodsWhenGranted(Task<Ref<Reply>> claim, List<IntPair> goods) {
    const Ref<Reply> reply = co_await claim;
    if (reply && reply->result) {
        UIUtils::SimpleItemTipsResList(goods);
    }
}

}  // namespace r47
