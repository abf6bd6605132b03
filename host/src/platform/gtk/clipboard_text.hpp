#pragma once

#include "lib/platform/services.hpp"

namespace tessil::gtk {

/// The desktop's clipboard (the CLIPBOARD selection), read and written as UTF-8 text through
/// GTK. Main thread only.
class GtkClipboardText : public Clipboard {
 public:
  void read_text(TextReceiver done) override;
  Status write_text(const std::string& text) override;
};

}  // namespace tessil::gtk
