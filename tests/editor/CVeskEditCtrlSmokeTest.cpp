/*
 * Checks that setting a small but complete grammar gives the control syntax spans.
 */
#include <gtest/gtest.h>

#include "CVeskEditCtrl.h"

TEST(CVeskEditCtrl, ReparsesAfterTyping) {
  CVeskEditCtrl edit;
  edit.SetText("COMPILER G CHARACTERS d = 'a' . PRODUCTIONS G = d . END G .");
  EXPECT_FALSE(edit.SyntaxSpans().empty());
}
