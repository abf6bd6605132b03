#pragma once

#include <mutex>

namespace tessil {

/// The host's managed storage service: one lock around a slot that stays empty until the
/// storage is initialised. Every operation of the store goes through it.
class StorageService {
 public:
  StorageService() = default;
  StorageService(const StorageService&) = delete;
  StorageService& operator=(const StorageService&) = delete;

  bool is_initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
  }

 private:
  mutable std::mutex mutex_;
  bool initialized_ = false;
};

}  // namespace tessil
