// The performance index as the calculator and the entry window compute it.
#include <gtest/gtest.h>

#include "analysis/leistungsindex.h"

TEST(PerformanceIndex, FormulaFormatsOneDecimalInTheGivenLocale)
{
    const struct {
        const char* metres;
        const char* kmh;
        const char* hMax;
        const char* hAvg;
        const char* german;
    } cases[] = {
        {"10000", "12", "190", "160", "57,6"},    // 2000 / 34.7368...
        {"10000", "12", "190", "150", "43,2"},    // 2000 / 46.3157...
        {"5000", "15,5", "200", "100", "11,7"},   // speed with decimals
        {"0", "12", "190", "150", "0,0"},         // no distance: index 0
        {"10000", "12", "190", "189", "1727,3"},  // average just below the maximum
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PerformanceIndexText(c.metres, c.kmh, c.hMax, c.hAvg, GermanFormatSettings()), c.german)
            << c.metres << " " << c.kmh << " " << c.hMax << " " << c.hAvg;
    }
    EXPECT_EQ(PerformanceIndexText("10000", "12", "190", "150", USFormatSettings()), "43.2");
    EXPECT_NEAR(PerformanceIndex(10000, 12, 190, 160), 57.5758, 1e-3);
}

TEST(PerformanceIndex, AnAverageAtOrAboveTheMaximumGivesNoIndexAndBadTextsRaise)
{
    // At, above, and with no maximum: refused in the program's words, no figure.
    for (const auto& [hMax, hAvg] : {std::pair{150, 150}, std::pair{190, 200}, std::pair{0, 150}, std::pair{0, 0}}) {
        try {
            PerformanceIndex(10000, 12, hMax, hAvg);
            ADD_FAILURE() << hMax << " " << hAvg << ": an index";
        } catch (const ENoPerformanceIndex& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Durchschnittspuls unter dem Maximalpuls")));
        }
    }
    EXPECT_THROW(PerformanceIndexText("10000", "12", "190", "200", GermanFormatSettings()), ENoPerformanceIndex);
    // A negative speed or distance is no run: refused in the program's words rather than given
    // a negative index (-43,2).
    for (const auto& [metres, kmh] : {std::pair{"10000", "-12"}, std::pair{"-10000", "12"}}) {
        try {
            PerformanceIndexText(metres, kmh, "190", "150", GermanFormatSettings());
            ADD_FAILURE() << metres << " " << kmh << ": an index";
        } catch (const ENoPerformanceIndex& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Ein Leistungsindex lässt sich nicht aus einer negativen Strecke "
                                                  "oder Geschwindigkeit berechnen."));
        }
    }
    const TFormatSettings de = GermanFormatSettings();
    EXPECT_THROW(PerformanceIndexText("", "12", "190", "150", de), EConvertError);
    EXPECT_THROW(PerformanceIndexText("10000", "", "190", "150", de), EConvertError);
    EXPECT_THROW(PerformanceIndexText("10,5", "12", "190", "150", de), EConvertError);  // whole metres only
    EXPECT_THROW(PerformanceIndexText("10000", "12", "x", "150", de), EConvertError);
}
