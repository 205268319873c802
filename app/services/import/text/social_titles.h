#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// Finds a readable recipe title in social-media text: a caption quoted on an Instagram page
// title ("chef on Instagram: “Lemon tart 🍋 …”"), a caption that starts with its account
// ("@chef: Lemon tart. Ingredients …"), or the lead-in of a long caption before its first
// section label. Shared by the text parser, the oEmbed readers and the social-page readers.
// Static operations; the patterns are compiled once on first use, so any thread may call.
class SocialTitles {
public:
    // A title of 4 to 149 UTF-16 units, or none.
    static std::optional<QString> extractSocialTitle(QStringView text);
    // The title without a trailing platform name ("| Instagram …", "on TikTok …"), a leading
    // one ("Pinterest: "), hashtags and mentions; white space folded and trimmed.
    static QString cleanSocialTitle(QStringView text);
};

} // namespace quillmere
