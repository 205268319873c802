/*
 * Paints a short column of options and reports the index of the one pressed. setOptions() supplies
 * the content, and rowRect() gives the geometry to both painting and hit testing, so what is drawn
 * and what is clicked cannot drift apart.
 */
#include "ui/screens/shopping/shopping_quick_add_popup.h"

#include "data/ingredient_images.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace quillmere {

ShoppingQuickAddPopup::ShoppingQuickAddPopup(std::function<void(int)> onChosen, QWidget* window)
    : QWidget(window), m_onChosen(std::move(onChosen))
{
    setObjectName(QStringLiteral("shoppingQuickAddPopup"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // An explicit hide keeps Qt from showing this child along with its window; it appears when its
    // owner shows it.
    hide();
}

void ShoppingQuickAddPopup::setOptions(const QStringList& options, int highlighted)
{
    // Emoji are looked up only when the options differ, so moving the highlight costs just a
    // repaint. m_emoji stays parallel to m_options, index for index.
    if (options != m_options) {
        m_options = options;
        m_emoji.clear();
        for (const QString& option : options)
            m_emoji.append(IngredientImages::getEmoji(option));
    }
    m_highlighted = highlighted;
    update();
}

// At width 420, option 2 gets x 6, y 6 + 2 * 34 = 74, width 408 and height 34.
QRect ShoppingQuickAddPopup::rowRect(int option) const
{
    return QRect(kPadding, kPadding + option * kRowHeight, width() - 2 * kPadding, kRowHeight);
}

QString ShoppingQuickAddPopup::rowText(int option) const
{
    if (option < 0 || option >= m_options.size())
        return {};
    return option == 0 ? contextCatalogue(this)->shoppingAddNamed(m_options.front()) : m_options.at(option);
}

// Five options need 5 * 34 + 12 = 182 px; ten would need 352 and are held to 320.
QSize ShoppingQuickAddPopup::sizeHint() const
{
    return {kMaxWidth, std::min<int>(kMaxHeight, int(m_options.size()) * kRowHeight + 2 * kPadding)};
}

void ShoppingQuickAddPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    // The half-pixel inset centres the 1 px border on whole pixels, so it stays crisp under
    // antialiasing.
    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surfaceHigh);
    painter.drawRoundedRect(panel, 10, 10);
    const QFont plain = controlFont(this, {14, 400});
    const QFont strong = controlFont(this, {14, 600});
    for (int i = 0; i < m_options.size(); ++i) {
        const QRect row = rowRect(i);
        // Stops at the first row that would be cut off. At height 320 row 8 ends at 311 and is
        // drawn, row 9 would end at 345 and is not.
        if (row.bottom() > height())
            break;
        if (i == m_highlighted) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(tones.selectedFill);
            painter.drawRoundedRect(QRectF(row), 7, 7);
        }
        // Set anew for each row, because filling the highlight switches the pen off.
        painter.setPen(colors.ink);
        painter.setFont(controlFont(this, {16, 400}));
        painter.drawText(QRect(row.left() + 6, row.top(), 26, row.height()), Qt::AlignCenter, m_emoji.value(i));
        painter.setFont(i == 0 ? strong : plain);
        const QRect text(row.left() + 40, row.top(), row.width() - 48, row.height());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(painter.font()).elidedText(rowText(i), Qt::ElideRight, text.width()));
    }
}

void ShoppingQuickAddPopup::mousePressEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (rowRect(i).contains(event->position().toPoint())) {
            event->accept();
            if (m_onChosen)
                m_onChosen(i);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

} // namespace quillmere

#include "moc_shopping_quick_add_popup.cpp"
