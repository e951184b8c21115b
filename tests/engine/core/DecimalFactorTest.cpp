// Products and fractions of decimal designer factors held in floats: the decimal result, not
// one off from the float's error.
#include <gtest/gtest.h>

#include "engine/core/DecimalFactor.h"

using engine::DecimalProduct;
using engine::FloorProduct;
using engine::IsBelowFraction;

// Checks that a float factor acts as the decimal a designer typed. 0.7f is really about
// 0.69999999, so a plain product with 150 falls just short of 105 and would floor to 104. True
// fractions must still be cut, as 1.5 x 125 = 187.5 gives 187.
TEST(DecimalFactorTest, ProductsOfFloatFactorsFloorToTheDecimalResult) {
  struct Case {
    float factor;
    double value;
    int floored;
  };
  const Case cases[] = {{0.7f, 150, 105},   {0.7f, 250, 175},   {0.7f, 300, 210},  {0.7f, 900, 630},
                        {0.85f, 200, 170},  {1.5f, 125, 187},   {0.3f, 6000, 1800}, {1.1f, 10, 11},
                        {1.3f, 10, 13},     {0.7f, 125, 87},    {0, 500, 0},       {0.0001f, 3, 0}};
  for (const Case& c : cases) EXPECT_EQ(FloorProduct(c.factor, c.value), c.floored) << c.factor << " x " << c.value;
  EXPECT_EQ(DecimalProduct(0.85f, 200), 170.0);
  EXPECT_EQ(DecimalProduct(1.5f, 125), 187.5);
}

// 0.3f is slightly above 0.3, so 0.3f x 6000 is just over 1800 and a plain comparison would call
// 1800 below it.
TEST(DecimalFactorTest, ExactlyTheFractionIsNotBelowIt) {
  struct Case {
    double amount;
    float fraction;
    double whole;
    bool below;
  };
  const Case cases[] = {{1800, 0.3f, 6000, false}, {1799.99, 0.3f, 6000, true}, {1800.01, 0.3f, 6000, false},
                        {0, 0.3f, 6000, true},      {50, 0.5f, 100, false},      {0, 0, 100, false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsBelowFraction(c.amount, c.fraction, c.whole), c.below) << c.amount << " of " << c.whole;
}
