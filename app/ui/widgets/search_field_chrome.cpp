/*
 * Turns a plain QLineEdit into a search box: the chrome sets its margins, font and colours, adds a
 * clear button and reports text through two callbacks. Signals of the field drive the button and
 * the callbacks, while an event filter handles theme, parent and size changes. The filter does not
 * paint the frame; the field has to call paintFrame() from its own paintEvent(). Being a child of
 * the field, the chrome is destroyed with it.
 */
#include "ui/widgets/search_field_chrome.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/widgets/cached_stamp.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/plain_text.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace quillmere {

SearchClearButton::SearchClearButton(int box, int iconSize, QWidget* parent)
    : QAbstractButton(parent)
    , m_iconSize(iconSize)
{
    setFixedSize(box, box);
    setCursor(Qt::ArrowCursor);
    // Clicking the button leaves the keyboard focus in the field, so typing can go on at once.
    setFocusPolicy(Qt::NoFocus);
    const QString name = contextCatalogue(this)->actionDelete();
    setToolTip(plainToolTip(name));
    setAccessibleName(name);
}

void SearchClearButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ChromeTones::of(this).hoverFill);
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    paintIcon(painter, this, rect(), QStringLiteral(":/icons/close.svg"), m_iconSize, appColors(this).inkMuted);
}

SearchFieldChrome::SearchFieldChrome(QLineEdit* field, const SearchFieldLook& look,
    TextAction onChanged, TextAction onSubmit)
    : QObject(field)
    , m_field(field)
    , m_look(look)
    , m_onChanged(std::move(onChanged))
    , m_onSubmit(std::move(onSubmit))
{
    field->setFixedHeight(look.height);
    field->setFrame(false);
    field->setAttribute(Qt::WA_Hover);
    field->setTextMargins(look.searchIconBox, 0, look.clearBox, 0);
    QFont font = field->font();
    // The look gives the size in pixels and the font takes points: 13.5 at 96 dpi becomes 10.125.
    font.setPointSizeF(look.textSize * 72.0 / field->logicalDpiY());
    field->setFont(font);

    m_clear = new SearchClearButton(look.clearBox, look.closeIconSize, field);
    m_clear->setVisible(false);
    // textChanged also fires for text the caller sets, so the clear button always follows.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clear->setVisible(!text.isEmpty());
        m_field->update();
    });
    // textEdited fires for the user's edits and not for setText(), so a caller that sets text does
    // not get its own change reported back.
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_onChanged)
            m_onChanged(text);
    });
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        // clear() sends textChanged, which hides the button, but not textEdited, so the empty text
        // is reported by hand.
        m_field->clear();
        if (m_onChanged)
            m_onChanged(QString());
    });
    connect(field, &QLineEdit::returnPressed, this, [this] {
        if (m_onSubmit)
            m_onSubmit(m_field->text());
    });
    field->installEventFilter(this);
    applyTheme();
}

bool SearchFieldChrome::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
            applyTheme();
        else if (event->type() == QEvent::Resize)
            placeClearButton();
    }
    return QObject::eventFilter(watched, event);
}

void SearchFieldChrome::applyTheme()
{
    const AppColors colors = appColors(m_field);
    // The field paints its own box; the application's field style must not draw another.
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0px;"
                                          " color: %1; }")
            .arg(WidgetTheme::css(colors.ink)));
    QPalette pal = m_field->palette();
    pal.setColor(QPalette::Text, colors.ink);
    pal.setColor(QPalette::PlaceholderText, colors.inkMuted);
    pal.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(pal);
    m_field->update();
}

void SearchFieldChrome::placeClearButton()
{
    // With the default look in a field 200 wide, x is 200 - 28 - 3 = 169 and y is (34 - 28) / 2 =
    // 3.
    m_clear->move(m_field->width() - m_clear->width() - 3, (m_field->height() - m_clear->height()) / 2);
}

void SearchFieldChrome::paintFrame()
{
    const AppColors colors = appColors(m_field);
    // Opens its own painter on the field, which Qt allows only during the field's paint event and
    // while no other painter is active on it.
    QPainter painter(m_field);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_field->hasFocus();
    // The outline grows from 1 to 1.5 on focus; moving the box in by half of that, 0.5 or 0.75,
    // keeps the whole stroke inside the field.
    const double pen = focused ? 1.5 : 1.0;
    const double half = pen / 2;
    // Copied from a stamp: the field is repainted whenever a toast slides over the toolbar.
    paintStampedShape(painter, QRectF(m_field->rect()).adjusted(half, half, -half, -half), m_look.radius,
        withOpacity(colors.ink, 0.045), QPen(focused ? colors.accent : ChromeTones::of(colors).hairline, pen));
    paintIcon(painter, m_field, QRectF(0, 0, m_look.searchIconBox, m_field->height()),
        QStringLiteral(":/icons/search.svg"), m_look.searchIconSize, colors.inkMuted);
}

} // namespace quillmere

#include "moc_search_field_chrome.cpp"
