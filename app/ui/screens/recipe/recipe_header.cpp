#include "ui/screens/recipe/recipe_header.h"

#include "data/default_recipe_images.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_paths.h"
#include "services/images/image_service.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/recipe/full_screen_image_viewer.h"
#include "ui/screens/recipe/header_circle_button.h"
#include "ui/screens/recipe/recipe_screen_metrics.h"
#include "ui/screens/recipe/server_image.h"
#include "ui/widgets/recipe_image.h"
#include "utils/display_title.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr int kRowSide = 8;
constexpr int kDesktopTitleLeft = 54;
constexpr int kDesktopTitleRight = 96;
constexpr int kTrailingGap = 8;
// The desktop title is white on the picture: as it fades in, the picture darkens under it to
// this, which keeps it at 4.5:1 or more over a white picture.
constexpr double kTitleScrim = 0.6;

} // namespace

// Draws over the picture: the gradient, the touch form's page colour and divider, and the title.
class RecipeHeader::Overlay final : public QWidget {
public:
    explicit Overlay(RecipeHeader* header) : QWidget(header), m_header(header)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const AppColors colors = appColors(this);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(0, 0, 0, 128));
        shade.setColorAt(0.5, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, 128));
        p.fillRect(rect(), shade);
        const double opacity = m_header->titleOpacity();
        if (m_header->form() == Form::desktop && opacity > 0)
            p.fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * kTitleScrim * opacity))));
        const double solid = m_header->solidFraction();
        if (solid > 0)
            p.fillRect(rect(), color::withOpacity(colors.canvas, solid));
        if (m_header->showsDivider())
            p.fillRect(QRect(0, height() - 1, width(), 1), colors.border);

        if (opacity <= 0)
            return;
        QFont font = this->font();
        font.setBold(true);
        font.setPixelSize(18);
        p.setFont(font);
        QRect box;
        QColor ink;
        if (m_header->form() == Form::desktop) {
            box = QRect(kDesktopTitleLeft, 0,
                width() - kDesktopTitleLeft - kDesktopTitleRight, int(RecipeScreenMetrics::kCollapsedHeight));
            ink = Qt::white;
        } else {
            const int left = kRowSide + HeaderCircleButton::kTouchSize + 12;
            const int buttons = (m_header->editButton() ? 2 : 1) * (HeaderCircleButton::kTouchSize + kTrailingGap);
            box = QRect(left, 0,
                width() - left - buttons - kRowSide, int(RecipeScreenMetrics::kCollapsedHeight));
            ink = colors.ink;
        }
        p.setOpacity(opacity);
        p.setPen(ink);
        p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetrics(font).elidedText(m_header->displayTitle(), Qt::ElideRight, box.width()));
    }

private:
    RecipeHeader* m_header = nullptr;
};

