/*
 * Builds a rounded, tinted box with an icon at the top left and a wrapping text beside it, both in
 * one ink colour picked when the box is made.
 */
#include "ui/screens/cookbooks/isbn_notice.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quillmere {

IsbnNotice::IsbnNotice(const QString& iconAsset, const QString& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("isbnNotice"));
    // A QWidget subclass does not paint its style sheet background without this attribute, so the
    // box would stay invisible.
    setAttribute(Qt::WA_StyledBackground);
    // Box and ink are chosen as a pair; without a theme the raised surface colour and the ordinary
    // ink are used.
    const std::optional<ThemeData> theme = themeOf(parent);
    const QColor box = theme ? theme->colorScheme.secondaryContainer : appColors(parent).surfaceHigh;
    const QColor ink = theme ? theme->colorScheme.onSecondaryContainer : appColors(parent).ink;
    setStyleSheet(QStringLiteral("#isbnNotice { background: %1; border-radius: 12px; }").arg(box.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(iconAsset, 20, ink, devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignTop);
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("isbnNoticeText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name(QColor::HexArgb)));
    row->addWidget(m_text, 1);
}

} // namespace quillmere

#include "moc_isbn_notice.cpp"
