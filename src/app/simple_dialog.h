// A dialog for the screens of start-up and update, where there is no window stack yet.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Label;

class SimpleDialog : public Component {
public:
    enum class Result { Pending, Ok, Cancel };

    Handle<Label> TxtInfo;
    Handle<Node> CancelButton;
    Handle<Label> confirmTxt;
    Handle<Label> cancelTxt;

    // Its node is active only while this waits.
    Task<Result> Show(std::string info, bool showCancel);

    void OnClickOK() { result_ = Result::Ok; }
    void OnClickCancel() { result_ = Result::Cancel; }

private:
    void SetBtnLanguage();

    Result result_ = Result::Pending;
};

}  // namespace r47
