/*
 * Registers fixed-text answers about the application, each captured when it is registered.
 */
#include "config/services/app_services.hpp"

namespace tessil {

void add_app_services(ServiceRegistry& registry, const AppConfig& config, std::string shell_version) {
  // The handler owns its copy of the text, so config need not outlive this call.
  auto answer_with = [&registry](const std::string& key, std::string value) {
    registry.add(key, [value = std::move(value)](const ServiceCall& call) { call.answer(nlohmann::json(value)); });
  };
  answer_with("plugin:app|name", config.product_name);
  answer_with("plugin:app|version", config.version);
  answer_with("plugin:app|identifier", config.identifier);
  answer_with("plugin:app|host_version", std::move(shell_version));
}

}  // namespace tessil
