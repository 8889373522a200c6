/*
 * Keeps a schedule of notifications in memory, writes it whole to a JSON file after changes and,
 * when showing is on, runs a worker thread that Initialize starts. The worker wakes on a signal or
 * after half a second, closes what Hide queued, then shows what has fallen due. One mutex guards
 * the shared state and is released before file writes, listeners and bus calls. Load, Store,
 * ShowDue and CloseRequested lock it themselves, so calling them with it held would deadlock.
 */
#include "platform/StoredLocalNotifications.h"

#include <climits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "platform/DataDirectory.h"
#include "platform/FileCaps.h"
#include "platform/FileSystem.h"
#include "platform/NotificationBus.h"
#include "platform/OutsideJson.h"

namespace platform {
namespace {
constexpr auto kPollInterval = std::chrono::milliseconds(500);

std::string SchedulePath() { return FileSystem::Join(DataDirectory::Path(), StoredLocalNotifications::FileName); }

nlohmann::json ToJson(const LocalNotification& n) {
  return {{"id", n.id}, {"title", n.title}, {"text", n.text}, {"badge", n.badge}, {"when", n.when.ToIsoString()}};
}

// A missing member counts as success and leaves out as it was; only a member of the wrong type or
// range fails.
template <class T>
bool Member(const nlohmann::json& j, const char* name, T& out) {
  const auto it = j.find(name);
  if (it == j.end()) return true;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return false;
  } else {
    // The range is tested before get, which would narrow a larger number without an error:
    // 3000000000 is refused here.
    if (!it->is_number_integer() || *it < INT_MIN || *it > INT_MAX) return false;
  }
  out = it->get<T>();
  return true;
}

// An entry of the wrong shape is skipped; the file is ours, but it lives in
// the player's folder and may have been edited.
std::optional<LocalNotification> FromJson(const nlohmann::json& j) {
  // Only the id has to be present; a missing title, text or badge keeps the value a new
  // LocalNotification has.
  if (!j.is_object() || !j.contains("id")) return std::nullopt;
  LocalNotification n;
  std::string whenText;
  if (!Member(j, "id", n.id) || !Member(j, "title", n.title) || !Member(j, "text", n.text) ||
      !Member(j, "badge", n.badge) || !Member(j, "when", whenText)) {
    return std::nullopt;
  }
  auto when = LocalDateTime::Parse(whenText);
  if (!when) return std::nullopt;
  n.when = *when;
  return n;
}
}  // namespace

StoredLocalNotifications::StoredLocalNotifications(bool showOnDesktop)
    : showOnDesktop_(showOnDesktop), bus_(std::make_unique<NotificationBus>()) {}

// The flag is set under the mutex so that the signal cannot fall between the worker's check and
// its wait. The join must end before the members the worker uses are destroyed; without a worker
// there is nothing to join.
StoredLocalNotifications::~StoredLocalNotifications() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool StoredLocalNotifications::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

// The check and the queueing share one lock with the swap in Initialize, so a listener is either
// queued in time to be called there or called here, and not lost between the two.
void StoredLocalNotifications::WhenInitialized(std::function<void()> listener) {
  if (!listener) return;
  {
    std::lock_guard lock(mutex_);
    if (!initialized_) {
      listeners_.push_back(std::move(listener));
      return;
    }
  }
  listener();
}

void StoredLocalNotifications::Initialize(bool, int, bool) {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    if (initialized_) return;
    // Set under the same lock as the check, so a second call cannot reach the thread start;
    // assigning over a running std::thread would end the program.
    initialized_ = true;
    ready.swap(listeners_);
  }
  // Loading comes before the worker starts, so its first pass already sees the stored entries.
  Load();
  if (showOnDesktop_) worker_ = std::thread([this] { Work(); });
  for (auto& listener : ready) listener();
}

// The game has notifications to schedule from here on: the player is asked
// to allow them where the system wants that.
void StoredLocalNotifications::EnablePushNotification() {
  if (showOnDesktop_) NotificationBus::AskPermission();
}

void StoredLocalNotifications::Schedule(const LocalNotification& notification) {
  {
    std::lock_guard lock(mutex_);
    schedule_[notification.id] = notification;
    // Dropping the shown mark lets an id that is scheduled again be shown again at its new time.
    shown_.erase(notification.id);
  }
  Store();
  wake_.notify_all();
}

// Only queues the id; the bus call is made on the worker's thread, in CloseRequested.
void StoredLocalNotifications::Hide(int id) {
  {
    std::lock_guard lock(mutex_);
    toClose_.push_back(id);
  }
  wake_.notify_all();
}

