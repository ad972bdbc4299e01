#include "game/court/official_manager.h"

#include "app/manager_registry.h"
#include "config/tables/officials.h"
#include "config/tabtoy_loader_extension.h"
#include "game/court/windows/show_give_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(OfficialManager);

namespace {
constexpr int DynamicPost = 4;
}

void OfficialManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_RefreshTarget.Add(this, &OfficialManager::OnOfficialCon);
    dispatcher.onSC_GuanZhiPanel.Add(this, &OfficialManager::OnOfficialPanel);
    dispatcher.onSC_HuangGong.Add(this, &OfficialManager::OnHuangGonaMes);
    dispatcher.onSC_ShowGivePanel.Add(this, &OfficialManager::OnGivePanel);
}

Task<Ref<wire::SC_GuanZhiPanel>> OfficialManager::GetOfficalPanel() {
    return Request<wire::SC_GuanZhiPanel>(wire::CS_GuanZhiPanel{}, OnFailure::GiveNull);
}

Task<bool> OfficialManager::UpOfficial() { return UIUtils::NormalRequest(wire::CS_UpGuanZhi{}); }

Task<bool> OfficialManager::GetOfficialSalary() {
    return UIUtils::NormalRequest(wire::CS_GuanZhiSalary{});
}

Task<Ref<wire::SC_CeLuePanel>> OfficialManager::GetCeLuePanel(std::int64_t objId,
                                                              Handle<Object> resolver) {
    return Request<wire::SC_CeLuePanel>(wire::CS_CeLuePanel{.spritId = objId}, OnFailure::GiveNull,
                                        std::move(resolver));
}

Task<bool> OfficialManager::UseCelue(std::int64_t objId, int strategyId) {
    return UIUtils::NormalRequest(wire::CS_Celue{.targetPlayer = objId, .id = strategyId});
}

Task<bool> OfficialManager::BuyCelueTime(int strategyId) {
    return UIUtils::NormalRequest(wire::CS_BuyCelueTime{.id = strategyId});
}

void OfficialManager::OnGivePanel(const Ref<wire::SC_ShowGivePanel>& message) {
    if (const Handle<ShowGiveWindow> window =
            UIManager::Instance().OpenWindow<ShowGiveWindow>(PopUp)) {
        window->Show(message, false);
    }
}

bool OfficialManager::IsDynamicOfficial(int guanzhiId) {
    const Ref<GuanZhiDefine> row = TabtoyLoaderExtension::ToGuanZhiDefine.Find(guanzhiId);
    return row && row->type == DynamicPost;
}

Ref<wire::HuangGongPlayerData> OfficialManager::HolderOf(int guanzhiId) const {
    const Ref<wire::HuangGongPlayerData> record = officialRolesDataDic.GetOr(guanzhiId);
    return record && record->playerId != 0 ? record : nullptr;
}

void OfficialManager::OnOfficialCon(const Ref<wire::SC_RefreshTarget>& message) {
    if (!message->targetInfo.IsEmpty()) {
        OnOfficalConChange.Invoke(message->targetInfo);
    }
}

void OfficialManager::OnOfficialPanel(const Ref<wire::SC_GuanZhiPanel>& message) {
    OnOfficalPanelChange.Invoke(message);
}

void OfficialManager::OnHuangGonaMes(const Ref<wire::SC_HuangGong>& message) {
    huanggongMes = message;
    officialRolesDataDic.Clear();
    officialRolesDataPlayerDic.Clear();
    for (const Ref<wire::HuangGongPlayerData>& role : message->role) {
        officialRolesDataDic.Set(role->guan, role);
        if (role->playerId != 0) {
            officialRolesDataPlayerDic.Set(role->playerId, role);
        }
    }
    OnHuangGongMesAction.Invoke(message);
}

}  // namespace r47
