/*
 * Builds the whole view of a shared list in the constructor: banner, heading, count line, then one
 * row per item, stacked in one column. Nothing here refreshes it later, so a changed envelope
 * needs a new widget. As the labels are made, the same wording is stored in the heading, count and
 * row strings, so the accessors can report what is shown without reading any label back.
 */
#include "ui/screens/share/shared_list_preview.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/share/share_envelope.h"
#include "theme/theme_context.h"
#include "ui/screens/share/shared_recipe_text.h"
#include "ui/screens/share/sharer_banner.h"
#include "ui/widgets/icon_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The plain text format matters because these strings come from the shared envelope: by default
// QLabel would render a name that looks like markup as rich text.
QLabel* plainLabel(const QString& text, int pixels, int weight, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    return label;
}

} // namespace

QString SharedListPreview::countText(const AppLocalizations& l10n, qsizetype count, bool collab)
{
    QString text = l10n.shoppingItemCount(count);
    if (collab)
        text += QStringLiteral(" · ") + l10n.sharedListLiveCollaboration();
    return text;
}

SharedListPreview::SharedListPreview(const ShareEnvelope& envelope, NetworkImageCache& pictures, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sharedListPreview"));
    const AppColors colors = appColors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_banner = new SharerBanner(envelope.sharerName(), envelope.sharedBy.avatarUrl, std::nullopt, pictures, this);
    column->addWidget(m_banner);
    column->addSpacing(8);

    auto* heading = new QHBoxLayout();
    heading->setSpacing(10);
    heading->addWidget(new IconView(QStringLiteral(":/icons/shopping_cart.svg"), 24, [](const AppColors& c) { return c.accent; }, this));
    const auto l10n = contextCatalogue(parent);
    // The default name stands in for an absent one only; an empty name is kept as it is.
    m_heading = envelope.listName.value_or(l10n->sharedListDefaultName());
    heading->addWidget(plainLabel(m_heading, 22, 700, this), 1);
    column->addLayout(heading);

    m_count = countText(*l10n, envelope.items.size(), envelope.collab);
    auto* count = plainLabel(m_count, 13, 400, this);
    count->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
    column->addWidget(count);
    column->addSpacing(8);

    for (const Json& item : envelope.items) {
        const bool checked = jsonBool(item, "isChecked", false);
        const QString name = shared_recipe_text::text(item, "name").value_or(QString());
        QStringList amount;
        // Quantity comes before unit, and an absent or empty part is left out, so the later join
        // adds no stray space: "2" and "kg" give "2 kg", a unit alone gives "kg".
        for (const char* key : {"quantity", "unit"}) {
            const QString part = shared_recipe_text::text(item, key).value_or(QString());
            if (!part.isEmpty())
                amount.append(part);
        }
        auto* row = new QHBoxLayout();
        row->setSpacing(12);
        // The colour function captures the flag by value, so it does not depend on this loop's
        // locals when the icon calls it.
        row->addWidget(new IconView(checked ? QStringLiteral(":/icons/check_circle.svg") : QStringLiteral(":/icons/radio_button_unchecked.svg"),
            22, [checked](const AppColors& c) { return checked ? c.accent : c.inkMuted; }, this));
        row->addWidget(plainLabel(name, 15, 400, this), 1);
        QString shown = (checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + name;
        if (!amount.isEmpty()) {
            auto* quantity = plainLabel(amount.join(u' '), 12, 400, this);
            // plainLabel turned wrapping on. It is off here so the amount stays on one line, while
            // the name, with stretch 1, takes the remaining width and wraps.
            quantity->setWordWrap(false);
            quantity->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
            row->addWidget(quantity);
            shown += QStringLiteral(" — ") + amount.join(u' ');
        }
        column->addLayout(row);
        m_rows.append(shown);
    }
    column->addStretch(1);
}

} // namespace quillmere

#include "moc_shared_list_preview.cpp"
