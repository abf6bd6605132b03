#include <cstdlib>
#include <memory>

#include "config/app_context.hpp"
#include "platform/gtk/desktop_main.hpp"
#ifdef TESSIL_TEST_DRIVER
#include "platform/gtk/driver/test_driver.hpp"
#endif

// The desktop program. Test builds add the control socket the integration tests drive it by,
// and keep the addresses pages ask to open instead of opening them.
int main() {
  // Built-in data only: building it reads nothing and cannot fail, so no thread of its own.
  static const tessil::AppContext context = tessil::generated_context();
  tessil::gtk::DesktopOptions options;
#ifdef TESSIL_TEST_DRIVER
  static tessil::gtk::RecordingUrlOpener opener;
  options.url_opener = &opener;
  options.before_run = [](tessil::gtk::DesktopShell& shell, tessil::App& app) -> std::shared_ptr<void> {
    return tessil::gtk::TestDriver::from_environment(shell, opener, app.log());
  };
  // Tests point the updater at their own loopback endpoint and key; release builds never look.
  if (const char* endpoint = std::getenv("TESSIL_TEST_UPDATE_ENDPOINT")) options.update_endpoint = endpoint;
  if (const char* pubkey = std::getenv("TESSIL_TEST_UPDATE_PUBKEY")) options.update_pubkey = pubkey;
  // Tests start their services on free ports and hand the pages the addresses.
  if (const char* urls = std::getenv("TESSIL_TEST_SERVICE_URLS")) options.service_urls = urls;
#endif
#ifdef TESSIL_STARTUP_TRACE
  options.trace_startup = true;
#endif
  return tessil::gtk::run_desktop(context, options);
}
