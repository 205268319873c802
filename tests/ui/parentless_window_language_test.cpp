// A widget opened without a parent reads its texts in the language the app was set to.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "l10n/localization_scope.h"
#include "ui/widgets/search_field_button.h"

namespace quillmere {
namespace {

TEST(ParentlessWindow, ShowsTheApplicationsLanguage)
{
    LocalizationScope application(QCoreApplication::instance());
    ASSERT_TRUE(application.setLocale(AppLocale(QStringLiteral("de"))));
    SearchFieldButton lonely;
    EXPECT_EQ(lonely.prompt(), QStringLiteral("Rezepte suchen..."));
    EXPECT_EQ(lonely.accessibleName(), QStringLiteral("Rezepte suchen..."));
}

} // namespace
} // namespace quillmere
