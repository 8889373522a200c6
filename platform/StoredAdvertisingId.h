#pragma once

#include <string>

#include "platform/AdvertisingIdService.h"

namespace platform {

/// The desktop's id: a random one made once per install and kept in the
/// data folder (advertising_id), like a phone's reset-able id. Tracking is allowed.
class StoredAdvertisingId final : public AdvertisingIdService {
 public:
  void RequestAdvertisingId(Callback callback) override;
  /// The stored id, made and stored first when there is none; "" when nothing can be stored.
  static std::string LoadOrCreate(const std::string& folder);
};

}  // namespace platform
