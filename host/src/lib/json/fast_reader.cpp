#include "lib/json/fast_reader.hpp"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "lib/json/bounded_parser.hpp"

namespace tessil {

namespace {

using nlohmann::json;
using simdjson::dom::element;
using simdjson::dom::element_type;

// The reference reader keeps an integer written "-0" as a signed integer, and simdjson gives
// plain 0; a text that may hold one leaves its zeros to the reference reader. "-0" followed by
// a fraction, an exponent or a digit (an exponent such as "1e-05") is no such integer; one
// inside a string only costs the slower read.
bool may_hold_negative_zero(std::string_view text) {
  for (auto at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
    const char next = at + 2 < text.size() ? text[at + 2] : ' ';
    if (next != '.' && next != 'e' && next != 'E' && (next < '0' || next > '9')) return true;
  }
  return false;
}

// Copies simdjson's view of the document into the host's tree, the way the reference reader
// builds it: integers without a sign are unsigned, a repeated key keeps its last value, and
// nesting deeper than the limit is left to the reference reader to refuse.
class TreeCopier {
 public:
  static constexpr std::size_t kSmallObject = 16;

  explicit TreeCopier(bool zero_may_be_signed) : zero_may_be_signed_(zero_may_be_signed) {}

  // `depth` is the number of arrays and objects around `value`.
  bool copy(element value, json& out, std::size_t depth) {
    switch (value.type()) {
      case element_type::ARRAY: {
        if (depth >= kMaxJsonDepth) return false;
        simdjson::dom::array items;
        if (value.get(items) != simdjson::SUCCESS) return false;
        out = json::array();
        auto& array = out.get_ref<json::array_t&>();
        array.reserve(items.size());
        for (element item : items) {
          if (!copy(item, array.emplace_back(), depth + 1)) return false;
        }
        return true;
      }
      case element_type::OBJECT: {
        if (depth >= kMaxJsonDepth) return false;
        out = json::object();
        auto& object = out.get_ref<json::object_t&>();
        simdjson::dom::object members;
        if (value.get(members) != simdjson::SUCCESS) return false;
        if (members.size() <= kSmallObject) {
          for (auto member : members) {
            // Keys often come in order (the host writes them sorted), so the end is tried first.
            auto slot = object.try_emplace(object.end(), std::string(member.key));
            if (!copy(member.value, slot->second, depth + 1)) return false;
          }
          return true;
        }
        // A large object is sorted first, so every member goes in at the end of the map
        // instead of being searched for; of repeated keys the last one is kept.
        std::vector<simdjson::dom::key_value_pair> sorted;
        sorted.reserve(members.size());
        for (auto member : members) sorted.push_back(member);
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        for (std::size_t i = 0; i < sorted.size(); ++i) {
          if (i + 1 < sorted.size() && sorted[i + 1].key == sorted[i].key) {
            // A value that is dropped still counts towards the nesting limit, as it does for
            // the reference reader.
            if (!within_depth(sorted[i].value, depth + 1)) return false;
            continue;
          }
          auto slot = object.emplace_hint(object.end(), std::string(sorted[i].key), json());
          if (!copy(sorted[i].value, slot->second, depth + 1)) return false;
        }
        return true;
      }
      case element_type::INT64: {
        std::int64_t number = 0;
        if (value.get(number) != simdjson::SUCCESS) return false;
        if (number < 0) {
          out = number;
        } else if (number == 0 && zero_may_be_signed_) {
          return false;
        } else {
          out = static_cast<std::uint64_t>(number);
        }
        return true;
      }
      case element_type::UINT64:
        return scalar<std::uint64_t>(value, out);
      case element_type::DOUBLE:
        return scalar<double>(value, out);
      case element_type::STRING:
        return scalar<std::string_view>(value, out);
      case element_type::BOOL:
        return scalar<bool>(value, out);
      case element_type::NULL_VALUE:
        out = nullptr;
        return true;
    }
    return false;
  }

 private:
  // Whether `value`, with `depth` arrays and objects around it, nests within the limit.
  static bool within_depth(element value, std::size_t depth) {
    const element_type type = value.type();
    if (type != element_type::ARRAY && type != element_type::OBJECT) return true;
    if (depth >= kMaxJsonDepth) return false;
    if (type == element_type::ARRAY) {
      simdjson::dom::array items;
      if (value.get(items) != simdjson::SUCCESS) return false;
      for (element item : items) {
        if (!within_depth(item, depth + 1)) return false;
      }
      return true;
    }
    simdjson::dom::object members;
    if (value.get(members) != simdjson::SUCCESS) return false;
    for (auto member : members) {
      if (!within_depth(member.value, depth + 1)) return false;
    }
    return true;
  }

  template <class T>
  static bool scalar(element value, json& out) {
    T held{};
    if (value.get(held) != simdjson::SUCCESS) return false;
    if constexpr (std::is_same_v<T, std::string_view>) {
      out = std::string(held);
    } else {
      out = held;
    }
    return true;
  }

  bool zero_may_be_signed_;
};

}  // namespace

std::optional<json> read_json_fast(std::string_view text) {
  // Refused by the reference reader, whose message the caller wants.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  // simdjson checks UTF-8, the grammar, escapes and number ranges itself, and refuses integers
  // beyond 64 bits (which the reference reader turns into doubles): each of those goes back.
  simdjson::dom::parser parser;
  element root;
  if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return std::nullopt;
  json result;
  if (!TreeCopier(may_hold_negative_zero(text)).copy(root, result, 0)) return std::nullopt;
  return result;
}

}  // namespace tessil
