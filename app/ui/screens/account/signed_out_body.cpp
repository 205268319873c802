/*
 * Builds the whole invitation once, in the constructor, and afterwards changes just two parts of
 * it through setState: the loading look of the buttons and the error box. Clicks travel the other
 * way, through the three callbacks handed in at construction. Closing the error only calls back
 * and leaves the box visible, so the owner has to answer with a setState that carries no error.
 */
#include "ui/screens/account/signed_out_body.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/sign_in_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kColumnWidth = 400;
constexpr int kBadge = 88;

} // namespace

SignedOutBody::SignedOutBody(Actions actions, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("accountSignedOut"));
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(parent ? parent : this);
    // Centred both ways; the column grows to its 400 px and the rest goes to the sides.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    auto* row = new QHBoxLayout;
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    auto* columnWidget = new QWidget(this);
    columnWidget->setMaximumWidth(kColumnWidth);
    columnWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->addStretch(1);
    // The factor 1000 against 1 on each side gives the column nearly all of a narrow page, and its
    // 400 px maximum hands the surplus to the stretches: 1000 px less 48 px of margins leaves 952,
    // so 400 for the column and about 276 on each side.
    row->addWidget(columnWidget, 1000);
    row->addStretch(1);
    auto* column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* badge = new IconView(QStringLiteral(":/icons/account_circle.svg"), 48, [](const AppColors& c) { return c.accent; }, columnWidget);
    badge->setObjectName(QStringLiteral("accountBadge"));
    badge->setFixedSize(kBadge, kBadge);
    badge->setAttribute(Qt::WA_StyledBackground);
    // Half of 88 is 44, which rounds the square into a circle. HexArgb keeps the alpha in the
    // colour name; the default format would drop it and paint a solid accent.
    badge->setStyleSheet(QStringLiteral("#accountBadge { background: %1; border-radius: %2px; }")
                             .arg(withOpacity(colors.accent, 0.12).name(QColor::HexArgb))
                             .arg(kBadge / 2));
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    auto* title = new ElidedLabel(l10n->signInToSync(), TextLook(22, 700), [](const AppColors& c) { return c.ink; }, 2, columnWidget);
    title->setObjectName(QStringLiteral("accountSignInTitle"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(title);
    column->addSpacing(8);
    auto* description = new ElidedLabel(l10n->signInDescription(), TextLook(14, 400), [](const AppColors& c) { return c.inkSecondary; },
        3, columnWidget);
    description->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(description);
    column->addSpacing(28);

    m_errorBox = new QWidget(columnWidget);
    m_errorBox->setObjectName(QStringLiteral("accountSignInError"));
    m_errorBox->setAttribute(Qt::WA_StyledBackground);
    m_errorBox->setStyleSheet(QStringLiteral("#accountSignInError { background: %1; border: 1px solid %2; border-radius: 12px; }")
                                  .arg(withOpacity(colors.error, 0.10).name(QColor::HexArgb), withOpacity(colors.error, 0.35).name(QColor::HexArgb)));
    auto* errorRow = new QHBoxLayout(m_errorBox);
    errorRow->setContentsMargins(12, 10, 6, 10);
    errorRow->setSpacing(10);
    errorRow->addWidget(new IconView(QStringLiteral(":/icons/error.svg"), 20, [](const AppColors& c) { return c.error; }, m_errorBox), 0,
        Qt::AlignTop);
    m_errorText = new QLabel(m_errorBox);
    // Shows the message character for character; automatic detection would render text that looks
    // like HTML as markup.
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colors.error.name()));
    errorRow->addWidget(m_errorText, 1);
    m_closeError = new QToolButton(m_errorBox);
    m_closeError->setObjectName(QStringLiteral("accountCloseError"));
    m_closeError->setAutoRaise(true);
    m_closeError->setCursor(Qt::PointingHandCursor);
    m_closeError->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.error, 18));
    m_closeError->setIconSize(QSize(18, 18));
    m_closeError->setAccessibleName(l10n->closeLabel());
    m_closeError->setToolTip(l10n->closeLabel());
    errorRow->addWidget(m_closeError, 0, Qt::AlignTop);
    // Hidden until setState brings an error. A hidden widget takes no room in the layout but the
    // spacers round it stay, so without an error 28 + 16 = 44 px separate the description from the
    // buttons.
    m_errorBox->hide();
    column->addWidget(m_errorBox);
    column->addSpacing(16);

    m_buttons = new SignInButtons(SignInButtons::Look{}, std::move(actions.google), std::move(actions.apple), columnWidget);
    m_buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_buttons);
    connect(m_closeError, &QToolButton::clicked, this, [close = std::move(actions.closeError)] { close(); });
}

// An error that is present but empty still opens the box, since visibility follows has_value and
// not the text; no error clears the text and hides the box. Loading and error are independent, so
// both can show at once.
void SignedOutBody::setState(bool loading, const std::optional<QString>& error)
{
    m_buttons->setLoading(loading);
    m_errorText->setText(error.value_or(QString()));
    m_errorBox->setVisible(error.has_value());
}

} // namespace quillmere

#include "moc_signed_out_body.cpp"
