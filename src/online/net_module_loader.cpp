// The game opens the network module when it first goes online: beside its
// executable (a build tree, or a game unpacked into one folder), else in the
// installed module folder relative to the executable's folder.
#include <dlfcn.h>

#include <cstdio>
#include <mutex>

#include "core/program_folder.h"
#include "online/net_calls.h"
#include "platform/files.h"

#ifndef BRIVALE_MODULE_RELATIVE
#define BRIVALE_MODULE_RELATIVE ""
#endif

namespace online {

const NetCalls* Net_Calls() {
  static const NetCalls* calls = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    std::string errors;
    // The same two places as the game's data, each with the module's name.
    for (const std::string& folder : Program_Folder_Candidates(Executable_Folder(), BRIVALE_MODULE_RELATIVE)) {
      const std::string path = folder + "/" + kNetModuleFile;
      void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!module) {
        errors += std::string(errors.empty() ? "" : "; ") + dlerror();
        continue;
      }
      using Entry = const NetCalls* (*)();
      if (auto entry = reinterpret_cast<Entry>(dlsym(module, kNetModuleEntry))) calls = entry();
      if (calls) return;  // the module stays open for the rest of the run
      dlclose(module);
    }
    // Said once; every exchange then fails as it does with no network.
    std::fprintf(stderr, "brivale: the online Hall of Fame is not available (%s)\n", errors.c_str());
  });
  return calls;
}

}  // namespace online
