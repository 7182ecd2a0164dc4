#include "terminal/viewport.h"

#include <gtest/gtest.h>

namespace quorvant {
namespace {

TEST(Viewport, AWindowAtLeastAsLargeShowsTheWholeScreenAtTheTopLeft) {
  EXPECT_EQ(chooseViewport(25, 24, 81, 25, 80, 1), (Viewport{1, 25, 1, 80, false}));
  EXPECT_EQ(chooseViewport(43, 42, 1, 60, 200, 7), (Viewport{1, 43, 1, 80, false}));
}

TEST(Viewport, ASmallWindowShowsTheCursorRowAndANotice) {
  // 43 rows in 25: 24 rows shown, the prompt row 42 among them.
  EXPECT_EQ(chooseViewport(43, 42, 1, 25, 80, 1), (Viewport{19, 24, 1, 80, true}));
  // The view stays put while the cursor is in it...
  EXPECT_EQ(chooseViewport(43, 30, 1, 25, 80, 19), (Viewport{19, 24, 1, 80, true}));
  // ...and moves as little as needed when it leaves it.
  EXPECT_EQ(chooseViewport(43, 5, 1, 25, 80, 19), (Viewport{5, 24, 1, 80, true}));
  EXPECT_EQ(chooseViewport(43, 1, 1, 25, 80, 19), (Viewport{1, 24, 1, 80, true}));
  // Never past the last row.
  EXPECT_EQ(chooseViewport(43, 43, 1, 25, 80, 40), (Viewport{20, 24, 1, 80, true}));
}

TEST(Viewport, ANarrowWindowKeepsTheCursorColumnInSight) {
  EXPECT_EQ(chooseViewport(25, 3, 10, 40, 60, 1), (Viewport{1, 25, 1, 60, true}));
  EXPECT_EQ(chooseViewport(25, 3, 75, 40, 60, 1), (Viewport{1, 25, 16, 60, true}));
  // The pending column 81 shows as column 80.
  EXPECT_EQ(chooseViewport(25, 3, 81, 40, 60, 1), (Viewport{1, 25, 21, 60, true}));
}

TEST(Viewport, AOneLineWindowShowsTheCursorRowAlone) {
  EXPECT_EQ(chooseViewport(25, 12, 1, 1, 80, 1), (Viewport{12, 1, 1, 80, false}));
  EXPECT_EQ(chooseViewport(25, 12, 1, 0, 0, 1), (Viewport{12, 1, 1, 1, false}));
}

}  // namespace
}  // namespace quorvant
