/*
 * Lays out a clickable row and turns mouse and key input into one clicked signal. The row does not
 * change its own check mark on a click: whoever listens calls setChecked, which goes on to the
 * check box, where the state is kept. Hover and focus share one background shade, and a theme
 * change event sets the label colours again.
 */
#include "ui/screens/community/filter_sheet/filter_row.h"

#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/community/filter_sheet/filter_checkbox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

FilterRow::FilterRow(QWidget* leading, const QString& title, const QString& subtitle, bool checked, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("filterRow"));
    setMinimumHeight(kMinHeight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(12);
    if (leading) {
        leading->setParent(this);
        // Mouse events pass through the leading view to the row, so a click on it counts as a
        // click on the row.
        leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(leading, 0, Qt::AlignVCenter);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = new QLabel(title, this);
    m_title->setTextFormat(Qt::PlainText);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(15);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    texts->addWidget(m_title);
    if (!subtitle.isEmpty()) {
        // The label is made only for a subtitle with text. Otherwise m_subtitle stays null, which
        // subtitle() and applyTheme() check for.
        m_subtitle = new QLabel(subtitle, this);
        m_subtitle->setTextFormat(Qt::PlainText);
        QFont subFont = m_subtitle->font();
        subFont.setPixelSize(12);
        m_subtitle->setFont(subFont);
        texts->addWidget(m_subtitle);
    }
    row->addLayout(texts, 1);
    m_box = new FilterCheckbox(checked, this);
    row->addWidget(m_box, 0, Qt::AlignVCenter);
    // Needs the labels, so it comes after they are made.
    applyTheme();
}

QString FilterRow::title() const
{
    return m_title->text();
}

QString FilterRow::subtitle() const
{
    return m_subtitle ? m_subtitle->text() : QString();
}

bool FilterRow::isChecked() const
{
    return m_box->isChecked();
}

void FilterRow::setChecked(bool checked)
{
    m_box->setChecked(checked);
}

void FilterRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on release, and only inside the row, so a press that is dragged off the row before
    // letting go does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void FilterRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        // Leaving without the base call keeps the event accepted, so the key does not go on to the
        // parent as well.
        return;
    }
    QWidget::keyPressEvent(event);
}

void FilterRow::paintEvent(QPaintEvent*)
{
    if (!m_hovered && !hasFocus())
        return;
    QPainter painter(this);
    QColor shade = appColors(this).ink;
    shade.setAlphaF(0.05);
    painter.fillRect(rect(), shade);
}

void FilterRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void FilterRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

bool FilterRow::event(QEvent* event)
{
    // The event still goes to the base class afterwards, as every other event does.
    if (event->type() == ThemeApplier::themeChangeEventType())
        applyTheme();
    return QWidget::event(event);
}

void FilterRow::applyTheme()
{
    const AppColors colors = appColors(this);
    QPalette title = m_title->palette();
    title.setColor(QPalette::WindowText, colors.ink);
    m_title->setPalette(title);
    if (m_subtitle) {
        QPalette sub = m_subtitle->palette();
        sub.setColor(QPalette::WindowText, colors.inkMuted);
        m_subtitle->setPalette(sub);
    }
}

} // namespace quillmere

#include "moc_filter_row.cpp"
