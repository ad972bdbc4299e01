/*
 * Builds a holding from a server record, which Num then reads, or from a bare amount.
 */
#include "game/common/player/resource_info_item.h"

#include "config/tabtoy_loader_extension.h"

namespace r47 {

// configId must stay declared before itemDefine, because the lookup reads it.
ResourceInfoItem::ResourceInfoItem(const Ref<wire::ResourceData>& record)
    : configId(static_cast<int>(record->resType)),
      itemDefine(TabtoyLoaderExtension::ToItemDefine.FromServer("a resource", configId)),
      data(record) {}

ResourceInfoItem::ResourceInfoItem(wire::ItemResType type, int amount)
    : configId(static_cast<int>(type)),
      itemDefine(TabtoyLoaderExtension::ToItemDefine(configId)),
      count(amount) {}

}  // namespace r47
