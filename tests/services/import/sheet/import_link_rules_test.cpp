#include "services/import/sheet/import_link_rules.h"

#include "l10n/app_localizations_delegate.h"
#include "services/import/recipe_import_engine.h"
#include "services/net/http_result.h"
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

using Failure = WebImportResult::Failure;

struct ErrorCase {
    const char* name;
    WebImportResult failed;
    const char16_t* text;
};

class ImportSheetFriendlyErrors : public ::testing::TestWithParam<ErrorCase> {};

std::shared_ptr<const AppLocalizations> catalogue(const char* code)
{
    return lookupAppLocalizations(AppLocale::fromName(QString::fromLatin1(code)));
}

TEST_P(ImportSheetFriendlyErrors, GivesThePlainSentenceOfTheEngineFailure)
{
    EXPECT_EQ(ImportLinkRules::friendlyImportError(GetParam().failed, *catalogue("en")),
        QString::fromUtf16(GetParam().text));
}

const char16_t* const kReach = u"Couldn’t reach that link. Check your connection and try again.";
const char16_t* const kSlow = u"That site took too long to answer. Try again in a moment.";
const char16_t* const kLogin = u"That page needs a login, so we can’t read it. Try a public link.";
const char16_t* const kBlocked = u"That site turned our request away. Copy the recipe text and paste it below instead.";
const char16_t* const kNotFound = u"That link couldn’t be found. Double-check the URL.";
const char16_t* const kRateLimited = u"That site is getting too many requests from us. Try again in a minute.";
const char16_t* const kNoRecipe = u"We couldn’t find a recipe at that link.";
const char16_t* const kOther = u"We couldn’t read a recipe from that link. Try a different link, or paste the recipe text below.";

// What the engine makes of a request without an answer, as it would.
WebImportResult request(HttpErrorKind error)
{
    return WebImportResult::failed(RecipeImportEngine::requestFailure(error), QStringLiteral("Exception: sign in"));
}

// What the engine makes of a page's status, as it would.
WebImportResult status(int code)
{
    return WebImportResult::failed(RecipeImportEngine::statusFailure(code).value_or(Failure::none),
        QStringLiteral("not found, timed out"), code);
}

// The failures the HTTP client and the engine really give. The details carry misleading words
// on purpose: only the kind is read.
INSTANTIATE_TEST_SUITE_P(Table, ImportSheetFriendlyErrors, ::testing::Values(
    ErrorCase{"ImportTimeOut", WebImportResult::failed(Failure::timedOut, QStringLiteral("no recipe")), kSlow},
    ErrorCase{"RequestTimeOut", request(HttpErrorKind::TimedOut), kSlow},
    ErrorCase{"HostLookup", request(HttpErrorKind::HostNotFound), kReach},
    ErrorCase{"RefusedConnection", request(HttpErrorKind::ConnectionFailed), kReach},
    ErrorCase{"NoNetwork", request(HttpErrorKind::NetworkFailure), kReach},
    ErrorCase{"NoSecureConnection", request(HttpErrorKind::TlsFailed), kReach},
    ErrorCase{"Status401", status(401), kLogin},
    ErrorCase{"Status403", status(403), kBlocked},
    ErrorCase{"Status404", status(404), kNotFound},
    ErrorCase{"Status410", status(410), kNotFound},
    ErrorCase{"Status429", status(429), kRateLimited},
    ErrorCase{"Status451", status(451), kBlocked},
    ErrorCase{"Status500", status(500), u"That site is having trouble right now (error 500). Try again later."},
    ErrorCase{"Status503", status(503), u"That site is having trouble right now (error 503). Try again later."},
    ErrorCase{"Status418", status(418), kOther},
    ErrorCase{"GuardRefusal", request(HttpErrorKind::AddressRefused), kOther},
    ErrorCase{"SchemeRefusal", request(HttpErrorKind::SchemeRefused), kOther},
    ErrorCase{"PageTooLarge", request(HttpErrorKind::TooLarge), kOther},
    ErrorCase{"EndlessRedirects", request(HttpErrorKind::TooManyRedirects), kOther},
    ErrorCase{"NoRecipe", WebImportResult::failed(Failure::noRecipe, QStringLiteral("connection")), kNoRecipe},
    ErrorCase{"OwnFault", WebImportResult::failed(Failure::unreadable, QStringLiteral("Exception: 404")), kOther}),
    ParamName());

// The engine's details stay English; the sentence its failure leads to is the user's language.
TEST(ImportSheetFriendlyErrorLanguage, TheSentenceIsInTheUsersLanguage)
{
    const auto de = catalogue("de");
    EXPECT_EQ(ImportLinkRules::friendlyImportError(status(404), *de),
        QStringLiteral("Dieser Link wurde nicht gefunden. Prüfe die Adresse noch einmal."));
    EXPECT_EQ(ImportLinkRules::friendlyImportError(status(503), *de),
        QStringLiteral("Diese Seite hat gerade Probleme (Fehler 503). Versuche es später noch einmal."));
    EXPECT_EQ(ImportLinkRules::friendlyImportError(request(HttpErrorKind::TimedOut), *de), de->importLinkTimedOut());
    const QString other = ImportLinkRules::friendlyImportError(request(HttpErrorKind::TooLarge), *de);
    EXPECT_EQ(other, de->importLinkUnreadable());
    EXPECT_NE(other, QString::fromUtf16(kOther));
}

} // namespace import_link_rules_test