RecipeHeader::RecipeHeader(AppContext& context, const Recipe& recipe, Form form, double expandedHeight,
    bool embedded, bool readOnly, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
    , m_expanded(expandedHeight)
    , m_height(expandedHeight)
    , m_title(normalizeTitle(recipe.title).title)
    , m_tag(QStringLiteral("recipe_image_") + recipe.id)
    , m_context(&context)
{
    setObjectName(QStringLiteral("recipeHeader"));
    setAttribute(Qt::WA_StyledBackground, false);
    m_picture = pictureFor(recipe, context.fileExists());
    m_pictureView = makePicture(context, recipe);
    m_overlay = new Overlay(this);

    const auto l10n = contextCatalogue(this);
    const HeaderCircleButton::Look look = form == Form::touch ? HeaderCircleButton::Look::touch
                                                               : HeaderCircleButton::Look::bare;
    const bool close = form == Form::desktop && embedded;
    m_leading = new HeaderCircleButton(close ? QStringLiteral(":/icons/close.svg") : QStringLiteral(":/icons/arrow_back.svg"),
        close ? l10n->closeLabel() : l10n->backLabel(), look, this);
    connect(m_leading, &QAbstractButton::clicked, this, [back = actions.back] {
        if (back)
            back();
    });
    const HeaderCircleButton::Look trailing = form == Form::touch ? HeaderCircleButton::Look::touch
                                                                   : HeaderCircleButton::Look::desktop;
    if (!readOnly) {
        m_edit = new HeaderCircleButton(QStringLiteral(":/icons/edit.svg"), l10n->actionEdit(), trailing, this);
        connect(m_edit, &QAbstractButton::clicked, this, [edit = actions.edit] {
            if (edit)
                edit();
        });
    }
    m_more = new HeaderCircleButton(form == Form::touch ? QStringLiteral(":/icons/more_horiz.svg") : QStringLiteral(":/icons/more_vert.svg"),
        form == Form::touch ? l10n->moreLabel() : QString(), trailing, this);
    connect(m_more, &QAbstractButton::clicked, this, [this, open = actions.openMenu] {
        if (open)
            open(m_more);
    });
    setFixedHeight(int(expandedHeight));
    setCurrentHeight(expandedHeight);
}

RecipeHeader::Picture RecipeHeader::pictureFor(const Recipe& recipe, FileExistsCache& files)
{
    const QString path = recipe.imagePath.value_or(QString());
    if (!path.isEmpty()) {
        if (isServerPath(path))
            return Picture::server;
        if (files.exists(path))
            return Picture::file;
    }
    return defaultRecipeImageAsset(recipe.id) ? Picture::builtIn : Picture::tile;
}

QWidget* RecipeHeader::makePicture(AppContext& context, const Recipe& recipe)
{
    const QString& tag = m_tag;
    const QString path = recipe.imagePath.value_or(QString());
    if (m_picture == Picture::server) {
        ImageService& images = context.images();
        return new ServerImage([&images](QString key) { return images.getImageUrl(std::move(key)); },
            context.networkImages(), path, tag, this);
    }
    RecipeImageSource source;
    source.recipeId = recipe.id;
    // Without a picture the header shows the recipe's own tile, as every list does.
    source.title = recipe.title;
    source.courseId = recipe.courseId;
    source.categoryId = recipe.categoryId;
    source.cacheHeight = int(800 * devicePixelRatioF());
    if (m_picture == Picture::file) {
        source.imagePath = path;
        m_localFile = path;
    }
    auto* view = new RecipeImage(RecipeImageServices::of(context), source, {}, {}, this);
    view->keepArtworkAtOwnScale();
    view->installEventFilter(this);
    if (m_picture == Picture::file)
        view->setCursor(Qt::PointingHandCursor);
    return view;
}

bool RecipeHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pictureView && event->type() == QEvent::MouseButtonRelease && !m_localFile.isEmpty()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_pictureView->rect().contains(mouse->position().toPoint())) {
            FullScreenImageViewer::show(this, m_tag, m_localFile,
                m_context->networkImages());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RecipeHeader::setCurrentHeight(double height)
{
    height = std::clamp(height, RecipeScreenMetrics::kCollapsedHeight, m_expanded);
    m_height = height;
    setFixedHeight(int(std::lround(height)));
    place();
    update();
    m_overlay->update();
}

double RecipeHeader::collapse() const
{
    return m_form == Form::desktop ? RecipeScreenMetrics::desktopCollapse(m_expanded, m_height)
                                   : RecipeScreenMetrics::touchCollapse(m_expanded, m_height);
}

double RecipeHeader::titleOpacity() const
{
    return m_form == Form::desktop ? RecipeScreenMetrics::desktopTitleOpacity(collapse()) : solidFraction();
}

double RecipeHeader::solidFraction() const
{
    return m_form == Form::touch ? RecipeScreenMetrics::touchSolidFraction(collapse()) : 0.0;
}

void RecipeHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void RecipeHeader::place()
{
    const int h = height();
    m_pictureView->setGeometry(0, 0, width(), h);
    m_overlay->setGeometry(0, 0, width(), h);
    m_overlay->raise();
    // The toolbar row stays at the top while the picture shrinks under it.
    const int rowHeight = int(RecipeScreenMetrics::kCollapsedHeight);
    m_leading->move(kRowSide, (rowHeight - m_leading->height()) / 2);
    int right = width() - kRowSide;
    const int trailingTop = (rowHeight - m_more->height()) / 2;
    right -= m_more->width();
    m_more->move(right, trailingTop);
    if (m_edit) {
        right -= kTrailingGap + m_edit->width();
        m_edit->move(right, trailingTop);
    }
    const double solid = solidFraction();
    for (HeaderCircleButton* button : {m_leading, m_edit, m_more}) {
        if (!button)
            continue;
        button->setProgress(solid);
        button->raise();
    }
}

} // namespace quillmere

#include "moc_recipe_header.cpp"
