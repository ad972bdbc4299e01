/*
 * Fills the input field with the sign text of the local player data, or with nothing when there is
 * no such data. Confirming sends the edited text through PlayerManager, and the window finishes
 * only on a successful reply.
 */
#include "game/player/windows/signature_window.h"

#include "engine/widgets/input_field.h"
#include "game/common/faces/player.h"
#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_COMPONENT(SignatureWindow, WindowBase, Fields(input), Methods(OnClick_Confirm, OnClose));

void UIUtils::OpenSignatureWindow() {
    if (const Handle<SignatureWindow> window =
            UIManager::Instance().OpenWindow<SignatureWindow>()) {
        window->Init();
    }
}

void SignatureWindow::UpdateUI() {
    const Ref<wire::PlayerData> data = Manager<PlayerManager>().mPlayerData();
    input->SetText(data ? data->sign : "");
}

Task<> SignatureWindow::OnClick_Confirm() {
    // On a missing reply or a result of 0 the window stays open with the typed text still in the
    // field.
    if (co_await Send_ChangeSignature(input->Text())) {
        FinishWindow();
    }
}

Task<bool> SignatureWindow::Send_ChangeSignature(std::string signature) {
    const Ref<wire::SC_ChangeSign> reply = co_await PlayerManager::ChangeSign(signature);
    co_return reply && reply->result != 0;
}

}  // namespace r47
