#include "services/import/sheet/import_link_rules.h"

#include "l10n/app_localizations_delegate.h"
#include "services/import/recipe_import_engine.h"
#include "support/param_name.h"
#include "support/reserved_addresses.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace import_link_rules_test {

const char16_t* const kRefused = nullptr;

struct LinkCase {
    const char* name;
    const char16_t* field;
    const char16_t* link; // kRefused: no link
};

class ImportSheetLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ImportSheetLinks, NormalisesOrRefusesTheFieldText)
{
    const std::optional<QString> link = ImportLinkRules::normalizeAndValidateUrl(QString::fromUtf16(GetParam().field));
    if (!GetParam().link)
        EXPECT_FALSE(link.has_value()) << link.value_or(QString()).toStdString();
    else
        EXPECT_EQ(link.value_or(QStringLiteral("<none>")), QString::fromUtf16(GetParam().link));
}

INSTANTIATE_TEST_SUITE_P(Table, ImportSheetLinks, ::testing::Values(
    LinkCase{"HttpsLinkPassesAsItIs", u"https://example.com/recipes/soup", u"https://example.com/recipes/soup"},
    LinkCase{"HttpLinkPassesAsItIs", u"http://example.com/soup", u"http://example.com/soup"},
    LinkCase{"TrimmedFirst", u"  https://example.com/soup \n", u"https://example.com/soup"},
    LinkCase{"BareHostWithPathGetsHttps", u"example.com/soup", u"https://example.com/soup"},
    LinkCase{"WwwHostGetsHttps", u"www.example.com/soup", u"https://www.example.com/soup"},
    LinkCase{"HostWithPortReadsAsAnotherScheme", u"example.com:8080/soup", kRefused},
    LinkCase{"SchemeInCapitalsIsRefused", u"HTTPS://example.com/soup", kRefused},
    LinkCase{"MixedCaseSchemeIsRefused", u"Https://example.com/soup", kRefused},
    LinkCase{"FtpIsRefused", u"ftp://example.com/soup", kRefused},
    LinkCase{"MailtoIsRefused", u"mailto:cook@example.com", kRefused},
    LinkCase{"LocalhostHasNoDot", u"http://localhost/soup", kRefused},
    LinkCase{"BareWordHasNoDot", u"soup", kRefused},
    LinkCase{"DotLocalIsRefused", u"https://kitchen.local/soup", kRefused},
    LinkCase{"DotInternalIsRefused", u"https://recipes.internal/soup", kRefused},
    LinkCase{"ZeroNetIsRefused", u"http://0.1.2.3/", kRefused},
    LinkCase{"TenNetIsRefused", u"http://10.0.0.5/", kRefused},
    LinkCase{"LoopbackIsRefused", u"http://127.0.0.1:8080/", kRefused},
    LinkCase{"LoopbackAnywhereInTheBlockIsRefused", u"http://127.200.1.1/", kRefused},
    LinkCase{"PrivateHomeNetIsRefused", u"http://192.168.1.20/", kRefused},
    LinkCase{"LinkLocalIsRefused", u"http://169.254.169.254/latest", kRefused},
    LinkCase{"Private172LowIsRefused", u"http://172.16.0.1/", kRefused},
    LinkCase{"Private172HighIsRefused", u"http://172.31.255.1/", kRefused},
    LinkCase{"Public172IsAllowed", u"http://172.32.0.1/soup", u"http://172.32.0.1/soup"},
    LinkCase{"Public172BelowIsAllowed", u"http://172.15.0.1/soup", u"http://172.15.0.1/soup"},
    LinkCase{"PublicAddressIsAllowed", u"http://93.184.216.34/soup", u"http://93.184.216.34/soup"},
    LinkCase{"DecimalLoopbackIsRefused", u"http://2130706433/", kRefused},
    LinkCase{"ShortLoopbackIsRefused", u"http://127.1/", kRefused},
    LinkCase{"HexLoopbackIsRefused", u"http://0x7f.0.0.1/", kRefused},
    LinkCase{"BracketedLoopbackIsRefused", u"http://[::1]/", kRefused},
    LinkCase{"MappedLoopbackIsRefused", u"http://[::ffff:127.0.0.1]/", kRefused},
    LinkCase{"SharedAddressSpaceIsRefused", u"http://100.64.0.1/", kRefused},
    LinkCase{"MulticastIsRefused", u"http://224.0.0.1/", kRefused},
    LinkCase{"BroadcastIsRefused", u"http://255.255.255.255/", kRefused}),
    ParamName());

