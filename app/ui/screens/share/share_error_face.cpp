/*
 * Builds the error page once, in the constructor, and lets the error kind pick the icon, message,
 * hint and main button. A lost connection gives a Retry button that runs the caller's callback,
 * while the other kinds give a button that opens the join link dialog. A kind that is neither
 * expired nor no_connection falls through to the general load failure message.
 */
#include "ui/screens/share/share_error_face.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/join_link_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {


namespace {

constexpr int kMaxWidth = 420;

// Makes a wrapping label from a pixel size and a QFont weight, where 400 is normal and 700 is
// bold. The parent owns it.
QLabel* centredLabel(const QString& text, int pixels, int weight, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    return label;
}

} // namespace

ShareErrorFace::ShareErrorFace(const QString& errorKind, Actions actions, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shareErrorFace"));
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const bool offline = errorKind == QLatin1String("no_connection");
    const bool expired = errorKind == QLatin1String("expired");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    // This stretch and the one at the end share the spare height, which centres the box
    // vertically.
    outer->addStretch(1);
    auto* box = new QWidget(this);
    box->setMaximumWidth(kMaxWidth);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_icon = offline ? QStringLiteral(":/icons/wifi_off.svg") : QStringLiteral(":/icons/link_off.svg");
    column->addWidget(new IconView(m_icon, 64, [](const AppColors& c) { return c.inkMuted; }, box), 0, Qt::AlignHCenter);
    const QString message = expired ? l10n->shareViewerExpired()
        : offline                   ? l10n->shareViewerNoConnection()
                                    : l10n->shareViewerLoadFailed();
    m_message = centredLabel(message, 18, 700, box);
    m_message->setObjectName(QStringLiteral("shareErrorMessage"));
    column->addWidget(m_message);
    if (expired) {
        m_hint = centredLabel(l10n->shareViewerExpiredHint(), 14, 400, box);
        // name() writes the colour as #rrggbb, a form that style sheets read.
        m_hint->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
        column->addWidget(m_hint);
    }
    column->addSpacing(12);
    if (offline) {
        m_main = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/refresh.svg"), colors.onAccent, 20), l10n->actionRetry(), box);
        // The callback is copied into the connection because actions ends with the constructor.
        // Calling an empty std::function would throw, so it is tested first.
        connect(m_main, &QPushButton::clicked, this, [retry = actions.retry] {
            if (retry)
                retry();
        });
    } else {
        m_main = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/link.svg"), colors.onAccent, 20), l10n->inviteTryAnother(), box);
        // The link opened from here takes this page's place, so Back skips the dead link.
        connect(m_main, &QPushButton::clicked, this, [this] { showJoinWithLinkDialog(this, JoinLinkPurpose::Any, true); });
    }
    // Retry and the other button share this name and m_main, so mainButton() is set for every
    // error kind.
    m_main->setObjectName(QStringLiteral("shareErrorMain"));
    m_main->setMinimumHeight(48);
    m_main->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_main);
    m_home = new QPushButton(l10n->shareViewerGoHome(), box);
    m_home->setObjectName(QStringLiteral("shareErrorHome"));
    m_home->setProperty("variant", QStringLiteral("text"));
    m_home->setMinimumHeight(44);
    m_home->setCursor(Qt::PointingHandCursor);
    connect(m_home, &QPushButton::clicked, this, [home = actions.goHome] {
        if (home)
            home();
    });
    column->addWidget(m_home);
    outer->addWidget(box, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

QString ShareErrorFace::message() const
{
    // Gives the translated text on the label, not the error kind. The constructor creates the
    // label in every case, so no null check is needed.
    return m_message->text();
}

} // namespace quillmere

#include "moc_share_error_face.cpp"
