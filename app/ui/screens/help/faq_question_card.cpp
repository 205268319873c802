/*
 * Builds one collapsible question card and paints its rounded background itself. The constructor
 * puts a head, with tile, texts and arrow, above an answer area that starts hidden. A left click
 * on the head and the Enter or Space key both end in toggle(), which flips the expanded flag and
 * shows or hides the answer to match. Hover and expanded state meet in paintEvent(), so the
 * handlers that change them ask for a repaint.
 */
#include "ui/screens/help/faq_question_card.h"

#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/help/guide_parts.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/selectable_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kPadding = 14;
constexpr int kTile = 44;

} // namespace

FaqQuestionCard::FaqQuestionCard(const faq::TextQuestion& question, std::function<void()> seeHowTo, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("faqQuestionCard"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(question.question);
    const QColor accent = question.color;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(10);

    m_head = new QWidget(this);
    m_head->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(m_head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(makeAccentTile(question.icon, accent, kTile, 24, m_head), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    m_question = new ElidedLabel(question.question, TextLook(15, 600), [](const AppColors& c) { return c.ink; }, 2, m_head);
    texts->addWidget(m_question);
    texts->addWidget(new ElidedLabel(question.subtitle, TextLook(13, 400), [](const AppColors& c) { return c.inkSecondary; }, 2, m_head));
    row->addLayout(texts, 1);
    row->addWidget(new IconView(QStringLiteral(":/icons/expand_more.svg"), 22, [](const AppColors& c) { return c.inkMuted; }, m_head));
    // Mouse events pass through the labels, tile and arrow to the head, a plain widget that
    // ignores them, so they go on to the card's own mouseReleaseEvent(). This has to run after the
    // head is filled, because children added later would not get the attribute.
    for (QWidget* child : m_head->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_head);

    m_answer = new QWidget(this);
    m_answer->setObjectName(QStringLiteral("faqAnswer"));
    auto* answer = new QVBoxLayout(m_answer);
    // Indents the answer by the tile plus the row spacing, 44 + 12 = 56 pixels, so it lines up
    // with the question text. Change this 12 together with the spacing of the head row.
    answer->setContentsMargins(kTile + 12, 0, 0, 0);
    answer->setSpacing(10);
    answer->addWidget(new SelectableText(question.answer, TextLook(14, 400), [](const AppColors& c) { return c.inkSecondary; }, m_answer));
    // An empty function tests as false: no button is made and m_seeHowTo stays null.
    if (seeHowTo) {
        const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
        m_seeHowTo = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/arrow_forward.svg"), accent), l10n->faqSeeHowTo(), m_answer);
        m_seeHowTo->setObjectName(QStringLiteral("seeHowToButton"));
        m_seeHowTo->setFlat(true);
        m_seeHowTo->setCursor(Qt::PointingHandCursor);
        m_seeHowTo->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; }").arg(accent.name()));
        // The action is moved into the connection here, so the seeHowTo parameter must not be used
        // after this line.
        connect(m_seeHowTo, &QPushButton::clicked, this, [seeHowTo = std::move(seeHowTo)] { seeHowTo(); });
        answer->addWidget(m_seeHowTo, 0, Qt::AlignLeft);
    }
    m_answer->hide();
    column->addWidget(m_answer);
}

QString FaqQuestionCard::questionText() const
{
    return m_question->text();
}

// Works in both directions and keeps m_answer's visibility equal to m_expanded. The repaint is
// needed because the hover tint depends on the expanded state too.
void FaqQuestionCard::toggle()
{
    m_expanded = !m_expanded;
    m_answer->setVisible(m_expanded);
    update();
}

void FaqQuestionCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The event position and the head's geometry are both in the card's coordinates, so they
    // compare directly. A release over the open answer falls through to the base class and leaves
    // the card open, so its text can be used without closing it.
    if (event->button() == Qt::LeftButton && m_head->geometry().contains(event->position().toPoint())) {
        toggle();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void FaqQuestionCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FaqQuestionCard::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void FaqQuestionCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void FaqQuestionCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    // Without a theme in reach the card is painted as in the light one.
    const bool dark = theme && theme->brightness == Brightness::dark;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = dark ? colors.surfaceHigh : colors.surface;
    // The hover tint mixes 4% of the ink colour into the fill, and is left out while the card is
    // open.
    if (m_hovered && !m_expanded)
        fill = color::mix(fill, colors.ink, 0.04);
    painter.setPen(QPen(color::withOpacity(colors.border, dark ? 0.3 : 0.5), 0.75));
    painter.setBrush(fill);
    // The half-pixel inset keeps the 0.75 wide border, which is centred on the path, inside the
    // widget: it reaches 0.375 outwards, less than the 0.5 left free.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    if (hasFocus())
        paintFocusRing(painter, this, QRectF(rect()).adjusted(1, 1, -1, -1), 14);
}

} // namespace quillmere

#include "moc_faq_question_card.cpp"
