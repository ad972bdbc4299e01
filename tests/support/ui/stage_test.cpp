/*
 * Builds nodes from XML written in a test, resolving the assets it names through the catalogue of
 * the interface and their bundles. The finished node hangs under the root canvas and has had one
 * step.
 */
#include "tests/support/ui/stage_test.h"

#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_ui.h"
#include "engine/templates/template.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

class UiAssets : public AssetSource {
public:
    Ref<Asset> FindAsset(std::string_view name, const AssetType& type) override {
        if (!AC_UI::IsIn_AC_UI(name)) {
            return nullptr;
        }
        const AssetItem item = AC_UI::Container()->AssetsDic()[name];
        return AssetBundleManager::LoadAssetInAssetBundle(item.AssetPath, type,
                                                          item.AssetBundleName, false);
    }

    // Holds on to each decoded template, since Build itself returns only the node made from it.
    List<Ref<Asset>> built;
};

}  // namespace

Handle<Node> StageTest::Build(const std::string& xml) {
    UiAssets& assets = AppState<UiAssets>();
    const auto made = assets.built.Add(AssetDecoders::Decode({"Test.xml", xml, &assets})[0]);
    const Handle<Node> node = made.As<Template>()->Instantiate(UICanvasRoot::Instance()->StaticUI);
    Pilot::Step();
    return node;
}

}  // namespace r47
