#include "ui/screens/community/moderation_queue_card.h"

#include "l10n/app_localizations.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/icon_view.h"
#include "utils/iso8601.h"
#include "utils/json_reader.h"
#include "utils/relative_time.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// A text member, or one inside a member object ("publisher" → "name"); none when either is
// missing or of another kind.
std::optional<QString> entryText(const Json& entry, std::string_view key, std::string_view inner = {})
{
    if (inner.empty()) {
        const JsonField<QString> field = readJsonText(entry, key);
        return field.isPresent() ? std::optional<QString>(field.value) : std::nullopt;
    }
    const JsonField<Json> holder = readJsonObject(entry, key);
    if (!holder.isPresent())
        return std::nullopt;
    return entryText(holder.value, inner);
}

// "3 hours ago" for a "createdAt" that reads; none otherwise.
std::optional<QString> entryAge(const Json& entry, qint64 nowMs)
{
    const std::optional<QString> created = entryText(entry, "createdAt");
    if (!created)
        return std::nullopt;
    const std::optional<qint64> ms = parseIso8601Ms(*created);
    if (!ms)
        return std::nullopt;
    const QString age = formatRelativeAgeMs(nowMs - *ms);
    return age.isEmpty() ? std::nullopt : std::optional<QString>(age);
}

QLabel* cardLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    // The app's style sheet colours labels; a colour of our own goes the same way.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
    return label;
}

// Up to `maxLines` lines of the label's text at its width, the last cut with an ellipsis.
QString cutToLines(const QString& text, const QFont& font, int width, int maxLines)
{
    const QFontMetrics metrics(font);
    QString rest = text.simplified();
    QStringList lines;
    while (!rest.isEmpty() && lines.size() < maxLines) {
        if (lines.size() == maxLines - 1) {
            lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
            break;
        }
        int cut = rest.size();
        while (cut > 1 && metrics.horizontalAdvance(rest.left(cut)) > width) {
            const qsizetype space = rest.lastIndexOf(u' ', cut - 1);
            cut = space > 0 ? int(space) : cut - 1;
        }
        lines.append(rest.left(cut));
        rest = rest.mid(cut).trimmed();
    }
    return lines.join(u'\n');
}

} // namespace

ModerationQueueCard::Face ModerationQueueCard::faceOf(Kind kind, const Json& entry, const AppLocalizations& l10n, qint64 nowMs)
{
    Face face;
    face.id = entryText(entry, "id").value_or(QString());
    const Button removeContent{l10n.adminRemoveContent(), QStringLiteral(":/icons/delete_outlined.svg"), Look::filledError};
    const auto details = [&face, &entry] {
        if (const std::optional<QString> text = entryText(entry, "details"); text && !text->isEmpty())
            face.lines.append({*text, 11, true, 3});
    };
    switch (kind) {
    case Kind::publication: {
        face.title = entryText(entry, "title").value_or(QStringLiteral("Untitled"));
        const JsonField<qint64> count = readJsonInteger(entry, "recipeCount");
        face.lines.append({l10n.adminByPublisher(entryText(entry, "publisher", "name").value_or(QStringLiteral("Unknown")),
                               count.isPresent() ? count.value : 0),
            12, true, 0});
        face.first = {l10n.adminApprove(), QStringLiteral(":/icons/check.svg"), Look::filled};
        face.second = {l10n.adminRemove(), QStringLiteral(":/icons/delete_outlined.svg"), Look::outlinedError};
        break;
    }
    case Kind::report: {
        face.mark = HeaderMark::flagCharacter;
        face.title = entryText(entry, "publication", "title").value_or(QStringLiteral("Unknown"));
        face.underlined = true;
        if (const std::optional<QString> id = entryText(entry, "publication", "id"); id && !id->isEmpty())
            face.publicationId = id;
        face.lines.append({l10n.adminReportedBy(entryText(entry, "reporter", "name").value_or(QStringLiteral("Unknown"))), 12, true, 0});
        face.lines.append({l10n.adminReason(entryText(entry, "reason").value_or(QStringLiteral("No reason given"))), 13, false, 0});
        details();
        if (const std::optional<QString> age = entryAge(entry, nowMs))
            face.lines.append({*age, 11, true, 0});
        face.first = removeContent;
        face.second = {l10n.adminDismissReport(), QStringLiteral(":/icons/check.svg"), Look::outlined};
        break;
    }
    case Kind::flag:
        face.mark = HeaderMark::flagIcon;
        face.title = entryText(entry, "publication", "title").value_or(QStringLiteral("Unknown"));
        face.lines.append({l10n.adminReason(entryText(entry, "reason").value_or(QStringLiteral("unknown"))), 12, true, 0});
        details();
        face.first = removeContent;
        face.second = {l10n.adminDismissFlag(), QStringLiteral(":/icons/check.svg"), Look::outlined};
        break;
    case Kind::accountReport:
        face.mark = HeaderMark::personOff;
        face.title = entryText(entry, "reported", "name").value_or(QStringLiteral("Unknown"));
        if (const std::optional<QString> email = entryText(entry, "reported", "email"); email && !email->isEmpty())
            face.lines.append({*email, 11, true, 0});
        face.lines.append({l10n.adminReportedBy(entryText(entry, "reporter", "name").value_or(QStringLiteral("Unknown"))), 12, true, 0});
        face.lines.append({l10n.adminReason(entryText(entry, "reason").value_or(QStringLiteral("No reason"))), 13, false, 0});
        if (const std::optional<QString> age = entryAge(entry, nowMs))
            face.lines.append({*age, 11, true, 0});
        face.first = {l10n.adminRemoveContent(), QStringLiteral(":/icons/gavel.svg"), Look::filledError};
        face.second = {l10n.adminDismissReport(), QStringLiteral(":/icons/check.svg"), Look::outlined};
        break;
    }
    return face;
}

