/*
 * The command line of the packer. Run works out default paths from where the program lies, lets
 * pairs of arguments replace them, then either draws a sheet or packs the bundles, and last makes
 * a patch if a version was given. The patch comes after packing because it compares the packed
 * output with what players have. Errors travel as exceptions up to main, which prints them and
 * returns 1.
 */
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "devtools/pack/packer.h"
#include "devtools/pack/patch.h"

namespace r47::pack {
namespace {

// Printed for a command line that Run can't take. An option added to the dictionary in Run needs
// its line here as well.
constexpr const char* Usage = R"(Usage: r47-pack [OPTION VALUE]...
Packs the content into bundles. Paths default to those of the checkout and build it is in.

  --content FOLDER  the content's sources
  --names FOLDER    the catalogues' name lists
  --schema FILE     the descriptor set of the schemas
  --out FOLDER      where the bundles go
  --key FILE        the private key that signs the scripts; made when it is missing
  --made FOLDER     content that programs made, laid out as the content's sources are
  --icons FILE      the icon set that shapes draw their icons from (devtools/setup installs it)
  --sheet PATTERN   packs nothing, but draws the pictures of these names into sheet.png

After packing it can make a patch; see docs/updates.md.

  --patch VERSION       such as 1.0.1.0
  --installed FOLDER    the packed content that players have
  --publish FOLDER      the edition's folder on the update server
  --version-file NAME   pending_version.txt offers it only to testers
)";

// Where devtools/setup installs the icon set in a checkout.
constexpr const char* IconSet = "build/npm/node_modules/@iconify-json/game-icons/icons.json";

// Both are empty unless given, and an empty folder would make the patch's paths relative to
// wherever the program was started.
void Publish(const PatchOrder& order) {
    if (order.installed.empty() || order.output.empty()) {
        throw Error("--patch needs --installed and --publish");
    }
    std::cout << Format("Patch {0}: {1}\n", order.version, Join(", ", MakePatch(order)));
}

int Run(std::span<char*> arguments) {
    // Links are resolved and two levels dropped: /w/build/debug/bin/r47-pack gives /w/build/debug.
    const Path build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    // The build folder names its checkout, since it may lie elsewhere through a link.
    std::string named;
    std::ifstream file(build / "checkout");
    std::getline(file, named);
    // When the file is missing the line stays empty, and the checkout is taken to be two levels
    // above the build folder: /w for /w/build/debug.
    const Path checkout = named.empty() ? build.parent_path().parent_path() : Path(named);
    // This is also the list of options that exist, as the loop below refuses a name that is not a
    // key here. An empty --sheet or --patch leaves that step out.
    Dict<std::string, std::string> options = {{"--content", checkout / "content"},
                                              {"--names", checkout / "src/catalog/names"},
                                              {"--schema", build / "generated/schema.desc"},
                                              {"--out", build / "content"},
                                              {"--key", Sources().key},
                                              {"--made", build / "made_content"},
                                              {"--icons", checkout / IconSet},
                                              {"--sheet", ""},
                                              {"--patch", ""},
                                              {"--installed", ""},
                                              {"--publish", ""},
                                              {"--version-file", "version.txt"}};
    // Arguments are taken two at a time, so a name at the end without its value is refused just as
    // an unknown name is.
    for (; !arguments.empty(); arguments = arguments.subspan(2)) {
        if (arguments.size() < 2 || !options.ContainsKey(arguments[0])) {
            std::cerr << Usage;
            // Asking for help counts as success, and a wrong command line gives 2, apart from the
            // 1 that main returns for errors.
            return arguments[0] == std::string_view("--help") ? 0 : 2;
        }
        options.Set(arguments[0], arguments[1]);
    }

    const Sources sources{options["--content"],   options["--names"], options["--schema"],
                          Cache::DefaultFolder(), options["--key"],   options["--made"],
                          options["--icons"]};
    // The sheet lands in the folder that the program was started in. It takes the place of packing
    // but not of the patch below, which would then use the bundles already in --out.
    if (!options["--sheet"].empty()) {
        Files::Write(std::filesystem::absolute("sheet.png"),
                     DrawSheet(sources, options["--sheet"]));
    } else if (const int count = Pack(sources, options["--out"]).Count(); count > 0) {
        // Nothing is printed when every bundle was up to date.
        std::cout << Format("Bundles packed: {0}\n", count);
    }
    if (!options["--patch"].empty()) {
        // The values fill the order by position, so they must keep its sequence. The folder just
        // packed into is the one compared with the installed content.
        Publish({options["--installed"], options["--out"], options["--patch"], options["--publish"],
                 options["--version-file"]});
    }
    return 0;
}

}  // namespace
}  // namespace r47::pack

// The time zone is set before Run, since packing starts threads and changing the environment
// beside them is not safe. The final 0 keeps a TZ that the user has set.
int main(int count, char** arguments) {
    // Bundles stamp their files with the local time. Without TZ the C library reads the zone afresh
    // at each stamp, under a lock that the thread sanitizer cannot see; this names the same zone.
    setenv("TZ", ":/etc/localtime", 0);
    try {
        // Skips the program's own name, so that Run sees only options and values.
        return r47::pack::Run(std::span(arguments + 1, count - 1));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
