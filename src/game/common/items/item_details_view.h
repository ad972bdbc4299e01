// The details of a held item that another feature draws in the bag, such as the forge's pages of a
// piece of gear and of a treasure.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class ItemBase;

class ItemDetailsView : public Component {
public:
    virtual void ShowItem(const Ref<ItemBase>& item) { static_cast<void>(item); }
};

}  // namespace r47
