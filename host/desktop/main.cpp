// babycare: the desktop player (see Player.h).

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/SceneCatalogue.h"
#include "host/desktop/InterruptSignals.h"
#include "host/desktop/Player.h"
#include "host/desktop/WritableDirectory.h"

namespace {

const char* const kUsage =
    "usage: babycare [--assets DIR] [--store DIR] [--lang CODE] [--scene NAME] [--trace FILE]\n"
    "  --assets DIR   the asset package (default: the one built into the build tree)\n"
    "  --store DIR    the writable directory (default: the user's data directory, kept between runs)\n"
    "  --lang CODE    the device language, e.g. fr (default: from the environment)\n"
    "  --scene NAME   open a scene of the game's scene catalogue after the launch (e.g. baby_toy_room)\n"
    "  --trace FILE   write the whole trace to FILE, as babycare-run does\n";

}  // namespace

int main(int argc, char** argv) {
  host::catchInterruptSignals();
  host::PlayerOptions options;
  options.assetsDir = BABYCARE_DEFAULT_ASSETS;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    bool known =
        arg == "--assets" || arg == "--store" || arg == "--lang" || arg == "--scene" || arg == "--trace";
    if (!known || i + 1 >= argc || argv[i + 1][0] == '\0') {
      std::fprintf(stderr, "babycare: %s %s\n%s", std::string(arg).c_str(),
                   known ? "needs a value" : "is not an option", kUsage);
      return 2;
    }
    std::string value = argv[++i];
    if (arg == "--assets") {
      std::error_code ec;
      if (!std::filesystem::is_directory(value, ec)) {
        std::fprintf(stderr, "babycare: --assets %s: no such directory\n", value.c_str());
        return 2;
      }
      options.assetsDir = value;
    } else if (arg == "--store") {
      if (std::string why = host::whyNotWritableDirectory(value); !why.empty()) {
        std::fprintf(stderr, "babycare: --store %s: %s\n", value.c_str(), why.c_str());
        return 2;
      }
      options.writableDir = value;
    } else if (arg == "--scene") {
      if (!findCatalogueEntry(value)) {
        std::fprintf(stderr, "babycare: --scene %s: no such scene; the catalogue has:\n", value.c_str());
        for (const CatalogueEntry& e : sceneCatalogue()) std::fprintf(stderr, "  %s\n", e.name.c_str());
        return 2;
      }
      options.scene = value;
    } else if (arg == "--trace") {
      options.traceFile = value;
    } else {
      options.language = value;
    }
  }
  return host::Player(options).run();
}
