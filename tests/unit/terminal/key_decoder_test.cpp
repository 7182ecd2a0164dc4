/*
 * Checks KeyDecoder, which turns input bytes into Keys pushed onto a KeyQueue. Escape sequences of
 * several terminal families become extended keys, replies and terminal strings are dropped whole,
 * UTF-8 becomes code page 437 bytes, and a lone Esc is told from a sequence start by a delay. feed
 * takes one byte, optionally with its arrival time; expire releases what the delay has run out on,
 * flush releases everything held, and takeRefusals reports refused characters and resets the
 * count.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "terminal/escape_sequences.h"
#include "test_support.h"

namespace quorvant {
namespace {

using test::extendedKey;
using Clock = KeyDecoder::Clock;
using std::chrono::milliseconds;

// One check: a name for the failure message, the bytes as a terminal sends them, and the keys
// expected in order.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

// Feeds all bytes at one moment (as a terminal sends a sequence), then
// flushes what is left, as after the escape delay.
std::vector<Key> decode(const std::string& bytes, KeyDecoder::Options options = {}) {
  KeyDecoder decoder(options);
  KeyQueue keys;
  // Every byte gets the same zero time point, so no delay passes inside a sequence; only the flush
  // ends what is held.
  for (const char c : bytes) decoder.feed(static_cast<unsigned char>(c), Clock::time_point{}, keys);
  decoder.flush(keys);
  return {keys.begin(), keys.end()};
}

const Key kUp = extendedKey(72);
const Key kDown = extendedKey(80);
const Key kLeft = extendedKey(75);
const Key kRight = extendedKey(77);
const Key kHome = extendedKey(71);
const Key kEnd = extendedKey(79);
const Key kPageUp = extendedKey(73);
const Key kPageDown = extendedKey(81);
const Key kInsert = extendedKey(82);
const Key kDelete = extendedKey(83);
// F1 to F10 are codes 59 to 68, F11 and F12 are 133 and 134: for n = 11, 122 + 11 gives 133.
Key f(int n) { return extendedKey(n <= 10 ? 58 + n : 122 + n); }

TEST(KeyDecoder, PlainAndControlKeys) {
  // DEL folds into Backspace, and byte 0 (Ctrl+@) becomes an extended key instead of a key holding
  // a zero byte.
  const std::vector<Case> cases = {
      {"letters and digits", "aZ9 ~", {"a", "Z", "9", " ", "~"}},
      {"Enter", "\r", {"\r"}},
      {"Backspace", "\b", {"\b"}},
      {"DEL is Backspace", "\x7f", {"\b"}},
      {"Tab", "\t", {"\t"}},
      {"Ctrl+A and Ctrl+Z", "\x01\x1a", {"\x01", "\x1a"}},
      {"Ctrl+C is a key for the display to act on", "\x03", {"\x03"}},
      {"Ctrl+J on a terminal", "\n", {"\n"}},
      {"Ctrl+@", std::string(1, '\0'), {extendedKey(3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, CursorAndEditingKeysOfEveryTerminalFamily) {
  // Modifier parameters such as 1;5 are read past and only the key kept; rxvt's lower-case finals
  // and its $ and ^ suffixes give the plain keys too.
  const std::vector<Case> cases = {
      {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {kUp, kDown, kRight, kLeft}},
      {"SS3 arrows (keypad transmit mode)", "\x1bOA\x1bOB\x1bOC\x1bOD", {kUp, kDown, kRight, kLeft}},
      {"xterm Home/End", "\x1b[H\x1b[F\x1bOH\x1bOF", {kHome, kEnd, kHome, kEnd}},
      {"vt220 editing keys",
       "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
       {kHome, kInsert, kDelete, kEnd, kPageUp, kPageDown}},
      {"rxvt Home/End", "\x1b[7~\x1b[8~", {kHome, kEnd}},
      {"xterm modifiers are ignored", "\x1b[1;5A\x1b[3;2~\x1b[1;3H", {kUp, kDelete, kHome}},
      {"rxvt shifted and controlled arrows", "\x1b[a\x1bOd", {kUp, kLeft}},
      {"rxvt shifted editing key", "\x1b[5$\x1b[6^", {kPageUp, kPageDown}},
      {"Shift+Tab", "\x1b[Z", {extendedKey(15)}},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, FunctionKeysOfEveryTerminalFamily) {
  const std::vector<Case> cases = {
      {"SS3 F1-F4 (xterm)", "\x1bOP\x1bOQ\x1bOR\x1bOS", {f(1), f(2), f(3), f(4)}},
      {"CSI F1-F4 with modifiers", "\x1b[1;2P\x1b[1;5S", {f(1), f(4)}},
      {"vt220 F1-F5", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {f(1), f(2), f(3), f(4), f(5)}},
      {"vt220 F6-F12",
       "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {f(6), f(7), f(8), f(9), f(10), f(11), f(12)}},
      {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {f(1), f(2), f(3), f(4), f(5)}},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
  // These pin both ranges f builds from, so a slip in the helper cannot hide behind equally wrong
  // expected keys.
  EXPECT_EQ(f(1), extendedKey(59));
  EXPECT_EQ(f(10), extendedKey(68));
  EXPECT_EQ(f(11), extendedKey(133));
  EXPECT_EQ(f(12), extendedKey(134));
}

TEST(KeyDecoder, KeypadInApplicationMode) {
  // Application keypad sequences give the keys the keypad types, Enter and characters, not
  // extended keys.
  EXPECT_EQ(decode("\x1bOM\x1bOp\x1bOy\x1bOk\x1bOn"), (std::vector<Key>{"\r", "0", "9", "+", "."}));
}

TEST(KeyDecoder, SequencesThatStandForNoKeyAreDropped) {
  // Well formed sequences that name no key vanish without leaving bytes behind, and the keys
  // around them stay.
  const std::vector<Case> cases = {
      {"unknown vt220 number", "a\x1b[99~b", {"a", "b"}},
      {"private sequence (a report)", "\x1b[?1;2cx", {"x"}},
      {"keypad centre", "\x1b[E", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

// One plain key per character, for cases whose expected keys are typed text.
std::vector<Key> keysOf(const std::string& text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(Key(1, c));
  return keys;
}

TEST(KeyDecoder, LongSequencesAreTakenWholeAndDropped) {
  const std::string deviceAttributes = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";  // xterm, 36 bytes
  // Esc, '[', kLongestSequence - 3 digits and 'm' make exactly kLongestSequence bytes: 2 + (L - 3)
  // + 1 = L, the longest still taken whole.
  const std::string atTheBound = "\x1b[" + std::string(kLongestSequence - 3, '7') + "m";
  const std::vector<Case> cases = {
      {"device attributes in a reply", "two-rec" + deviceAttributes + "ord.txt", keysOf("two-record.txt")},
      {"a window report", "a\x1b[8;43;80tb", keysOf("ab")},
      {"many parameters", "\x1b[" + std::string(200, ';') + "2mx", keysOf("x")},
      {"intermediates and parameters", "\x1b[?1;2 !\"#1p!", keysOf("!")},
      {"a number past any key's", "\x1b[99999999999999999999~y", keysOf("y")},
      {"a key right after", deviceAttributes + "\x1b[A", {kUp}},
      {"exactly the longest", atTheBound + "z", keysOf("z")},
      // One byte more and the sequence is given up: that byte counts as typed.
      {"past the longest", "\x1b[" + std::string(kLongestSequence - 2, '7') + "m", keysOf("m")},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

// Answers to a terminal's queries arrive as strings: none of their bytes may
// become keys, whatever their length and however they end.
TEST(KeyDecoder, TerminalStringsAreDroppedWhole) {
  // An OSC colour reply and a DCS reply, each ended by ESC backslash (ST).
  const std::string osc = "\x1b]11;rgb:0000/0000/0000\x1b\\";
  const std::string dcs = "\x1bP1$r0m\x1b\\";
  // A string cut off by the flush yields nothing, unlike a cut-off sequence such as Esc '[', whose
  // bytes come out as keys.
  const std::vector<Case> cases = {
      {"OSC and DCS ended by ST between letters", "A" + osc + "B" + dcs + "C", keysOf("ABC")},
      {"OSC ended by BEL", "a\x1b]0;title\ab", keysOf("ab")},
      {"APC, PM and SOS", "\x1b_apc\x1b\\x\x1b^pm\x1b\\y\x1bXsos\x1b\\z", keysOf("xyz")},
      {"an Esc that is no ST ends the string and starts a key", "\x1b]1;\x1b[Aq", {kUp, "q"}},
      {"CAN cancels a string",
       "\x1bPabc\x18"
       "d",
       keysOf("d")},
      {"a string far past the longest sequence", "\x1b]" + std::string(3 * kLongestSequence, 'x') + "\a!",
       keysOf("!")},
      {"a key right after the terminator", osc + "\x1b[A", {kUp}},
      {"cut off by the escape delay", "\x1b]11;rgb:00", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, EscapeAloneAndEscapeFollowedByOtherKeys) {
  // A held Esc comes out alone when the next byte cannot continue a sequence; a control byte
  // inside a sequence drops the partial sequence and is kept as a key.
  const std::vector<Case> cases = {
      {"lone Esc at the flush", "\x1b", {"\x1b"}},
      {"Esc then a letter (Alt+letter)", "\x1bx", {"\x1b", "x"}},
      {"Esc Esc then a sequence", "\x1b\x1b\x1b[A", {"\x1b", "\x1b", kUp}},
      {"sequence start without its end", "\x1b[", {"\x1b", "["}},
      {"control byte breaks a sequence and counts", "\x1b[1\r", {"\r"}},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, LoneEscIsToldFromASequenceByTheDelay) {
  const Clock::time_point start{};
  KeyDecoder decoder;
  KeyQueue keys;
  decoder.feed(0x1b, start, keys);
  // Within the delay the Esc is held: it may start a sequence.
  decoder.expire(start + milliseconds(49), keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.pending());
  // timeLeft counts from the held Esc's arrival: 20 ms gone leaves 30 ms, so the delay here is 50
  // ms.
  EXPECT_EQ(decoder.timeLeft(start + milliseconds(20)), Clock::duration(milliseconds(30)));
  // Bytes within the delay continue the sequence, so Esc [ B gives Down.
  decoder.feed('[', start + milliseconds(30), keys);
  decoder.feed('B', start + milliseconds(31), keys);
  EXPECT_EQ(keys, KeyQueue{kDown});

  keys.clear();
  decoder.feed(0x1b, start + milliseconds(100), keys);
  // Fed at 100 ms and expired at 150 ms, the whole delay has passed, so the Esc comes out alone
  // and nothing stays pending.
  decoder.expire(start + milliseconds(150), keys);
  EXPECT_EQ(keys, KeyQueue{"\x1b"});
  EXPECT_FALSE(decoder.pending());
  EXPECT_FALSE(decoder.timeLeft(start + milliseconds(150)).has_value());
  // A '[' typed after the delay is a key of its own.
  decoder.feed('[', start + milliseconds(151), keys);
  EXPECT_EQ(keys, (KeyQueue{"\x1b", "["}));
}

TEST(KeyDecoder, Utf8CharactersBecomeCodePage437Bytes) {
  // Each character with a code page 437 byte becomes a one-byte key holding that byte; ß takes the
  // byte shared with Greek beta.
  const std::vector<Case> cases = {
      {"accented letters", "\xc3\xa9\xc3\x87", {"\x82", "\x80"}},  // é Ç
      {"box drawing", "\xe2\x94\x80", {"\xc4"}},                   // ─
      {"Greek beta (as sharp s)", "\xc3\x9f", {"\xe1"}},           // ß
      {"no-break space", "\xc2\xa0", {"\xff"}},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, CharactersCodePage437LacksAreRefused) {
  const std::vector<Case> cases = {
      {"euro sign", "\xe2\x82\xac", {}},
      {"emoji", "\xf0\x9f\x98\x80", {}},
      // Glyphs of control codes would act as Enter, Backspace and the like.
      {"eighth note (glyph of 13)", "\xe2\x99\xaa", {}},
      {"inverse bullet (glyph of 8)", "\xe2\x97\x98", {}},
      {"house (glyph of 127)", "\xe2\x8c\x82", {}},
      {"overlong slash", "\xc0\xaf", {}},
      {"stray continuation byte", "\xa9", {}},
  };
  // Each case uses a fresh decoder and expects no key but at least one refusal, with the count at
  // zero once taken.
  for (const auto& c : cases) {
    KeyDecoder decoder;
    KeyQueue keys;
    for (const char b : c.bytes) decoder.feed(static_cast<unsigned char>(b), keys);
    decoder.flush(keys);
    EXPECT_TRUE(keys.empty()) << c.name;
    EXPECT_GE(decoder.takeRefusals(), 1) << c.name;
    EXPECT_EQ(decoder.takeRefusals(), 0) << c.name;
  }
}

TEST(KeyDecoder, BrokenUtf8KeepsTheByteThatBrokeIt) {
  KeyDecoder decoder;
  KeyQueue keys;
  // 'a' breaks the two-byte character \xc3 began, so \xc3 is refused and 'a' kept; \xe2\x94 is
  // left unfinished and refused at the flush: two refusals.
  for (const char b : std::string("\xc3"
                                  "a\xe2\x94"))
    decoder.feed(static_cast<unsigned char>(b), keys);
  decoder.flush(keys);  // an unfinished character at the end is refused too
  EXPECT_EQ(keys, KeyQueue{"a"});
  EXPECT_EQ(decoder.takeRefusals(), 2);
}

TEST(KeyDecoder, BytesPassUnchangedWhenTheInputIsNotUtf8) {
  // With utf8 off, bytes above 0x7F are taken as code page 437 bytes unchanged.
  EXPECT_EQ(decode("\x82\xc4", {.utf8 = false}), (std::vector<Key>{"\x82", "\xc4"}));
}

TEST(KeyDecoder, StreamLineEnds) {
  // LF, CR and a CR LF pair each give one Enter, while LF CR gives two.
  const KeyDecoder::Options stream{.utf8 = true, .streamLineEnds = true};
  const std::vector<Case> cases = {
      {"LF", "a\nb\n", {"a", "\r", "b", "\r"}},
      {"CR", "a\rb\r", {"a", "\r", "b", "\r"}},
      {"CR LF is one Enter", "a\r\nb\r\n", {"a", "\r", "b", "\r"}},
      {"LF CR is two", "\n\r", {"\r", "\r"}},
      {"empty lines", "\r\n\r\n\n", {"\r", "\r", "\r"}},
      {"CR, key, LF", "\rx\n", {"\r", "x", "\r"}},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes, stream), c.keys) << c.name;
}

}  // namespace
}  // namespace quorvant