ModerationQueueCard::ModerationQueueCard(Kind kind, Face face, Decide onDecide,
    std::function<void(const QString& publicationId)> onOpen, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_face(std::move(face)), m_onDecide(std::move(onDecide)), m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("moderationCard"));
    setAttribute(Qt::WA_StyledBackground);
    const AppColors colors = appColors(parent ? parent : this);
    setStyleSheet(QStringLiteral("#moderationCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                      .arg(colors.surface.name(), colors.border.name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);

    m_header = new QWidget(this);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    QString prefix;
    switch (m_face.mark) {
    case HeaderMark::flagCharacter:
        prefix = QStringLiteral("🚩 ");
        break;
    case HeaderMark::flagIcon:
        header->addWidget(new IconView(QStringLiteral(":/icons/flag.svg"), 18, [](const AppColors& c) { return c.error; }, m_header));
        break;
    case HeaderMark::personOff:
        header->addWidget(new IconView(QStringLiteral(":/icons/person_off.svg"), 18,
            [](const AppColors&) { return QColor(0x009688); }, m_header));
        break;
    case HeaderMark::none:
        break;
    }
    m_title = cardLabel(prefix + m_face.title, 15, true, colors.ink, m_header);
    m_title->setObjectName(QStringLiteral("moderationCardTitle"));
    if (m_face.underlined) {
        QFont font = m_title->font();
        font.setUnderline(true);
        m_title->setFont(font);
    }
    header->addWidget(m_title, 1);
    if (m_face.publicationId) {
        auto* link = new IconView(QStringLiteral(":/icons/open_in_new.svg"), 16, [](const AppColors& c) { return c.inkMuted; }, m_header);
        link->setObjectName(QStringLiteral("moderationCardLink"));
        header->addWidget(link);
        m_header->setCursor(Qt::PointingHandCursor);
    }
    column->addWidget(m_header);
    for (const Line& line : m_face.lines) {
        QLabel* label = cardLabel(line.text, line.pixelSize, false, line.muted ? colors.inkMuted : colors.ink, this);
        label->setObjectName(QStringLiteral("moderationCardLine"));
        if (line.maxLines > 0) {
            label->setWordWrap(false);
            label->setText(cutToLines(line.text, label->font(), 520, line.maxLines));
            label->setToolTip(line.text);
        }
        column->addWidget(label);
    }
    column->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_first = makeButton(m_face.first, 0);
    m_second = makeButton(m_face.second, 1);
    buttons->addWidget(m_first, 1);
    buttons->addWidget(m_second, 1);
    column->addLayout(buttons);
}

QPushButton* ModerationQueueCard::makeButton(const Button& button, int index)
{
    const AppColors colors = appColors(parentWidget() ? parentWidget() : this);
    auto* push = new QPushButton(button.label, this);
    push->setObjectName(index == 0 ? QStringLiteral("moderationFirst") : QStringLiteral("moderationSecond"));
    push->setCursor(Qt::PointingHandCursor);
    push->setMinimumHeight(36);
    QColor ink;
    QString style;
    const QString shape = QStringLiteral("border-radius: 18px; min-height: 34px; padding: 0 12px; font-weight: 600;");
    switch (button.look) {
    case Look::filled:
        ink = colors.onAccent;
        style = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %1; %3 }").arg(colors.accent.name(), ink.name(), shape);
        break;
    case Look::filledError:
        ink = QColor(Qt::white);
        style = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %1; %3 }").arg(colors.error.name(), ink.name(), shape);
        break;
    case Look::outlinedError:
        ink = colors.error;
        style = QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; %2 }").arg(ink.name(), shape);
        break;
    case Look::outlined:
        ink = colors.accent;
        style = QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; %3 }")
                    .arg(ink.name(), colors.border.name(), shape);
        break;
    }
    style += QStringLiteral(" QPushButton:disabled { color: %1; background: %2; border: 1px solid %2; }")
                 .arg(colors.inkMuted.name(), colors.surfaceHigh.name());
    push->setStyleSheet(style);
    push->setIcon(AppIcons::icon(button.icon, ink, 18));
    connect(push, &QPushButton::clicked, this, [this, index] {
        if (!m_busy && m_onDecide)
            m_onDecide(this, index);
    });
    return push;
}

void ModerationQueueCard::setBusy(bool busy)
{
    m_busy = busy;
    m_first->setEnabled(!busy);
    m_second->setEnabled(!busy);
}

void ModerationQueueCard::openTitle()
{
    if (m_face.publicationId && m_onOpen)
        m_onOpen(*m_face.publicationId);
}

void ModerationQueueCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_header->geometry().contains(event->position().toPoint()))
        openTitle();
    QWidget::mouseReleaseEvent(event);
}

} // namespace quillmere

#include "moc_moderation_queue_card.cpp"