class ImportSheetLiteralAddresses : public ::testing::TestWithParam<ReservedAddressCase> {};

// The sheet refuses every address the HTTP guard refuses, so the user reads why instead of a
// failed fetch. It is stricter than the guard (a host without a dot is no link), so a public
// address may be refused too.
TEST_P(ImportSheetLiteralAddresses, RefusesWhatTheGuardRefuses)
{
    const QString address = QString::fromLatin1(GetParam().address);
    const QString host = address.contains(u':') ? QLatin1Char('[') + address + QLatin1Char(']') : address;
    const std::optional<QString> link = ImportLinkRules::normalizeAndValidateUrl(QStringLiteral("http://") + host + QStringLiteral("/soup"));
    if (GetParam().refused)
        EXPECT_FALSE(link.has_value()) << link.value_or(QString()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, ImportSheetLiteralAddresses, ::testing::ValuesIn(kReservedAddressCases), ParamName());

struct KindCase {
    const char* name;
    QString field;
    LinkFieldKind kind;
};

class ImportSheetFieldKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ImportSheetFieldKinds, TakesTheRoadTheFieldTextCallsFor)
{
    EXPECT_EQ(ImportLinkRules::classify(GetParam().field), GetParam().kind);
}

// Forty-one and forty characters of prose with spaces, which no link reading accepts.
const QString kProse41 = QStringLiteral("Mix the flour and the eggs then bake it!!");
const QString kProse40 = QStringLiteral("Mix the flour and the eggs then bake it!");

INSTANTIATE_TEST_SUITE_P(Table, ImportSheetFieldKinds, ::testing::Values(
    KindCase{"Blank", QStringLiteral("   "), LinkFieldKind::empty},
    KindCase{"Object", QStringLiteral("{\"title\": \"Soup\"}"), LinkFieldKind::recipeData},
    KindCase{"Array", QStringLiteral("[{\"title\": \"Soup\"}]"), LinkFieldKind::recipeData},
    KindCase{"FenceEvenBeforeALink", QStringLiteral("```https://example.com/soup"), LinkFieldKind::recipeData},
    KindCase{"Link", QStringLiteral("https://example.com/soup"), LinkFieldKind::link},
    KindCase{"FortyOneCharactersWithASpaceAreText", kProse41, LinkFieldKind::recipeText},
    KindCase{"FortyCharactersAreRefused", kProse40, LinkFieldKind::unusable},
    KindCase{"LongTextWithoutASpaceIsRefused", QString(60, u'x'), LinkFieldKind::unusable},
    KindCase{"RefusedLinkIsNotText", QStringLiteral("http://localhost/"), LinkFieldKind::unusable}),
    ParamName());

TEST(ImportSheetFieldKinds, TheProseCasesHaveTheLengthsTheyClaim)
{
    EXPECT_EQ(kProse41.size(), 41);
    EXPECT_EQ(kProse40.size(), 40);
}

struct ErrorCase {
    const char* name;
    QString error;
    const char16_t* text;
};

class ImportSheetFriendlyErrors : public ::testing::TestWithParam<ErrorCase> {};

std::shared_ptr<const AppLocalizations> catalogue(const char* code)
{
    return lookupAppLocalizations(AppLocale::fromName(QString::fromLatin1(code)));
}

