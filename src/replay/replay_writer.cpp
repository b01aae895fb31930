/*
 * Writes replay files on one background thread, one file at a time: each hand-over first joins the
 * previous write, and Finish_Replay_Writing joins the last one.
 */
#include "replay/replay_writer.h"

#include <atomic>
#include <thread>
#include <utility>

#include "platform/files.h"

namespace {
// The write under way, joined before the next starts and at exit.
struct Writer {
  std::thread thread;
  std::atomic<bool> wrote{false};
  void Join() {
    if (thread.joinable()) thread.join();
  }
  ~Writer() { Join(); }
};

Writer& The_Writer() {
  static Writer writer;
  return writer;
}
}  // namespace

void Write_Replay_Later(const std::string& path, ReplayFile replay) {
  Writer& writer = The_Writer();
  writer.Join();
  writer.thread = std::thread([&writer, path, replay = std::move(replay)] {
    if (Write_File_Atomic(path, Encode_Replay(replay))) writer.wrote = true;
    else Remove_File(path);
  });
}

bool Finish_Replay_Writing() {
  Writer& writer = The_Writer();
  writer.Join();
  // exchange clears the flag as it reads it, so each successful write is reported to one call
  // only.
  return writer.wrote.exchange(false);
}
