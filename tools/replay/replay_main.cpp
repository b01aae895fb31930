// brivale-replay: reads a replay file without a window, or sends a finished
// game's result and replay to the Internet Hall of Fame; brivale-replay
// --help tells the commands and what each prints. It checks replays against
// the level and piece files of the folder it sits in.
#include <iostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "replay/data_digest.h"
#include "replay/replay_file.h"
#include "replay_info.h"
#include "replay_options.h"
#include "replay_upload.h"
#include "replay_verify.h"

int main(int argc, char** argv) {
  std::string error;
  const std::optional<ReplayToolOptions> options =
      Read_Replay_Options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "brivale-replay: " << error << "\n";
    return kReplayRefused;
  }
  if (options->command == ReplayCommand::Help) {
    std::cout << Replay_Usage();
    return 0;
  }
  if (options->command == ReplayCommand::Upload) return Upload_Replay(*options, std::cout, std::cerr);
  const std::string data = options->data.empty() ? Executable_Folder() : options->data;
  const std::optional<ReplayFile> replay = Read_Replay_File(options->file, error);
  if (!replay) {
    std::cerr << "brivale-replay: " << error << "\n";
    return kReplayRefused;
  }
  if (options->command == ReplayCommand::Info) {
    std::cout << Replay_Info(*replay, Game_Data_Digest(data));
    return 0;
  }
  if (std::optional<std::string> refusal = Data_Refusal(*replay, data)) {
    std::cerr << "brivale-replay: " << options->file << ": " << *refusal << "\n";
    return kReplayRefused;
  }
  return Verify_Replay(*replay, data, std::cout);
}
