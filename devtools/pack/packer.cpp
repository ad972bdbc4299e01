/*
 * Gathers everything to be packed into a Plan of entries per bundle, then writes the bundles whose
 * stamps no longer match. Files, scripts, tables, battle data, texts and recipes each add their
 * entries before the plan is finished. An entry carries a key, which goes into the stamp, and a
 * function that makes its bytes, which runs only for a bundle that must be rebuilt. Resources
 * bypass the plan and are copied out as plain files, together with the public half of the script
 * key.
 */
#include "devtools/pack/packer.h"

#include "devtools/pack/battle.h"
#include "devtools/pack/cookbook.h"
#include "devtools/pack/tables.h"
#include "devtools/pack/texts/texts.h"
#include "devtools/pack/xml.h"
#include "engine/assets/bundle_file.h"
#include "engine/host/crypto.h"
#include "engine/script/script_package.h"

namespace r47::pack {
namespace {

constexpr const char* ResourcesFolder = "Resources";

// The files and folders of a feature that are not packed as they are.
bool IsSource(const std::string& name) {
    static const List<std::string> Names = {"texts.tsv",   "recipes.txt", "palette.txt",
                                            "shapes",      "stencils",    "tables",
                                            "scripts",     "README.md",   ResourcesFolder,
                                            "actions.txt", "layouts.txt", "Gameplay.asset"};
    return Names.Contains(name);
}

// Outside a container's folder, a file goes where its name is catalogued for a file of its sort.
std::string ContainerFor(const Catalogs& catalogs, const Path& file) {
    static const List<std::string> TemplateKinds = {"window", "template", "effect", "scene"};
    const auto fits = [&](const std::string& container) {
        // An empty kind means that this container's catalogue lacks the name. Otherwise XML files
        // fit only the template kinds and other files only the rest: login.xml fits a "window"
        // called login, and login.png does not.
        const std::string kind = catalogs[container].GetOr(file.stem().string());
        return !kind.empty() && TemplateKinds.Contains(kind) == (file.extension() == ".xml");
    };
    const List<std::string> fitting = catalogs.Keys().Where(fits);
    // UI takes the file when nothing fits, and also wins when several containers do.
    return fitting.IsEmpty() || fitting.Contains("UI") ? "UI" : fitting.First();
}

void PlanFiles(Plan& plan, const Path& content) {
    for (const Path& file : FilesBelow(content)) {
        const Path relative = file.lexically_relative(content);
        const List<std::string> steps = Split(relative.generic_string(), '/');
        // The first step is the feature, the second a container's folder, a source or the file
        // itself. Files directly in the content folder have no feature and are skipped. Only the
        // second step is checked, so a README.md deeper down is packed.
        if (steps.Count() < 2 || IsSource(steps[1])) {
            continue;
        }
        const std::string container =
            plan.catalogs().ContainsKey(steps[1]) ? steps[1] : ContainerFor(plan.catalogs(), file);
        Item item = plan.ItemFor(container, steps[0], file.stem(), file.extension(), {file});
        // The client's errors then lead straight to the source.
        item.path = "Assets/" + relative.generic_string();
        const std::string bytes = Files::Read(file);
        Entry entry = Entry::Of(item.path, bytes);
        entry.mentions = NamesInXml(bytes, file);
        plan.Add(item, entry);
    }
}

// Makes a key only when there is none, so later runs sign with the same one. Losing the file means
// a new pair, and with it another public key among the resources.
std::string PrivateKey(const Path& file) {
    if (!Files::Exists(file)) {
        Files::Write(file, Ed25519::NewPrivateKey(), Files::Access::OwnerOnly);
    }
    return Files::Read(file);
}

// The scripts of all features go into one sealed package. Their names are relative to the content
// folder and so include the feature, which keeps files of the same name apart. Without scripts
// nothing is planned.
void PlanScripts(Plan& plan, const Path& content, const std::string& key) {
    ScriptPackage::Files scripts;
    for (const Path& folder : FeatureFiles(content, "scripts")) {
        for (const Path& file : FilesBelow(folder)) {
            scripts.Add(file.lexically_relative(content).generic_string(), Files::Read(file));
        }
    }
    if (!scripts.IsEmpty()) {
        plan.Add(plan.ItemFor("ILAssembly", "scripts", "DyncDll_dll", ".bytes", {content}),
                 Entry::Of("", ScriptPackage::Seal(scripts, key)));
    }
}

void RemoveOthers(const Path& folder, FunctionRef<bool(const Path&)> isWanted) {
    for (const Path& file : Files::ListAll(folder)) {
        if (!isWanted(file)) {
            Files::Delete(file);
        }
    }
}

// Makes the output folder mirror the features' resources. Their own folders drop out of the
// target, so a.txt in two features would be the same file, and that is an error.
void CopyResources(const Path& content, const Path& output, const std::string& scriptKey) {
    const Path keyFile = output / Format("{0}.txt", ScriptPackage::KeyResource);
    WriteIfChanged(keyFile, ToHex(Ed25519::PublicKeyOf(scriptKey)));
    // Listing the key file first keeps a resource from taking its name, and keeps the clean-up at
    // the end from deleting it.
    Dict<std::string, Path> copied = {{keyFile, "the scripts' key"}};
    for (const Path& folder : FeatureFiles(content, ResourcesFolder)) {
        for (const Path& file : FilesBelow(folder)) {
            const std::string target = output / file.lexically_relative(folder);
            if (!copied.TryAdd(target, file)) {
                throw ContentError({file}, "this name is taken by " + copied[target].string());
            }
            WriteIfChanged(target, Files::Read(file));
        }
    }
    RemoveOthers(output, [&](const Path& file) { return copied.ContainsKey(file.string()); });
}

// Another build of the packer may make other bytes from the same sources.
std::string PackerStamp() {
    // The link leads to the running program, so the time is that of its last build, and a new
    // build outdates every bundle.
    const auto time = std::filesystem::last_write_time("/proc/self/exe").time_since_epoch();
    return ToString(static_cast<std::int64_t>(time.count()));
}

// Covers each entry's path and key, so adding, removing, renaming or changing one entry changes
// the stamp. The line breaks keep the end of one part from passing for the start of the next.
std::string StampOf(const Plan::Entries& entries) {
    std::string keys = PackerStamp();
    for (const auto& [path, entry] : entries) {
        keys += '\n' + path + '\n' + entry.key;
    }
    return Md5Hex(keys);
}

// Tells whether it had to be made. Its stamp goes first, in case the run is cut short.
bool UpdateBundle(const Plan::Entries& entries, const Path& file, const Path& stampFile) {
    const std::string stamp = StampOf(entries);
    if (Files::Exists(file) && Files::Exists(stampFile) && Files::Read(stampFile) == stamp) {
        return false;
    }
    // From here until the new stamp is written there is none, so a run that fails while making an
    // entry leaves the bundle to be rebuilt next time.
    Files::Delete(stampFile);
    Dict<std::string, std::string> made;
    for (const auto& [path, entry] : entries) {
        made.Add(path, entry.make());
    }
    WriteIfChanged(file, BundleFile::Pack(made));
    Files::Write(stampFile, stamp);
    return true;
}

List<std::string> WriteBundles(const Plan& plan, const Path& output) {
    const Path folder = output / "AssetBundles";
    const Path stamps = output / ".stamps";
    const List<std::string> names = plan.bundles().Keys();
    // Chars rather than bools, because a vector of bools packs several into one byte, and threads
    // that write neighbouring ones would disturb each other.
    std::vector<char> written(names.Count());
    ParallelFor(names.Count(), [&](int index) {
        const std::string& name = names[index];
        written[index] =
            UpdateBundle(plan.bundles()[name], folder / (name + ".bundle"), stamps / name);
    });
    // Bundles that are no longer planned go, and their stamps with them. Bundle files carry an
    // extension and stamps don't, hence stem here and filename below.
    RemoveOthers(folder, [&](const Path& file) { return names.Contains(file.stem()); });
    RemoveOthers(stamps, [&](const Path& file) { return names.Contains(file.filename()); });
    int index = 0;
    // The counter runs alongside the names, so this relies on Where testing each name once and in
    // order.
    return names.Where([&](const std::string&) { return written[index++]; });
}

}  // namespace

List<std::string> Pack(const Sources& sources, const Path& output) {
    Plan plan(ReadCatalogs(sources.names));
    plan.AddEntry(Bundles::Language, Entry::Of("Assets/Etc/language.bytes",
                                               EncodeLanguageFile(ReadTexts(sources.content))));
    PlanFiles(plan, sources.content);
    // Made content is optional: an empty path or a folder that doesn't exist is passed over.
    if (!sources.made.empty() && std::filesystem::is_directory(sources.made)) {
        PlanFiles(plan, sources.made);
    }
    // The same key signs the scripts and yields the public key in CopyResources. The two must
    // match for the signature to hold.
    const std::string scriptKey = PrivateKey(sources.key);
    PlanScripts(plan, sources.content, scriptKey);
    PlanTables(plan, sources.content, sources.schema);
    PlanBattle(plan, sources.content);
    Cookbook(sources.content, Cache(sources.cache), sources.drawings).AddTo(plan);
    // Comes after the last addition and before anything reads the bundles.
    plan.Finish();

    CopyResources(sources.content, output / ResourcesFolder, scriptKey);
    return WriteBundles(plan, output);
}

// The plan is only there for the cookbook to fill, and is dropped without writing a bundle. AddTo
// comes before Sheet.
std::string DrawSheet(const Sources& sources, const std::string& pattern) {
    Plan plan(ReadCatalogs(sources.names));
    Cookbook cookbook(sources.content, Cache(sources.cache), sources.drawings);
    cookbook.AddTo(plan);
    return cookbook.Sheet(pattern);
}

}  // namespace r47::pack
