/*
 * Checks how InviteLinkParser recognizes invitations, first in complete links and then in free
 * text such as a pasted message. Both table tests go through one shared parser and turn the result
 * into text with describe, so a row states the kind and the code, or "none". The remaining tests
 * cover the way back from a target to an in-app route and the format of family codes.
 */
#include <gtest/gtest.h>

#include "services/links/invite_link_parser.h"

using namespace quillmere;

namespace {

// Built on first use and shared by the tests; its host is the one the web links in the tables are
// measured against.
const InviteLinkParser& parser()
{
    static const InviteLinkParser p(QStringLiteral("quillmere.app"));
    return p;
}

// Gives an empty result a text of its own, so that rows for rejected input look like the others.
QString describe(const std::optional<InviteTarget>& target)
{
    return target ? target->toString() : QStringLiteral("none");
}

} // namespace

TEST(InviteLinkParser, ParsesLinksOfTheAppSchemeAndTheWebSite)
{
    const std::pair<const char*, const char*> cases[] = {
        {"quillmere://s/AbC123", "InviteTarget(shareCode, AbC123)"},
        {"quillmere:///s/AbC123", "InviteTarget(shareCode, AbC123)"},
        {"quillmere://import?code=AbC123", "InviteTarget(shareCode, AbC123)"},
        {"quillmere://family/join/ab12cd34", "InviteTarget(familyInviteCode, ab12cd34)"},
        {"quillmere://family?code=ab12cd34", "InviteTarget(familyInviteCode, ab12cd34)"},
        {"quillmere://family/join", "none"},
        {"quillmere://community/pub_77", "InviteTarget(communityId, pub_77)"},
        {"quillmere://community?id=pub_78", "InviteTarget(communityId, pub_78)"},
        {"quillmere://kroger-callback?code=1", "none"},
        {"https://quillmere.app/app/s/Code99", "InviteTarget(shareCode, Code99)"},
        {"https://www.quillmere.app/s/Code99", "InviteTarget(shareCode, Code99)"},
        {"http://quillmere.app/family/join/ab12cd34", "InviteTarget(familyInviteCode, ab12cd34)"},
        {"https://quillmere.app/community/pubX", "InviteTarget(communityId, pubX)"},
        {"https://quillmere.app/community/creator/u1", "none"},
        {"https://quillmere.app/community/publish", "none"},
        {"https://quillmere.app/community/my-publications", "none"},
        {"https://quillmere.app/family/ab12cd34", "none"},
        {"https://QUILLMERE.app/S/AbC", "InviteTarget(shareCode, AbC)"},
        {"https://evilquillmere.app/s/AbC123", "none"},
        {"https://other.example/s/AbC123", "none"},
        {"ftp://quillmere.app/s/AbC123", "none"},
        {"https://quillmere.app/s/ab", "none"},
    };
    for (const auto& [link, expected] : cases) {
        SCOPED_TRACE(link);
        EXPECT_EQ(describe(parser().parseUri(QUrl(QString::fromUtf8(link)))), QString::fromUtf8(expected));
    }
}

TEST(InviteLinkParser, FindsInvitationsInFreeText)
{
    // Punctuation and quotes around a link or code are not part of it, so "AbC123." yields AbC123.
    // A link to another site settles the result as "none" even though "code: XYZ-123" follows it.
    // Without a link, a word after "code" or a text that is a code by itself counts as a bare
    // code, but not when it is too short, too long or contains a slash that leads to no known
    // path.
    const std::pair<const char*, const char*> cases[] = {
        {"Join me: https://quillmere.app/s/AbC123.", "InviteTarget(shareCode, AbC123)"},
        {"(see https://quillmere.app/s/AbC123)", "InviteTarget(shareCode, AbC123)"},
        {"\u201Chttps://quillmere.app/s/AbC123\u201D", "InviteTarget(shareCode, AbC123)"},
        {"open quillmere.app/s/AbC123 today", "InviteTarget(shareCode, AbC123)"},
        {"https://other.example/s/AbC123 code: XYZ-123", "none"},
        {"Code: XYZ-123", "InviteTarget(bareCode, XYZ-123)"},
        {"my CODE#XYZ-123 thanks", "InviteTarget(bareCode, XYZ-123)"},
        {"codeXYZ-123", "InviteTarget(bareCode, XYZ-123)"},
        {"XYZ-123!", "InviteTarget(bareCode, XYZ-123)"},
        {"XYZ-123\u2026", "InviteTarget(bareCode, XYZ-123)"},
        {"ab", "none"},
        {"a2345678901234567890123456789012345678901234567890123456789012345", "none"},
        {"abc/def", "none"},
        {"s/AbC123", "InviteTarget(shareCode, AbC123)"},
        {"Family/join/ab12cd34", "InviteTarget(familyInviteCode, ab12cd34)"},
        {"   ", "none"},
        {"", "none"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(describe(parser().parseText(QString::fromUtf8(text))), QString::fromUtf8(expected));
    }
}

TEST(InviteLinkParser, RouteEncodesTheCodeAndBareCodesHaveNone)
{
    EXPECT_EQ(InviteTarget({InviteTargetKind::ShareCode, QStringLiteral("Ab_1")}).route(), QStringLiteral("/s/Ab_1"));
    // The blank must come out as %20, since the code becomes one segment of a path.
    EXPECT_EQ(InviteTarget({InviteTargetKind::CommunityId, QStringLiteral("a b")}).route(), QStringLiteral("/community/a%20b"));
    EXPECT_EQ(InviteTarget({InviteTargetKind::FamilyInviteCode, QStringLiteral("ab12cd34")}).route(),
        QStringLiteral("/family/join/ab12cd34"));
    // A bare code does not say which kind of invitation it belongs to, so there is no path to
    // build.
    EXPECT_FALSE(InviteTarget({InviteTargetKind::BareCode, QStringLiteral("XYZ")}).route());
}

TEST(InviteLinkParser, FamilyCodesAreEightHexDigits)
{
    // Mixed case is accepted; the rows below fail for seven characters, for nine, and for a "g"
    // among eight.
    EXPECT_TRUE(InviteLinkParser::looksLikeFamilyCode(QStringLiteral("aB12cD34")));
    EXPECT_FALSE(InviteLinkParser::looksLikeFamilyCode(QStringLiteral("aB12cD3")));
    EXPECT_FALSE(InviteLinkParser::looksLikeFamilyCode(QStringLiteral("aB12cD345")));
    EXPECT_FALSE(InviteLinkParser::looksLikeFamilyCode(QStringLiteral("aB12cD3g")));
}
