/*
 * Checks that SplitLines splits on CR LF, LF and CR alike.
 */
#include "model/text_util.h"

#include <gtest/gtest.h>

TEST(TextUtil, SplitLinesLikeATextFile)
{
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd").size(), 4u);
    EXPECT_EQ(SplitLines("a\r\n").size(), 1u);
    EXPECT_EQ(SplitLines("").size(), 0u);
}
