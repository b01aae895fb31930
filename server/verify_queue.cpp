/*
 * Runs stored replays through the worker and records their verdicts, either for one row on demand
 * or from a bounded queue drained by worker threads. The upload route reserves a Slot first, which
 * counts against capacity until Fill moves its id into waiting_ or the Slot's destruction gives
 * the place back. waiting_, reserved_ and stopping_ are guarded by mutex_, and ready_ wakes the
 * threads. Each thread pops an id, runs Verify_Stored with stopping_ as its cancel flag, logs and
 * measures the verdict, and tells the table cache when a verdict was stored; Stop sets stopping_
 * and joins the threads.
 */
#include "server/verify_queue.h"

#include "server/access_log.h"

namespace hofd {

StoredVerdict Verify_Stored(Store& store, const WorkerSetup& setup, std::int64_t id, bool pending_only,
                            const std::atomic<bool>* cancel) {
  StoredVerdict result;
  const std::optional<StoredResult> row = store.Get(id);
  // No row: found keeps its default, NoRow, and nothing is re-run.
  if (!row) return result;
  if (pending_only && row->state != ReplayState::Pending) {
    result.found = StoredVerdict::Found::NotPending;
    return result;
  }
  const std::optional<std::vector<std::uint8_t>> replay = store.Replay(id);
  if (!replay) {
    result.found = StoredVerdict::Found::NoReplay;
    return result;
  }
  result.found = StoredVerdict::Found::Row;
  const ExpectedResult expected{row->game, row->score, row->level, row->mode, row->difficulty};
  result.verdict = Check_Replay(setup, expected, *replay, cancel);
  // A Failed outcome is the server's side, so nothing is stored and the row stays pending for a
  // later start; the score read above goes with the verdict, which the store takes only while the
  // row still holds it.
  if (result.verdict.outcome != Verdict::Outcome::Failed)
    result.stored = store.Set_Verdict(id, row->score, result.verdict.state, result.verdict.reason);
  return result;
}

VerifyQueue::VerifyQueue(Store& store, TableCache& tables, Metrics& metrics, WorkerSetup setup, std::size_t capacity,
                         int workers)
    : store_(store), tables_(tables), metrics_(metrics), setup_(std::move(setup)), capacity_(capacity) {
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

VerifyQueue::~VerifyQueue() { Stop(); }

VerifyQueue::Slot::~Slot() {
  // An empty or moved-from Slot holds no reservation and gives nothing back.
  if (!queue_) return;
  std::lock_guard lock(queue_->mutex_);
  --queue_->reserved_;
}

void VerifyQueue::Slot::Fill(std::int64_t id) {
  if (!queue_) return;
  {
    std::lock_guard lock(queue_->mutex_);
    // The reservation becomes a waiting id under one lock, so the sum Reserve checks stays the
    // same across the move.
    --queue_->reserved_;
    queue_->waiting_.push_back(id);
    queue_->Publish_Length();
  }
  queue_->ready_.notify_one();
  // Clearing queue_ makes the destructor skip a second decrement.
  queue_ = nullptr;
}

VerifyQueue::Slot VerifyQueue::Reserve() {
  std::lock_guard lock(mutex_);
  // Example: capacity 10 with 7 waiting and 3 reserved is full; the empty Slot answers Held()
  // false.
  if (stopping_ || waiting_.size() + reserved_ >= capacity_) return Slot();
  ++reserved_;
  return Slot(this);
}

void VerifyQueue::Add(const std::vector<std::int64_t>& ids) {
  {
    std::lock_guard lock(mutex_);
    // Add ignores capacity and reserved_, so the pending rows queued at a start may exceed what
    // Reserve would allow.
    waiting_.insert(waiting_.end(), ids.begin(), ids.end());
    Publish_Length();
  }
  ready_.notify_all();
}

std::size_t VerifyQueue::Length() const {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

void VerifyQueue::Publish_Length() { metrics_.Set_Verify_Queue(waiting_.size()); }

void VerifyQueue::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Setting it under the lock means a thread between its wait predicate and its sleep cannot
    // miss the notify below.
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
}

void VerifyQueue::Work() {
  for (;;) {
    std::int64_t id;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      // Ids still waiting at a stop are dropped; their rows stay pending in the store.
      if (stopping_) return;
      id = waiting_.front();
      waiting_.pop_front();
      Publish_Length();
    }
    const std::string row = "replay of row " + std::to_string(id);
    try {
      const StoredVerdict done = Verify_Stored(store_, setup_, id, true, &stopping_);
      // The row is gone, no longer pending, or has no kept replay: there is nothing to record.
      if (done.found != StoredVerdict::Found::Row) continue;
      const Verdict& v = done.verdict;
      if (v.outcome == Verdict::Outcome::Failed && stopping_) continue;  // pending, for the next start
      metrics_.Observe_Verification(Outcome_Text(v.outcome), v.seconds);
      if (v.outcome == Verdict::Outcome::Failed) {
        Log_Event(row + ": " + v.reason + "; it stays pending");
        continue;
      }
      Log_Event(row + ": " + Replay_State_Text(v.state) + (v.reason.empty() ? "" : ": " + v.reason));
      // Only a verdict the store took changes the tables.
      if (done.stored) tables_.Changed();
    } catch (const StoreError& e) {
      // The row stays pending in the database; a start queues it again.
      Log_Event(row + ": the database failed: " + e.what());
    }
  }
}

}  // namespace hofd
