/*
 * Checks each service call against the permission table before looking up its handler, so a
 * refused key never reveals whether a handler exists.
 */
#include "config/services/service_registry.hpp"

#include <stdexcept>

namespace tessil {

void ServiceRegistry::add(const std::string& key, ServiceHandler handler) {
  if (!permissions_.allowed().contains(key)) {
    throw std::logic_error("no page may call " + key + ": it is not in the permission table");
  }
  handlers_[key] = std::move(handler);
}

bool ServiceRegistry::route(const PluginCall& call) const {
  auto granted = permissions_.check(call.command, call.caller.label, call.local_origin);
  if (!granted) {
    call.answer(fail(granted.error()));
    // True means the call is dealt with, even by refusal.
    return true;
  }
  auto handler = handlers_.find(call.command);
  if (handler == handlers_.end()) return false;
  // The granted scopes are a local of route; a handler answering later must copy what it needs.
  handler->second(ServiceCall{call.caller, call.args, call.answer, *granted});
  return true;
}

PluginRouter ServiceRegistry::router() const {
  // Captures this, so the registry must outlive the router.
  return [this](const PluginCall& call) { return route(call); };
}

}  // namespace tessil
