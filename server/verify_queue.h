// The replays waiting for their re-run, and the threads that run them: each
// thread runs one worker process at a time (see replay_check.h), stores the
// verdict and has the tables built again. The queue is bounded: the upload
// route holds a place (Reserve) before it keeps a replay, so that a full
// queue refuses a replay with nothing stored. A re-run that fails on the
// server's side (no worker, a stop) leaves its result pending; the results
// pending at a start are queued again.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "server/metrics.h"
#include "server/replay_check.h"
#include "server/store.h"
#include "server/table_cache.h"

namespace hofd {

// The re-run of a stored row's kept replay, its verdict stored.
struct StoredVerdict {
  enum class Found { Row, NoRow, NoReplay, NotPending };
  Found found = Found::NoRow;
  Verdict verdict;
  bool stored = false;  // Set_Verdict took it (the row still held its score)
};
// `pending_only`: a row no longer pending (another server sharing the
// database got to it first) is left alone. Throws StoreError.
StoredVerdict Verify_Stored(Store& store, const WorkerSetup& setup, std::int64_t id, bool pending_only,
                            const std::atomic<bool>* cancel = nullptr);

class VerifyQueue {
 public:
  VerifyQueue(Store& store, TableCache& tables, Metrics& metrics, WorkerSetup setup, std::size_t capacity,
              int workers);
  ~VerifyQueue();
  VerifyQueue(const VerifyQueue&) = delete;
  VerifyQueue& operator=(const VerifyQueue&) = delete;

  // A place in the queue, held until it is filled with a row id or let go.
  class Slot {
   public:
    Slot() = default;
    Slot(Slot&& other) noexcept : queue_(other.queue_) { other.queue_ = nullptr; }
    Slot& operator=(Slot&&) = delete;
    ~Slot();
    bool Held() const { return queue_ != nullptr; }
    void Fill(std::int64_t id);

   private:
    friend class VerifyQueue;
    explicit Slot(VerifyQueue* queue) : queue_(queue) {}
    VerifyQueue* queue_ = nullptr;
  };
  // A held slot, or an empty one when the queue is full.
  Slot Reserve();
  // Rows to verify whatever the queue holds (the pending rows at a start).
  void Add(const std::vector<std::int64_t>& ids);
  // Replays waiting (not those being re-run).
  std::size_t Length() const;
  // Kills the re-runs in progress (their rows stay pending) and ends the threads.
  void Stop();

 private:
  void Work();
  void Publish_Length();  // with mutex_ held

  Store& store_;
  TableCache& tables_;
  Metrics& metrics_;
  WorkerSetup setup_;
  std::size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::int64_t> waiting_;
  std::size_t reserved_ = 0;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> threads_;
};

}  // namespace hofd
