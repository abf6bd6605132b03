#pragma once

#include "lib/platform/hot_keys.hpp"
#include "lib/platform/services.hpp"
#include "lib/platform/shell_builder.hpp"
#include "lib/platform/window_shell.hpp"

namespace tessil {

/// Everything the core needs from the operating system and the desktop shell. The GTK shell
/// and the headless test shell each fill one; the core never sees which. The services the
/// host itself never calls (clipboard, address opener) are reached by the pages
/// through the service router and may be absent.
struct Platform {
  WindowShell& shell;
  ShellBuilder& builder;
  HotKeyService& hot_keys;
  Autostart& autostart;
  SingleInstance& single_instance;
  Process& process;
  Clock& clock;
  ThreadLauncher& threads;
  LogSink& log;
  DataDirs& dirs;
  Clipboard* clipboard = nullptr;
  UrlOpener* url_opener = nullptr;
};

}  // namespace tessil
