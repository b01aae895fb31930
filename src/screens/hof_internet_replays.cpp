/*
 * Internet_Replay_Row turns a verified row proof with a positive replay id into an offer whose
 * download field carries that id. Download_Internet_Replay later fetches the bytes for such an id
 * under the exchange notice and checks that they decode as a replay. It then writes them to
 * Internet_Replay_Path. Each failure opens the replay error dialog with its own message and yields
 * nothing.
 */
#include "screens/hof_internet_replays.h"

#include <vector>

#include "persist/record_text.h"
#include "online/replay_transfer.h"
#include "online/row_proofs.h"
#include "online/server_setting.h"
#include "platform/files.h"
#include "replay/replay_file.h"
#include "replay/replay_names.h"
#include "screens/hof_exchange.h"
#include "screens/replay_error_dialog.h"

std::optional<HofReplayRow> Internet_Replay_Row(int mode, int row) {
  if (mode < 0 || mode >= kHallOfFameModes || row < 0 || row >= kHallOfFamePlaces) return std::nullopt;
  const online::RowProof& proof = online::InternetProofs[std::size_t(mode)][std::size_t(row)];
  // Ids below 1 are refused, since a download of 0 marks a replay kept here.
  if (!proof.verified || proof.replay_id < 1) return std::nullopt;
  HofReplayRow offer;
  offer.player = Trim_Spaces(online::InternetHallOfFame[std::size_t(mode)][std::size_t(row)].Name);
  offer.download = proof.replay_id;
  return offer;
}

// Id 42 gives the replays folder followed by "internet-42" and the replay extension.
std::string Internet_Replay_Path(std::int64_t replay_id) {
  return Replays_Folder() + "internet-" + std::to_string(replay_id) + kReplayExtension;
}

std::optional<KeptReplay> Download_Internet_Replay(std::int64_t replay_id) {
  if (!online::Hof_Server() || replay_id < 1) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes;
  Run_Hof_Exchange([&](const online::WhileWaiting& waiting) {
    bytes = online::Get_Replay(*online::Hof_Server(), online::Replay_Download_Path(replay_id), waiting);
    return bytes.has_value();
  });
  // A close that came during the exchange returns quietly, without the error dialog.
  if (Hof_Exchange_Closing()) return std::nullopt;
  if (!bytes) {
    Tell_Replay_Error("The replay could not be fetched from the Internet Hall of Fame.");
    return std::nullopt;
  }
  std::string error;
  // Decoding serves only as a check here: the raw bytes, not the decoded replay, are what gets
  // written.
  if (!Decode_Replay(*bytes, error)) {
    Tell_Replay_Error("The Internet Hall of Fame sent no readable replay.");
    return std::nullopt;
  }
  const std::string path = Internet_Replay_Path(replay_id);
  if (!Create_Folders(Replays_Folder()) || !Write_File_Atomic(path, *bytes)) {
    Tell_Replay_Error("The replay could not be kept in the data folder.");
    return std::nullopt;
  }
  return KeptReplay{path, 0};
}
