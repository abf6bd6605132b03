#include <gtest/gtest.h>

#include "integration/desktop_harness.hpp"

namespace tessil::integration {
namespace {

#ifdef TESSIL_TEST_APP_PATH

// The front end's own page: its load has finished.
bool page_loaded(DesktopProcess& app) {
  try {
    return app.eval("main", "return document.readyState === 'complete'").get<bool>();
  } catch (const std::exception&) {
    return false;
  }
}

// The mapshot capture sound is an MP4 file of the front end's assets: the engine must
// offer to play MP4 audio and start the file at the volume the capture uses.
TEST(CaptureSound, StartsInTheHostPage) {
  DesktopProcess app({TESSIL_TEST_APP_PATH, true, {}, true});
  ASSERT_TRUE(DesktopProcess::wait_until([&] { return page_loaded(app); })) << app.err();

  const auto offered = app.eval("main", "return document.createElement('audio').canPlayType('audio/mp4')");
  EXPECT_NE(offered.get<std::string>(), "");

  // As the front end plays it: the file read from the app's own address, played from memory.
  const auto played = app.eval("main", R"js(
    const answer = await fetch('/screenshot-soundeffect.mp4');
    const sound = new Audio(URL.createObjectURL(new Blob([await answer.arrayBuffer()], { type: 'audio/mp4' })));
    sound.volume = 0.4;
    try {
      await sound.play();
    } catch (error) {
      return { status: answer.status, started: false, error: String(error), code: sound.error && sound.error.code };
    }
    return { status: answer.status, started: !sound.paused, volume: sound.volume, duration: sound.duration };
  )js");
  EXPECT_EQ(played.value("started", false), true) << played.dump();
  EXPECT_NEAR(played.value("volume", 0.0), 0.4, 1e-6) << played.dump();
  EXPECT_GT(played.value("duration", 0.0), 0.1) << played.dump();
}

#endif

}  // namespace
}  // namespace tessil::integration
