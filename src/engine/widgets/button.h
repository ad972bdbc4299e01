// A control that raises an event when it is clicked.
#pragma once

#include "engine/widgets/control.h"

namespace r47 {

class Button : public Control, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace r47
