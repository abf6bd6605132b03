#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/lifecycle/lifecycle_commands.hpp"
#include "platform/headless/headless_app.hpp"
#include "support/temp_home.hpp"

namespace tessil::testing {

/// A headless host in a temporary home with the two windows the configuration creates (the
/// visible splash window and the hidden `main`) and the lifecycle commands installed.
class LifecycleTest : public TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    host = std::make_unique<headless::HeadlessApp>();
    install_lifecycle_commands(host->app.dispatcher());
  }
  void TearDown() override {
    host.reset();
    TempHome::TearDown();
  }

  void create_windows(bool with_main = true) {
    ASSERT_TRUE(host->shell.create("splashscreen", "splash.html", "Tessil", {.visible = true}));
    if (with_main) {
      ASSERT_TRUE(host->shell.create("main", "index.html", "Tessil", {.visible = false}));
    }
  }

  /// The shell's window requests as "op label", in order, without the windows' creation.
  std::vector<std::string> window_ops() {
    std::vector<std::string> ops;
    for (const auto& op : host->shell.ops()) {
      if (op.op != "create") ops.push_back(op.op + " " + op.label);
    }
    return ops;
  }

  std::unique_ptr<headless::HeadlessApp> host;
};

}  // namespace tessil::testing
