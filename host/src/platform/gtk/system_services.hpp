#pragma once

#include <string>

#include "lib/platform/hot_keys.hpp"
#include "lib/platform/services.hpp"

namespace tessil::gtk {

/// Stands in for the system-wide shortcut service, which this build does not provide: every
/// registration fails with a text that says so.
class MissingHotKeys : public HotKeyService {
 public:
  void set_handler(Handler) override {}
  Status register_shortcut(const Combination& combination) override;
  Status unregister_all() override { return {}; }
};

}  // namespace tessil::gtk
