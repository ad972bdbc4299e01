/*
 * Passes tip requests on to the three tip widgets of the canvas root, and looks up the texts of
 * the TipMsg table. The item shortcuts all end in the four-argument SimpleItemTips, which makes
 * its scene check the one place that silences them. Text lookups by id mostly go through a
 * dictionary built on first use, though GetTipMsgDefineById and ToTipsContent find their rows in
 * other ways.
 */
#include "ui/utils/tips.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "ui/framework/scroll_tips.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/tips_msg.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

// Made on first use, for the life of the process.
struct TipMsgCache {
    // Empty means not built yet, which differs from a built dictionary without rows. An empty
    // table is therefore not read again on each lookup.
    std::optional<Dict<int, Ref<TipMsgDefine>>> _tipMsgDefines;
};

}  // namespace

void UIUtils::SimpleTips(std::string msg, float durationTime, float fadeOutTime) {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->tipsMsg->Show(std::move(msg), durationTime, fadeOutTime);
    }
}

void UIUtils::SimpleTips(int textId) { SimpleTips(Localized(textId)); }

void UIUtils::ShowScrollTips(std::string msg, bool isFirst) {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->scrollTips->Show(std::move(msg), isFirst);
    }
}

void UIUtils::SimpleItemTips(int id, int count, float durationTime, float fadeOutTime) {
    // Tips asked for during gameplay are dropped, not kept for later.
    if (SceneDirector::Instance().IsInGameplayScene()) {
        return;
    }
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->tipsItemMsg->Show(id, count, durationTime, fadeOutTime);
    }
}

void UIUtils::SimpleItemTipsList(const List<IntPair>& vec2s) {
    for (const IntPair& pair : vec2s) {
        // Each pair carries the item id in x and the count in y. The scene is checked anew for
        // each of them.
        SimpleItemTips(pair.x, pair.y);
    }
}

void UIUtils::SimpleItemTipsRes(int id, int count, float durationTime, float fadeOutTime) {
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(id);
    // An id that the item table does not know is passed over silently, just like an item that is
    // not a resource.
    if (item && item->isResItem > 0) {
        SimpleItemTips(id, count, durationTime, fadeOutTime);
    }
}

void UIUtils::SimpleItemTipsResList(const List<IntPair>& vec2s) {
    for (const IntPair& pair : vec2s) {
        SimpleItemTipsRes(pair.x, pair.y);
    }
}

void UIUtils::StopTips() {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->tipsMsg->Stop();
    }
}

void UIUtils::StopItemTips() {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->tipsItemMsg->Stop();
    }
}

void UIUtils::PauseItemTips(bool clearBefore) {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->tipsItemMsg->Pause(clearBefore);
    }
}

void UIUtils::ResumeItemTips() {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->tipsItemMsg->Resume();
    }
}

Ref<TipMsgDefine> UIUtils::GetTipMsgById(int id) {
    // Held by reference, so that filling it below fills the shared cache and not a copy.
    std::optional<Dict<int, Ref<TipMsgDefine>>>& cache = AppState<TipMsgCache>()._tipMsgDefines;
    if (!cache) {
        cache.emplace();
        for (const Ref<TipMsgDefine>& row : TabtoyLoader::Config().TipMsg) {
            // TryAdd leaves an existing entry alone, which is what makes the first row win. The
            // later one is only logged.
            if (!cache->TryAdd(row->id, row)) {
                Log::Error("配置错误 配置表TipMsg中有重复的ID({0})", row->id);
            }
        }
    }
    return cache->GetOr(id);
}

// Walks the table and bypasses the cache, so it costs more with each row but sees the table as it
// is now. GetTipMsgById keeps the rows it found on its first call.
Ref<TipMsgDefine> UIUtils::GetTipMsgDefineById(int msgId) {
    return TabtoyLoader::Config().TipMsg.Find(
        [msgId](const Ref<TipMsgDefine>& row) { return row->id == msgId; });
}

std::string UIUtils::GetTipsById(int id) {
    const Ref<TipMsgDefine> row = GetTipMsgById(id);
    return row ? LanguageManager::ToLanguage(row->contentId) : "";
}

std::string UIUtils::GetTipDocumentById(int id) {
    const Ref<TipMsgDefine> row = GetTipMsgById(id);
    // Uses ToLanguageData where GetTipsById uses ToLanguage; swapping them would let the debugging
    // prefix into the markup.
    return row ? LanguageManager::ToLanguageData(row->contentId) : "";
}

std::string UIUtils::ToTipsContent(int id, const List<std::string>& obj) {
    const Ref<TipMsgDefine> row = TabtoyLoaderExtension::ToTipDefine(id);
    if (!row) {
        return "";
    }
    const std::string sentence = LanguageManager::ToLanguage(row->contentId);
    // Without arguments the sentence skips formatting altogether, so braces in it stay as written
    // and cannot raise a format error.
    if (obj.IsEmpty()) {
        return sentence;
    }
    try {
        // Table text and arguments come from different places and may disagree. Catching the error
        // here means that a bad sentence costs a warning and not the caller's whole flow.
        return FormatAll(sentence, obj.Span());
    } catch (const FormatError&) {
        Log::Warning("Tips Format Error, tips:{0},obj:{1}", sentence, obj.Count());
        return sentence;
    }
}

}  // namespace r47
