#pragma once

namespace tessil {

class App;

/// The setup hook, run on the main thread once the event loop is ready and the configured
/// windows exist: starts `async_setup` on the command pool and returns without waiting.
void setup_app(App& app);

/// The setup task: runs `setup_application` and reports that it is done.
void async_setup(App& app);

/// The host's half of start-up: after two seconds reports "backend" to the splash handshake,
/// checks the `main` window, then sets up storage, shortcuts and autostart. Every failing step
/// is reported and passed over, so it always completes.
void setup_application(App& app);

}  // namespace tessil
