/*
 * Brings the hot-update scripts to life: it fetches the package, opens it with the built-in public
 * key, exposes a few native functions, runs each file and finally calls hot.HotApp.Init. From then
 * on scripts act on the client through those functions, by filling script slots, adding managers
 * or reading record fields.
 */
#include "app/hot_mgr.h"

#include "app/base_manager_adapter.h"
#include "app/game_document.h"
#include "app/language_manager.h"
#include "catalog/ac_ilassembly.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/host/crypto.h"
#include "engine/script/script_package.h"
#include "engine/script/script_slots.h"
#include "net/field_access.h"

namespace r47 {
namespace {

using Arguments = const List<Any>&;

// Lets scripts read messages and table rows.
std::optional<Any> ReadRecordField(Object& object, std::string_view name) {
    // An object without a record type, or a name that is not among its fields, gives nullopt,
    // which is different from a field that holds an empty value.
    const RecordType* type = RecordType::Of(object);
    const RecordField* field = type ? type->FindField(name) : nullptr;
    if (!field) {
        return std::nullopt;
    }
    const void* record = RecordType::DataOf(&object);
    // VisitKind turns the runtime kind into the C++ type V. A repeated field is stored as List<V>
    // and must be read as such: for V = int, as List<int> and not int.
    return VisitKind(field->kind, [&]<class V>() {
        return field->repeated ? ToAny(field->In<List<V>>(record)) : ToAny(field->In<V>(record));
    });
}

Any Override(Arguments given) {
    const auto function = given[1].As<Ref<ScriptValue>>();
    // The lambda holds a reference to the script function, so it stays alive as long as the slot
    // does.
    ScriptSlots::Set(given[0].As<std::string>(), Unowned([function](Arguments arguments) {
                         return function->Call(arguments);
                     }));
    return {};
}

Any AddManager(Arguments given) {
    // Nothing is made yet: the manager appears when GameDocument::Init next raises the event. Each
    // reload instantiates the script again, so no state carries over. For "Shop" the script class
    // is "hot.Shop" and the registered name "Shop".
    GameDocument::OnGameDocReload().Add(Unowned([name = given[0].As<std::string>()] {
        GameDocument::Register(name,
                               New<BaseManagerAdapter>(ScriptHost::Instantiate("hot." + name)));
    }));
    return {};
}

void ExposeClient() {
    ScriptHost::SetFieldReader(ReadRecordField);
    ScriptHost::Expose("Override", Override);
    ScriptHost::Expose("AddManager", AddManager);
    ScriptHost::Expose("Manager", [](Arguments given) -> Any {
        return Handle<BaseManager>(GameDocument::Managers()[given[0].As<std::string>()]);
    });
    ScriptHost::Expose("Component", [](Arguments given) -> Any {
        return given[0].As<Handle<Node>>()->GetComponent(given[1].As<std::string>());
    });
    ScriptHost::Expose("Text",
                       [](Arguments given) -> Any { return Localized(FromAny<int>(given[0])); });
    ScriptHost::Expose("Log", [](Arguments given) {
        Log::Info(given[0].As<std::string>());
        return Any();
    });
}

std::string PublicKey() {
    // The key is stored as hex text, so surrounding white space is trimmed before decoding.
    return FromHex(Trim(Resources::Load<TextAsset>(ScriptPackage::KeyResource)->bytes))
        .value_or("");
}

}  // namespace

bool HotMgr::Start() {
    Ref<TextAsset> package;
    Guard("loading the scripts",
          [&] { package = AC_ILAssembly::GetAsset<TextAsset>(AC_ILAssembly::Items::DyncDll_dll); });
    // A failed load leaves the package empty, and the answer is then false without trying to start
    // anything.
    return package && Start(package->bytes);
}

bool HotMgr::Start(std::string_view package) {
    bool started = false;
    Guard("starting the scripts", [&] {
        // Opening comes first: if it throws, no native function has been exposed and no script has
        // run.
        const ScriptPackage::Files files = ScriptPackage::Open(package, PublicKey());
        ExposeClient();
        for (const auto& [path, source] : files) {
            ScriptHost::Run(path, source);
        }
        // Set last, so an error in any earlier step leaves it false; an Init that returns nothing
        // also counts as false.
        started = ScriptHost::Invoke("hot.HotApp", "Init").AsOr(false);
    });
    return started;
}

}  // namespace r47
