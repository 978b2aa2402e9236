// The edit model without any widget: steps, what its listeners hear and when, undo and redo as
// steps, the merging of typed characters, the modified state and the markers.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <chrono>
#include <fstream>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "ChildRun.h"
#include "kit/EditModel.h"

namespace platform {
namespace {

// A model whose notices are written down in the order they came.
class EditModelTest : public testing::Test {
 protected:
  EditModelTest() {
    QObject::connect(
        &model, &EditModel::textChanged,
        [this](const TextChange& change, int rowsBefore, int caretAfter) {
          heard.push_back(std::string(change.kind == TextChange::Kind::Insertion ? "+" : "-") +
                          change.bytes + "@" + std::to_string(change.offset) + " rows " +
                          std::to_string(rowsBefore) + " caret " + std::to_string(caretAfter) +
                          (model.IsModified() ? " modified" : ""));
        });
    QObject::connect(&model, &EditModel::stepCompleted, [this] { heard.push_back("step"); });
    QObject::connect(&model, &EditModel::modifiedChanged, [this](bool modified) {
      heard.push_back(modified ? "modified" : "unmodified");
    });
  }

  void Insert(int offset, const std::string& bytes) {
    model.Apply(TextChange::Insertion(offset, bytes), offset + static_cast<int>(bytes.size()));
  }
  void Erase(int from, int to) {
    model.Apply(TextChange::Erasure(from, model.Text().Substring(from, to)), from);
  }
  std::vector<std::string> Heard() { return std::exchange(heard, {}); }

  EditModel model;
  std::vector<std::string> heard;
};

TEST_F(EditModelTest, AStepIsHeardChangeByChangeAndCompletedOnce) {
  model.Load("ab\ncd");
  EXPECT_EQ(Heard(), std::vector<std::string>{"step"});
  const auto revision = model.Revision();

  model.BeginStep(5);
  Erase(2, 3);
  {
    const EditModel::Step inner(model, 99);  // nested: part of the outer step
    Insert(0, "\t");
  }
  Insert(3, "\n");
  model.EndStep();
  EXPECT_EQ(model.Text().Text(), "\tab\ncd");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"modified", "-\n@2 rows 1 caret 2 modified",
                                               "+\t@0 rows 0 caret 1 modified",
                                               "+\n@3 rows 0 caret 4 modified", "step"}));
  EXPECT_EQ(model.Revision(), revision + 3);
  EXPECT_EQ(model.RecordCount(), 1);

  // Undone and redone as one step, each with the caret of its end.
  EXPECT_EQ(model.Undo(), 5);
  EXPECT_EQ(model.Text().Text(), "ab\ncd");
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{"unmodified", "-\n@3 rows 1 caret 3", "-\t@0 rows 0 caret 0",
                                      "+\n@2 rows 0 caret 3", "step"}));
  EXPECT_EQ(model.Redo(), 4);
  EXPECT_EQ(model.Text().Text(), "\tab\ncd");
  EXPECT_EQ(Heard().back(), "step");
  EXPECT_EQ(model.Redo(), std::nullopt);

  // A step that changes nothing leaves no record and no notice.
  { const EditModel::Step nothing(model, 0); }
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(model.RecordCount(), 1);
}

TEST_F(EditModelTest, TypedCharactersMergeIntoOneRecordButAreEachAStep) {
  model.Load("xy");
  Heard();
  model.Type(0, 'a', false);
  model.Type(1, 'b', false);
  model.Type(2, 'c', true);  // over the x
  EXPECT_EQ(model.Text().Text(), "abcy");
  EXPECT_EQ(model.RecordCount(), 1);
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{
                "modified", "+a@0 rows 0 caret 1 modified", "step", "+b@1 rows 0 caret 2 modified",
                "step", "-x@2 rows 0 caret 2 modified", "+c@2 rows 0 caret 3 modified", "step"}));
  // The caret moved away: the next character starts a record of its own.
  model.EndTypingRun();
  model.Type(4, 'd', false);
  EXPECT_EQ(model.RecordCount(), 2);
  EXPECT_EQ(model.Undo(), 4);
  EXPECT_EQ(model.Undo(), 0);
  EXPECT_EQ(model.Text().Text(), "xy");
}

