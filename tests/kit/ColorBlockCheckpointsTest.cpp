// Tests of the remembered places where the reading of the comment areas resumes: after any
// run of edits, scrolls up and down and loads, whether an offset lies inside a comment is
// answered exactly as the reading from the text's start answers it.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "kit/ColorBlockCheckpoints.h"
#include "kit/ColorTables.h"

namespace platform {
namespace {

ColorTables CommentTable() {
  ColorTables table;
  table.AddColorBlock("//", "", false, 1, kDefaultColor, false);
  table.AddColorBlock("/*", "*/", true, 2, kDefaultColor, false);
  table.AddColorBlock("(*", "*)", true, 3, kDefaultColor, false);
  return table;
}

// Mostly plain bytes with comment delimiters, escapes and line feeds among them, so that areas
// are some hundred bytes apart and a scan passes several remembered places.
char RandomByte(std::mt19937& random) {
  static constexpr std::string_view kRare = "/*\n\\()";
  std::uniform_int_distribution<int> pick(0, 99);
  const int p = pick(random);
  if (p < 3) return kRare[static_cast<std::size_t>(p) * 2 % kRare.size()];
  if (p < 8) return kRare[static_cast<std::size_t>(p) % kRare.size()];
  return 'a';
}

std::string RandomBytes(std::mt19937& random, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += RandomByte(random);
  return bytes;
}

// The painting's question: the first visible offset (as often as not near the last edit),
// asked with the text up to the end of the painted range only.
TEST(ColorBlockCheckpoints, AnswerAsTheReadingFromTheStartAfterEditsScrollsAndLoads) {
  const ColorTables table = CommentTable();
  for (const std::uint32_t seed : {20261214u, 7u, 424242u}) {
    std::mt19937 random(seed);
    ColorBlockCheckpoints checkpoints(table);
    std::string text = RandomBytes(random, 100 * 1024);
    std::uint64_t revision = 1;
    int lastEdit = 0;
    for (int step = 0; step < 3000; ++step) {
      const int size = static_cast<int>(text.size());
      std::uniform_int_distribution<int> anywhere(0, size);
      std::uniform_int_distribution<int> kind(0, 99);
      const int what = kind(random);
      if (what < 40) {
        // Typing or pasting, at the last edit or anywhere, above or below the view.
        const int at = what < 20 ? std::min(lastEdit, size) : anywhere(random);
        const std::string bytes = RandomBytes(random, what % 3 == 0 ? 300 : 1 + what % 3);
        text.insert(static_cast<std::size_t>(at), bytes);
        checkpoints.TextChangedAt(at, ++revision);
        lastEdit = at + static_cast<int>(bytes.size());
      } else if (what < 70 && size > 0) {
        // Deleting (or undoing an insertion): from before the last edit, or anywhere.
        const int at = what < 55 ? std::max(0, std::min(lastEdit, size) - 1) : anywhere(random);
        const int count = std::min(size - at, what % 3 == 0 ? 300 : 1 + what % 2);
        text.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
        checkpoints.TextChangedAt(at, ++revision);
        lastEdit = at;
      } else if (what == 70) {
        // Another text is loaded, untold: only the revision shows it.
        text = RandomBytes(random, 60 * 1024);
        revision += 2;
        lastEdit = 0;
      }
      if (text.empty()) continue;
      // A repaint, with the first visible row near the edit or scrolled anywhere.
      for (int look = 0; look < 2; ++look) {
        const int count = static_cast<int>(text.size());
        std::uniform_int_distribution<int> near(std::max(0, lastEdit - 2000),
                                                std::min(count - 1, lastEdit + 2000));
        std::uniform_int_distribution<int> far(0, count - 1);
        const int top = look == 0 ? near(random) : far(random);
        std::uniform_int_distribution<int> screen(1, 3000);
        const int viewEnd = std::min(count, top + screen(random));
        const std::string_view view = std::string_view(text).substr(0, viewEnd);
        ColorBlock expectedBlock;
        const bool expected = table.ColorBlockAreas(view, top, expectedBlock);
        ColorBlock block;
        ASSERT_EQ(checkpoints.ColorBlockAreas(view, revision, top, block), expected)
            << "seed " << seed << " step " << step << " offset " << top;
        if (expected) {
          EXPECT_EQ(block.open, expectedBlock.open);
        }
      }
    }
  }
}

// Short texts, where edits fall right at a remembered place, with a block whose opening string
// reaches past the end of its area ("-->" closed by its own "-"): a change just after such an
// area may undo the opening that made it.
TEST(ColorBlockCheckpoints, AnEditJustAfterARememberedPlaceForgetsIt) {
  ColorTables table = CommentTable();
  table.AddColorBlock("-->", "-", true, 4, kDefaultColor, false);
  std::mt19937 random(99);
  const std::string_view alphabet = "-->/*a\n";
  std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
  std::uniform_int_distribution<int> length(1, 30);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
    ColorBlockCheckpoints checkpoints(table);
    std::uint64_t revision = 1;
    for (int step = 0; step < 4; ++step) {
      const int size = static_cast<int>(text.size());
      const int top = std::uniform_int_distribution<int>(0, size - 1)(random);
      ColorBlock block;
      ColorBlock expectedBlock;
      ASSERT_EQ(checkpoints.ColorBlockAreas(text, revision, top, block),
                table.ColorBlockAreas(text, top, expectedBlock))
          << '"' << text << "\" offset " << top << " round " << round;
      const int at = std::uniform_int_distribution<int>(0, size)(random);
      if (step % 2 == 0 || at == size) {
        text.insert(static_cast<std::size_t>(at), 1, alphabet[pick(random)]);
      } else {
        text.erase(static_cast<std::size_t>(at), 1);
      }
      checkpoints.TextChangedAt(at, ++revision);
      if (text.empty()) break;
    }
  }
}

}  // namespace
}  // namespace platform
