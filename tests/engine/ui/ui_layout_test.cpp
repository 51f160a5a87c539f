/*
 * Checks that rectangles, text and drawing come out at the expected pixels. Layout tests describe
 * a scene in YAML, spawn it under a canvas, let a step lay it out and compare screen corners; text
 * tests need no scene objects, and the drawing test reads back single pixels. The canvas works in
 * units of a 1920 by 1080 reference, so other screen sizes scale the expected numbers.
 */
#include <fmt/format.h>

#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "support/spawn.hpp"
#include "support/ui.hpp"

namespace zv {
namespace {

Object* SpawnCanvas(TestGame& game, std::string_view children) {
  // The doubled braces are fmt's escapes for literal ones. The step lays the canvas out before a
  // test reads a rectangle.
  Object* canvas = Spawn(fmt::format("{{name: Screen, Canvas: {{}}, children: [{}]}}", children));
  game.Step();
  return canvas;
}

// Gives left, bottom, right and top in whole pixels, counted from the lower left corner.
glm::ivec4 Corners(Object* object) {
  const Area area = Rect::Of(object)->ScreenArea();
  return glm::round(Vec4(area.min, area.max));
}

std::string Lines(const TextBlock& block) {
  std::u32string text;
  for (std::size_t i = 0; i < block.letters.size(); ++i) {
    // A bar marks each change of pen height, so a wrapped space or a newline shows up only as the
    // bar.
    if (i > 0 && block.letters[i].pen.y != block.letters[i - 1].pen.y) text += '|';
    text += block.letters[i].letter.character;
  }
  return EncodeUtf8(text);
}

TEST(UiLayout, PlacesObjectsByAnchorsAndLayouts) {
  // Margins run left, top, right, bottom. In the row, the inactive child and the collapsed empty
  // text take neither width nor spacing: 1920 - 20 - 100 - 2 * 20 leaves 1760, and grow 3 of 4
  // takes 1320 of it, from 130 to 1450. The grid fits two cells into 310 and stretches them from
  // 100 to 150, the height following from 50 to 75.
  const std::pair<const char*, glm::ivec4> cases[] = {
      {"{name: A, Image: {}}", {0, 0, 1920, 1080}},
      {"{name: A, Rect: {size: [200, 100]}}", {860, 490, 1060, 590}},
      {"{name: A, Rect: {anchor: top-right, margin: 20, size: 100, pos: [-5, -10]}}",
       {1795, 950, 1895, 1050}},
      {"{name: A, Rect: {anchor: fill-bottom, margin: [10, 0, 30, 40], size: [0, 50]}}", {10, 40, 1890, 90}},
      {"{name: A, scale: 2, Rect: {anchor: [0.25, 0.5, 0.5, 1], pivot: top-left}}", {480, 0, 1440, 1080}},
      {"{name: A, AspectFitter: {ratio: 1}}", {420, 0, 1500, 1080}},
      {R"({RowLayout: {padding: 10, spacing: 20}, children: [{Rect: {size: 100}}, {active: false, Rect: {size: 9}},
          {Rect: {collapse: true}, Text: {}}, {name: A, Rect: {grow: 3}}, {Rect: {grow: 1}}]})",
       {130, 10, 1450, 1070}},
      {R"({name: A, Rect: {anchor: top-left}, ColumnLayout: {padding: 10, spacing: 5}, children: [
          {Rect: {size: [100, 30]}}, {Rect: {size: [60, 20], margin: 2}}, {Rect: {size: 500, ignoreLayout: true}}]})",
       {0, 1001, 120, 1080}},
      {R"({name: A, Rect: {anchor: bottom-left, size: [100, 0]}, ColumnLayout: {},
          children: [{Text: {text: wraps into three, size: 32}}]})",
       {0, 0, 100, 120}},
      {R"({Rect: {anchor: bottom-left, size: [310, 0]}, GridLayout: {cell: [100, 50], spacing: 10, stretch: true},
          children: [{Rect: {}}, {name: A, Rect: {}}, {Rect: {}}]})",
       {160, 85, 310, 160}},
  };
  TestGame game({.screenSize = {1920, 1080}});
  for (const auto& [yaml, corners] : cases)
    EXPECT_EQ(Corners(SpawnCanvas(game, yaml)->Find("A")), corners) << yaml;
}

// The scale is the smaller of width / 1920 and height / 1080: 1024 by 768 gives 0.533 rather than
// 0.711, so 120 units become 64 pixels.
TEST(UiLayout, TheCanvasNeverHasLessRoomThanItsReference) {
  TestGame game;
  Object* canvas = SpawnCanvas(game, "{name: A, Rect: {anchor: top-right, size: 120}}");
  for (const auto& [screen, side] :
       {std::pair(glm::ivec2(2400, 1080), 120), {{1024, 768}, 64}, {{3840, 2160}, 240}}) {
    app().screenSize = screen;
    game.Step();
    EXPECT_EQ(Corners(canvas->Find("A")), glm::ivec4(screen - side, screen));
  }
}

