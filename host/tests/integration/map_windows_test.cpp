// The general map window with the front end's test build: a second map sent to the reused
// window replaces the first one's page.
#include <gtest/gtest.h>

#include <string>

#include "integration/desktop_harness.hpp"
#include "integration/local_service.hpp"

namespace tessil::integration {
namespace {

#ifdef TESSIL_TEST_APP_PATH

// The window's page shows the map's route and its window routing listens.
bool shows_map(DesktopProcess& app, const std::string& window, const std::string& map_id) {
  return path_of(app, window) == "/map/" + map_id && page_eval(app, window, "return window.navigationReady === true") == true;
}

// Opens a map as the page's openMapInWindow does: recorded as the newest recent map, then asked for.
void open_last_map(DesktopProcess& app, const std::string& map_id) {
  app.eval("main", record_recent_map_script(map_id));
  app.value({{"op", "invoke"}, {"window", "main"}, {"cmd", "open_last_map"}, {"args", {{"mapId", map_id}, {"windowTitle", "Map"}}}});
}

TEST(MapWindows, TheReusedGeneralMapWindowFollowsTheSecondMap) {
  LocalService service;
  DesktopProcess app({TESSIL_TEST_APP_PATH, true, {}, true, service.page_env()});
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return path_of(app, "main") == "/desktop-entry"; }, std::chrono::seconds(40)))
      << app.out();
  const json ids = app.eval("main", sign_up_with_maps_script(2));
  const std::string first = ids.at(0), second = ids.at(1);

  open_last_map(app, first);
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return shows_map(app, "map-window-1", first); }, std::chrono::seconds(40)))
      << app.windows().dump() << app.out();

  open_last_map(app, second);
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return shows_map(app, "map-window-1", second); }))
      << path_of(app, "map-window-1") << app.windows().dump() << app.out();
  // One general map window, reused; its page replaced the first map's entry.
  EXPECT_FALSE(app.window("map-window-2").has_value());
  EXPECT_EQ(page_eval(app, "map-window-1", "return history.length"), 1);
}

#endif

}  // namespace
}  // namespace tessil::integration