void StoredLocalNotifications::Cancel(int id) {
  {
    std::lock_guard lock(mutex_);
    // An unknown id leaves the file untouched. The shown mark stays, so Hide can still find a
    // notification that is already on the desktop.
    if (schedule_.erase(id) == 0) return;
  }
  Store();
}

void StoredLocalNotifications::ScheduleAll(const std::vector<LocalNotification>& notifications) {
  if (notifications.empty()) return;
  if (showOnDesktop_) NotificationBus::AskPermission();
  {
    // The batch takes one lock and one file write; when an id occurs twice, the later entry wins.
    std::lock_guard lock(mutex_);
    for (const auto& n : notifications) {
      schedule_[n.id] = n;
      shown_.erase(n.id);
    }
  }
  Store();
  wake_.notify_all();
}

void StoredLocalNotifications::CancelAll(const std::vector<int>& ids) {
  size_t removed = 0;
  {
    std::lock_guard lock(mutex_);
    // erase gives 0 or 1, so an id listed twice counts once and the file is written only when
    // something went.
    for (int id : ids) removed += schedule_.erase(id);
  }
  if (removed > 0) Store();
}

std::vector<LocalNotification> StoredLocalNotifications::Scheduled() const {
  std::lock_guard lock(mutex_);
  std::vector<LocalNotification> out;
  for (const auto& [id, n] : schedule_) out.push_back(n);
  return out;
}

std::vector<LocalNotification> StoredLocalNotifications::ReadStoredSchedule() {
  return ParseSchedule(FileSystem::Current().ReadAll(SchedulePath(), FileCaps::NotificationSchedule).value_or(""));
}

std::vector<LocalNotification> StoredLocalNotifications::ParseSchedule(const std::string& text) {
  std::vector<LocalNotification> out;
  auto j = OutsideJson::Parse(text);
  // The value is not const, so a missing member is added as null and fails the array test;
  // indexing a const value by a missing name would be undefined.
  if (!j.is_object() || !j["notifications"].is_array()) return out;
  for (const auto& item : j["notifications"]) {
    if (auto n = FromJson(item)) out.push_back(*n);
  }
  return out;
}

void StoredLocalNotifications::Load() {
  std::vector<LocalNotification> stored = ReadStoredSchedule();
  std::lock_guard lock(mutex_);
  // emplace does not replace: an entry already in memory wins over the file's, and of equal ids in
  // the file the first one stays.
  for (const auto& n : stored) schedule_.emplace(n.id, n);
}

void StoredLocalNotifications::Store() const {
  nlohmann::json list = nlohmann::json::array();
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, n] : schedule_) list.push_back(ToJson(n));
  }
  if (!FileSystem::Current().WriteAtomic(SchedulePath(), nlohmann::json{{"notifications", list}}.dump(2) + "\n")) {
    engine::Log::Warning("The notification schedule cannot be written to " + SchedulePath());
  }
}

void StoredLocalNotifications::Work() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // The wait has no condition, as a needless wake-up costs just one more pass. A signal sent
    // during a pass is missed, but the timeout picks its work up about half a second later; it
    // also finds entries whose time has come, for which nobody signals.
    wake_.wait_for(lock, kPollInterval);
    if (stopping_) break;
    lock.unlock();
    CloseRequested();
    ShowDue();
    lock.lock();
  }
}

void StoredLocalNotifications::ShowDue() {
  const LocalDateTime now = LocalDateTime::Now();
  // Copies are taken under the lock so that the schedule may change while the bus is being called.
  // An entry whose time passed before the start is due as well.
  std::vector<LocalNotification> due;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, n] : schedule_) {
      if (n.when <= now && !shown_.count(id)) due.push_back(n);
    }
  }
  for (const auto& n : due) {
    auto desktopId = bus_->Notify(n);
    std::lock_guard lock(mutex_);
    // Marked shown even when the desktop refused it, so a broken bus is not asked every half second.
    shown_[n.id] = desktopId.value_or(0);
  }
}

void StoredLocalNotifications::CloseRequested() {
  std::deque<int> ids;
  std::vector<unsigned> desktopIds;
  {
    std::lock_guard lock(mutex_);
    // The swap empties the queue in one go; an id hidden after it waits for the next pass.
    ids.swap(toClose_);
    for (int id : ids) {
      auto it = shown_.find(id);
      // An id that is not on show is dropped, not remembered for later.
      if (it == shown_.end()) continue;
      // 0 marks a notification the desktop refused: there is nothing to close, but its mark still
      // goes.
      if (it->second != 0) desktopIds.push_back(it->second);
      shown_.erase(it);
    }
  }
  for (unsigned id : desktopIds) bus_->Close(id);
}

}  // namespace platform
