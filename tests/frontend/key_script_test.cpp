// The key-script language and the pacing of the scripted keyboard.
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/headless/headless_input.h"

namespace dova {
namespace {

// The keys a script types, in order, ignoring pacing and devices.
std::vector<Key> keys_of(std::string_view script) {
    std::vector<Key> keys;
    for (const ScriptStep& step : parse_key_script(script)) {
        if (step.kind == ScriptStep::Kind::key) keys.push_back(step.key);
    }
    return keys;
}

struct NamedKeyCase {
    std::string script;
    Key key;
};

TEST(KeyScript, EveryNamedKeyTypesItsCode) {
    const NamedKeyCase cases[] = {
        {"{Enter}", Key::character(13)},
        {"{Esc}", Key::character(27)},
        {"{Backspace}", Key::character(8)},
        {"{Tab}", Key::character(9)},
        {"{Char 133}", Key::character(133)},
        {"{Char 123}", Key::character('{')},
        {"{Char 0}", Key::character(0)},
        {"{F1}", Key::scan(59)},
        {"{F2}", Key::scan(60)},
        {"{F3}", Key::scan(61)},
        {"{F4}", Key::scan(62)},
        {"{F5}", Key::scan(63)},
        {"{F6}", Key::scan(64)},
        {"{F7}", Key::scan(65)},
        {"{F8}", Key::scan(66)},
        {"{F9}", Key::scan(67)},
        {"{F10}", Key::scan(68)},
        {"{F11}", Key::scan(133)},
        {"{F12}", Key::scan(134)},
        {"{Home}", Key::scan(71)},
        {"{Up}", Key::scan(72)},
        {"{PgUp}", Key::scan(73)},
        {"{Left}", Key::scan(75)},
        {"{Center}", Key::scan(76)},
        {"{Right}", Key::scan(77)},
        {"{End}", Key::scan(79)},
        {"{Down}", Key::scan(80)},
        {"{PgDn}", Key::scan(81)},
        {"{Ins}", Key::scan(82)},
        {"{Del}", Key::scan(83)},
        {"{Alt-0}", Key::scan(129)},
        {"{Alt-1}", Key::scan(120)},
        {"{Alt-2}", Key::scan(121)},
        {"{Alt-3}", Key::scan(122)},
        {"{Alt-4}", Key::scan(123)},
        {"{Alt-5}", Key::scan(124)},
        {"{Alt-6}", Key::scan(125)},
        {"{Alt-7}", Key::scan(126)},
        {"{Alt-8}", Key::scan(127)},
        {"{Alt-9}", Key::scan(128)},
        {"{Scan 15}", Key::scan(15)},
        {"{Scan 255}", Key::scan(255)},
        {"{Shift-Home}", Key::character('7')},
        {"{Shift-Up}", Key::character('8')},
        {"{Shift-PgUp}", Key::character('9')},
        {"{Shift-Left}", Key::character('4')},
        {"{Shift-Center}", Key::character('5')},
        {"{Shift-Right}", Key::character('6')},
        {"{Shift-End}", Key::character('1')},
        {"{Shift-Down}", Key::character('2')},
        {"{Shift-PgDn}", Key::character('3')},
        // Names are case-insensitive and may carry blanks around them.
        {"{ENTER}", Key::character(13)},
        {"{esc}", Key::character(27)},
        {"{f11}", Key::scan(133)},
        {"{pGdN}", Key::scan(81)},
        {"{ALT-3}", Key::scan(122)},
        {"{shift-pgup}", Key::character('9')},
        {"{cHaR 65}", Key::character('A')},
        {"{ Home }", Key::scan(71)},
    };
    for (const NamedKeyCase& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(keys_of(c.script), std::vector<Key>{c.key});
    }
}

TEST(KeyScript, PlainBytesTypeThemselvesAndLineEndsAreIgnored) {
    const std::string script = "aZ 1}\r\n\xE9\n\t";
    EXPECT_EQ(
        keys_of(script),
        (std::vector<Key>{Key::character('a'), Key::character('Z'), Key::character(' '), Key::character('1'),
                          Key::character('}'), Key::character(0xE9), Key::character('\t')}));
    EXPECT_TRUE(keys_of("\r\n\r\n").empty());
}

struct MalformedCase {
    std::string script;
    const char* where;  // "line L, column C"
    const char* says;   // part of the message
};

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

TEST(KeyScript, MalformedScriptsAreOneLineErrorsWithTheirPlace) {
    const MalformedCase cases[] = {
        {"{Foo}", "line 1, column 1", "unknown key {Foo}"},
        {"ab\ncd{F13}", "line 2, column 3", "unknown key {F13}"},
        {"{Enter", "line 1, column 1", "without"},
        {"{Enter\n}", "line 1, column 1", "without"},
        {"{Char 256}", "line 1, column 1", "outside 0 to 255"},
        {"{Char -1}", "line 1, column 1", "outside 0 to 255"},
        {"{Char x}", "line 1, column 1", "number"},
        {"{Char}", "line 1, column 1", "number"},
        {"{Scan 3a}", "line 1, column 1", "number"},
        {"{Pen 320,0}", "line 1, column 1", "outside 0 to 319"},
        {"{Pen 0,200}", "line 1, column 1", "outside 0 to 199"},
        {"{Pen 5}", "line 1, column 1", "X,Y"},
        {"{Joy 1,}", "line 1, column 1", "number"},
        {"{Idle -1}", "line 1, column 1", "outside"},
        {"{Enter 5}", "line 1, column 1", "takes no number"},
        {"x{Ahead}a", "line 1, column 2", "{Ahead} without {/Ahead}"},
        {"{/Ahead}", "line 1, column 1", "{/Ahead} without {Ahead}"},
        {"{Ahead}{Ahead}", "line 1, column 8", "inside"},
        // The idle polls before one step must fit the counter, with the one every key adds.
        {"{Idle 1000000}\n" + repeated("{Idle 1000000}", 2146) + "{Idle 483647}", "line 2, column 30045",
         "idle polls"},
        {"{Break 1}", "line 1, column 1", "takes no number"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            parse_key_script(c.script);
            ADD_FAILURE() << "accepted";
        } catch (const KeyScriptError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.where), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// What successive polls of the keyboard give: a key's code, "-" for an empty
// poll, and "END" when the run ends.
std::vector<std::string> polls(std::string_view script, int count) {
    HeadlessInput input(parse_key_script(script));
    std::vector<std::string> seen;
    for (int i = 0; i < count; ++i) {
        try {
            const std::optional<Key> key = input.read_key();
            if (!key) {
                seen.emplace_back("-");
            } else {
                seen.push_back((key->extended ? "s" : "") + std::to_string(key->code));
            }
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.reason, ProgramEnd::Reason::script_finished);
            seen.emplace_back("END");
        }
    }
    return seen;
}

struct PacingCase {
    std::string script;
    std::vector<std::string> polls;
};

TEST(HeadlessInput, KeysArriveAsAPersonTypesThem) {
    const PacingCase cases[] = {
        // One empty poll before each key; the poll after the last key ends the run, and so does every later
        // one.
        {"ab", {"-", "97", "-", "98", "END", "END"}},
        {"", {"END", "END"}},
        // Typed ahead: one empty poll before the block, then the keys back to back.
        {"{Ahead}ab{F1}{/Ahead}c", {"-", "97", "98", "s59", "-", "99", "END"}},
        {"a{Ahead}{/Ahead}b", {"-", "97", "-", "98", "END"}},
        // Idle adds empty polls, also at the end of the script.
        {"{Idle 3}a", {"-", "-", "-", "-", "97", "END"}},
        {"a{Idle 2}", {"-", "97", "-", "-", "END"}},
        {"{Ahead}a{Idle 2}b{/Ahead}", {"-", "97", "-", "-", "98", "END"}},
        // Line ends between keys add nothing.
        {"a\r\nb", {"-", "97", "-", "98", "END"}},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(polls(c.script, static_cast<int>(c.polls.size())), c.polls);
    }
}

TEST(HeadlessInput, PenPressIsLatchedWhenReachedAndOnlyWhileCaptureIsOn) {
    HeadlessInput input(parse_key_script("{Pen 10,20}a{Pen 5,6}b"));
    input.light_pen_events(true);
    EXPECT_FALSE(input.light_pen_query());  // not reached yet
    EXPECT_FALSE(input.read_key());         // the press happens, the keyboard stays empty
    const std::optional<PenPress> press = input.light_pen_query();
    ASSERT_TRUE(press);
    EXPECT_EQ(press->x, 10);
    EXPECT_EQ(press->y, 20);
    EXPECT_FALSE(input.light_pen_query());  // the query cleared the latch

    EXPECT_EQ(input.read_key(), Key::character('a'));
    input.light_pen_events(false);
    EXPECT_FALSE(input.read_key());  // the second press comes while capture is off
    input.light_pen_events(true);
    EXPECT_FALSE(input.light_pen_query());
    EXPECT_EQ(input.read_key(), Key::character('b'));
}

// The most idle polls one step can wait for, and every key's own one on top.
TEST(KeyScript, IdlePollsUpToTheLimitAreKept) {
    const std::vector<ScriptStep> steps =
        parse_key_script("{Idle 1000000}" + repeated("{Idle 1000000}", 2146) + "{Idle 483646}a");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].empty_polls_before, std::numeric_limits<int>::max());
}

// {Break} is Ctrl+Break: a wait on a device that asks while {Break} is the
// next step is broken off once its idle polls are used up (each question
// counting as one); keyboard polls that reach it keep it until it is asked for.
TEST(HeadlessInput, BreakIsAskedForOnceByTheWaitItBreaksOff) {
    HeadlessInput waiting(parse_key_script("{Idle 2}{Break}a"));
    EXPECT_FALSE(waiting.break_requested());
    EXPECT_FALSE(waiting.break_requested());
    EXPECT_TRUE(waiting.break_requested());
    EXPECT_FALSE(waiting.break_requested());
    EXPECT_FALSE(waiting.read_key());
    EXPECT_EQ(waiting.read_key(), Key::character('a'));

    HeadlessInput polling(parse_key_script("a{Break}b"));
    EXPECT_FALSE(polling.break_requested());  // "a" comes first
    EXPECT_FALSE(polling.read_key());
    EXPECT_EQ(polling.read_key(), Key::character('a'));
    EXPECT_FALSE(polling.read_key());  // the break is reached, the keyboard stays empty
    EXPECT_EQ(polling.read_key(), Key::character('b'));
    EXPECT_TRUE(polling.break_requested());
    EXPECT_FALSE(polling.break_requested());
}

TEST(HeadlessInput, JoystickReadsRestUntilTheScriptMovesIt) {
    HeadlessInput input(parse_key_script("a{Joy 140,60}b"));
    EXPECT_EQ(input.joystick().x, 100);
    EXPECT_EQ(input.joystick().y, 100);
    EXPECT_FALSE(input.read_key());
    EXPECT_EQ(input.read_key(), Key::character('a'));
    EXPECT_EQ(input.joystick().x, 100);  // still before the {Joy} step
    EXPECT_FALSE(input.read_key());
    EXPECT_EQ(input.joystick().x, 140);
    EXPECT_EQ(input.joystick().y, 60);
    EXPECT_EQ(input.read_key(), Key::character('b'));
    EXPECT_THROW(input.read_key(), ProgramEnd);
    EXPECT_EQ(input.joystick().x, 140);  // from then on
}

}  // namespace
}  // namespace dova
