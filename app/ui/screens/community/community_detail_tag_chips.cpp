/*
 * Turns a list of tags into tinted labels in a wrapping flow, all built in the constructor; the
 * labels are the sole record of the tags, so reading them back means searching the child widgets.
 */
#include "ui/screens/community/community_detail_tag_chips.h"

#include "data/community_tag_data.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/flow_layout.h"

#include <QLabel>

namespace quillmere {

CommunityDetailTagChips::CommunityDetailTagChips(const QStringList& tags, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("communityDetailTagChips"));
    auto* flow = new FlowLayout(6, 4, this);
    flow->setContentsMargins(0, 0, 0, 0);
    const AppColors colors = appColors(this);
    for (const QString& tag : tags) {
        auto* chip = new QLabel(labelFor(tag), this);
        chip->setObjectName(QStringLiteral("communityDetailTag"));
        chip->setTextFormat(Qt::PlainText);
        chip->setFont(controlFont(this, {12, 400}));
        // HexArgb keeps the alpha in the colour string; a plain name() would drop it and give a
        // solid accent background.
        chip->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; padding: 4px 10px; }")
                                .arg(withOpacity(colors.accent, 0.18).name(QColor::HexArgb), colors.ink.name()));
        flow->addWidget(chip);
    }
}

QString CommunityDetailTagChips::labelFor(const QString& tag)
{
    return CommunityTagData::labelOf(tag);
}

QStringList CommunityDetailTagChips::labels() const
{
    QStringList out;
    // Matches on the object name set in the constructor, so the two strings must change together
    // or this list comes back empty.
    for (const QLabel* chip : findChildren<QLabel*>(QStringLiteral("communityDetailTag")))
        out.append(chip->text());
    return out;
}

} // namespace quillmere

#include "moc_community_detail_tag_chips.cpp"
