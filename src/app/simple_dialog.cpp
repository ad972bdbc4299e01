#include "app/simple_dialog.h"

#include "engine/canvas/label.h"
#include "engine/scene/wait.h"

namespace r47 {

R47_COMPONENT(SimpleDialog, Component, Fields(TxtInfo, CancelButton),
              Optional(confirmTxt, cancelTxt), Methods(OnClickOK, OnClickCancel));

Task<SimpleDialog::Result> SimpleDialog::Show(std::string info, bool showCancel) {
    CancelButton->SetActive(showCancel);
    SetBtnLanguage();
    SetActive(true);
    result_ = Result::Pending;
    TxtInfo->SetText(std::move(info));
    co_await Wait::Until({this, [this] { return result_ != Result::Pending; }});
    SetActive(false);
    co_return result_;
}

// Not from the language file, which may be the very thing that failed to load.
void SimpleDialog::SetBtnLanguage() {
    if (confirmTxt) {
        confirmTxt->SetText("Confirm");
    }
    if (cancelTxt) {
        cancelTxt->SetText("Cancle");
    }
}

}  // namespace r47
