/*
 * Two page widgets stand in for an endless row: the first shows the whole part of a fractional
 * position, the second the position after it, and both slide left by the fraction. Keys and wheel
 * end in `animateTo`, whose animation feeds `setPosition` step by step. That places the pages
 * first and then emits `positionChanged`, but only when the rounded position differs from the last
 * one reported.
 */
#include "ui/screens/onboarding/book_pager.h"

#include "ui/screens/onboarding/book_recipe_page.h"
#include "ui/screens/onboarding/book_recipes.h"
#include "ui/screens/onboarding/book_style.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QLabel>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace quillmere {

namespace {

constexpr int kUserTurnMs = 350;
constexpr int kChevronWidth = 22;

QLabel* chevron(const QString& glyph, QWidget* parent)
{
    auto* label = new QLabel(glyph, parent);
    label->setFont(book_style::serif(30));
    label->setAlignment(Qt::AlignCenter);
    QColor faint = book_style::kDarkGold;
    faint.setAlphaF(0.45f);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(faint.name(QColor::HexArgb)));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

BookPager::BookPager(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bookPager"));
    setFocusPolicy(Qt::StrongFocus);
    m_first = new BookRecipePage(this);
    m_second = new BookRecipePage(this);
    m_left = chevron(QStringLiteral("‹"), this);
    m_right = chevron(QStringLiteral("›"), this);
    m_turn = new QVariantAnimation(this);
    m_turn->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setPosition(value.toDouble()); });
    // Fills and places both pages; 0 is already the reported position, so no signal goes out.
    setPosition(0);
}

bool BookPager::isTurning() const
{
    return m_turn->state() == QAbstractAnimation::Running;
}

void BookPager::animateTo(int position, int durationMs)
{
    position = std::max(0, position);
    // Stopping leaves `m_position` where the last step put it, so a new turn begins there without
    // a jump.
    m_turn->stop();
    m_turn->setDuration(durationMs);
    m_turn->setStartValue(m_position);
    m_turn->setEndValue(double(position));
    m_turn->start();
}

void BookPager::turnForward()
{
    // Counts from the goal of a running turn, so quick presses add up: a second press on the way
    // from 3 to 4 goes on to 5.
    const int from = isTurning() ? m_turn->endValue().toInt() : m_reported;
    animateTo(from + 1, kUserTurnMs);
}

void BookPager::turnBack()
{
    const int from = isTurning() ? m_turn->endValue().toInt() : m_reported;
    if (from > 0)
        animateTo(from - 1, kUserTurnMs);
}

void BookPager::setCompact(bool compact)
{
    m_first->setCompact(compact);
    m_second->setCompact(compact);
}

BookRecipePage* BookPager::currentPage() const
{
    // At 2.3 the reported position is 2 and the first page holds it; at 2.6 it is 3, which the
    // second page holds.
    return m_reported == int(std::floor(m_position)) ? m_first : m_second;
}

void BookPager::setPosition(double position)
{
    m_position = std::max(0.0, position);
    placePages();
    const int rounded = int(std::lround(m_position));
    if (rounded != m_reported) {
        m_reported = rounded;
        emit positionChanged(rounded);
    }
}

void BookPager::fill(BookRecipePage* page, int position)
{
    int& shows = page == m_first ? m_firstShows : m_secondShows;
    // Runs on every animation step, so a page already showing the position is left alone, which
    // also keeps its scroll offset.
    if (shows == position)
        return;
    shows = position;
    const int entry = position % kEntries;
    page->setRecipe(bookRecipes().at(entry), entry + 1);
}

void BookPager::placePages()
{
    const int base = int(std::floor(m_position));
    const double fraction = m_position - base;
    const int inner = width() - 2 * kChevronWidth;
    fill(m_first, base);
    fill(m_second, base + 1);
    const int offset = int(std::lround(fraction * inner));
    // With a width of 444 the inner width is 400; at position 2.25 the first page starts at 22 -
    // 100 = -78 and the second at 322.
    m_first->setGeometry(kChevronWidth - offset, 0, inner, height());
    m_second->setGeometry(kChevronWidth + inner - offset, 0, inner, height());
    m_second->setVisible(fraction > 0);
    m_left->setGeometry(0, 0, kChevronWidth, height());
    m_right->setGeometry(width() - kChevronWidth, 0, kChevronWidth, height());
    m_left->raise();
    m_right->raise();
}

void BookPager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePages();
}

void BookPager::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        turnForward();
        return;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        turnBack();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void BookPager::wheelEvent(QWheelEvent* event)
{
    // A sideways swipe on a touchpad, or one notch of a wheel, turns one page.
    const QPoint delta = event->angleDelta();
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? -delta.x() : -delta.y();
    // Small touchpad deltas add up until they reach 120, one wheel notch; the surplus is then
    // dropped, so one event never turns two pages.
    m_wheelAngle += step;
    if (std::abs(m_wheelAngle) >= 120) {
        if (m_wheelAngle > 0)
            turnForward();
        else
            turnBack();
        m_wheelAngle = 0;
    }
    event->accept();
}

} // namespace quillmere

#include "moc_book_pager.cpp"