TEST_F(EditModelTest, TheModifiedStateIsToldOnlyWhenItFlips) {
  model.Load("text");
  Heard();
  model.Type(4, '!', false);
  model.Type(5, '!', false);
  model.MarkSaved();
  model.MarkSaved();
  model.Type(6, '?', false);
  model.Undo();  // back at the stored text
  model.Undo();
  model.Redo();
  model.SetModified();
  model.Load("other");
  std::vector<std::string> flips;
  for (const std::string& notice : Heard()) {
    if (notice == "modified" || notice == "unmodified") flips.push_back(notice);
  }
  EXPECT_EQ(flips, (std::vector<std::string>{"modified", "unmodified", "modified", "unmodified",
                                             "modified", "unmodified", "modified", "unmodified"}));
  EXPECT_FALSE(model.IsModified());
}

TEST_F(EditModelTest, MarkersStayWithTheTextOfTheirRows) {
  model.Load("a\nb\nc");
  model.ToggleMarker(1, 1, 0);
  model.ToggleMarker(2, 1, 0);
  {
    const EditModel::Step step(model, 0);
    Insert(0, "new\n");  // above both
    Erase(4, 6);         // the row "a", whole
  }
  EXPECT_EQ(model.Text().Text(), "new\nb\nc");
  EXPECT_TRUE(model.Markers().Has(1, 1));
  EXPECT_TRUE(model.Markers().Has(2, 1));
  model.Undo();
  EXPECT_TRUE(model.Markers().Has(1, 1));
  EXPECT_TRUE(model.Markers().Has(2, 1));
  model.Load("fresh");
  EXPECT_TRUE(model.Markers().All().empty());
}

// The sanitizers reserve address space for their shadow memory, which a bounded data size
// cannot hold.
#if defined(__SANITIZE_ADDRESS__)
#define KIT_TESTS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIT_TESTS_SANITIZED 1
#endif
#endif

// Lets the process's data grow by `more` bytes at the most from what it holds now.
void BoundDataGrowth(rlim_t more) {
  std::ifstream status("/proc/self/status");
  std::string word;
  rlim_t dataKb = 0;
  while (status >> word) {
    if (word == "VmData:") status >> dataKb;
  }
  const rlimit bound{dataKb * 1024 + more, dataKb * 1024 + more};
  setrlimit(RLIMIT_DATA, &bound);
}

// An open that fails for want of memory must leave the document's text as it was, with the
// history that belongs to it: a loaded text that cannot be held changes nothing in the model.
TEST(EditModelMemoryTest, ALoadThatRunsOutOfMemoryLeavesEverythingAsItWas) {
#ifdef KIT_TESTS_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit a bounded data size";
#endif
  const std::string outcome = test::RunInChild(
      [] {
        EditModel model;
        model.Load("old\ntext");
        {
          const EditModel::Step step(model, 3);
          model.Apply(TextChange::Insertion(3, "er"), 5);
        }
        model.ToggleMarker(1, 1, 0);
        const auto revision = model.Revision();
        const std::string huge(std::size_t(256) << 20, 'x');  // made while memory is plenty
        BoundDataGrowth(rlim_t(32) << 20);
        try {
          model.Load(huge);
          return 2;  // the bound did not bite: nothing shown
        } catch (const std::bad_alloc&) {
        }
        if (model.Text().Text() != "older\ntext") return 10;
        if (model.Revision() != revision || !model.Markers().Has(1, 1)) return 11;
        if (!model.IsModified() || !model.Undo()) return 12;
        return model.Text().Text() == "old\ntext" ? 0 : 13;
      },
      std::chrono::seconds(60));
  EXPECT_EQ(outcome, "exit 0") << "10: the text changed; 11: the revision or the markers; "
                                  "12: the history; 13: undo gave another text";
}

}  // namespace
}  // namespace platform
