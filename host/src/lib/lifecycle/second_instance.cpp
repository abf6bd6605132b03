#include "lib/lifecycle/second_instance.hpp"

#include "lib/app/app.hpp"

namespace tessil {

void on_second_instance(App& app, const std::vector<std::string>& /*args*/, const std::string& /*cwd*/) {
  app.log().out("🔄 Single instance detected, focusing existing window");
  WindowShell& shell = app.shell();
  auto main = shell.find("main");
  if (!main) return;
  // Each request is independent: a window that refuses one may still honour the next.
  (void)shell.unminimize(*main);
  (void)shell.show(*main);
  (void)shell.focus(*main);
}

}  // namespace tessil
