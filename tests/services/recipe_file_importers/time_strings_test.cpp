#include "services/recipe_file_importers/time_strings.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace time_strings_test {

struct TimeCase {
    const char* name;
    const char* text;
    std::optional<int> minutes;
};

class TimeStringRead : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeStringRead, GivesWholeMinutes)
{
    EXPECT_EQ(TimeStrings::minutes(QString::fromUtf8(GetParam().text)), GetParam().minutes);
}

INSTANTIATE_TEST_SUITE_P(Texts, TimeStringRead, ::testing::Values(
    TimeCase {"HoursAndMinutes", "1 hour 30 minutes", 90},
    TimeCase {"BareNumber", "45", 45},
    TimeCase {"IsoMinutes", "PT20M", 20},
    // The h is followed by a digit, so it is no hour word: only the minutes count.
    TimeCase {"GluedHourIsNoWord", "1h30m", 30},
    TimeCase {"HrsIsHours", "2 hrs", 120},
    TimeCase {"UpperCase", "1 HR 5 MIN", 65},
    TimeCase {"ZeroMinutes", "0 min", std::nullopt},
    TimeCase {"NoDigits", "soon", std::nullopt},
    TimeCase {"Empty", "", std::nullopt},
    TimeCase {"WordGluedToLetters", "3 hoursish", 3},
    TimeCase {"FirstNumberOnly", "about 10 to 15", 10},
    TimeCase {"BeyondTheRecord", "99999999999999999999999 minutes", std::nullopt},
    // Found by fuzzing: a number just under the cap overflowed on its next digit.
    TimeCase {"NineteenDigitsThenOneMore", "22222222222222222222 min", std::nullopt},
    TimeCase {"HoursOnly", "2 hours", 120}),
    test::ParamName());

// Megabytes of digits with no unit word must stay a linear scan.
TEST(TimeStringRead, LongDigitRunsStayFast)
{
    const QString text = QString(2'000'000, u'7') + QStringLiteral(" x");
    EXPECT_EQ(TimeStrings::minutes(text), std::nullopt);
}

} // namespace time_strings_test
