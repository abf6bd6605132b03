#pragma once

#include "lib/platform/services.hpp"

namespace tessil::gtk {

/// Hands an address to the desktop's default handler for its scheme (the browser, the mail
/// program) through GIO, which starts it directly, never through a shell. It checks nothing
/// itself: it is used behind CheckedUrlOpener. Main thread only.
class DefaultBrowserOpener : public UrlOpener {
 public:
  Status open(const std::string& url) override;
};

}  // namespace tessil::gtk
