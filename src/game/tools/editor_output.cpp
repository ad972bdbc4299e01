#include "game/tools/editor_output.h"

#include "app/build_config.h"
#include "catalog/ac_world_map.h"
#include "engine/host/files.h"

namespace r47::EditorOutput {

std::filesystem::path Folder() {
    const std::string setting = BuildConfig::LoadCurrentBuildConfig()->EditorOutputFolder;
    if (setting.empty()) {
        return {};
    }
    const std::filesystem::path folder(setting);
    return folder.is_absolute() ? folder : Folders::Data() / folder;
}

std::filesystem::path Require() {
    std::filesystem::path folder = Folder();
    if (folder.empty()) {
        throw FileError("The editors have no output folder: the build names none");
    }
    return folder;
}

std::filesystem::path Under(std::string_view relative) {
    if (!Files::StaysInside(relative)) {
        throw FileError(
            Format("The editors write only inside their output folder, not {0}", relative));
    }
    return Require() / relative;
}

void SaveDocument(const std::filesystem::path& serverCopy, const std::filesystem::path& clientCopy,
                  std::string_view text) {
    Files::Write(serverCopy, text);
    Files::Write(clientCopy, text);
    Log::Info(Format("【Write Famous Data Success】:{0}", text));
}

List<std::string> PictureNames(const List<std::string>& containerNames,
                               const List<std::string>& keys) {
    List<std::string> names;
    for (int i = 0; i < containerNames.Count() - 3; ++i) {
        const std::string& name = containerNames[i];
        const bool keyed =
            keys.Exists([&](const std::string& key) { return name.find(key) != name.npos; });
        if (keyed && name.find("logic") == name.npos && name.find("Data") == name.npos) {
            names.Add(name);
        }
    }
    return names;
}

List<std::string> PictureNames(const List<std::string>& keys) {
    return PictureNames(AC_WorldMap::Container()->AssetsList(), keys);
}

}  // namespace r47::EditorOutput
