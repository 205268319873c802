/*
 * Checks how an object finds its catalogue: a scope attached to an owner loads one for a locale,
 * and objects at or below that owner reach it through AppLocalizations::of or contextCatalogue. A
 * scope on the application object serves objects without a parent. The tests build small object
 * trees on the stack, where children are declared after their parents so that they are destroyed
 * first.
 */
#include "l10n/localization_scope.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "l10n/context_catalogue.h"

namespace quillmere {
namespace {

TEST(LocalizationScope, ObjectsBelowItsOwnerFindItsCatalogue)
{
    QObject root;
    QObject screen(&root);
    QObject button(&screen);
    auto* scope = new LocalizationScope(&root);
    ASSERT_TRUE(scope->setLocale(AppLocale(QStringLiteral("de"), {}, QStringLiteral("AT"))));
    const auto l10n = AppLocalizations::of(&button);
    ASSERT_NE(l10n, nullptr);
    EXPECT_EQ(l10n->catalogueLocale(), QStringLiteral("de"));
    // Comparing addresses shows that the whole subtree shares one instance, not equal copies.
    EXPECT_EQ(l10n.get(), AppLocalizations::of(&root).get());
}

// An object without a scope and one whose scope has loaded nothing both give null. This holds only
// while the application object has no loaded scope, which is why the scope in the last test is a
// local.
TEST(LocalizationScope, OutsideEveryScopeThereIsNoCatalogue)
{
    QObject lonely;
    EXPECT_EQ(AppLocalizations::of(&lonely), nullptr);
    QObject root;
    new LocalizationScope(&root); // nothing loaded yet
    EXPECT_EQ(AppLocalizations::of(&root), nullptr);
}

TEST(LocalizationScope, ChangingTheLocaleLoadsANewInstanceAndOldHoldersKeepTheirs)
{
    QObject root;
    LocalizationScope scope(&root);
    QSignalSpy changed(&scope, &LocalizationScope::localizationsChanged);
    ASSERT_TRUE(scope.setLocale(AppLocale(QStringLiteral("en"))));
    const auto held = scope.localizations();
    // Setting the same locale again succeeds but loads nothing and sends no signal. The two
    // signals counted below come from the first en and from fr.
    ASSERT_TRUE(scope.setLocale(AppLocale(QStringLiteral("en"))));
    EXPECT_EQ(scope.localizations().get(), held.get());
    ASSERT_TRUE(scope.setLocale(AppLocale(QStringLiteral("fr"))));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(held->actionCancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(scope.localizations()->actionCancel(), QStringLiteral("Annuler"));
}

TEST(LocalizationScope, AnUnsupportedLocaleKeepsTheCurrentCatalogue)
{
    QObject root;
    LocalizationScope scope(&root);
    ASSERT_TRUE(scope.setLocale(AppLocale(QStringLiteral("ja"))));
    // An unsupported locale is reported by the return value, not by an exception.
    EXPECT_FALSE(scope.setLocale(AppLocale(QStringLiteral("sv"))));
    EXPECT_EQ(scope.localizations()->catalogueLocale(), QStringLiteral("ja"));
}

TEST(ContextCatalogue, AParentlessObjectSpeaksTheApplicationsLanguage)
{
    // Scenario: a dialog opened without a parent while the app is in German showed English.
    QObject dialog;
    // contextCatalogue answers in English where no catalogue is found, so its result can be used
    // without a null check here.
    EXPECT_EQ(contextCatalogue(&dialog)->catalogueLocale(), QStringLiteral("en")) << "nothing chosen yet";

    LocalizationScope application(QCoreApplication::instance());
    ASSERT_TRUE(application.setLocale(AppLocale(QStringLiteral("de"))));
    EXPECT_EQ(contextCatalogue(&dialog)->catalogueLocale(), QStringLiteral("de"));
    EXPECT_EQ(contextCatalogue(&dialog)->actionCancel(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(AppLocalizations::of(&dialog).get(), application.localizations().get());

    // A change of language reaches it too, and a subtree with its own scope keeps its own.
    ASSERT_TRUE(application.setLocale(AppLocale(QStringLiteral("ja"))));
    EXPECT_EQ(contextCatalogue(&dialog)->catalogueLocale(), QStringLiteral("ja"));
    QObject window;
    QObject page(&window);
    // The nearest scope wins: page finds the French one on window before the Japanese one on the
    // application.
    LocalizationScope own(&window);
    ASSERT_TRUE(own.setLocale(AppLocale(QStringLiteral("fr"))));
    EXPECT_EQ(contextCatalogue(&page)->catalogueLocale(), QStringLiteral("fr"));
}

} // namespace
} // namespace quillmere
