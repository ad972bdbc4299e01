/*
 * Keeps the parsed tables and the callback that supplies their bytes in one application-wide
 * state. Config loads on demand: Load fetches the files, parses them into a new facade and then
 * replaces the stored one. The provider must therefore be set before the first access. The getters
 * of single rows go through Config, so they too can set off a load.
 */
#include "config/tabtoy_loader.h"

#include "base/app_state.h"
#include "base/log.h"
#include "base/strings.h"

namespace r47::TabtoyLoader {
namespace {

// clang-format off
void LogMissingFile() {
    Log::Error("TabtoyLoader 解析配置表数据失败，有可能是配置的数据文件找不到,请刷新资源池的代码,菜单栏 AssetContainer/AssetItemMaker/All");
}

void LogMismatch() {
    Log::Error("TabtoyLoader 解析配置表数据失败，有可能是数据文件和包装类不匹配，请更新SVN，然后在菜单栏Tools，选择'KtDataconvert-Update'刷新 ");
}
// clang-format on

struct Loader {
    Callback<TableBytes()> bytesDicFunc;
    Ref<ConfigFacade> config;
};

TableBytes ReadFiles(const Loader& loader) {
    if (!loader.bytesDicFunc) {
        Log::Error("configNameList 尚未初始化");
        throw NullError("nothing provides the table files");
    }
    return loader.bytesDicFunc();
}

// A KeyError means that a table was not among the files, which has a remedy of its own, so it gets
// its own message. Any other failure is taken for data that does not fit the classes. Both are
// thrown on.
Ref<ConfigFacade> Parse(const TableBytes& files) {
    try {
        return New<ConfigFacade>(files);
    } catch (const KeyError&) {
        LogMissingFile();
        throw;
    } catch (...) {
        LogMismatch();
        throw;
    }
}

void LogSizes(const TableBytes& files) {
    List<std::string> entries;
    for (const auto& [name, bytes] : files) {
        // A table Army of 2048 bytes is listed as Army(2048).
        entries.Add(name + Format("({0})", bytes.size()));
    }
    Log::Info("TabtoyLoader {0}", Join(",", entries));
}

}  // namespace

// Tables that are already loaded stay in use until Load or UnLoad is called.
void SetBytesProvider(Callback<TableBytes()> provider) {
    AppState<Loader>().bytesDicFunc = std::move(provider);
}

void Load() {
    Loader& loader = AppState<Loader>();
    TableBytes files;
    try {
        files = ReadFiles(loader);
    } catch (...) {
        LogMismatch();
        throw;
    }
    // Parse has finished by now, so an exception from it leaves the earlier facade in place.
    loader.config = Parse(files);
    LogSizes(files);
}

// The provider is kept, which lets the next Config load again.
void UnLoad() { AppState<Loader>().config = nullptr; }

// Do not hold the reference across Load or UnLoad, as both let go of the facade behind it.
ConfigFacade& Config() {
    const Loader& loader = AppState<Loader>();
    if (!loader.config) {
        Load();
    }
    return *loader.config;
}

Ref<GlobalConfigDefine> GlobalConfig() { return Config().GlobalConfig.First(); }

Ref<HeroesWarConfDefine> HeroesWarConfig() { return Config().HeroesWarConf.First(); }

Ref<DiceTurnTableConfigDefine> DiceTurnTableConfig() {
    return Config().DiceTurnTableConfig.First();
}

Ref<RecallPlayerConfDefine> RecallPlayerConf() { return Config().RecallPlayerConf.First(); }

}  // namespace r47::TabtoyLoader
