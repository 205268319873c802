/*
 * Shows bundled components as rows and one component's notice at a time, as two pages of a stack.
 * The constructor builds both pages and one row per model entry; openNotice fills the single
 * shared notice view and then turns the stack to it. The stack's current index is the only record
 * of which page is up, and shownNotice and goBack both read it. The header button and Escape take
 * the same way back through goBack.
 */
#include "ui/screens/settings/licence_page.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/about_link_row.h"
#include "ui/screens/settings/about_screen.h"
#include "ui/screens/settings/centred_scroll_column.h"
#include "ui/screens/settings/licence_list_model.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/touch_group.h"
#include "utils/app_version.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kLicenceListWidth = 760;

// The icon drawn with rounded corners; nothing when the picture cannot be loaded.
QLabel* licenceHeadingIcon(qreal ratio, QWidget* parent)
{
    // The pixel ratio goes in with the logical size, while the label below is fixed at kIconSize
    // logical pixels.
    const QPixmap pixmap = AboutScreen::appIconPixmap(LicencePage::kIconSize, 14, ratio);
    if (pixmap.isNull())
        return nullptr;
    auto* icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("licenceIcon"));
    icon->setFixedSize(LicencePage::kIconSize, LicencePage::kIconSize);
    icon->setPixmap(pixmap);
    return icon;
}

} // namespace

LicencePage::LicencePage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("licencePage"));
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);
    m_model = new LicenceListModel(bundledOpenSourceNotices(), this);

    PageHeader::Parts parts;
    parts.title = l10n->aboutLicenses();
    // The button calls goBack, not guardedBackFrom directly, so that a press while a notice is
    // open returns to the list instead of leaving the page.
    parts.backButton = new HeaderBackButton([this](const QWidget*) { goBack(); }, this);
    m_header = new PageHeader(std::move(parts), this);

    m_stack = new QStackedWidget(this);
    m_list = new QScrollArea(m_stack);
    m_list->setObjectName(QStringLiteral("licenceList"));
    QWidget* content = centredScrollColumn(m_list, kLicenceListWidth, QMargins(16, 16, 16, 32));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Without a picture the column simply starts with the name.
    if (QLabel* icon = licenceHeadingIcon(devicePixelRatioF(), content))
        column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* name = new ElidedLabel(l10n->appTitle(), TextLook(20, 700), [](const AppColors& c) { return c.ink; }, 1, content);
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);
    const QString version = appVersion();
    // A version of "2.1" shows as "v2.1" and an empty one as "v...", so the line is never a bare
    // "v".
    auto* versionLabel = new ElidedLabel(QStringLiteral("v") + (version.isEmpty() ? QStringLiteral("...") : version), TextLook(13, 500),
        [](const AppColors& c) { return c.inkSecondary; }, 1, content);
    versionLabel->setAlignment(Qt::AlignHCenter);
    column->addWidget(versionLabel);
    column->addSpacing(10);

    // The same views go into two vectors: m_rows keeps their real type for rows(), while
    // TouchGroup is handed plain widgets.
    std::vector<QWidget*> rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row);
        // The row number is captured by value and stays right for the page's life, since the model
        // never gains, loses or reorders rows.
        auto* view = new AboutLinkRow(QStringLiteral(":/icons/text_snippet_outlined.svg"), index.data().toString(),
            index.data(LicenceListModel::VersionRole).toString() + QStringLiteral(" · ") +
                index.data(LicenceListModel::LicenceRole).toString(),
            [this, row] { openNotice(row); }, content);
        view->setObjectName(QStringLiteral("licenceRow"));
        m_rows.push_back(view);
        rows.push_back(view);
    }
    column->addWidget(new TouchGroup(rows, QMargins(), content));
    column->addStretch(1);
    // Added first, so the list is index 0 and the notice pane below is index 1. shownNotice,
    // openNotice and goBack use these numbers directly and depend on this order.
    m_stack->addWidget(m_list);

    auto* noticePane = new QWidget(m_stack);
    auto* noticeColumn = new QVBoxLayout(noticePane);
    noticeColumn->setContentsMargins(16, 8, 16, 16);
    noticeColumn->setSpacing(8);
    m_noticeTitle = new ElidedLabel({}, TextLook(16, 700), [](const AppColors& c) { return c.ink; }, 2, noticePane);
    noticeColumn->addWidget(m_noticeTitle);
    m_notice = new QPlainTextEdit(noticePane);
    m_notice->setObjectName(QStringLiteral("licenceNotice"));
    m_notice->setReadOnly(true);
    // Must follow setReadOnly, which resets the interaction flags and would drop selection by
    // keyboard.
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_notice->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_notice->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    noticeColumn->addWidget(m_notice, 1);
    m_stack->addWidget(noticePane);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_header);
    page->addWidget(m_stack, 1);
}

QPlainTextEdit* LicencePage::shownNotice() const
{
    return m_stack->currentIndex() == 1 ? m_notice : nullptr;
}

void LicencePage::openNotice(int row)
{
    // A row outside the model is ignored, and whichever page is up stays.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const OpenSourceComponent& component = m_model->component(row);
    m_noticeTitle->setText(component.name + QStringLiteral(" ") + component.version);
    // Plain text: a notice's markup characters are shown, never interpreted.
    m_notice->setPlainText(component.notice);
    // The view is reused for every component, so each notice starts with the cursor at its
    // beginning.
    m_notice->moveCursor(QTextCursor::Start);
    // Turned last, when title and text already belong to the new component.
    m_stack->setCurrentIndex(1);
}

void LicencePage::goBack()
{
    // Returning to the list leaves the notice text in place; the next openNotice overwrites it.
    if (m_stack->currentIndex() == 1) {
        m_stack->setCurrentIndex(0);
        return;
    }
    guardedBackFrom(this);
}

void LicencePage::keyPressEvent(QKeyEvent* event)
{
    // Escape is consumed here, whichever page is up. Other keys go to the base class, which passes
    // them on to the parent.
    if (event->key() == Qt::Key_Escape) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_licence_page.cpp"
