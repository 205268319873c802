/*
 * Turns a queue entry in JSON into a card with two decision buttons. The work has two steps:
 * faceOf reads the entry into a plain Face, filling in defaults, and the constructor builds
 * widgets from that Face without looking at the JSON again. Colours come from styleSheet, which
 * the holder sets and which finds the widgets by object name and by the "tone" and "look"
 * properties given to them here. Decisions and title taps leave through the two callbacks; the
 * busy flag holds back the decisions.
 */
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
    // The second call passes no inner key, so it takes the branch above and the recursion ends
    // after one level.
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
    // The age is the distance from "createdAt" to nowMs, both in milliseconds. An empty result
    // counts as no age, so the card gets no blank line for it.
    const QString age = formatRelativeAgeMs(nowMs - *ms);
    return age.isEmpty() ? std::nullopt : std::optional<QString>(age);
}

// Makes a text label for the title and the lines. Its colour is not set here: the "tone" property
// picks the matching QLabel rule in styleSheet, so the two words must stay the same in both
// places.
QLabel* cardLabel(const QString& text, int pixelSize, bool bold, bool muted, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setProperty("tone", muted ? "muted" : "ink");
    return label;
}

// Up to `maxLines` lines of the label's text at its width, the last cut with an ellipsis.
QString cutToLines(const QString& text, const QFont& font, int width, int maxLines)
{
    // Measures with the label's own font, so the font must be set before the text is cut.
    // Simplifying first turns line breaks and runs of blanks into single spaces, so the breaks in
    // the result are those added here.
    const QFontMetrics metrics(font);
    QString rest = text.simplified();
    QStringList lines;
    while (!rest.isEmpty() && lines.size() < maxLines) {
        if (lines.size() == maxLines - 1) {
            // The last line allowed takes all the remaining text and is shortened with an ellipsis
            // if it is too wide. With maxLines 3, two lines are broken at words and the third is
            // elided.
            lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
            break;
        }
        int cut = rest.size();
        // Steps back one space at a time until the piece fits: "aaa bbb ccc" is tried at 11, then
        // 7, then 3 characters. A single word that is too wide loses one character at a time
        // instead. Stopping at 1 means each round takes at least one character, so the outer loop
        // ends even at a tiny width.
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

QString ModerationQueueCard::styleSheet(const AppColors& colors)
{
    // One sheet for the whole panel, set once on the column that holds the cards: a sheet per
    // card, button and label costs more than the panel's whole budget for 200 cards.
    const QString shape = QStringLiteral("border-radius: 18px; min-height: 34px; padding: 0 12px; font-weight: 600;");
    // One arg call fills all nine places, and %9 puts the same shape into the four button looks.
    // The disabled rule is as specific as the look rules, so it must stay last to win over them.
    return QStringLiteral("#moderationCard { background: %1; border: 1px solid %2; border-radius: 12px; }"
                          "QLabel[tone=\"ink\"] { color: %3; } QLabel[tone=\"muted\"] { color: %4; }"
                          "QPushButton[look=\"filled\"] { background: %5; color: %6; border: 1px solid %5; %9 }"
                          "QPushButton[look=\"filledError\"] { background: %7; color: white; border: 1px solid %7; %9 }"
                          "QPushButton[look=\"outlinedError\"] { background: transparent; color: %7; border: 1px solid %7; %9 }"
                          "QPushButton[look=\"outlined\"] { background: transparent; color: %5; border: 1px solid %2; %9 }"
                          "QPushButton:disabled { color: %4; background: %8; border: 1px solid %8; }")
        .arg(colors.surface.name(), colors.border.name(), colors.ink.name(), colors.inkMuted.name(), colors.accent.name(),
            colors.onAccent.name(), colors.error.name(), colors.surfaceHigh.name(), shape);
}

// Each kind picks its own title, fallback texts, lines and buttons. The lines appear on the card
// in the order they are appended, and a missing optional member leaves its line out rather than
// showing an empty one.
ModerationQueueCard::Face ModerationQueueCard::faceOf(Kind kind, const Json& entry, const AppLocalizations& l10n, qint64 nowMs)
{
    Face face;
    // An entry without a readable id still gets a face, with an empty id.
    face.id = entryText(entry, "id").value_or(QString());
    // Shared by reports and flags; an account report has the same label and look but another icon,
    // so it builds its own.
    const Button removeContent{l10n.adminRemoveContent(), QStringLiteral(":/icons/delete_outlined.svg"), Look::filledError};
    // Adds the entry's free text in muted 11 px, limited to three lines, and nothing when it is
    // missing or empty. The place of the call decides where it stands among the lines.
    const auto details = [&face, &entry] {
        if (const std::optional<QString> text = entryText(entry, "details"); text && !text->isEmpty())
            face.lines.append({*text, 11, true, 3});
    };
    switch (kind) {
    case Kind::publication: {
        face.title = entryText(entry, "title").value_or(QStringLiteral("Untitled"));
        const JsonField<qint64> count = readJsonInteger(entry, "recipeCount");
        // A count that is missing or not an integer is shown as 0.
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
        // Only this kind sets publicationId, which makes the header clickable and gives it the
        // link mark. A flag shows a publication's title too, but as plain text with nothing to
        // open.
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
    // The name ties the card to the #moderationCard rule, and the attribute below is what makes a
    // plain QWidget subclass paint the background and border from a style sheet.
    setObjectName(QStringLiteral("moderationCard"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);

    m_header = new QWidget(this);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    // The flag character becomes part of the title's text, so titleLabel() returns it along with
    // the title; the other marks are separate icon widgets in front of the label.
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
    m_title = cardLabel(prefix + m_face.title, 15, true, false, m_header);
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
        QLabel* label = cardLabel(line.text, line.pixelSize, false, line.muted, this);
        label->setObjectName(QStringLiteral("moderationCardLine"));
        if (line.maxLines > 0) {
            // The cut text carries its own line breaks, so wrapping is turned off to keep the
            // label from adding more. The cut is made once, for a width of 520 px, and does not
            // follow later changes of the card's size.
            label->setWordWrap(false);
            label->setText(cutToLines(line.text, label->font(), 520, line.maxLines));
            label->setToolTip(line.text);
        }
        column->addWidget(label);
    }
    column->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The index given here is the number onDecide receives, so it must match the button's place.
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
    // Indexed by the value of Look, so the order must follow the enum: outlinedError is 2 and
    // finds "outlinedError". The words must also match the "look" selectors in styleSheet.
    static const char* const kLooks[] = {"filled", "filledError", "outlinedError", "outlined"};
    push->setProperty("look", kLooks[int(button.look)]);
    // A style sheet does not colour an icon, so the icon gets here the colour its label has in
    // styleSheet, for instance white on filledError and the accent on outlined.
    const QColor ink = button.look == Look::filled ? colors.onAccent
        : button.look == Look::filledError         ? QColor(Qt::white)
        : button.look == Look::outlinedError       ? colors.error
                                                   : colors.accent;
    push->setIcon(AppIcons::icon(button.icon, ink, 18));
    connect(push, &QPushButton::clicked, this, [this, index] {
        // The second test covers a card made without a callback, as calling an empty std::function
        // throws.
        if (!m_busy && m_onDecide)
            m_onDecide(this, index);
    });
    return push;
}

// The card does not change this by itself: the owner sets it when a decision starts and has to
// clear it if the card stays.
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
    // The header is a direct child, so its geometry and the event's position are both in the
    // card's coordinates. The whole header row counts, not just the title's text; openTitle
    // ignores it when there is no publication to open.
    if (event->button() == Qt::LeftButton && m_header->geometry().contains(event->position().toPoint()))
        openTitle();
    QWidget::mouseReleaseEvent(event);
}

} // namespace quillmere

#include "moc_moderation_queue_card.cpp"
