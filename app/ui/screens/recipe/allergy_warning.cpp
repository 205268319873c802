/*
 * Decides which of two faces, the warning card or the question about silencing it, a recipe shows,
 * and fades between them. Button clicks set the two flags m_hiddenForNow and m_showDisablePrompt,
 * or store a silenced recipe, and then call evaluate; changes in the watched notifiers lead there
 * too. evaluate recomputes the allergens found and picks a face, and switchTo alone changes m_face
 * and the widgets' visibility. During a fade the new face is a live widget with an opacity effect,
 * while the old one is a snapshot drawn by paintEvent.
 */
#include "ui/screens/recipe/allergy_warning.h"

#include "data/allergen_data.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/dismissed_allergy_warnings_notifier.h"
#include "providers/settings_notifier.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/ingredients/allergen_names.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/app_snackbar.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <functional>

namespace quillmere {

namespace {

constexpr double kWarningRadius = 12;
// A row whose notes equal this marker is searched by its name alone.
const QString kHeaderNotes = QStringLiteral("__header__");

// A rounded box painted in colours of the current theme.
class TintedBox final : public QWidget {
public:
    using Colours = std::function<std::pair<QColor, QColor>(const AppColors&)>; // fill, border

    TintedBox(Colours colours, QWidget* parent) : QWidget(parent), m_colours(std::move(colours)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The colours are asked for at each paint, so the box follows a change of theme without
        // being told.
        const auto [fill, border] = m_colours(appColors(this));
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // A pen 1 wide is centred on its path, so the inset of half a pixel keeps the whole border
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kWarningRadius, kWarningRadius);
    }

private:
    Colours m_colours;
};

// The strip along the card's bottom edge: the error colour at 15% under the bottom corners.
class ManageStrip final : public QPushButton {
public:
    ManageStrip(const QString& text, QWidget* parent) : QPushButton(text, parent)
    {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(36);
        setFlat(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors colors = appColors(this);
        QPainterPath strip;
        // Leaves one pixel free at the sides and bottom so the card's border stays visible; the
        // corner radius shrinks by the same pixel, from 12 to 11.
        const QRectF box = QRectF(rect()).adjusted(1, 0, -1, -1);
        strip.addRoundedRect(box, kWarningRadius - 1, kWarningRadius - 1);
        QPainterPath top;
        // Joined to the rounded box, this rectangle squares off the upper corners. In a strip 36
        // high the box is 35 high and the rectangle covers its top 23, so only the bottom corners
        // stay round.
        top.addRect(box.adjusted(0, 0, 0, -kWarningRadius));
        painter.fillPath(strip.united(top), color::withOpacity(colors.error, underMouse() ? 0.22 : 0.15));
        QFont font = this->font();
        font.setWeight(QFont::Medium);
        painter.setFont(font);
        const int icon = 18;
        const int gap = 8;
        const int textWidth = fontMetrics().horizontalAdvance(text());
        // Centres icon, gap and text as one group: at a width of 300 with text 120 wide, left is
        // (300 - 18 - 8 - 120) / 2 = 77 and the text starts at 103.
        const int left = (width() - icon - gap - textWidth) / 2;
        painter.drawPixmap(QPointF(left, (height() - icon) / 2.0),
            AppIcons::pixmap(QStringLiteral(":/icons/settings.svg"), icon, colors.error, devicePixelRatioF()));
        painter.setPen(colors.error);
        painter.drawText(QRect(left + icon + gap, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

QLabel* iconLabel(const QString& icon, int size, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(icon, size, color, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

} // namespace

AllergyWarning::AllergyWarning(SettingsNotifier& settings, DismissedAllergyWarningsNotifier& dismissed,
    QString recipeId, QList<IngredientText> ingredients, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_dismissed(dismissed), m_recipeId(std::move(recipeId)),
      m_ingredients(std::move(ingredients))
{
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    m_card = new TintedBox([](const AppColors& c) {
        return std::pair{color::withOpacity(c.error, 0.12), color::withOpacity(c.error, 0.6)};
    }, this);
    auto* cardColumn = new QVBoxLayout(m_card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(14, 12, 6, 10);
    top->setSpacing(12);
    top->addWidget(iconLabel(QStringLiteral(":/icons/warning.svg"), 24, colors.error, m_card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(l10n->allergyWarningTitle(), m_card);
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    texts->addWidget(title);
    m_contains = new QLabel(m_card);
    m_contains->setWordWrap(true);
    texts->addWidget(m_contains);
    top->addLayout(texts, 1);
    m_dismiss = new QPushButton(m_card);
    m_dismiss->setProperty("variant", QStringLiteral("text"));
    m_dismiss->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.error, 20));
    m_dismiss->setToolTip(l10n->allergyDismissTooltip());
    m_dismiss->setAccessibleName(l10n->allergyDismissTooltip());
    m_dismiss->setCursor(Qt::PointingHandCursor);
    m_dismiss->setFixedSize(36, 36);
    top->addWidget(m_dismiss, 0, Qt::AlignTop);
    cardColumn->addLayout(top);
    m_manage = new ManageStrip(l10n->allergyManageSettings(), m_card);
    cardColumn->addWidget(m_manage);
    column->addWidget(m_card);

    m_prompt = new TintedBox([](const AppColors& c) { return std::pair{c.surfaceHigh, c.border}; }, this);
    auto* promptColumn = new QVBoxLayout(m_prompt);
    promptColumn->setContentsMargins(14, 12, 14, 10);
    auto* question = new QHBoxLayout;
    question->setSpacing(12);
    question->addWidget(iconLabel(QStringLiteral(":/icons/notifications_off.svg"), 22, colors.inkMuted, m_prompt), 0, Qt::AlignTop);
    auto* prompt = new QLabel(l10n->allergyDisablePrompt(), m_prompt);
    prompt->setWordWrap(true);
    question->addWidget(prompt, 1);
    promptColumn->addLayout(question);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_no = new QPushButton(l10n->no(), m_prompt);
    m_no->setProperty("variant", QStringLiteral("text"));
    m_yes = new QPushButton(l10n->yes(), m_prompt);
    for (QPushButton* button : {m_no, m_yes})
        button->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(m_no);
    buttons->addWidget(m_yes);
    promptColumn->addLayout(buttons);
    column->addWidget(m_prompt);

    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kCrossFadeMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    // One value drives both halves of the fade: the new face's effect takes it directly, and
    // paintEvent draws the old face at one minus it. The face being left has no effect, so the
    // cast skips it.
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_fadeProgress = value.toDouble();
        for (QWidget* face : {m_card, m_prompt}) {
            if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(face->graphicsEffect()))
                effect->setOpacity(m_fadeProgress);
        }
        update();
    });
    // Runs only when the fade reaches its end. Dropping the snapshot stops paintEvent from
    // drawing, and removing the effect lets the face paint directly again.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        m_fadeFrom = QPixmap();
        for (QWidget* face : {m_card, m_prompt})
            face->setGraphicsEffect(nullptr);
        update();
    });

    connect(m_dismiss, &QPushButton::clicked, this, &AllergyWarning::dismissForNow);
    connect(m_manage, &QPushButton::clicked, this, &AllergyWarning::manageSettings);
    // m_hiddenForNow stays true, so evaluate arrives at no face: the warning is gone for the life
    // of this widget, but nothing is stored for the recipe.
    connect(m_no, &QPushButton::clicked, this, [this] {
        m_showDisablePrompt = false;
        evaluate();
    });
    connect(m_yes, &QPushButton::clicked, this, &AllergyWarning::silence);
    watch(m_settings.state(), this, [this](const AppSettings&) { evaluate(); });
    watch(m_dismissed.state(), this, [this](const DismissedAllergyWarningsMap&) { evaluate(); });

    // m_face starts as nothing, and switchTo returns early when the face is unchanged. Without
    // these calls a recipe with nothing to warn about would show both faces.
    m_card->hide();
    m_prompt->hide();
    hide();
    evaluate();
}

QStringList AllergyWarning::foundAllergens(const QList<IngredientText>& ingredients, const QList<Allergen>& avoided)
{
    // Nothing avoided finds nothing; reading every line for allergens costs more than the card.
    if (avoided.isEmpty())
        return {};
    QStringList avoidedKeys;
    for (Allergen allergen : avoided)
        avoidedKeys.append(allergenKey(allergen));
    QStringList found;
    for (const IngredientText& row : ingredients) {
        // Name and notes are searched as one text, with a line break keeping the last word of one
        // apart from the first of the other: "Sauce" with notes "peanut" is read as "Sauce", a new
        // line, "peanut".
        const QString text = row.notes.isEmpty() || row.notes == kHeaderNotes ? row.name : row.name + u'\n' + row.notes;
        for (const QString& key : AllergenData::detectAllergens(text)) {
            // Keeps a key only if the user avoids it, and only once: a key brought by rows 1 and 3
            // is listed at the place row 1 gave it.
            if (avoidedKeys.contains(key) && !found.contains(key))
                found.append(key);
        }
    }
    return found;
}

QString AllergyWarning::containsLine() const
{
    const auto l10n = contextCatalogue(this);
    QStringList names;
    for (const QString& key : m_found)
        names.append(localizedAllergenName(key, *l10n));
    return l10n->allergyWarningContains() + u' ' + names.join(QStringLiteral(", "));
}

bool AllergyWarning::isCrossFading() const
{
    return m_fade->state() == QAbstractAnimation::Running;
}

// Works out the face from scratch, from the settings, the silenced recipes and the two flags, so
// it can be called after any change and in any order.
void AllergyWarning::evaluate()
{
    const QList<Allergen>& avoided = m_settings.value().allergens;
    m_found = foundAllergens(m_ingredients, avoided);
    QList<Allergen> foundValues;
    for (const QString& key : m_found) {
        // A key with no matching Allergen is left out of the check for silenced recipes, but stays
        // in m_found and so in the card's line.
        if (const std::optional<Allergen> allergen = allergenFromKey(key))
            foundValues.append(*allergen);
    }
    Face next = Face::nothing;
    // The order of the tests is the rule: having nothing to warn about beats both flags. Otherwise
    // the flags hidden and prompt give the card for false and false, the question for true and
    // true, and no face for true and false, which is the state after No.
    if (avoided.isEmpty() || m_found.isEmpty() || m_dismissed.hidesWarning(m_recipeId, foundValues))
        next = Face::nothing;
    else if (!m_hiddenForNow)
        next = Face::card;
    else if (m_showDisablePrompt)
        next = Face::prompt;
    // Set before the switch, so a card about to appear already has its text, and set even if the
    // face stays, since the allergens found may have changed.
    m_contains->setText(containsLine());
    switchTo(next);
}

void AllergyWarning::switchTo(Face face)
{
    // Also lets a running fade go on when a repeated evaluation picks the same face.
    if (face == m_face)
        return;
    QWidget* leaving = m_face == Face::card ? m_card : m_face == Face::prompt ? m_prompt : nullptr;
    QWidget* coming = face == Face::card ? m_card : face == Face::prompt ? m_prompt : nullptr;
    // Only a change between two faces fades; appearing or going away is at once.
    const bool fade = leaving && coming && leaving->isVisible();
    // Stopping a fade early doesn't emit finished, so the clean-up in that handler won't run; the
    // next lines replace the old snapshot and remove the effects themselves.
    m_fade->stop();
    m_fadeFrom = fade ? leaving->grab() : QPixmap();
    for (QWidget* each : {m_card, m_prompt})
        each->setGraphicsEffect(nullptr);
    m_face = face;
    if (leaving)
        leaving->hide();
    if (coming) {
        if (fade) {
            auto* effect = new QGraphicsOpacityEffect(coming);
            // Fully transparent before show, or the new face could appear at full strength for a
            // moment before the fade begins.
            effect->setOpacity(0.0);
            coming->setGraphicsEffect(effect);
        }
        coming->show();
    }
    // With no face the whole widget hides, so a layout holding it gives it no room.
    setVisible(coming != nullptr);
    if (fade) {
        // Back to 0 before the start, because the last fade left it at 1, at which paintEvent
        // would draw the snapshot invisible.
        m_fadeProgress = 0.0;
        m_fade->start();
    }
    updateGeometry();
}

void AllergyWarning::dismissForNow()
{
    // Both flags together select the question; with only the first set, the card would close
    // without asking.
    m_hiddenForNow = true;
    m_showDisablePrompt = true;
    evaluate();
}

void AllergyWarning::silence()
{
    // Passes the whole list of avoided allergens, not just those found here. m_hiddenForNow is
    // already true when the question shows, so clearing the prompt flag is enough for evaluate to
    // end at no face.
    m_dismissed.dismissForRecipe(m_recipeId, m_settings.value().allergens);
    m_showDisablePrompt = false;
    evaluate();
    AppSnackbar::info(this, contextCatalogue(this)->allergyDisabledForRecipe());
}

void AllergyWarning::manageSettings()
{
    // Without a navigator around this widget, or without a router in it, the click does nothing.
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->push(routeLocation(Route::AllergySettings));
}

void AllergyWarning::paintEvent(QPaintEvent*)
{
    if (m_fadeFrom.isNull())
        return;
    QPainter painter(this);
    // At a progress of 0.25 the old face is drawn at 0.75 while the new one stands at 0.25. Child
    // widgets paint over their parent, so the snapshot lies beneath the new face; the column has
    // no margins, so the origin is where the old face stood.
    painter.setOpacity(1.0 - m_fadeProgress);
    painter.drawPixmap(QPointF(0, 0), m_fadeFrom);
}

} // namespace quillmere

#include "moc_allergy_warning.cpp"
