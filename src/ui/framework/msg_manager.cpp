/*
 * Looks up the server's tip number in a dictionary built from the TipMsg table, fills the
 * localized sentence with the message's parameters and sends the result to the marquee or to a
 * floating text. An unknown number shows a floating notice and goes no further.
 */
#include "ui/framework/msg_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "net/message_dispatcher.h"
#include "net/wire/ui.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(MsgManager);

void MsgManager::InitManager() {
    msgList_.Clear();
    for (const Ref<TipMsgDefine>& row : TabtoyLoader::Config().TipMsg) {
        // With two rows of one id, the first stays.
        msgList_.TryAdd(row->id, row);
    }
}

void MsgManager::SC_TipMsgListener(const Ref<wire::SC_TipMsg>& data) {
    const Ref<TipMsgDefine> row = msgList_.GetOr(data->msgId);
    if (!row) {
        UIUtils::SimpleTips(Format("SC_TipMsg, msg id {0} not defined", data->msgId), 0.6F, 1.2F);
        return;
    }
    const std::string sentence = Localized(row->contentId);
    std::string text = sentence;
    // Without parameters the sentence skips formatting; when formatting fails, the unfilled
    // sentence is shown.
    if (!data->param.IsEmpty()) {
        try {
            text = FormatAll(sentence, data->param.Span());
        } catch (const FormatError&) {
            Log::Error("字符串格式化错误 ID = {0} content:【{1}】 param:{2}", data->msgId, sentence,
                       data->param.Count());
        }
    }
    MsgEvent(text);
    // A place in the message wins over the row's; 0 means none was given.
    const int position = data->position != 0 ? data->position : row->pos;
    if (position == MarqueeFront || position == MarqueeBack) {
        const int scene = static_cast<int>(SceneDirector::Instance().CurrentScene());
        // Only in the scenes that tipmsgShowScene lists must the row's own scene match; elsewhere
        // the marquee takes the text regardless.
        if (CheckScene(row) && row->showScene != scene) {
            return;
        }
        UIUtils::ShowScrollTips(text, position == MarqueeFront);
    } else {
        UIUtils::SimpleTips(text, 0.6F, 1.2F);
    }
}

bool MsgManager::CheckScene(const Ref<TipMsgDefine>&) const {
    const int scene = static_cast<int>(SceneDirector::Instance().CurrentScene());
    return Split(TabtoyLoader::GlobalConfig()->tipmsgShowScene, ',')
        .Exists([&](const std::string& piece) { return ParseInt(piece) == scene; });
}

void MsgManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_TipMsg.Add(this, &MsgManager::SC_TipMsgListener);
}

}  // namespace r47
