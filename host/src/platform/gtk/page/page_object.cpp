#include "platform/gtk/page/page_object.hpp"

#include <sys/random.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tessil::gtk {

namespace {

std::string js_string(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// Kept as templates so the page-side contract reads in one place; the @NAMES@ are replaced by
// JSON string literals.
//
// The page's half, in the page's own script world. It holds no secret: a request goes to the
// bridge's half as the text {"cmd":…,"args":…} in an event on the document, which that half
// takes by cancelling it, and the answer comes back the same way. The helpers are taken before
// any page script runs, so a page that replaces them later still reaches the host.
constexpr std::string_view kPageTemplate = R"JS((() => {
  const label = @LABEL@;
  const doc = document;
  const apply = Reflect.apply;
  const dispatch = EventTarget.prototype.dispatchEvent;
  const detailOf = Object.getOwnPropertyDescriptor(CustomEvent.prototype, "detail").get;
  const EventCtor = CustomEvent;
  const stringify = JSON.stringify, parse = JSON.parse;
  const PromiseCtor = Promise;
  const indexOf = String.prototype.indexOf, slice = String.prototype.slice;
  const pending = new Map();
  const mapGet = Map.prototype.get, mapSet = Map.prototype.set, mapDelete = Map.prototype.delete;
  let nextRequest = 1;
  apply(EventTarget.prototype.addEventListener, doc, [@ANSWER_EVENT@, (event) => {
    const text = apply(detailOf, event, []);
    if (typeof text !== "string") return;
    const colon = apply(indexOf, text, [":"]);
    const id = +apply(slice, text, [0, colon]);
    const settle = apply(mapGet, pending, [id]);
    if (settle === undefined) return;
    apply(mapDelete, pending, [id]);
    settle(apply(slice, text, [colon + 1]));
  }]);
  const invoke = (cmd, args) => {
    let text;
    try {
      text = stringify({ cmd, args: args === undefined ? {} : args });
    } catch (error) {
      return PromiseCtor.reject(String(error));
    }
    return new PromiseCtor((resolve, reject) => {
      const id = nextRequest++;
      apply(mapSet, pending, [id, (reply) => {
        if (reply === "") { reject("message refused"); return; }
        let answer;
        try { answer = parse(reply); } catch (error) { reject("unreadable answer"); return; }
        if (answer.ok) resolve(answer.value === undefined ? null : answer.value);
        else reject(String(answer.error));
      }]);
      const request = new EventCtor(@REQUEST_EVENT@, { detail: id + ":" + text, cancelable: true });
      if (apply(dispatch, doc, [request])) {
        apply(mapDelete, pending, [id]);
        reject("message refused");
      }
    });
  };
  const callbacks = new Map();
  let nextCallback = 1;
  const internals = Object.freeze({
    label,
    invoke,
    transformCallback(fn) {
      const id = nextCallback++;
      callbacks.set(id, fn);
      return id;
    },
    dispatchChannel(id, payload) {
      const fn = callbacks.get(id);
      if (typeof fn === "function") fn(payload);
    },
  });
  Object.defineProperty(window, "__TESSIL_INTERNALS__", {
    value: internals, writable: false, configurable: false, enumerable: false,
  });
})();
)JS";

// The bridge's half, in a script world of its own that no page script can enter: only it sees
// the channel and the token. It puts the token in front of the page's text as text, so nothing
// of the page's runs while the message is built.
constexpr std::string_view kBridgeTemplate = R"JS((() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[@CHANNEL@];
  if (!handler) return;
  const token = @TOKEN@;
  const tokenMember = "{\"token\":" + JSON.stringify(token) + ",";
  document.addEventListener(@REQUEST_EVENT@, (event) => {
    const request = event.detail;
    if (typeof request !== "string") return;
    const colon = request.indexOf(":");
    const id = request.slice(0, colon);
    if (!/^[0-9]+$/.test(id)) return;
    event.preventDefault();
    const answer = (reply) => {
      document.dispatchEvent(new CustomEvent(@ANSWER_EVENT@, { detail: id + ":" + reply }));
    };
    const text = request.slice(colon + 1);
    if (!text.startsWith("{")) {
      answer("");
      return;
    }
    handler.postMessage(tokenMember + text.slice(1)).then((reply) => answer(String(reply)), () => answer(""));
  });
})();
)JS";

constexpr std::string_view kRequestEvent = "tessil-bridge-request";
constexpr std::string_view kAnswerEvent = "tessil-bridge-answer";

void replace_once(std::string& text, std::string_view marker, const std::string& value) {
  auto at = text.find(marker);
  if (at == std::string::npos) throw std::logic_error("page script template lost a marker");
  text.replace(at, marker.size(), value);
}

void replace_events(std::string& script) {
  replace_once(script, "@REQUEST_EVENT@", js_string(kRequestEvent));
  replace_once(script, "@ANSWER_EVENT@", js_string(kAnswerEvent));
}

}  // namespace

std::string page_object_script(std::string_view label) {
  std::string script(kPageTemplate);
  replace_once(script, "@LABEL@", js_string(label));
  replace_events(script);
  return script;
}

std::string bridge_script(std::string_view token) {
  std::string script(kBridgeTemplate);
  replace_once(script, "@CHANNEL@", js_string(kBridgeChannel));
  replace_once(script, "@TOKEN@", js_string(token));
  replace_events(script);
  return script;
}

std::string page_data_script(std::string_view name, const nlohmann::json& value) {
  return "window[" + js_string(name) + "] = " + value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + ";";
}

Result<std::string> channel_script(double channel_id, const nlohmann::json& payload) {
  constexpr double kMaxSafeInteger = 9007199254740991.0;
  if (!std::isfinite(channel_id) || channel_id < 0 || channel_id > kMaxSafeInteger ||
      std::floor(channel_id) != channel_id) {
    return fail("invalid channel id");
  }
  auto id = static_cast<std::uint64_t>(channel_id);
  return "window.__TESSIL_INTERNALS__.dispatchChannel(" + std::to_string(id) + ", " +
         payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ");";
}

std::string new_window_token() {
  std::array<unsigned char, 32> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) throw std::runtime_error("no random bytes for a window token");
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

}  // namespace tessil::gtk