TEST(UiLayout, MovingTheObjectMovesItsRectangle) {
  TestGame game;
  Object* box = SpawnCanvas(game, "{name: A, Rect: {size: 30}}")->Find("A");
  // The position is in screen pixels but the size in canvas units: 30 units are 20 pixels here,
  // hence 10 to either side of (100, 50).
  box->SetPosition({100, 50, 0});
  game.Step(2);
  EXPECT_EQ(Corners(box), glm::ivec4(90, 40, 110, 60));
}

TEST(UiText, ReadsMarkupAndShowsEscapedTextAsItStands) {
  const auto styled = ParseMarkup("<color=\"#00FA9A\">a<b>b</b></Color>c");
  ASSERT_EQ(styled.size(), 3u);
  EXPECT_EQ(styled[0].color, (Color{0, 250 / 255.0f, 154 / 255.0f, 1}));
  EXPECT_TRUE(styled[1].bold);
  EXPECT_FALSE(styled[2].color);
  // A tag that is malformed or unfinished stays in the text as it was typed.
  for (const char* plain : {"1 < 2 > 0", "<color=#zzzzzz>x</color>", "<size=9>", "<"}) {
    EXPECT_EQ(StripMarkup(plain), plain);
  }
  for (const std::string hostile : {"</color><b>x", "<lt>", "<<color=red>"}) {
    EXPECT_EQ(StripMarkup("<color=red>" + EscapeMarkup(hostile) + "</color>"), hostile);
  }
}

TEST(UiText, WrapsCutsAndShrinks) {
  TestGame game;
  // With an ellipsis the text is cut at the last line that fits, but one line stays even in a box
  // 5 high. A minimum size lets the letters shrink first, so the last WWWWWW is neither wrapped
  // nor cut. Combining strokes are not counted as letters.
  const std::tuple<const char*, TextFrame, const char*> cases[] = {
      {"one two three", {.box = {140, 200}}, "one two|three"},
      {"a\nb", {.box = {140, 200}}, "a|b"},
      {"WWWWWW", {.box = {100, 200}}, "WWW|WWW"},
      {"one two three four five", {.box = {140, 85}, .ellipsis = true}, "one two|three f…"},
      {"one two three", {.box = {140, 5}, .wrap = false, .ellipsis = true}, "one tw…"},
      {"WWWWWW", {.box = {100, 200}, .minSize = 8, .ellipsis = true}, "WWWWWW"},
      {"4\u03369\u0336", {.box = {100, 50}}, "49"},
      {"", {.box = {0, 0}, .ellipsis = true}, ""},
  };
  for (const auto& [text, frame, lines] : cases)
    EXPECT_EQ(Lines(LayOutText(ShapeText(text, {}), frame)), lines);
}

TEST(UiDrawing, DrawsShapesMasksAndFades) {
  TestGame game({.screenSize = {192, 108}});
  SpawnCanvas(game, R"({Image: {color: "#000000"}},
      {Rect: {anchor: top-left, size: 400}, Image: {color: "#ff0000", radius: 150, border: 40, borderColor: "#0000ff"}},
      {Rect: {anchor: top-right, size: 400}, Image: {fill: radial, fillAmount: 0.75}},
      {Rect: {anchor: bottom-left, size: 200}, Mask: {}, CanvasGroup: {alpha: 0.5},
       children: [{Rect: {size: 600}, Image: {color: "#00ff00"}}]},
      {Rect: {anchor: bottom-right, size: 400}, Icon: {sprite: ui/stop, color: "#ffff00"}})");
  const Bitmap screen = Screen::Capture();
  // The screen is a tenth of the reference, so size 400 covers 40 pixels; here y runs downwards.
  // (1, 1) is black because the rounded corner leaves it out, (160, 10) lies in the quarter the
  // radial fill omits, and (25, 98) is outside the 20 pixel mask although the child is 60 wide.
  const std::pair<glm::ivec2, Vec3> pixels[] = {
      {{1, 1}, {0, 0, 0}},    {{20, 1}, {0, 0, 1}},   {{20, 20}, {1, 0, 0}},    {{180, 10}, {1, 1, 1}},
      {{160, 30}, {1, 1, 1}}, {{160, 10}, {0, 0, 0}}, {{10, 98}, {0, 0.5f, 0}}, {{25, 98}, {0, 0, 0}},
      {{172, 88}, {1, 1, 0}}, {{153, 69}, {0, 0, 0}}};
  for (const auto& [at, color] : pixels) {
    EXPECT_LT(glm::distance(screen.Get(at.x, at.y).Rgb(), color), 0.02f) << at.x << ", " << at.y;
  }
}

}  // namespace
}  // namespace zv
