/*
 * Checks how a payload is read against a command's row in the command table: what may be absent or
 * null, which types are refused, and the exact error text. The parameterised test finds the row,
 * reads its arguments from the payload and compares the outcome with the case, so a new rule needs
 * only another line of data. The plain tests at the end cover the values that come out and the
 * table itself.
 */
#include "lib/bridge/arguments.hpp"

#include <gtest/gtest.h>

#include "lib/bridge/command_table.hpp"

namespace tessil {
namespace {

using nlohmann::json;

struct ArgCase {
  // Becomes part of the gtest test name, so it must be unique in the suite and use only letters,
  // digits and underscores.
  std::string name;
  std::string command;
  ArgPayload payload;
  std::string error;  // empty: the arguments read
};

// Malformed text throws while the cases are being built, so it cannot pass for an argument error.
ArgPayload object(const char* text) { return ArgPayload::of_json(json::parse(text)); }

// gtest finds this overload through the argument's namespace and prints the short name instead of
// the struct's raw bytes.
void PrintTo(const ArgCase& c, std::ostream* out) { *out << c.name; }

class ArgumentKinds : public ::testing::TestWithParam<ArgCase> {};

TEST_P(ArgumentKinds, ReadInTableOrderOrFailWithTheBridgeText) {
  const auto& c = GetParam();
  auto row = find_command(c.command);
  // An unknown command has to stop the case here, because the row index is dereferenced next.
  ASSERT_TRUE(row);
  auto args = read_arguments(c.command, command_table()[*row].args, c.payload);
  if (c.error.empty()) {
    // The streamed error is evaluated only when the expectation fails, so a successful result is
    // never asked for its error.
    EXPECT_TRUE(args) << args.error();
  } else {
    ASSERT_FALSE(args);
    EXPECT_EQ(args.error(), c.error);
  }
}

// Required text refuses both absence and null, with different messages: a missing key or an
// invalid type. Optional kinds accept both but still refuse a wrong type, and a required JSON
// value accepts null, so only its absence fails. With `{"forceNewWindow":1}` two things are wrong,
// yet `mapId` is reported because it is read first. A JSON payload that is not an object acts like
// `{}`. A bytes payload fails even for an optional argument, and passes only when the command
// takes none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ArgumentKinds,
    ::testing::Values(
        // text
        ArgCase{"TextGiven", "set_complete", object(R"({"task":"frontend"})"), ""},
        ArgCase{"TextAbsent", "set_complete", object("{}"),
                "invalid args `task` for command `set_complete`: command set_complete missing required key task"},
        ArgCase{"TextNull", "open_last_map", object(R"({"mapId":null,"windowTitle":"t"})"),
                "invalid args `mapId` for command `open_last_map`: invalid type: null, expected a string"},
        ArgCase{"TextNumber", "focus_window", object(R"({"windowLabel":5})"),
                "invalid args `windowLabel` for command `focus_window`: invalid type: integer `5`, expected a string"},
        // optional text
        ArgCase{"OptionalTextAbsent", "storage_get_json", object(R"({"key":"k"})"), ""},
        ArgCase{"OptionalTextNull", "storage_get_json", object(R"({"key":"k","subdir":null})"), ""},
        ArgCase{"OptionalTextWrong", "storage_get_string", object(R"({"key":"k","subdir":[]})"),
                "invalid args `subdir` for command `storage_get_string`: invalid type: sequence, expected a string"},
        // optional bool
        ArgCase{"OptionalBoolAbsent", "open_last_map", object(R"({"mapId":"m","windowTitle":"t"})"), ""},
        ArgCase{"OptionalBoolNull", "open_tasks_map", object(R"({"mapId":"m","windowTitle":"t","forceNewWindow":null})"), ""},
        ArgCase{"OptionalBoolWrong", "open_tasks_map", object(R"({"mapId":"m","windowTitle":"t","forceNewWindow":"yes"})"),
                "invalid args `forceNewWindow` for command `open_tasks_map`: invalid type: string \"yes\", expected a boolean"},
        // optional storage options
        ArgCase{"OptionsAbsent", "initialize_storage", object("{}"), ""},
        ArgCase{"OptionsNull", "initialize_storage", object(R"({"options":null})"), ""},
        ArgCase{"OptionsWrong", "initialize_storage", object(R"({"options":{"max_file_size":-1}})"),
                "invalid args `options` for command `initialize_storage`: invalid value: integer `-1`, expected u64"},
        // any JSON
        ArgCase{"AnyJsonNull", "storage_set", object(R"({"key":"k","value":null})"), ""},
        ArgCase{"AnyJsonAbsent", "storage_set", object(R"({"key":"k"})"),
                "invalid args `value` for command `storage_set`: command storage_set missing required key value"},
        // order: the first failing argument is the one reported
        ArgCase{"FirstFailureWins", "open_daily_notes_map", object(R"({"forceNewWindow":1})"),
                "invalid args `mapId` for command `open_daily_notes_map`: command open_daily_notes_map missing required key mapId"},
        ArgCase{"SecondMissing", "open_daily_notes_map", object(R"({"mapId":"m"})"),
                "invalid args `windowTitle` for command `open_daily_notes_map`: command open_daily_notes_map missing required key windowTitle"},
        // payloads that are not objects count as no members
        ArgCase{"ArrayPayloadNoArgs", "activate_app", object("[1,2]"), ""},
        ArgCase{"NullPayloadRequired", "set_complete", ArgPayload::of_json(nullptr),
                "invalid args `task` for command `set_complete`: command set_complete missing required key task"},
        ArgCase{"TextPayloadRequired", "focus_last_map_with_id", ArgPayload::of_json("m"),
                "invalid args `mapId` for command `focus_last_map_with_id`: command focus_last_map_with_id missing required key mapId"},
        // raw bytes
        ArgCase{"BytesNoArgs", "debug_shortcuts", ArgPayload::bytes(), ""},
        ArgCase{"BytesNamesFirstKey", "storage_set", ArgPayload::bytes(),
                "invalid args `key` for command `storage_set`: command storage_set expected a value for key key but the IPC call used a bytes payload"},
        ArgCase{"BytesOptional", "initialize_storage", ArgPayload::bytes(),
                "invalid args `options` for command `initialize_storage`: command initialize_storage expected a value for key options but the IPC call used a bytes payload"}),
    [](const auto& info) { return info.param.name; });

TEST(CommandArgs, HoldTheReadValues) {
  // The payload carries an unknown member, `extra`, which must not make the read fail. The lookup
  // is dereferenced unchecked, so the name has to be in the table.
  auto args = read_arguments("storage_set", command_table()[*find_command("storage_set")].args,
                             object(R"({"key":"k","value":{"b":1,"a":[null]},"subdir":null,"extra":true})"));
  ASSERT_TRUE(args);
  EXPECT_EQ(args->text("key"), "k");
  // Member order does not matter here: the payload has `b` before `a`, and JSON objects compare by
  // content.
  EXPECT_EQ(args->json("value"), json::parse(R"({"a":[null],"b":1})"));
  // An explicit null reads the same as an absent optional argument.
  EXPECT_FALSE(args->optional_text("subdir"));

  auto init = read_arguments("initialize_storage", command_table()[*find_command("initialize_storage")].args,
                             object(R"({"options":{"retry_attempts":5}})"));
  ASSERT_TRUE(init);
  // Giving a single option is enough; the others may be left out of the object.
  EXPECT_EQ(init->storage_options("options")->retry_attempts, 5u);
}

TEST(CommandTable, HoldsTheEighteenCommandsComparedWithCase) {
  // Adding or removing a command means changing this number too.
  EXPECT_EQ(command_table().size(), 18u);
  EXPECT_TRUE(find_command("set_complete"));
  EXPECT_FALSE(find_command("Set_complete"));
  // A trailing space is enough to miss, so names are matched whole and untrimmed.
  EXPECT_FALSE(find_command("set_complete "));
  int with_caller = 0;
  for (const auto& row : command_table()) with_caller += row.receives_caller ? 1 : 0;
  // A sum of 1, together with the check below, proves that `close_all_windows_except_current` is
  // the one row that receives its caller.
  EXPECT_EQ(with_caller, 1);
  EXPECT_TRUE(command_table()[*find_command("close_all_windows_except_current")].receives_caller);
}

}  // namespace
}  // namespace tessil
