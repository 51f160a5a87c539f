/*
 * Pins down text handling by literal results: records go through WriteJson and ParseJson and come
 * back, while numbers, dates, sort order and one-line cleaning are compared with fixed strings.
 * The expected strings are the contract, so a change to a writer shows up here even when its
 * reader still accepts the new form. The last test fixes the sense of Euler angles instead.
 */
#include "engine/core/text.hpp"

#include <gtest/gtest.h>

#include "engine/core/describe.hpp"
#include "engine/core/one_line.hpp"

namespace zv {
namespace {

enum class Mood { calm, wild };

// Its defaults are values that break easily: 0.1f must not print as its longer double value, and
// 9007199254740993 is 2^53 + 1, which a double can't hold.
struct Sample {
  std::string id;
  std::optional<std::string> note;
  float share = 0.1f;
  std::int64_t big = 9007199254740993;
  Mood mood = Mood::wild;
  DateTime at;
  std::vector<double> list{3, 1e20};
};

ZV_ENUM(Mood, calm, wild);
ZV_DESCRIBE(Sample) {
  ZV_FIELDS(id, note, share, big, mood, at, list);
}

TEST(Json, RecordsAreWrittenInTheirExactFormAndReadBack) {
  // The lone \xFF isn't valid UTF-8 and comes out as the replacement character.
  const Sample sample{.id = "a\"\n\x01é\xFF", .at = *DateTime::Parse("2026-02-03T04:05:06.250Z")};
  const std::string text = WriteJson(ToValue(sample));
  EXPECT_EQ(text, R"({"id":"a\"\n\u0001é�","note":null,"share":0.1,"big":9007199254740993,"mood":1,)"
                  R"("at":"2026-02-03T04:05:06.25Z","list":[3.0,1E+20]})");
  // Compares the text and not the records, because the replaced byte doesn't come back.
  EXPECT_EQ(WriteJson(ToValue(FromValue<Sample>(ParseJson(text)))), text);
  // Keys match in any case, digits in a string serve as an integer, and unknown keys are skipped.
  EXPECT_EQ(FromValue<Sample>(ParseJson(R"({"BIG": "5", "unknown": []})")).big, 5);
}

TEST(Json, BadInputThrows) {
  // The 100000 open brackets must end in an error and not exhaust the stack.
  for (const std::string& text :
       {std::string("{"), std::string(R"({"list": 5})"), std::string(R"({"big": 0.5})"),
        std::string(R"({"at": "2026-02-30"})"), std::string(100000, '[')}) {
    EXPECT_THROW(FromValue<Sample>(ParseJson(text)), DataError) << text.substr(0, 30);
  }
}

TEST(Text, NumbersFollowTheirFormats) {
  // 2.675f lies just under 2.675, yet gives 2.68, so rounding works on the short decimal form. A
  // negative number that rounds to zero loses its sign.
  const std::tuple<const char*, std::any, const char*> cases[] = {
      {"{0}", 2.5f, "2.5"},       {"{0}", 0.0f, "0"},        {"{0}", 0.00001, "1E-05"},
      {"{0}", true, "True"},      {"{0:00}", 5, "05"},       {"{0:0.##}", 9.999f, "10"},
      {"{0:F2}", 2.675f, "2.68"}, {"{0:F1}", -0.04, "0.0"},  {"{0:N0}", 1234567, "1,234,567"},
      {"{0:0%}", 0.25f, "25%"},   {"{{{0,3}}}", 7, "{  7}"}, {"{0:0}", 0.5, "1"},
  };
  for (const auto& [format, argument, expected] : cases)
    EXPECT_EQ(FormatComposite(format, {argument}), expected);
  EXPECT_THROW(FormatComposite("{1}", {1}), DataError);
  // Halves go to the even neighbour here, whereas the format "0" above turns 0.5 into 1.
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(ParseFloat(" 1,000.5 "), 1000.5f);
  EXPECT_FALSE(ParseInt("99999999999") || ParseFloat("nan") || ParseInt(""));
}

TEST(Text, DatesReadWhatTheyWrite) {
  EXPECT_EQ(DateTime().ToIso(), "0001-01-01T00:00:00");
  for (const char* text : {"1/2/2026 12:04:05 AM", "12/26/2026 5:45:35 PM"}) {
    EXPECT_EQ(DateTime::Parse(text)->ToString(), text);
  }
  EXPECT_EQ(DateTime::Parse("2026-01-01T03:00:00+03:00")->ToUtc(),
            DateTime::Parse("Thu, 01 Jan 2026 00:00:00 GMT"));
  // January 31 has no counterpart in February, so the day is cut to the last one, 29 in a leap
  // year.
  EXPECT_EQ(DateTime::Parse("2024-01-31")->AddMonths(1).ToString("MMM d"), "Feb 29");
  EXPECT_FALSE(DateTime::Parse("<html>"));
}

TEST(Text, NamesSortAsInADictionary) {
  std::vector<std::string> names{"b", "Zed", "a1", "Åland", "A", "a_b", "a"};
  // Plain byte order would put "A" and "Zed" first and "Åland" last.
  std::ranges::sort(names, [](const auto& a, const auto& b) { return CompareCulture(a, b) < 0; });
  EXPECT_EQ(Join(names, " "), "a A a_b a1 Åland b Zed");
}

TEST(Text, AnotherPlayersTextComesOnOneLineWithSingleBlanks) {
  // U+0085 vanishes without leaving a blank, U+2028 becomes one, and \x7f stays.
  const std::pair<std::string, std::string> cases[] = {
      {"Ann", "Ann"},
      {"  Ann  ", "Ann"},
      {"Bob   \t \n  Ann:\x1f hi", "Bob Ann: hi"},
      {"\xC3\xA9 \xE2\x98\x83  \xF0\x9F\x8F\x81", "\xC3\xA9 \xE2\x98\x83 \xF0\x9F\x8F\x81"},
      {"<b>\x7f_", "<b>\x7f_"},
      {std::string(128, ' '), ""},
      {"\r\n", ""},
      {"Bob\u00A0\u00A0\u3000\u2003Ada\u2028took", "Bob Ada took"},
      {"Bob\u0085Ada\u00A9", "BobAda\u00A9"},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(OneLine(text), line) << text;
}

TEST(Math, EulerAnglesTurnAsDocumented) {
  EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5f);
  EXPECT_LT(glm::distance(FromEuler({90, 0, 0}) * kForward, -kUp), 1e-5f);
  // Angles come back from 0 up to 360, so -20 returns as 340.
  EXPECT_LT(glm::distance(ToEuler(FromEuler({-20, 200, 30})), Vec3(340, 200, 30)), 1e-3f);
}

}  // namespace
}  // namespace zv
