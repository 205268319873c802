/*
 * Holds the name and colours of each platform and guesses the platform from pasted text. Detection
 * is plain substring search over the trimmed, lower-cased text, so it neither parses a link nor
 * checks that a host exists.
 */
#include "ui/widgets/platform_brand/recipe_platform.h"

#include "utils/js_string.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace quillmere {

const PlatformInfo& platformInfo(RecipePlatform platform)
{
    // Indexed by the enum's value, so the entries must keep the enum's order. A value past the
    // table makes at() throw. The table is built once, so the returned reference stays good.
    static const std::array<PlatformInfo, 6> infos{{
        {QStringLiteral("Instagram"), {QColor(0xFEDA77), QColor(0xF58529), QColor(0xDD2A7B), QColor(0x8134AF), QColor(0x515BD4)}},
        {QStringLiteral("TikTok"), {QColor(0x25F4EE), QColor(Qt::black), QColor(0xFE2C55)}},
        {QStringLiteral("YouTube"), {QColor(0xFF4E45), QColor(0xFF0000)}},
        {QStringLiteral("Pinterest"), {QColor(0xE60023), QColor(0xAD081B)}},
        {QStringLiteral("Facebook"), {QColor(0x1877F2), QColor(0x0A5DC2)}},
        {QStringLiteral("the web"), {QColor(0x57A773), QColor(0x3E7D57)}},
    }};
    return infos.at(size_t(platform));
}

std::optional<RecipePlatform> detectPlatform(QStringView text)
{
    const QString lower = jsTrim(text).toLower();
    if (lower.isEmpty())
        return std::nullopt;
    using P = RecipePlatform;
    // Platform markers come before the web rules, so a platform link with a scheme is the platform.
    static const std::array<std::pair<const char16_t*, P>, 13> markers{{
        {u"instagram.com", P::instagram},
        {u"instagr.am", P::instagram},
        {u"tiktok.com", P::tiktok},
        {u"vm.tiktok", P::tiktok},
        {u"youtube.com", P::youtube},
        {u"youtu.be", P::youtube},
        {u"pinterest.", P::pinterest},
        {u"pin.it", P::pinterest},
        {u"facebook.com", P::facebook},
        {u"fb.watch", P::facebook},
        {u"fb.me", P::facebook},
        {u"http://", P::website},
        {u"https://", P::website},
    }};
    for (const auto& [marker, platform] : markers) {
        if (lower.contains(QStringView(marker)))
            return platform;
    }
    if (lower.contains(u"www."))
        return P::website;
    // Matches anywhere in the text and needs two letters after a dot: "example.com" passes, "1.5
    // cups" does not. The pattern lists only small letters, which is enough because the text is
    // already lower-cased.
    static const QRegularExpression host(QStringLiteral("[a-z0-9-]+\\.[a-z]{2,}"));
    if (host.match(lower).hasMatch())
        return P::website;
    return std::nullopt;
}

} // namespace quillmere
