/*
 * Lays out one row in the constructor: a round avatar, the sharer's name and, if given, an expiry
 * pill. The person icon is always built first, then serves either as the fallback of the network
 * picture or as the avatar itself. Exactly one of m_avatar and m_person is set as a result, and
 * the accessors show which form was chosen.
 */
#include "ui/screens/share/sharer_banner.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/network_image_view.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quillmere {

namespace {

constexpr int kAvatar = 32;

} // namespace

SharerBanner::SharerBanner(const QString& name, const std::optional<QString>& avatarUrl,
    const std::optional<QString>& expires, NetworkImageCache& pictures, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sharerBanner"));
    const auto l10n = contextCatalogue(this);
    const std::optional<ThemeData> theme = themeOf(this);
    const AppColors colors = appColors(this);
    // The scheme's container colour backs both the icon disc and the pill, with an app colour in
    // its place when there is no theme.
    const QColor container = theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(10);

    // The person icon sits under the picture, so a picture that fails still shows somebody.
    auto* person = new QWidget(this);
    person->setObjectName(QStringLiteral("sharerPerson"));
    person->setFixedSize(kAvatar, kAvatar);
    // Half of 32 gives a radius of 16, a full circle. The rule names the object so the icon inside
    // keeps its own look.
    person->setStyleSheet(QStringLiteral("QWidget#sharerPerson { background: %1; border-radius: %2px; }")
            .arg(container.name(QColor::HexArgb)).arg(kAvatar / 2));
    auto* centre = new QHBoxLayout(person);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new IconView(QStringLiteral(":/icons/person.svg"), 18, [](const AppColors& c) { return c.accent; }, person),
        0, Qt::AlignCenter);
    // An empty address is treated like a missing one. When there is a picture, the person widget
    // goes to it as fallback and is not added to the row.
    if (avatarUrl && !avatarUrl->isEmpty()) {
        NetworkImageView::Options options;
        options.circle = true;
        options.brokenMarkOnFailure = false;
        // Decodes at 64 pixels for a 32 pixel circle, which leaves detail for screens with a scale
        // of 2.
        options.decodeHeight = kAvatar * 2;
        m_avatar = new NetworkImageView(pictures, options, this);
        m_avatar->setObjectName(QStringLiteral("sharerAvatar"));
        m_avatar->setFixedSize(kAvatar, kAvatar);
        m_avatar->setFallback(person);
        m_avatar->setSource(*avatarUrl);
        row->addWidget(m_avatar);
    } else {
        m_person = person;
        row->addWidget(person);
    }

    m_text = new QLabel(l10n->shareViewerSharedBy(name), this);
    // Plain format shows any markup in the sharer's name literally.
    m_text->setTextFormat(Qt::PlainText);
    QFont font = m_text->font();
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    m_text->setFont(font);
    row->addWidget(m_text, 1);

    if (expires) {
        m_expiry = new QLabel(l10n->shareViewerExpires(*expires), this);
        m_expiry->setObjectName(QStringLiteral("sharerExpiry"));
        m_expiry->setTextFormat(Qt::PlainText);
        QFont small = m_expiry->font();
        small.setPixelSize(12);
        m_expiry->setFont(small);
        m_expiry->setStyleSheet(QStringLiteral("QLabel#sharerExpiry { background: %1; color: %2; border-radius: 11px;"
                                               " padding: 3px 10px; }")
                .arg(container.name(QColor::HexArgb),
                    (theme ? theme->colorScheme.onPrimaryContainer : colors.ink).name(QColor::HexArgb)));
        row->addWidget(m_expiry);
    }
}

QString SharerBanner::text() const
{
    return m_text->text();
}

} // namespace quillmere

#include "moc_sharer_banner.cpp"