TEST_P(ImportSheetFriendlyErrors, GivesThePlainSentenceOfTheEngineError)
{
    EXPECT_EQ(ImportLinkRules::friendlyImportError(GetParam().error, *catalogue("en")),
        QString::fromUtf16(GetParam().text));
}

const char16_t* const kReach = u"Couldn’t reach that link. Check your connection and try again.";
const char16_t* const kLogin = u"That page needs a login, so we can’t read it. Try a public link.";
const char16_t* const kNotFound = u"That link couldn’t be found. Double-check the URL.";
const char16_t* const kNoRecipe = u"We couldn’t find a recipe at that link.";
const char16_t* const kOther = u"We couldn’t read a recipe from that link. Try a different link, or paste the recipe text below.";

QString failed(const QString& message)
{
    return RecipeImportEngine::kFailedPrefix + message;
}

QString exception(int status)
{
    return failed(QStringLiteral("Exception: ") + RecipeImportEngine::statusError(status).value_or(QString()));
}

// The texts the link import and the HTTP client really give.
INSTANTIATE_TEST_SUITE_P(Table, ImportSheetFriendlyErrors, ::testing::Values(
    ErrorCase{"ImportTimeOut", RecipeImportEngine::kTimedOut, kReach},
    ErrorCase{"RequestTimeOut", failed(QStringLiteral("The request timed out after 20 s")), kReach},
    ErrorCase{"HostLookup", failed(QStringLiteral("Failed host lookup: recipes.example")), kReach},
    ErrorCase{"RefusedConnection", failed(QStringLiteral("The connection to recipes.example was refused")), kReach},
    ErrorCase{"NoNetwork", failed(QStringLiteral("The network is not available")), kReach},
    ErrorCase{"Status401", exception(401), kOther},
    ErrorCase{"Status403", exception(403), kOther},
    ErrorCase{"Status404", exception(404), kNotFound},
    ErrorCase{"Status410", exception(410), kNotFound},
    ErrorCase{"Status429", exception(429), kOther},
    ErrorCase{"Status451", exception(451), kOther},
    ErrorCase{"Status500", exception(500), kOther},
    ErrorCase{"Status503", exception(503), kOther},
    ErrorCase{"Status418", exception(418), kOther},
    ErrorCase{"GuardRefusal",
        failed(QStringLiteral("kitchen.example points to a local or reserved address, which is never fetched")), kOther},
    ErrorCase{"SocketExceptionInAnyCase", QStringLiteral("SocketException: boom"), kReach},
    ErrorCase{"LoginWords", QStringLiteral("Exception: Please sign in to continue"), kLogin},
    ErrorCase{"PrivateAccount", QStringLiteral("Exception: This account is private"), kLogin},
    ErrorCase{"NoRecipe", QStringLiteral("Exception: No recipe here"), kNoRecipe},
    ErrorCase{"EmptyPage", QStringLiteral("Exception: The page was empty"), kNoRecipe},
    ErrorCase{"AnythingElse", QStringLiteral("Exception: Something odd"), kOther}),
    ParamName());

// The engine's errors stay English; the sentence they lead to is the user's language.
TEST(ImportSheetFriendlyErrorLanguage, TheSentenceIsInTheUsersLanguage)
{
    const auto de = catalogue("de");
    EXPECT_EQ(ImportLinkRules::friendlyImportError(exception(404), *de),
        QStringLiteral("Dieser Link wurde nicht gefunden. Prüfe die Adresse noch einmal."));
    EXPECT_EQ(ImportLinkRules::friendlyImportError(RecipeImportEngine::kTimedOut, *de), de->importLinkUnreachable());
    const QString other = ImportLinkRules::friendlyImportError(QStringLiteral("Exception: Something odd"), *de);
    EXPECT_EQ(other, de->importLinkUnreadable());
    EXPECT_NE(other, QString::fromUtf16(kOther));
}

} // namespace import_link_rules_test
