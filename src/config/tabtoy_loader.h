// Loads all tables on first use and keeps them: `TabtoyLoader::Config().Army`. Main thread only.
#pragma once

#include "base/callback.h"
#include "config/config_facade.h"

namespace r47::TabtoyLoader {

// Says where the table files come from; nothing is read yet. Files that are no tables are ignored.
void SetBytesProvider(Callback<TableBytes()> provider);

// Reads every table anew. A failure is logged and thrown on, and the earlier tables stay.
void Load();

// The next access loads again. Rows that were taken earlier stay as they are.
void UnLoad();

ConfigFacade& Config();

// The only row of each of these tables; a RangeError when it is missing.
Ref<GlobalConfigDefine> GlobalConfig();
Ref<HeroesWarConfDefine> HeroesWarConfig();
Ref<DiceTurnTableConfigDefine> DiceTurnTableConfig();
Ref<RecallPlayerConfDefine> RecallPlayerConf();

}  // namespace r47::TabtoyLoader
