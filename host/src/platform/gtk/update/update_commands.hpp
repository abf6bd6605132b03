#pragma once

#include "config/services/service_registry.hpp"
#include "platform/gtk/update/update_service.hpp"

namespace tessil {
class App;
}

namespace tessil::update {

/// Installs the pages' update and relaunch commands: `plugin:updater|check` answers
/// {rid, version, date, body} or null; `plugin:updater|download_and_install` {rid, channel}
/// sends its events to the calling window's channel and resolves null once the package is
/// installed; `plugin:process|restart` relaunches the program. The updater's calls run on the
/// command pool; `service` must outlive `app`'s pool.
void add_update_services(ServiceRegistry& registry, App& app, UpdateService& service);

}  // namespace tessil::update
