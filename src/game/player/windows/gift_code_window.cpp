/*
 * Registers the window's input field and its two handlers by name.
 */
#include "game/player/windows/gift_code_window.h"

#include "engine/widgets/input_field.h"

namespace r47 {

R47_COMPONENT(GiftCodeWindow, WindowBase, Fields(input), Methods(OnCofirm, OnClose));

}  // namespace r47
